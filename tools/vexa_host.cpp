// vexa_host: runs one filter pass of the module over an image file, or over the built-in test
// image, and writes the result. Run with --help for the options.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "tools/cli/host_main.h"
#include "tools/files/partial_files.h"

int main(int argc, char** argv) {
#if defined(SIGXFSZ)
    // Past a file size limit a write then fails like one to a full disk, and the partial output
    // is removed, instead of the program being killed with the file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    host::files::RemovePartialFilesOnInterrupt();
    const std::vector<std::string> args(argv + 1, argv + argc);
    return host::cli::HostMain(argv[0], args, std::cout, std::cerr);
}
