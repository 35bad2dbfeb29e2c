// Gaussian blur of every plane through the kit, and the fast blur with its reduced-size path.
#include <algorithm>
#include <cmath>

#include "image/KeImage.h"
#include "image/gauss_reduction.h"
#include "image/kit_block.h"
#include "kit/gauss.h"

namespace {

// r = ceil(factor x sigma) in single precision. NaN gives 0 and values beyond the int32 range
// saturate, so that 2r + 1 cannot overflow and the kit's refusal of the kernel takes over.
int32_t KernelRadius(int32_t factor, float sigma) {
    const float r = std::ceil(static_cast<float>(factor) * sigma);
    if (std::isnan(r)) return 0;
    constexpr float kLimit = 536870912.0f;  // 2^29
    return static_cast<int32_t>(std::clamp(r, -kLimit, kLimit));
}

}  // namespace

GaussReduction PlanGaussReduction(KeSize size, float sigma) {
    int32_t shortSide = std::min(size.width, size.height);
    int32_t scale = 1;
    while (sigma > 4.0f && shortSide > 500) {
        sigma = sigma * 0.5f;
        scale *= 2;
        shortSide /= 2;
    }
    return GaussReduction{scale, sigma, KeSize{size.width / scale, size.height / scale}};
}

// One specification and one buffer serve every plane. Any status but success, warnings included,
// is thrown once both blocks are released; planes before a failing one keep their blur.
void KeImage::GaussBlur(const KeImage& src, float sigma, int32_t factor, uint8_t border) {
    if (planeCount == 0) AllocateLike(src);
    const int32_t kernel = 2 * KernelRadius(factor, sigma) + 1;
    int32_t specBytes = 0;
    int32_t bufferBytes = 0;
    ThrowOnStatus(kit::GaussianSizes(Size(), kernel, &specBytes, &bufferBytes));
    const KitBlock spec(specBytes);
    const KitBlock buffer(bufferBytes);
    if (!spec || !buffer) throw NO_MEMORY_ERROR();
    const kit::GaussianBorder kind =
        border == 1 ? kit::GaussianBorder::Replicate : kit::GaussianBorder::InMemory;
    ThrowOnStatus(
        kit::GaussianInit(Size(), kernel, sigma, kind, spec.As<kit::GaussianSpec>(), buffer.Get()));
    for (int32_t i = 0; i < planeCount; ++i) {
        ThrowOnStatus(kit::GaussianFilter(src.planes[i], src.steps[i], planes[i], steps[i], Size(),
                                          spec.As<kit::GaussianSpec>(), buffer.Get()));
    }
}

void KeImage::FastGaussBlur(const KeImage& src, float sigma, int32_t factor) {
    if (planeCount == 0) AllocateLike(src);
    const GaussReduction reduction = PlanGaussReduction(src.Size(), sigma);
    if (reduction.scale == 1) {
        GaussBlur(src, sigma, factor, 1);
        return;
    }
    KeImage small;
    small.Resize(src, reduction.size);
    small.GaussBlur(small, reduction.sigma, factor, 1);
    Resize(small, src.Size());
}
