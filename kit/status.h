// Status of every imaging-kit operation: 0 success, negative errors, positive warnings.
#pragma once

#include <cstdint>

enum IppStatus : int32_t {};

namespace kit {

constexpr IppStatus kOk = IppStatus(0);
constexpr IppStatus kNoOperation = IppStatus(1);  // warning: valid call with nothing to do

constexpr IppStatus kBadArgument = IppStatus(-1);
constexpr IppStatus kSizeError = IppStatus(-2);
constexpr IppStatus kNullPointer = IppStatus(-3);
constexpr IppStatus kStepError = IppStatus(-4);
constexpr IppStatus kDivisionByZero = IppStatus(-5);
constexpr IppStatus kNoMemory = IppStatus(-6);
constexpr IppStatus kMaskSizeError = IppStatus(-7);
constexpr IppStatus kAnchorError = IppStatus(-8);
constexpr IppStatus kCpuNotSupported = IppStatus(-9);

}  // namespace kit
