/*
 * Runs sample-wise arithmetic over float planes, one row at a time. A public operation picks a row
 * function, baseline or AVX2, and passes it to a driver: Constant for a plane and a number, Unary
 * for one plane, Planes for two. The driver checks sizes, pointers and steps first and lets
 * ForEachRow call the row function with the row addresses, so a failed check leaves dst unwritten.
 * DivideConstant and Threshold do the same steps themselves, because one has an extra error case
 * and the other more parameters. Both versions of a row must give the same bits, or results would
 * depend on the processor.
 */
#include "kit/arith.h"

#include <cmath>

#include "kit/avx2/arith_avx2.h"
#include "kit/detail/check.h"
#include "kit/detail/path.h"
#include "kit/detail/rows.h"

namespace kit {
namespace baseline {

void AddConstantRow(const float* src, float value, float* dst, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        dst[i] = src[i] + value;
}

void SubtractConstantRow(const float* src, float value, float* dst, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        dst[i] = src[i] - value;
}

void MultiplyConstantRow(const float* src, float value, float* dst, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        dst[i] = src[i] * value;
}

void DivideReverseConstantRow(const float* src, float value, float* dst, int32_t n) {
    // Zero samples are not refused: 1 / 0 gives infinity and 0 / 0 gives NaN.
    for (int32_t i = 0; i < n; ++i)
        dst[i] = value / src[i];
}

// NaN samples stay NaN: the comparisons are false for them.
void MinConstantRow(const float* src, float limit, float* dst, int32_t n) {
    // The limit stands first in the comparison, as in the AVX2 row; swapping the operands would
    // turn NaN samples into the limit. With a limit of 1, 1.5 becomes 1 and 0.3 stays.
    for (int32_t i = 0; i < n; ++i)
        dst[i] = limit < src[i] ? limit : src[i];
}

void MaxConstantRow(const float* src, float limit, float* dst, int32_t n) {
    // The mirror case: with a limit of 0, -0.2 becomes 0 and 0.3 stays.
    for (int32_t i = 0; i < n; ++i)
        dst[i] = limit > src[i] ? limit : src[i];
}

// The low test wins where the limits cross.
void ThresholdRow(const float* src, float* dst, int32_t n, float lowLimit, float lowValue,
                  float highLimit, float highValue) {
    for (int32_t i = 0; i < n; ++i) {
        const float x = src[i];
        // Both tests are strict, so a sample equal to a limit is kept, and so is NaN. With both
        // limits at 0.1 and the values 0 and 1, 0.05 gives 0, 0.2 gives 1, and 0.1 stays 0.1.
        dst[i] = x < lowLimit ? lowValue : (x > highLimit ? highValue : x);
    }
}

// The library's log and exp serve both code paths: a vector version would round differently.
void LnRow(const float* src, float* dst, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        dst[i] = std::log(src[i]);
}

void ExpRow(const float* src, float* dst, int32_t n) {
    // Samples above about 88.7 exceed the float range and give infinity.
    for (int32_t i = 0; i < n; ++i)
        dst[i] = std::exp(src[i]);
}

void SqrtRow(const float* src, float* dst, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        dst[i] = std::sqrt(src[i]);
}

void AbsRow(const float* src, float* dst, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        dst[i] = std::fabs(src[i]);
}

// The two-plane rows compute src2 op src1.
void AddRow(const float* src1, const float* src2, float* dst, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        dst[i] = src2[i] + src1[i];
}

void SubtractRow(const float* src1, const float* src2, float* dst, int32_t n) {
    // src1 is what gets subtracted: src1 = 2 and src2 = 5 give 3.
    for (int32_t i = 0; i < n; ++i)
        dst[i] = src2[i] - src1[i];
}

void MultiplyRow(const float* src1, const float* src2, float* dst, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        dst[i] = src2[i] * src1[i];
}

void DivideRow(const float* src1, const float* src2, float* dst, int32_t n) {
    // src1 is the divisor: src1 = 2 and src2 = 6 give 3.
    for (int32_t i = 0; i < n; ++i)
        dst[i] = src2[i] / src1[i];
}

}  // namespace baseline

namespace {

using ConstantRow = void (*)(const float* src, float value, float* dst, int32_t n);
using UnaryRow = void (*)(const float* src, float* dst, int32_t n);
using PlanesRow = void (*)(const float* src1, const float* src2, float* dst, int32_t n);

// The argument check of all operations with a single source plane, so Unary and Threshold use it
// too.
IppStatus CheckConstant(const float* src, int32_t srcStep, const float* dst, int32_t dstStep,
                        Size size) {
    return detail::CheckPlanes(size, {detail::Plane(src, srcStep), detail::Plane(dst, dstStep)});
}

// The caller has checked the arguments.
void RunConstant(const float* src, int32_t srcStep, float value, float* dst, int32_t dstStep,
                 Size size, ConstantRow row) {
    // A row reads and writes nothing of the other rows, so the result does not hang on the order
    // of the rows, provided dst is either src itself with the same step or apart from it.
    detail::ForEachRow(size.height, detail::Samples(size.width, size.height), [&](int32_t y) {
        row(detail::RowAt(src, srcStep, y), value, detail::RowAt(dst, dstStep, y), size.width);
    });
}

IppStatus Constant(const float* src, int32_t srcStep, float value, float* dst, int32_t dstStep,
                   Size size, ConstantRow row) {
    IppStatus status = CheckConstant(src, srcStep, dst, dstStep, size);
    // The row function runs after a passed check alone, and the status of that check is the
    // result; the arithmetic itself reports no errors.
    if (status == kOk) RunConstant(src, srcStep, value, dst, dstStep, size, row);
    return status;
}

IppStatus Unary(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size size,
                UnaryRow row) {
    IppStatus status = CheckConstant(src, srcStep, dst, dstStep, size);
    if (status != kOk) return status;
    detail::ForEachRow(size.height, detail::Samples(size.width, size.height), [&](int32_t y) {
        row(detail::RowAt(src, srcStep, y), detail::RowAt(dst, dstStep, y), size.width);
    });
    return kOk;
}

// Keeps src1 and src2 in the order given, down to the row function. Swapping them here would
// reverse every subtraction and division of planes.
IppStatus Planes(const float* src1, int32_t src1Step, const float* src2, int32_t src2Step,
                 float* dst, int32_t dstStep, Size size, PlanesRow row) {
    IppStatus status =
        detail::CheckPlanes(size, {detail::Plane(src1, src1Step), detail::Plane(src2, src2Step),
                                   detail::Plane(dst, dstStep)});
    // All three planes must pass before the first row is written.
    if (status != kOk) return status;
    detail::ForEachRow(size.height, detail::Samples(size.width, size.height), [&](int32_t y) {
        row(detail::RowAt(src1, src1Step, y), detail::RowAt(src2, src2Step, y),
            detail::RowAt(dst, dstStep, y), size.width);
    });
    return kOk;
}

}  // namespace

IppStatus AddConstant(const float* src, int32_t srcStep, float value, float* dst, int32_t dstStep,
                      Size size) {
    // Pick settles on one of the two versions before the loop over the rows starts, so one call
    // never mixes them.
    return Constant(src, srcStep, value, dst, dstStep, size,
                    detail::Pick(baseline::AddConstantRow, avx2::AddConstantRow));
}

IppStatus SubtractConstant(const float* src, int32_t srcStep, float value, float* dst,
                           int32_t dstStep, Size size) {
    return Constant(src, srcStep, value, dst, dstStep, size,
                    detail::Pick(baseline::SubtractConstantRow, avx2::SubtractConstantRow));
}

IppStatus MultiplyConstant(const float* src, int32_t srcStep, float value, float* dst,
                           int32_t dstStep, Size size) {
    return Constant(src, srcStep, value, dst, dstStep, size,
                    detail::Pick(baseline::MultiplyConstantRow, avx2::MultiplyConstantRow));
}

IppStatus DivideConstant(const float* src, int32_t srcStep, float value, float* dst,
                         int32_t dstStep, Size size) {
    IppStatus status = CheckConstant(src, srcStep, dst, dstStep, size);
    // A bad argument is reported ahead of a zero divisor when both apply.
    if (status != kOk) return status;
    // Negative zero compares equal to zero and is refused as well; a NaN divisor is not, and makes
    // the samples NaN.
    if (value == 0.0f) return kDivisionByZero;
    // One division for the whole plane, then products. The result can differ from src / value in
    // the last bit, as 1 / 3 is already rounded before it is multiplied, so replacing this by a
    // true division changes results.
    RunConstant(src, srcStep, 1.0f / value, dst, dstStep, size,
                detail::Pick(baseline::MultiplyConstantRow, avx2::MultiplyConstantRow));
    return kOk;
}

IppStatus DivideReverseConstant(const float* src, int32_t srcStep, float value, float* dst,
                                int32_t dstStep, Size size) {
    // Here value is the dividend, so a value of 0 is allowed, unlike in DivideConstant.
    return Constant(
        src, srcStep, value, dst, dstStep, size,
        detail::Pick(baseline::DivideReverseConstantRow, avx2::DivideReverseConstantRow));
}

IppStatus AddPlanes(const float* src1, int32_t src1Step, const float* src2, int32_t src2Step,
                    float* dst, int32_t dstStep, Size size) {
    return Planes(src1, src1Step, src2, src2Step, dst, dstStep, size,
                  detail::Pick(baseline::AddRow, avx2::AddRow));
}

// For a - b pass b as src1 and a as src2.
IppStatus SubtractPlanes(const float* src1, int32_t src1Step, const float* src2, int32_t src2Step,
                         float* dst, int32_t dstStep, Size size) {
    return Planes(src1, src1Step, src2, src2Step, dst, dstStep, size,
                  detail::Pick(baseline::SubtractRow, avx2::SubtractRow));
}

IppStatus MultiplyPlanes(const float* src1, int32_t src1Step, const float* src2, int32_t src2Step,
                         float* dst, int32_t dstStep, Size size) {
    return Planes(src1, src1Step, src2, src2Step, dst, dstStep, size,
                  detail::Pick(baseline::MultiplyRow, avx2::MultiplyRow));
}

// For a / b pass b as src1. Zeros in the divisor plane give infinity or NaN, and the status is
// still kOk.
IppStatus DividePlanes(const float* src1, int32_t src1Step, const float* src2, int32_t src2Step,
                       float* dst, int32_t dstStep, Size size) {
    return Planes(src1, src1Step, src2, src2Step, dst, dstStep, size,
                  detail::Pick(baseline::DivideRow, avx2::DivideRow));
}

IppStatus Threshold(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size size,
                    float lowLimit, float lowValue, float highLimit, float highValue) {
    IppStatus status = CheckConstant(src, srcStep, dst, dstStep, size);
    if (status != kOk) return status;
    // This row function takes four limits and values, which does not fit the ConstantRow type, so
    // the loop is written out here instead of going through Constant.
    const auto row = detail::Pick(baseline::ThresholdRow, avx2::ThresholdRow);
    detail::ForEachRow(size.height, detail::Samples(size.width, size.height), [&](int32_t y) {
        row(detail::RowAt(src, srcStep, y), detail::RowAt(dst, dstStep, y), size.width, lowLimit,
            lowValue, highLimit, highValue);
    });
    return kOk;
}

// Sets an upper bound in spite of its name: no number in dst ends up above the limit.
IppStatus MinConstant(const float* src, int32_t srcStep, float limit, float* dst, int32_t dstStep,
                      Size size) {
    return Constant(src, srcStep, limit, dst, dstStep, size,
                    detail::Pick(baseline::MinConstantRow, avx2::MinConstantRow));
}

// Sets a lower bound: no number in dst ends up below the limit.
IppStatus MaxConstant(const float* src, int32_t srcStep, float limit, float* dst, int32_t dstStep,
                      Size size) {
    return Constant(src, srcStep, limit, dst, dstStep, size,
                    detail::Pick(baseline::MaxConstantRow, avx2::MaxConstantRow));
}

IppStatus Ln(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size size) {
    // Passes the baseline row directly, without Pick, so the rounding is the same on every
    // processor.
    return Unary(src, srcStep, dst, dstStep, size, baseline::LnRow);
}

IppStatus Exp(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size size) {
    return Unary(src, srcStep, dst, dstStep, size, baseline::ExpRow);
}

IppStatus Sqrt(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size size) {
    // A vector version is possible here, unlike for Ln and Exp, because IEEE square roots are
    // correctly rounded and so come out the same in both.
    return Unary(src, srcStep, dst, dstStep, size, detail::Pick(baseline::SqrtRow, avx2::SqrtRow));
}

IppStatus Abs(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size size) {
    return Unary(src, srcStep, dst, dstStep, size, detail::Pick(baseline::AbsRow, avx2::AbsRow));
}

}  // namespace kit
