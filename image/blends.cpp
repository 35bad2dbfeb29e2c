// Linear-light and overlay blends from their deferred requests, and the request builders.
#include "image/KeImage.h"
#include "image/shares_memory.h"

LinearLightRequest KeImage::RequestLinearLight(const KeImage& other, float opacity) const {
    return LinearLightRequest{this, &other, opacity};
}

OverlayRequest KeImage::RequestOverlay(const KeImage& other) const {
    return OverlayRequest{this, &other};
}

BlendRequest KeImage::RequestBlend(const KeImage& other, int32_t parameter) const {
    return BlendRequest{this, &other, parameter};
}

// this = o (2F + S - 1) + (1 - o) S, unclamped. The blend F is read only by the first step, so
// the target may be F; the base is read after the target is written, so a target that shares
// memory with it gets the result through a temporary.
void KeImage::LinearLight(const LinearLightRequest& request) {
    const KeImage& blend = *request.blend;
    const KeImage& base = *request.base;
    if (SharesMemory(*this, base)) {
        ThroughTemporary(*this, [&](KeImage& result) { result.LinearLight(request); });
        return;
    }
    if (planeCount == 0) AllocateLike(blend);
    *this = blend * 2.0f;
    *this = *this + base;
    *this = *this - 1.0f;
    *this = *this * request.opacity;
    const KeImage rest = base * (1.0f - request.opacity);
    *this = *this + rest;
}

// this = 2AB below A = 0.5, 1 - 2(1 - A)(1 - B) above it, B at 0.5; unclamped. Both images are
// read after the target is first written, so a target that shares memory with either gets the
// result through a temporary.
void KeImage::OverlayOf(const OverlayRequest& request) {
    const KeImage& base = *request.base;
    const KeImage& blend = *request.blend;
    if (SharesMemory(*this, base) || SharesMemory(*this, blend)) {
        ThroughTemporary(*this, [&](KeImage& result) { result.OverlayOf(request); });
        return;
    }
    if (planeCount == 0) AllocateLike(base);
    *this = blend * 2.0f;
    *this = *this * base;
    KeImage screen = -blend;
    screen = screen + 1.0f;
    KeImage inverseBase = -base;
    inverseBase = inverseBase + 1.0f;
    screen = screen * inverseBase;
    screen = screen * 2.0f;
    screen = -screen;
    screen = screen + 1.0f;  // 1 - 2(1 - A)(1 - B)
    KeImage below;
    below.ThresholdOf(base, 0.5f, 1.0f, 0.5f, 0.0f);  // 1 below 0.5, 0 above, 0.5 at it
    *this = *this * below;
    below = -below;
    below = below + 1.0f;
    screen = screen * below;
    *this = *this + screen;
}
