// The guided filter with the image as its own guide: an edge-preserving smoothing built from
// box means of the image and of its square.
#include "image/KeImage.h"

// Three temporaries: the mean, the statistics that become a and then b, and one that takes each
// product and box mean in turn, so that no box mean filters its own source.
void KeImage::GuidedFilter(const KeImage& src, int32_t r, float epsilon) {
    if (!(epsilon > 0.0f)) throw kit::kBadArgument;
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
