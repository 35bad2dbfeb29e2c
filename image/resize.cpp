// Linear resize of every plane through the kit. No status is examined: a step the kit refuses
// (a source below 2 pixels, a destination side of 0) leaves the planes as they were. A block the
// kit sized but the allocator could not give is memory running out, as in the blur: planes left
// unfilled would otherwise pass for the result.
#include "kit/resize.h"
#include "image/KeImage.h"
#include "image/kit_block.h"

void KeImage::Resize(const KeImage& src, KeSize size) {
    if (planeCount == 0) Allocate(size, src.planeCount);
    int32_t specBytes = 0;
    kit::ResizeLinearSpecSize(src.Size(), size, &specBytes);
    const KitBlock spec(specBytes);
    if (specBytes > 0 && !spec) throw NO_MEMORY_ERROR();
    kit::ResizeLinearInit(src.Size(), size, spec.As<kit::ResizeSpec>());
    int32_t bufferBytes = 0;
    kit::ResizeBufferSize(spec.As<kit::ResizeSpec>(), size, &bufferBytes);
    const KitBlock buffer(bufferBytes);
    if (bufferBytes > 0 && !buffer) throw NO_MEMORY_ERROR();
    for (int32_t i = 0; i < src.planeCount; ++i) {
        kit::ResizeLinear(src.planes[i], src.steps[i], planes[i], steps[i], size,
                          spec.As<kit::ResizeSpec>(), buffer.Get());
    }
}
