// Requests to the host's colour services procedure: one procedure that takes a request block
// and returns a status. Statuses: the host's, -30900 when the procedure is missing, -1715 for a
// missing argument.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/host_services/host_color.h"

#pragma pack(push, 4)
struct ColorServiceBlock {
    int32_t size;           // of the record, 56
    int16_t selector;       // 1 conversion, 0 request with a parameter
    int16_t sourceSpace;    // colour space of `color` going in
    int16_t resultSpace;    // colour space wanted; -1 for none
    uint8_t reserved10[6];  // not written by the module
    void* reserved16;       // always null from the module
    void* reserved24;
    HostColor color;  // in and out
    void* reserved40;
    void* parameter;  // of a request (selector 0)
};
#pragma pack(pop)
static_assert(sizeof(ColorServiceBlock) == 56);
static_assert(offsetof(ColorServiceBlock, selector) == 4);
static_assert(offsetof(ColorServiceBlock, sourceSpace) == 6);
static_assert(offsetof(ColorServiceBlock, resultSpace) == 8);
static_assert(offsetof(ColorServiceBlock, reserved16) == 16);
static_assert(offsetof(ColorServiceBlock, reserved24) == 24);
static_assert(offsetof(ColorServiceBlock, color) == 32);
static_assert(offsetof(ColorServiceBlock, reserved40) == 40);
static_assert(offsetof(ColorServiceBlock, parameter) == 48);

using ColorServicesProc = int16_t (*)(ColorServiceBlock* block);

// A conversion request of no colour: size 56, selector 1, source space 0, result space -1,
// pointers null, colour 0; the reserved bytes at offset 10 are left as they are. 0, or -1715
// for a null block.
int16_t InitColorServiceBlock(ColorServiceBlock* block);

// Converts the colour from one colour space into another. The colour changes only when the host
// reports success.
int16_t ConvertColor(ColorServicesProc procedure, int16_t sourceSpace, int16_t resultSpace,
                     HostColor* color);

// A request with a parameter: the colour goes in in *space; on success the host's colour comes
// back in the colour and its space in *space, else both are unchanged.
int16_t RequestColor(ColorServicesProc procedure, void* parameter, int16_t* space,
                     HostColor* color);
