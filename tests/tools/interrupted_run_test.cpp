// The command-line program interrupted in a child process: SIGINT, SIGTERM and SIGHUP remove the
// new files it has made, and the program ends as the signal ends a program.
#include <gtest/gtest.h>

#if !defined(_WIN32)

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "tests/tools/host_child.h"
#include "tests/tools/scratch_folder.h"

namespace {

using hosttest::ScratchFolder;

constexpr auto kPatience = std::chrono::seconds(120);

// Waits until `done` holds, looking every millisecond; false when it never did.
template <typename Done>
bool WaitFor(Done done) {
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class Interrupted : public ::testing::TestWithParam<int> {};

// The input is a named pipe that no one writes to: the program has made the new files of the
// result and of the input's copy, and waits in opening the input, when the signal comes. Only
// the pipe stays in the folder.
TEST_P(Interrupted, RemovesTheNewFilesAndEndsByTheSignal) {
    ScratchFolder folder;
    ScratchFolder log("_log");
    ASSERT_EQ(mkfifo(folder.Path("in.ppm").c_str(), 0600), 0);
    const pid_t child = hosttest::StartHost({folder.Path("in.ppm"), "-o", folder.Path("out.png"),
                                             "--save-input", folder.Path("copy.tif")},
                                            log.Path("err.txt"), [] {});
    const bool made = WaitFor([&folder] { return folder.Files().size() == 3; });
    kill(child, made ? GetParam() : SIGKILL);
    int status = 0;
    const bool ended = WaitFor([&] { return waitpid(child, &status, WNOHANG) == child; });
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    ASSERT_TRUE(made) << hosttest::ReadText(log.Path("err.txt"));
    ASSERT_TRUE(ended) << "the signal did not end the program";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << status;
    EXPECT_EQ(folder.Files(), std::set<std::string>{"in.ppm"});
}

INSTANTIATE_TEST_SUITE_P(Signals, Interrupted, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

}  // namespace

#endif
