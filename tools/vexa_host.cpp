// vexa_host: runs one filter pass of the module over an image file, or over the built-in test
// image, and writes the result. Run with --help for the options.
#include <iostream>
#include <string>
#include <vector>

#include "tools/cli/host_main.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return host::cli::HostMain(argv[0], args, std::cout, std::cerr);
}
