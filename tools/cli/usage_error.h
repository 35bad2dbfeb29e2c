// A command line the host cannot run: the message says what is wrong and how to put it right.
#pragma once

#include <stdexcept>
#include <string>

namespace host {
namespace cli {

class UsageError : public std::runtime_error {
  public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace cli
}  // namespace host
