// A deferred two-operand expression (image op image, or image op constant), evaluated once
// straight into its target by KeImage::Assign.
#pragma once

#include <cstdint>

#include "kit/size.h"
#include "kit/status.h"

class KeImage;
using KeSize = kit::Size;

// Kit operation of the constant form: dst = src op value.
using KeConstantOp = IppStatus (*)(const float* src, int32_t srcStep, float value, float* dst,
                                   int32_t dstStep, KeSize size);
// Kit operation of the image form: dst = src2 op src1.
using KeImageOpFn = IppStatus (*)(const float* src1, int32_t src1Step, const float* src2,
                                  int32_t src2Step, float* dst, int32_t dstStep, KeSize size);

struct KeImageOp {
    enum Kind : int32_t { kConstant = 0, kImage = 1 };

    // Constant form: left and right are both the image.
    KeImageOp(int32_t kind, const KeImage* image, float constant, KeConstantOp constantOp)
        : kind(kind), left(image), right(image), constant(constant), constantOp(constantOp) {}
    // Image form: evaluates left op right.
    KeImageOp(int32_t kind, const KeImage* left, const KeImage* right, KeImageOpFn imageOp)
        : kind(kind), left(left), right(right), imageOp(imageOp) {}

    int32_t kind;
    const KeImage* left;
    const KeImage* right;
    float constant = 0.0f;
    KeConstantOp constantOp = nullptr;
    KeImageOpFn imageOp = nullptr;
};
