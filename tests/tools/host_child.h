// The command-line program in a child process, for what only a process of its own shows: resource
// limits and signals.
#pragma once

#if !defined(_WIN32)

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace hosttest {

// Starts vexa_host with the module of this build and `args`, its error stream in `errFile` and
// its output discarded. `prepare` runs in the child just before the program starts.
template <typename Prepare>
pid_t StartHost(const std::vector<std::string>& args, const std::string& errFile, Prepare prepare) {
    std::vector<std::string> all = {VEXA_HOST_PATH, "--module", VEXA_MODULE_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        prepare();
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace hosttest

#endif
