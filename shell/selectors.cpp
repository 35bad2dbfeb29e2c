// The selector handlers. Start is the only one that touches pixels: it asks the host for the
// whole filter area in one piece and runs the engine on it once.
#include <cstdint>
#include <initializer_list>

#include "engine/process_image.h"
#include "shell/filter_globals.h"
#include "shell/host_geometry.h"
#include "shell/host_result.h"

namespace {

constexpr AreaRect kEmptyArea{0, 0, 0, 0};

// The engine's code for a host depth in bits per sample; false for a depth it cannot convert.
bool DepthCodeFor(int32_t depth, int32_t* code) {
    switch (depth) {
        case 8:
            *code = Depth8;
            return true;
        case 16:
            *code = Depth16;
            return true;
        case 32:
            *code = Depth32;
            return true;
        default:
            return false;
    }
}

// The colour planes the engine works on: three of an RGB image, the one of a grey image. Planes
// beyond them (alpha, spot colours) are neither requested nor changed, so a grey image with
// alpha, two planes, is enhanced as the grey image it is.
int32_t ColourPlanes(int16_t planes) {
    return planes >= 3 ? 3 : 1;
}

// Size, colour planes and depth code of the image in `area`; false when the engine cannot take
// it.
bool DescribeImage(const HostCallRecord& record, const AreaRect& area, HostImageDesc* desc) {
    const int64_t width = static_cast<int64_t>(area.right) - area.left;
    const int64_t height = static_cast<int64_t>(area.bottom) - area.top;
    if (width < 1 || height < 1 || width > INT32_MAX || height > INT32_MAX) return false;
    if (record.planes < 1 || !DepthCodeFor(record.depth, &desc->depthCode)) return false;
    desc->width = static_cast<int32_t>(width);
    desc->height = static_cast<int32_t>(height);
    desc->planeCount = ColourPlanes(record.planes);
    return true;
}

void RequestPlanes(HostCallRecord* record, int32_t planes) {
    record->inputFirstPlane = 0;
    record->inputLastPlane = static_cast<int16_t>(planes - 1);
    record->outputFirstPlane = 0;
    record->outputLastPlane = static_cast<int16_t>(planes - 1);
}

// The buffers the host delivered; false when either is missing.
bool TakeBuffers(const HostCallRecord& record, HostImageDesc* desc) {
    if (record.inputData == nullptr || record.outputData == nullptr) return false;
    desc->inputData = static_cast<const uint8_t*>(record.inputData);
    desc->outputData = static_cast<uint8_t*>(record.outputData);
    desc->inputRowBytes = record.inputRowBytes;
    desc->outputRowBytes = record.outputRowBytes;
    return true;
}

EnhanceParams EngineSettings(const ParameterBlock& block) {
    EnhanceParams params{};
    params.channelMode = block.channelMode;
    params.radius = block.radius;
    params.intensity = block.intensity;
    params.shadows = static_cast<float>(block.shadows);
    params.midtones = static_cast<float>(block.midtones);
    params.highlights = static_cast<float>(block.highlights);
    params.halo = block.halo != 0 ? 1 : 0;
    params.limit = block.limit != 0 ? 1 : 0;
    return params;
}

}  // namespace

void FilterGlobals::DoParameters() {
    EnsureParameters();
    ParameterBlock* block = Parameters();
    if (block != nullptr) block->dialogFlag = 1;
}

void FilterGlobals::DoPrepare() {
    EnsureParameters();
}

void FilterGlobals::DoStart() {
    EnsureParameters();
    ReadScriptParams();
    documentInformation = hostRecord->documentInformation;
    ReleaseBuffers();
    if (*resultSlot != kResultOk) return;
    RunEngine();  // memory running out in the engine ends the call with -108 (PluginMain)
}

// Requests the filter area, lets the host deliver it and enhances it. The engine works on the
// buffers the host delivered for the filter rectangle, so its size is that rectangle's, which
// follows the wide geometry. It runs only on a delivered image it can convert.
void FilterGlobals::RunEngine() {
    HostImageDesc desc{};
    const AreaRect area = QueryFilterArea();
    if (!DescribeImage(*hostRecord, area, &desc)) {
        *resultSlot = kResultBadImage;
        return;
    }
    RequestInputArea(area);
    RequestOutputArea(area);
    RequestPlanes(hostRecord, desc.planeCount);
    const int16_t status = hostRecord->advanceState();
    if (status != kResultOk) {
        *resultSlot = status;
        return;
    }
    if (!TakeBuffers(*hostRecord, &desc)) {
        *resultSlot = kResultBadImage;
        return;
    }
    ProcessImage(desc, EngineSettings(*Parameters()));
}

void FilterGlobals::DoFinish() {
    WriteScriptParams();
}

void FilterGlobals::ReleaseBuffers() {
    for (int32_t i : {2, 1, 0, 3}) {
        if (bufferIds[i] == nullptr) continue;
        bufferSuite->dispose(&bufferIds[i]);
        bufferIds[i] = nullptr;
    }
}

void DoContinue() {
    RequestInputArea(kEmptyArea);
    RequestOutputArea(kEmptyArea);
}
