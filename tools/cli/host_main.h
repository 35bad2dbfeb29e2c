// The whole command-line host: options, input, one filter pass through the module's entry
// point, output. Kept apart from main() so tests can run command lines in the test program.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace host {
namespace cli {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;    // the input, the module or the output failed
constexpr int kExitBadUsage = 2;  // nothing was run

// `program` is the path the program was started by (argv[0]); `args` the rest. Progress goes to
// `out`, problems to `err`. Returns the exit status.
int HostMain(const std::string& program, const std::vector<std::string>& args, std::ostream& out,
             std::ostream& err);

}  // namespace cli
}  // namespace host
