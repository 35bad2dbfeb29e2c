// Processor dispatch: the kit runs a baseline x86-64 path or an AVX2 path.
#pragma once

#include "kit/status.h"

namespace kit {

enum class CodePath { Baseline, Avx2 };

// Detects the processor and selects the best path for every later call.
IppStatus Init();

// Forces a path (tests compare them); kCpuNotSupported when the processor lacks it.
IppStatus SelectPath(CodePath path);

CodePath ActivePath();
bool Avx2Available();

}  // namespace kit
