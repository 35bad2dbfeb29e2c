// Geometry accessors over the current host record. Rectangles are copied whole; the 16-bit
// fields are sign-extended on reading and truncated on writing.
#include "shell/host_geometry.h"

namespace {

using WideRect = int32_t (WideGeometryRecord::*)[4];
using WidePoint = int32_t (WideGeometryRecord::*)[2];
using NarrowPoint = int16_t (HostCallRecord::*)[2];

// The two member pointers name the same rectangle in each layout, so one body serves all four
// areas. The result is a copy and does not follow later changes to the record.
AreaRect QueryRect(WideRect wide, HostRect HostCallRecord::*narrow) {
    if (WideGeometryInUse()) {
        const int32_t* r = CurrentHostRecord->wideGeometry->*wide;
        return AreaRect{r[0], r[1], r[2], r[3]};
    }
    const HostRect& r = CurrentHostRecord->*narrow;
    // Widening keeps the sign, so a stored 0xFFFF comes back as -1.
    return AreaRect{r.top, r.left, r.bottom, r.right};
}

AreaPoint QueryPoint(WidePoint wide, NarrowPoint narrow) {
    if (WideGeometryInUse()) {
        const int32_t* p = CurrentHostRecord->wideGeometry->*wide;
        return AreaPoint{p[0], p[1]};
    }
    const int16_t* p = CurrentHostRecord->*narrow;
    return AreaPoint{p[0], p[1]};
}

// Writes only the layout in use and leaves the other's fields as they were. QueryRect makes the
// same choice, so a request reads back unchanged while the flag stays put and, in the 16-bit case,
// the coordinates fit.
void RequestRect(const AreaRect& area, WideRect wide, HostRect HostCallRecord::*narrow) {
    if (WideGeometryInUse()) {
        int32_t* r = CurrentHostRecord->wideGeometry->*wide;
        r[0] = area.top;
        r[1] = area.left;
        r[2] = area.bottom;
        r[3] = area.right;
        return;
    }
    // A coordinate of 40000 is stored as -25536, and 70000 as 4464.
    CurrentHostRecord->*narrow =
        HostRect{static_cast<int16_t>(area.top), static_cast<int16_t>(area.left),
                 static_cast<int16_t>(area.bottom), static_cast<int16_t>(area.right)};
}

}  // namespace

// Needs CurrentHostRecord to point to a HostCallRecord: an AboutRecord ends long before the
// wideGeometry field. The null test must stay ahead of the flag.
bool WideGeometryInUse() {
    const WideGeometryRecord* wide = CurrentHostRecord->wideGeometry;
    return wide != nullptr && wide->inUse != 0;
}

AreaPoint QueryImageSize() {
    return QueryPoint(&WideGeometryRecord::imageSize, &HostCallRecord::imageSize);
}

AreaRect QueryFilterArea() {
    return QueryRect(&WideGeometryRecord::filterRect, &HostCallRecord::filterRect);
}

AreaRect QueryInputArea() {
    return QueryRect(&WideGeometryRecord::inputRect, &HostCallRecord::inputRect);
}

AreaRect QueryOutputArea() {
    return QueryRect(&WideGeometryRecord::outputRect, &HostCallRecord::outputRect);
}

AreaRect QueryMaskArea() {
    return QueryRect(&WideGeometryRecord::maskRect, &HostCallRecord::maskRect);
}

AreaPoint QueryFloatOrigin() {
    return QueryPoint(&WideGeometryRecord::floatOrigin, &HostCallRecord::floatOrigin);
}

AreaPoint QueryWholeSize() {
    return QueryPoint(&WideGeometryRecord::wholeSize, &HostCallRecord::wholeSize);
}

// Replaces the rectangle in the host's record, so QueryInputArea no longer returns the earlier
// one.
void RequestInputArea(const AreaRect& area) {
    RequestRect(area, &WideGeometryRecord::inputRect, &HostCallRecord::inputRect);
}

void RequestOutputArea(const AreaRect& area) {
    RequestRect(area, &WideGeometryRecord::outputRect, &HostCallRecord::outputRect);
}

void RequestMaskArea(const AreaRect& area) {
    RequestRect(area, &WideGeometryRecord::maskRect, &HostCallRecord::maskRect);
}
