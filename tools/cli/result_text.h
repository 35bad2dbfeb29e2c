// The module's result codes in words, for people who run the host.
#pragma once

#include <cstdint>
#include <string>

namespace host {
namespace cli {

// "-108: not enough memory"; codes the module does not document are said to be unknown.
std::string ResultText(int16_t result);

}  // namespace cli
}  // namespace host
