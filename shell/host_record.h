// The host's per-call record and the records it points to, as the host lays them out:
// little-endian, packed to 4 bytes (8-byte pointers may stand at offsets of 4), 8-byte pointers.
// Only the fields the module touches are named; the rest is reserved space.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/host_handle.h"
#include "shell/host_rect.h"

struct HandleServices;
struct ScriptServices;

// The host's suite broker: acquire fills *suite and returns 0 on success.
struct SuiteBroker {
    int32_t (*acquire)(const char* name, int32_t version, const void** suite);
    int32_t (*release)(const char* name, int32_t version);
};

using AdvanceStateProc = int16_t (*)();

#pragma pack(push, 4)

// 32-bit geometry for documents the 16-bit fields cannot describe.
struct WideGeometryRecord {
    int32_t inUse;          // non-zero when the host uses these fields
    int32_t imageSize[2];   // v, h
    int32_t filterRect[4];  // top, left, bottom, right
    int32_t inputRect[4];
    int32_t outputRect[4];
    int32_t maskRect[4];
    int32_t floatOrigin[2];  // v, h
    int32_t wholeSize[2];    // v, h
};

struct HostCallRecord {
    uint8_t reserved0[20];
    HostHandle parameters;  // holds the ParameterBlock between runs
    int16_t imageSize[2];   // v (rows), h (columns)
    int16_t planes;
    HostRect filterRect;
    uint8_t reserved42[22];
    HostRect inputRect;
    int16_t inputFirstPlane;
    int16_t inputLastPlane;
    HostRect outputRect;
    int16_t outputFirstPlane;
    int16_t outputLastPlane;
    const void* inputData;
    int32_t inputRowBytes;
    void* outputData;
    int32_t outputRowBytes;
    uint8_t reserved112[4];
    HostRect maskRect;
    uint8_t reserved124[44];
    int16_t floatOrigin[2];  // v, h
    int16_t wholeSize[2];    // v, h
    uint8_t reserved176[80];
    const HandleServices* handleServices;
    uint8_t reserved264[16];
    AdvanceStateProc advanceState;
    uint8_t reserved288[144];
    ScriptServices* scriptServices;
    uint8_t reserved440[16];
    void* documentInformation;
    const SuiteBroker* suiteBroker;
    uint8_t reserved472[8];
    int32_t depth;  // bits per sample
    uint8_t reserved484[20];
    WideGeometryRecord* wideGeometry;  // or null
};

// The record of the about call (selector 0).
struct AboutRecord {
    void* platformData;  // its first field is the owner window
    const SuiteBroker* suiteBroker;
};

#pragma pack(pop)

static_assert(offsetof(WideGeometryRecord, imageSize) == 4);
static_assert(offsetof(WideGeometryRecord, filterRect) == 12);
static_assert(offsetof(WideGeometryRecord, inputRect) == 28);
static_assert(offsetof(WideGeometryRecord, outputRect) == 44);
static_assert(offsetof(WideGeometryRecord, maskRect) == 60);
static_assert(offsetof(WideGeometryRecord, floatOrigin) == 76);
static_assert(offsetof(WideGeometryRecord, wholeSize) == 84);

static_assert(offsetof(HostCallRecord, parameters) == 20);
static_assert(offsetof(HostCallRecord, imageSize) == 28);
static_assert(offsetof(HostCallRecord, planes) == 32);
static_assert(offsetof(HostCallRecord, filterRect) == 34);
static_assert(offsetof(HostCallRecord, inputRect) == 64);
static_assert(offsetof(HostCallRecord, inputFirstPlane) == 72);
static_assert(offsetof(HostCallRecord, inputLastPlane) == 74);
static_assert(offsetof(HostCallRecord, outputRect) == 76);
static_assert(offsetof(HostCallRecord, outputFirstPlane) == 84);
static_assert(offsetof(HostCallRecord, outputLastPlane) == 86);
static_assert(offsetof(HostCallRecord, inputData) == 88);
static_assert(offsetof(HostCallRecord, inputRowBytes) == 96);
static_assert(offsetof(HostCallRecord, outputData) == 100);
static_assert(offsetof(HostCallRecord, outputRowBytes) == 108);
static_assert(offsetof(HostCallRecord, maskRect) == 116);
static_assert(offsetof(HostCallRecord, floatOrigin) == 168);
static_assert(offsetof(HostCallRecord, wholeSize) == 172);
static_assert(offsetof(HostCallRecord, handleServices) == 256);
static_assert(offsetof(HostCallRecord, advanceState) == 280);
static_assert(offsetof(HostCallRecord, scriptServices) == 432);
static_assert(offsetof(HostCallRecord, documentInformation) == 456);
static_assert(offsetof(HostCallRecord, suiteBroker) == 464);
static_assert(offsetof(HostCallRecord, depth) == 480);
static_assert(offsetof(HostCallRecord, wideGeometry) == 504);
static_assert(offsetof(AboutRecord, suiteBroker) == 8);
