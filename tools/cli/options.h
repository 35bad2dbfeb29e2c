// The command line of vexa_host.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/host_scripting.h"

namespace host {
namespace cli {

struct Options {
    bool help = false;
    std::string input;      // empty: the built-in test image
    std::string output;     // empty: the default name for the image's depth
    std::string inputCopy;  // where to write the input too, for comparison; empty: nowhere
    std::string module;     // empty: the module of this program's build
    Descriptor settings;    // in the order given
    int32_t width = 1024;
    int32_t height = 768;
    int32_t depth = 8;
    int32_t planes = 3;
};

// Throws UsageError for a command line that cannot run.
Options ParseOptions(const std::vector<std::string>& args);

// The --help text.
std::string UsageText();

}  // namespace cli
}  // namespace host
