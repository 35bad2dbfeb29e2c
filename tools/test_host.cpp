// The test host's record, its advance-state and its filter passes.
#include "tools/test_host.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "tools/host_dispatch.h"
#include "tools/host_layout.h"

namespace host {
namespace {

// Plays the host for one module: it lays out byte records, calls the entry point and reads back
// what the module wrote into them. Call prepares the record for each selector except about, and
// Active() names this object's services only while a call or an unload runs. When the module asks
// for data, AdvanceState copies the requested areas of the image into input and output. A start
// that returns 0 has its output copied back into the image by Commit. RunPass puts the selectors
// in order.
constexpr int32_t kMaxContinues = 8;
constexpr uint8_t kInputPadding = 0x3C;

int16_t Clamp16(int32_t v) {
    // Saturates instead of wrapping: 40000 becomes 32767, where a plain cast would give -25536.
    return static_cast<int16_t>(std::min(std::max(v, -32768), 32767));
}

void PutNarrowRect(uint8_t* base, size_t offset, const Area& a) {
    Put(base, offset, Clamp16(a.top));
    Put(base, offset + 2, Clamp16(a.left));
    Put(base, offset + 4, Clamp16(a.bottom));
    Put(base, offset + 6, Clamp16(a.right));
}

void PutWideRect(uint8_t* base, size_t offset, const Area& a) {
    Put(base, offset, a.top);
    Put(base, offset + 4, a.left);
    Put(base, offset + 8, a.bottom);
    Put(base, offset + 12, a.right);
}

// Copies `count` pixels of `bytes` bytes between rows whose pixels lie `toStep` and `fromStep`
// bytes apart: one copy when both rows are packed, as they are when every plane is delivered.
void CopyPixels(uint8_t* to, size_t toStep, const uint8_t* from, size_t fromStep, int32_t count,
                size_t bytes) {
    if (toStep == bytes && fromStep == bytes) {
        std::memcpy(to, from, bytes * count);
        return;
    }
    for (int32_t x = 0; x < count; ++x)
        std::memcpy(to + x * toStep, from + x * fromStep, bytes);
}

}  // namespace

TestHost::TestHost(const std::string& modulePath)
    : module(std::make_unique<ModuleLibrary>(modulePath)), entry(module->Entry()) {
    BuildTables();
}

// module stays null here, so Unload only clears the entry point.
TestHost::TestHost(EntryPoint entry) : entry(entry) {
    BuildTables();
}

void TestHost::BuildTables() {
    // The functions are stored once; the table's version and count are rewritten by PrepareRecord,
    // so that changed faults take effect at the next call.
    Put(handleTable, handles::kNew, &trampoline::NewHandle);
    Put(handleTable, handles::kDispose, &trampoline::DisposeHandle);
    Put(handleTable, handles::kGetSize, &trampoline::GetHandleSize);
    Put(handleTable, handles::kSetSize, &trampoline::SetHandleSize);
    Put(handleTable, handles::kLock, &trampoline::LockHandle);
    Put(handleTable, handles::kUnlock, &trampoline::UnlockHandle);
    Put<void*>(aboutRecord, about::kPlatformData, platformData);
    Put<const void*>(aboutRecord, about::kSuiteBroker, broker.Table());
    // A small default document, so that calls made before SetImage have an image to describe.
    SetImage(HostImage::Blank(8, 8, 3, 8));
}

TestHost::~TestHost() {
    Unload();
}

void TestHost::Unload() {
    // Unloading may give suites back: let it find this host's broker.
    Activate();
    module.reset();
    entry = nullptr;
    Active() = ActiveServices{};
}

void TestHost::SetImage(HostImage newImage) {
    image = std::move(newImage);
    // Resets the filter area, so SetFilterArea has to come after SetImage.
    filterArea = Area{0, 0, image.height, image.width};
}

void TestHost::Activate() {
    Active() = ActiveServices{this, &handles, &scripting, &broker, callbackObserver};
}

int16_t TestHost::Call(int16_t selector, int16_t resultBefore) {
    // The default 0x7777 is non-zero, so a module that never writes its result stops RunPass and
    // gets nothing committed.
    int16_t result = resultBefore;
    Activate();
    if (selector == kAbout) {
        entry(selector, aboutRecord, &dataSlot, &result);
    } else {
        PrepareRecord();
        if (selector == kStart) ForgetDeliveries();
        entry(selector, record, &dataSlot, &result);
    }
    Active() = ActiveServices{};
    if (selector == kContinue) ++continueCalls;
    // Runs after the entry point returned, so the module has finished writing the buffer. A failed
    // start leaves the document unchanged.
    if (selector == kStart && result == 0) Commit(output);
    return result;
}

int16_t TestHost::RunPass(bool withParameters) {
    std::vector<int16_t> steps;
    if (withParameters) steps.push_back(kParameters);
    steps.push_back(kPrepare);
    steps.push_back(kStart);
    for (int16_t selector : steps) {
        const int16_t result = Call(selector);
        if (result != 0) return result;
    }
    int32_t continues = 0;
    // The requests are whatever the module last left in the record. If both areas are empty after
    // start, no continue runs and finish follows directly.
    while (!RequestedInput().Empty() || !RequestedOutput().Empty()) {
        // Eight continues may run; a request still standing after them ends the pass without
        // finish.
        if (++continues > kMaxContinues) return kLoopNotEnded;
        const int16_t result = Call(kContinue);
        if (result != 0) return result;
    }
    return Call(kFinish);
}

void TestHost::PrepareRecord() {
    // The parameters handle and the requested areas are not written here, so they carry over from
    // one selector to the next.
    Put(handleTable, handles::kVersion, faults.handleTableVersion);
    Put(handleTable, handles::kCount, faults.handleTableCount);
    Put<void*>(record, call::kHandleServices, handleTable);
    Put(record, call::kAdvanceState, &trampoline::AdvanceState);
    Put<void*>(record, call::kScriptServices,
               faults.withoutScripting ? nullptr : scripting.Services());
    Put<void*>(record, call::kDocumentInformation, documentInformation);
    Put<const void*>(record, call::kSuiteBroker, broker.Table());
    Put<int32_t>(record, call::kDepth, faults.depth.value_or(image.depth));
    Put<int16_t>(record, call::kPlanes, faults.planes.value_or(static_cast<int16_t>(image.planes)));
    WriteGeometry();
}

void TestHost::WriteGeometry() {
    // Sizes are stored height first, then width.
    Put(record, call::kImageSize, Clamp16(image.height));
    Put(record, call::kImageSize + 2, Clamp16(image.width));
    PutNarrowRect(record, call::kFilterRect, filterArea);
    if (wideMode == WideGeometry::None) {
        Put<void*>(record, call::kWideGeometry, nullptr);
        return;
    }
    Put<void*>(record, call::kWideGeometry, wideRecord);
    // With PointerOnly the wide record is filled in but its flag is 0, and ReadArea keeps to the
    // 16-bit fields.
    Put<int32_t>(wideRecord, wide::kInUse, wideMode == WideGeometry::InUse ? 1 : 0);
    Put(wideRecord, wide::kImageSize, image.height);
    Put(wideRecord, wide::kImageSize + 4, image.width);
    PutWideRect(wideRecord, wide::kFilterRect, filterArea);
}

Area TestHost::ReadArea(size_t narrowOffset, size_t wideOffset) const {
    if (wideMode == WideGeometry::InUse) {
        return Area{Get<int32_t>(wideRecord, wideOffset), Get<int32_t>(wideRecord, wideOffset + 4),
                    Get<int32_t>(wideRecord, wideOffset + 8),
                    Get<int32_t>(wideRecord, wideOffset + 12)};
    }
    return Area{Get<int16_t>(record, narrowOffset), Get<int16_t>(record, narrowOffset + 2),
                Get<int16_t>(record, narrowOffset + 4), Get<int16_t>(record, narrowOffset + 6)};
}

PlaneRange TestHost::ReadPlanes(size_t offset) const {
    return PlaneRange{Get<int16_t>(record, offset), Get<int16_t>(record, offset + 2)};
}

Area TestHost::RequestedInput() const {
    return ReadArea(call::kInputRect, wide::kInputRect);
}

Area TestHost::RequestedOutput() const {
    return ReadArea(call::kOutputRect, wide::kOutputRect);
}

PlaneRange TestHost::InputPlanes() const {
    return ReadPlanes(call::kInputPlanes);
}

PlaneRange TestHost::OutputPlanes() const {
    return ReadPlanes(call::kOutputPlanes);
}

bool TestHost::Deliverable(const Area& area, const PlaneRange& planes) const {
    // bottom and right are exclusive but last is inclusive: an image of 3 planes allows planes 0
    // to 2, and last = 3 is refused.
    return area.top >= 0 && area.left >= 0 && area.bottom <= image.height &&
           area.right <= image.width && planes.first >= 0 && planes.first <= planes.last &&
           planes.last < image.planes;
}

// The document's samples of the delivery's area and planes, rows padded by rowPadding bytes of
// `padding`.
void TestHost::Fill(Delivery* d) const {
    const size_t sample = image.SampleBytes();
    const size_t planes = d->planes.last - d->planes.first + 1;
    const size_t packed = static_cast<size_t>(d->area.Width()) * planes * sample;
    d->rowBytes = packed + rowPadding;
    d->bytes.assign(d->rowBytes * d->area.Height(), d == &output ? kOutputGuard : kInputPadding);
    for (int32_t y = 0; y < d->area.Height(); ++y) {
        const uint8_t* from = image.Row(d->area.top + y) + d->area.left * image.PixelBytes() +
                              d->planes.first * sample;
        uint8_t* to = d->bytes.data() + y * d->rowBytes;
        CopyPixels(to, planes * sample, from, image.PixelBytes(), d->area.Width(), planes * sample);
    }
}

void TestHost::Commit(const Delivery& d) {
    if (d.bytes.empty()) return;
    const size_t sample = image.SampleBytes();
    const size_t planes = d.planes.last - d.planes.first + 1;
    for (int32_t y = 0; y < d.area.Height(); ++y) {
        uint8_t* to =
            image.Row(d.area.top + y) + d.area.left * image.PixelBytes() + d.planes.first * sample;
        const uint8_t* from = d.bytes.data() + y * d.rowBytes;
        CopyPixels(to, image.PixelBytes(), from, planes * sample, d.area.Width(), planes * sample);
    }
}

// Buffers of an earlier start must not be taken for this one's.
void TestHost::ForgetDeliveries() {
    input = output = Delivery{};
    Put<void*>(record, call::kInputData, nullptr);
    Put<void*>(record, call::kOutputData, nullptr);
}

bool TestHost::OutputGuardsIntact() const {
    if (output.bytes.empty()) return true;
    // rowPadding must still be what it was at delivery, or the check would start at the wrong byte
    // of each row.
    const size_t packed = output.rowBytes - rowPadding;
    for (int32_t y = 0; y < output.area.Height(); ++y) {
        const uint8_t* row = output.bytes.data() + y * output.rowBytes;
        for (size_t i = packed; i < output.rowBytes; ++i)
            if (row[i] != kOutputGuard) return false;
    }
    return true;
}

HostImage TestHost::DeliveredOutput() const {
    if (output.bytes.empty()) return HostImage{};
    const int32_t planes = output.planes.last - output.planes.first + 1;
    HostImage delivered =
        HostImage::Blank(output.area.Width(), output.area.Height(), planes, image.depth);
    for (int32_t y = 0; y < delivered.height; ++y)
        std::memcpy(delivered.Row(y), output.bytes.data() + y * output.rowBytes,
                    delivered.RowBytes());
    return delivered;
}

int16_t TestHost::AdvanceState() {
    ++advanceCalls;
    input = Delivery{RequestedInput(), InputPlanes(), 0, {}};
    output = Delivery{RequestedOutput(), OutputPlanes(), 0, {}};
    bool refused = false;
    bool noMemory = false;
    try {
        for (Delivery* d : {&input, &output}) {
            if (d->area.Empty()) continue;
            if (Deliverable(d->area, d->planes))
                Fill(d);
            else
                refused = true;
        }
    } catch (const std::bad_alloc&) {
        noMemory = true;  // reported like a host would: a status, not an exception in the module
    }
    if (refused || noMemory) input = output = Delivery{};
    if (faults.withholdInput) input.bytes.clear();
    if (faults.withholdOutput) output.bytes.clear();
    Put<void*>(record, call::kInputData, input.bytes.empty() ? nullptr : input.bytes.data());
    Put<int32_t>(record, call::kInputRowBytes, static_cast<int32_t>(input.rowBytes));
    Put<void*>(record, call::kOutputData, output.bytes.empty() ? nullptr : output.bytes.data());
    Put<int32_t>(record, call::kOutputRowBytes, static_cast<int32_t>(output.rowBytes));
    if (noMemory) return kNoMemory;
    return refused ? kAreaRefused : faults.advanceStatus;
}

Handle TestHost::ParametersHandle() const {
    return Get<Handle>(record, call::kParameters);
}

std::optional<StoredParameters> TestHost::Parameters() const {
    Handle handle = ParametersHandle();
    if (handle == nullptr) return std::nullopt;
    // A handle points to the block's address, hence the dereference. The values are copied out, so
    // the result does not depend on the block afterwards.
    const uint8_t* b = static_cast<const uint8_t*>(*handle);
    return StoredParameters{
        Get<uint8_t>(b, block::kDialogFlag),  Get<double>(b, block::kShadows),
        Get<double>(b, block::kMidtones),     Get<double>(b, block::kHighlights),
        Get<int32_t>(b, block::kChannelMode), Get<int32_t>(b, block::kRadius),
        Get<int32_t>(b, block::kIntensity),   Get<uint8_t>(b, block::kHalo),
        Get<uint8_t>(b, block::kLimit)};
}

int32_t TestHost::GlobalsLocks() const {
    // The data slot is an integer to the host; here it is taken as the handle of the module's
    // globals.
    return handles.LockCount(reinterpret_cast<Handle>(dataSlot));
}

}  // namespace host
