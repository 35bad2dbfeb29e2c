// Separable convolution with a Kernel1D: a row pass, then a column pass, over a source whose
// margins of r pixels are in memory (a replicated frame, in the full filter).
#include "image/KeImage.h"
#include "image/Kernel1D.h"
#include "kit/convolve.h"

// One padded work plane serves every plane; this may be src, as each plane is copied into the
// frame before it is written.
void KeImage::SeparableFilter(const KeImage& src, const Kernel1D& kernel) {
    if (planeCount == 0) AllocateLike(src);
    const int32_t r = kernel.radius;
    KeImage padded(width + 2 * r, height + 2 * r, 1);
    const KeImage inner = padded.Inset(r);
    for (int32_t i = 0; i < planeCount; ++i) {
        padded.CopyReplicateBorder(src.Channel(i), r);
        KeImage plane = Channel(i);
        plane.SeparablePass(inner, kernel, 0);
    }
}

// Output (x, y) weighs the source pixels (d + x + u, d + y + v), u and v in -r .. r: the rows
// pass covers r extra rows above and below, which the column pass then reads.
void KeImage::SeparablePass(const KeImage& src, const Kernel1D& kernel, int32_t d) {
    if (planeCount == 0) Allocate(src.width - 2 * d, src.height - 2 * d, src.planeCount);
    const int32_t r = kernel.radius;
    const KeImage window = src.Inset(d - r);
    KeImage rows(width, height + 2 * r, 1);
    for (int32_t i = 0; i < planeCount; ++i) {
        kit::FilterRow(window.planes[i] + r, window.steps[i], rows.planes[0], rows.steps[0],
                       KeSize{width, height + 2 * r}, kernel.taps, kernel.size, r);
        kit::FilterColumn(rows.planes[0] + static_cast<int64_t>(r) * rows.RowFloats(),
                          rows.steps[0], planes[i], steps[i], Size(), kernel.taps, kernel.size, r);
    }
}
