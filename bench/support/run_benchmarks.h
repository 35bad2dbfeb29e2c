// What every benchmark program's main() ends with: runs the benchmarks the command line picks.
#pragma once

namespace vexa_bench {

// Debian builds its Google Benchmark library without NDEBUG, so the library reports "Library was
// built as DEBUG" whatever the code it measures is; that line concerns the library's own
// bookkeeping between timed batches. The console report says instead how our code was built,
// and warns when it is not optimised. Returns the exit status.
int RunBenchmarks(int argc, char** argv);

}  // namespace vexa_bench
