// The host's 16-bit rectangle (top, left, bottom, right) and the module's operations on it. All
// coordinate arithmetic is 16-bit and wraps, as the host's own does.
#pragma once

#include <cstddef>
#include <cstdint>

struct HostRect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};
static_assert(sizeof(HostRect) == 8, "four int16");
static_assert(offsetof(HostRect, left) == 2, "top, left, bottom, right");
static_assert(offsetof(HostRect, bottom) == 4, "top, left, bottom, right");
static_assert(offsetof(HostRect, right) == 6, "top, left, bottom, right");

// Stores the four coordinates; note the order left, top, right, bottom. False for a null
// rectangle, which stays untouched.
bool SetHostRect(HostRect* rect, int16_t left, int16_t top, int16_t right, int16_t bottom);

// Moves the rectangle by dh horizontally and dv vertically. False for a null rectangle.
bool OffsetHostRect(HostRect* rect, int16_t dh, int16_t dv);

// A host point packed in 32 bits: the vertical coordinate in the low 16 bits, the horizontal one
// in the high 16 bits. 1 when the point lies inside: top and left edges belong to the rectangle,
// bottom and right edges do not, so an empty or inverted rectangle holds no point.
int32_t PointInHostRect(uint32_t point, const HostRect& rect);

// Moves each edge inwards by dh (left, right) and dv (top, bottom): negative insets grow the
// rectangle, insets beyond half its size invert it. 1, or 0 for a null rectangle.
int32_t InsetHostRect(HostRect* rect, int16_t dh, int16_t dv);
