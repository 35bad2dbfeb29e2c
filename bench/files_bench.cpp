// Megapixels per second of the test host's image files on a 24-megapixel 8-bit colour image
// (6000 x 4000): a TIFF round trip through the command-line host in pass-through (CHAN 2), and
// writing a PNG.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "bench/support/run_benchmarks.h"
#include "tools/cli/host_main.h"
#include "tools/image_files.h"
#include "tools/test_image.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kWidth = 6000;
constexpr int32_t kHeight = 4000;

std::string BenchFile(const std::string& name) {
    return (fs::temp_directory_path() / ("vexa_files_bench_" + name)).string();
}

void SetRate(benchmark::State& state) {
    state.counters["MP/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kWidth * kHeight / 1e6,
                           benchmark::Counter::kIsRate);
}

// Reads the TIFF, runs one pass that leaves the image as it is, writes a TIFF.
void BM_TiffRoundTrip(benchmark::State& state) {
    const std::string in = BenchFile("in.tif"), out = BenchFile("out.tif");
    host::WriteImageFile(in, host::MakeTestImage(kWidth, kHeight, 3, 8));
    const std::vector<std::string> args = {"--module", VEXA_MODULE_PATH, "--chan", "2", in, "-o",
                                           out};
    for (auto _ : state) {
        std::ostringstream progress, problems;
        if (host::cli::HostMain("vexa_host", args, progress, problems) != 0)
            state.SkipWithError(problems.str().c_str());
    }
    SetRate(state);
    fs::remove(in);
    fs::remove(out);
}

void BM_PngWrite(benchmark::State& state) {
    const std::string out = BenchFile("out.png");
    const host::HostImage image = host::MakeTestImage(kWidth, kHeight, 3, 8);
    for (auto _ : state)
        host::WriteImageFile(out, image);
    SetRate(state);
    fs::remove(out);
}

BENCHMARK(BM_TiffRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PngWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return vexa_bench::RunBenchmarks(argc, argv);
}
