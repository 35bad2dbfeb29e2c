// The module's view of the host's geometry: 32-bit rectangles and points, read from and written
// to the 32-bit fields when the host uses them and to the 16-bit fields otherwise.
#pragma once

#include <cstdint>

#include "shell/host_record.h"

struct AreaRect {
    int32_t top;
    int32_t left;
    int32_t bottom;
    int32_t right;
};

struct AreaPoint {
    int32_t v;
    int32_t h;
};

// The record of the entry-point call in progress; after an about call, the AboutRecord.
extern HostCallRecord* CurrentHostRecord;
// The suite broker of the entry-point call in progress.
extern const SuiteBroker* CurrentSuiteBroker;

// The wide geometry record is present and its flag set; decided afresh on every access.
bool WideGeometryInUse();

AreaPoint QueryImageSize();
AreaRect QueryFilterArea();
AreaRect QueryInputArea();
AreaRect QueryOutputArea();
AreaRect QueryMaskArea();
AreaPoint QueryFloatOrigin();
AreaPoint QueryWholeSize();

// With the 16-bit fields in use the low 16 bits of each coordinate are stored, unclamped.
void RequestInputArea(const AreaRect& area);
void RequestOutputArea(const AreaRect& area);
void RequestMaskArea(const AreaRect& area);
