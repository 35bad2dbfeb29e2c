// The command-line program under resource limits, in a child process: a write that fails half
// way (a file size limit, as a full disk would) leaves no file and fails the run; an image whose
// buffers cannot be had is reported as too large; a run whose memory runs out is the module's
// "not enough memory".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/scratch_folder.h"

#if !defined(_WIN32)

#include <stdlib.h>
#include <sys/resource.h>

#include <csignal>

#include "tests/tools/host_child.h"

namespace {

using hosttest::ScratchFolder;

struct Limit {
    int resource;
    rlim_t value;
};

struct ChildOutcome {
    int status = -1;  // the exit status; -1 when the child did not exit
    std::string err;
};

// Runs vexa_host with `args` under `limit`, its error stream in `errFile`. The child starts with
// SIGXFSZ at its default action, which kills: the program itself must ignore it.
ChildOutcome RunLimited(const Limit& limit, const std::vector<std::string>& args,
                        const std::string& errFile) {
    const pid_t child = hosttest::StartHost(args, errFile, [&limit] {
        signal(SIGXFSZ, SIG_DFL);
        // Two threads whatever the runner's environment: the OpenMP runtime ends the process
        // when it cannot start its workers, so the address space they take must be known.
        setenv("OMP_NUM_THREADS", "2", 1);
        const rlimit r{limit.value, limit.value};
        setrlimit(limit.resource, &r);
    });
    int status = 0;
    waitpid(child, &status, 0);
    ChildOutcome o;
    o.err = hosttest::ReadText(errFile);
    if (WIFEXITED(status)) o.status = WEXITSTATUS(status);
    return o;
}

class FailedWrite : public ::testing::TestWithParam<const char*> {};

// 300 x 200 16-bit colour is 360 000 bytes of samples; the limit lets 64 KiB through.
TEST_P(FailedWrite, LeavesNoFileAndFailsTheRun) {
    ScratchFolder out;
    ScratchFolder log("_log");
    const std::string name = std::string("result.") + GetParam();
    const ChildOutcome o = RunLimited(Limit{RLIMIT_FSIZE, 64 * 1024},
                                      {"--width", "300", "--height", "200", "--depth", "16",
                                       "--radius", "2", "-o", out.Path(name)},
                                      log.Path("err.txt"));
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_NE(o.err.find(out.Path(name) + ": cannot write"), std::string::npos) << o.err;
    EXPECT_TRUE(out.Files().empty());
}

INSTANTIATE_TEST_SUITE_P(Formats, FailedWrite, ::testing::Values("ppm", "png", "tif", "pfm"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// Under AddressSanitizer the address space cannot be limited: its shadow memory needs it all.
#if !defined(__SANITIZE_ADDRESS__)
TEST(MemoryLimit, ImageThatCannotBeHadIsTooLarge) {
    ScratchFolder out;
    ScratchFolder log("_log");
    const ChildOutcome o = RunLimited(
        Limit{RLIMIT_AS, rlim_t{2} << 30},
        {"--width", "30000", "--height", "30000", "--depth", "16", "-o", out.Path("big.ppm")},
        log.Path("err.txt"));
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_NE(o.err.find("image of 30000 x 30000 x 3 samples is too large"), std::string::npos)
        << o.err;
    EXPECT_TRUE(out.Files().empty());
}

struct MemoryCase {
    const char* name;
    double limit;  // address space, in bytes of the document's samples
};

class ModuleMemoryLimit : public ::testing::TestWithParam<MemoryCase> {};

// A 16-bit colour document of 5000 x 4000 pixels (D = 120 MB of samples) that the host holds,
// under limits where the memory runs out at different steps of the run: the host's input and
// output buffers (D each), the module's float image (2 D), its work planes (2/3 D each). Every
// one is reported as memory running out.
TEST_P(ModuleMemoryLimit, RunsOutOfMemoryAsNoMemory) {
    constexpr double kDocumentBytes = 5000.0 * 4000.0 * 3 * 2;
    ScratchFolder out;
    ScratchFolder log("_log");
    const ChildOutcome o =
        RunLimited(Limit{RLIMIT_AS, static_cast<rlim_t>(GetParam().limit * kDocumentBytes)},
                   {"--width", "5000", "--height", "4000", "--depth", "16", "--radius", "10", "-o",
                    out.Path("big.ppm")},
                   log.Path("err.txt"));
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_NE(o.err.find("-108: not enough memory"), std::string::npos) << o.err;
    EXPECT_TRUE(out.Files().empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, ModuleMemoryLimit,
                         ::testing::Values(MemoryCase{"HostBuffers", 2.5},
                                           MemoryCase{"FloatImage", 4.0},
                                           MemoryCase{"WorkPlanes", 6.0}),
                         [](const ::testing::TestParamInfo<MemoryCase>& info) {
                             return std::string(info.param.name);
                         });
#endif

}  // namespace

#endif
