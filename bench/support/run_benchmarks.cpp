// The benchmark run, with a console report that tells how our code was built.
#include "bench/support/run_benchmarks.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#if defined(_WIN32)
#include <io.h>
#define VEXA_ISATTY _isatty
#else
#include <unistd.h>
#define VEXA_ISATTY isatty
#endif

namespace {

constexpr char kLibraryWarning[] =
    "***WARNING*** Library was built as DEBUG. Timings may be affected.\n";

#if defined(__OPTIMIZE__) && defined(NDEBUG)
constexpr bool kOptimised = true;
#else
constexpr bool kOptimised = false;
#endif

// The console report, with the library's line about itself replaced by one about our code.
class Reporter : public benchmark::ConsoleReporter {
  public:
    using benchmark::ConsoleReporter::ConsoleReporter;

    bool ReportContext(const Context& context) override {
        std::ostream& err = GetErrorStream();
        std::ostringstream captured;
        SetErrorStream(&captured);
        const bool ok = ConsoleReporter::ReportContext(context);
        SetErrorStream(&err);
        std::string text = captured.str();
        const size_t at = text.find(kLibraryWarning);
        if (at != std::string::npos) text.erase(at, std::strlen(kLibraryWarning));
        err << text;
        if (!kOptimised)
            err << "***WARNING*** These benchmarks were built without optimisation: build the "
                   "native preset (Release).\n";
        return ok;
    }
};

// True when the command line asks for a report format other than the console's.
bool OtherFormat(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_format=", 19) == 0 &&
            std::strcmp(argv[i] + 19, "console") != 0)
            return true;
    return false;
}

}  // namespace

namespace vexa_bench {

int RunBenchmarks(int argc, char** argv) {
    const bool otherFormat = OtherFormat(argc, argv);
    benchmark::AddCustomContext("vexa_build", kOptimised ? "optimised (NDEBUG)" : "NOT OPTIMISED");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (otherFormat) {
        benchmark::RunSpecifiedBenchmarks();
    } else {
        Reporter reporter(VEXA_ISATTY(1) ? benchmark::ConsoleReporter::OO_Color
                                         : benchmark::ConsoleReporter::OO_None);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace vexa_bench
