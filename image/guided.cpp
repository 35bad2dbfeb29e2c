// The guided filter with the image as its own guide: an edge-preserving smoothing built from
// box means of the image and of its square.
#include "image/KeImage.h"
#include "image/shares_memory.h"

// Three temporaries: the mean, the statistics that become a and then b, and one that takes each
// product and box mean in turn, so that no box mean filters its own source. The source is read
// sample by sample when this is first written, so this may be the source itself, but not a view
// of it shifted by a row or a column: such a target gets the result through a temporary.
void KeImage::GuidedFilter(const KeImage& src, int32_t r, float epsilon) {
    if (!(epsilon > 0.0f)) throw kit::kBadArgument;
    if (SharesMemoryElsewhere(src, *this)) {
        ThroughTemporary(*this, [&](KeImage& result) { result.GuidedFilter(src, r, epsilon); });
        return;
    }
    KeImage mean;
    mean.BoxBlur(src, r);
    KeImage work(src * src);
    KeImage stats;
    stats.BoxBlur(work, r);  // corr
    work = mean * mean;
    stats = stats - work;  // var
    work = stats + epsilon;
    stats = stats / work;    // a
    work.BoxBlur(stats, r);  // meanA
    *this = work * src;      // allocated like meanA when empty
    stats = stats * -1.0f;
    stats = stats + 1.0f;
    stats = stats * mean;    // b
    work.BoxBlur(stats, r);  // box(b)
    *this = *this + work;
}
