// Operations on the host's 16-bit rectangles.
#include "shell/host_rect.h"

namespace {

// 16-bit sum that wraps instead of widening.
int16_t Wrap(int32_t value) {
    // Going through uint16_t keeps just the low 16 bits: 32767 + 1 is 32768 here and comes back as
    // -32768.
    return static_cast<int16_t>(static_cast<uint16_t>(value));
}

}  // namespace

// The parameters come left before top, while the record starts with top, so the initialiser swaps
// each pair.
bool SetHostRect(HostRect* rect, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    if (rect == nullptr) return false;
    *rect = HostRect{top, left, bottom, right};
    return true;
}

bool OffsetHostRect(HostRect* rect, int16_t dh, int16_t dv) {
    if (rect == nullptr) return false;
    *rect = HostRect{Wrap(rect->top + dv), Wrap(rect->left + dh), Wrap(rect->bottom + dv),
                     Wrap(rect->right + dh)};
    return true;
}

int32_t PointInHostRect(uint32_t point, const HostRect& rect) {
    // The cast to a signed type restores negative coordinates: 0x0005FFFE gives v = -2 and h = 5.
    const int16_t v = static_cast<int16_t>(point & 0xFFFFu);
    const int16_t h = static_cast<int16_t>(point >> 16);
    return rect.top <= v && v < rect.bottom && rect.left <= h && h < rect.right ? 1 : 0;
}

// With top 0, bottom 10 and dv 6 the edges become 6 and 4, a rectangle in which PointInHostRect
// finds no point.
int32_t InsetHostRect(HostRect* rect, int16_t dh, int16_t dv) {
    if (rect == nullptr) return 0;
    *rect = HostRect{Wrap(rect->top + dv), Wrap(rect->left + dh), Wrap(rect->bottom - dv),
                     Wrap(rect->right - dh)};
    return 1;
}
