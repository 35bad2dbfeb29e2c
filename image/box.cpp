// Box means through the kit, and a Gaussian approximated by repeated box means.
#include <cmath>

#include "image/KeImage.h"
#include "image/kit_block.h"
#include "image/shares_memory.h"
#include "kit/box.h"

namespace {

// The window side 2r + 1; a negative radius has no window, and one beyond the 32-bit range no
// plane could hold.
int32_t WindowSide(int32_t r) {
    if (r < 0) throw kit::kBadArgument;
    const int64_t side = 2 * int64_t{r} + 1;
    if (side > INT32_MAX) throw kit::kSizeError;
    return static_cast<int32_t>(side);
}

kit::BoxBorder BorderOfCode(int32_t code) {
    if (code < 1 || code > 4) throw kit::kBadArgument;
    return static_cast<kit::BoxBorder>(code);
}

// A mirrored window reaching the far edge would have nothing to reflect.
void CheckMirror(const KeImage& src, int32_t r, kit::BoxBorder border) {
    if (border == kit::BoxBorder::Mirror && (r >= src.Width() || r >= src.Height()))
        throw kit::kSizeError;
}

// The memory the box filter reads: the source, and with the in-memory border the r pixels
// around it as well.
KeImage ReadRegion(const KeImage& src, int32_t r, kit::BoxBorder border) {
    return src.Inset(border == kit::BoxBorder::InMemory ? -r : 0);
}

}  // namespace

// Arguments are checked before anything is allocated. The kit's box filter reads rows it would
// already have written when its target overlaps what it reads (the image itself, or a view of it
// shifted by a row), so such a target gets the means through a temporary.
void KeImage::BoxFilter(const KeImage& src, int32_t r, int32_t borderCode, float borderValue,
                        uint8_t divide) {
    const int32_t side = WindowSide(r);
    const kit::BoxBorder border = BorderOfCode(borderCode);
    CheckMirror(src, r, border);
    if (SharesMemory(ReadRegion(src, r, border), *this)) {
        ThroughTemporary(*this, [&](KeImage& result) {
            result.BoxFilter(src, r, borderCode, borderValue, divide);
        });
        return;
    }
    if (planeCount == 0) AllocateLike(src);
    const KeSize mask{side, side};
    int32_t bufferBytes = 0;
    kit::BoxFilterBufferSize(Size(), mask, &bufferBytes);
    const KitBlock buffer(bufferBytes);
    if (!buffer) throw NO_MEMORY_ERROR();
    for (int32_t i = 0; i < src.planeCount; ++i) {
        kit::BoxFilter(src.planes[i], src.steps[i], planes[i], steps[i], Size(), mask, border,
                       &borderValue, buffer.Get());
    }
    if (divide == 1) DivC(static_cast<float>(int64_t{side} * side));
}

void KeImage::BoxBlur(const KeImage& src, int32_t r) {
    BoxFilter(src, r, 3, 1.0f, 0);
}

namespace {

// The box widths of the ideal-width rule: m passes of radius lo, then the others of radius hi.
struct BoxPlan {
    int32_t lo;
    int32_t hi;
    int32_t m;
};

BoxPlan PlanBoxes(float sigma, int32_t n) {
    const float v = sigma * sigma * 12;
    const float root = std::floor(std::sqrt(v / static_cast<float>(n) + 1));
    // Beyond this the window sides and the products below leave the 32-bit range.
    if (!(root <= 32768.0f)) throw kit::kBadArgument;
    int32_t w = static_cast<int32_t>(root);
    if (w % 2 == 0) w = w - 1;
    const int64_t n64 = n;
    const float numerator = v - static_cast<float>(3 * n64) - static_cast<float>(n64 * w * w) -
                            static_cast<float>(4 * n64 * w);
    double m = static_cast<double>(numerator) / (-4.0 * w - 4.0);
    m = m < 0 ? m - 0.5 : m + 0.5;
    return BoxPlan{static_cast<int32_t>(std::floor(0.5 * w)),
                   static_cast<int32_t>(std::floor(0.5 * (w + 2))), static_cast<int32_t>(m)};
}

}  // namespace

// The passes alternate between this image and one temporary, arranged so that the last one
// writes this image; no pass reads what it writes.
void KeImage::GaussByBoxes(const KeImage& src, float sigma, int32_t n) {
    if (n < 1) throw kit::kBadArgument;
    const BoxPlan plan = PlanBoxes(sigma, n);
    if (planeCount == 0) AllocateLike(src);
    KeImage other;
    if (n > 1) other.AllocateLike(*this);
    const KeImage* from = &src;
    for (int32_t pass = 0; pass < n; ++pass) {
        KeImage* to = (n - 1 - pass) % 2 == 0 ? this : &other;
        to->BoxBlur(*from, pass < plan.m ? plan.lo : plan.hi);
        from = to;
    }
}
