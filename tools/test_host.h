// A host of our own that knows a module only through its exported entry point. It keeps a
// document, lays out the call record and its tables at the host's offsets, answers the module's
// callbacks, and runs the selectors one by one or as a whole filter pass. Tests can make its
// services fail and read back what the module left behind.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/host_broker.h"
#include "tools/host_dispatch.h"
#include "tools/host_handles.h"
#include "tools/host_image.h"
#include "tools/host_scripting.h"
#include "tools/module_library.h"

namespace host {

enum Selector : int16_t {
    kAbout = 0,
    kParameters = 1,
    kPrepare = 2,
    kStart = 3,
    kContinue = 4,
    kFinish = 5,
};

// A host rectangle in 32-bit coordinates.
struct Area {
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool Empty() const { return Width() <= 0 || Height() <= 0; }
    bool operator==(const Area& o) const {
        return top == o.top && left == o.left && bottom == o.bottom && right == o.right;
    }
};

struct PlaneRange {
    int16_t first = 0;
    int16_t last = 0;
};

// How the host describes its geometry: 16-bit fields only, a 32-bit record whose flag is off,
// or the 32-bit record in use (the 16-bit fields then hold values clamped to int16).
enum class WideGeometry { None, PointerOnly, InUse };

// Faults the tests can make the host commit.
struct HostFaults {
    int16_t advanceStatus = 0;      // returned by advance-state after delivering
    bool withholdInput = false;     // advance-state delivers no input buffer
    bool withholdOutput = false;    // advance-state delivers no output buffer
    std::optional<int32_t> depth;   // written in place of the document's depth
    std::optional<int16_t> planes;  // written in place of the document's plane count
    int16_t handleTableVersion = 1;
    int16_t handleTableCount = 8;
    bool withoutScripting = false;  // no scripting services in the record
};

// The module's parameter block as the host reads it.
struct StoredParameters {
    uint8_t dialogFlag;
    double shadows;
    double midtones;
    double highlights;
    int32_t channelMode;
    int32_t radius;
    int32_t intensity;
    uint8_t halo;
    uint8_t limit;
};

class TestHost {
  public:
    static constexpr int16_t kAreaRefused = -30101;   // advance-state: area outside the image
    static constexpr int16_t kNoMemory = -108;        // advance-state: buffers cannot be had
    static constexpr int16_t kLoopNotEnded = -30102;  // a pass: continue never asked for nothing
    static constexpr uint8_t kOutputGuard = 0xC7;     // output row padding

    // Loads the module file; throws std::runtime_error when it cannot.
    explicit TestHost(const std::string& modulePath);
    // Drives an entry point linked into this program.
    explicit TestHost(EntryPoint entry);
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    // The document; setting it makes the whole image the filter area.
    void SetImage(HostImage image);
    const HostImage& Image() const { return image; }
    void SetFilterArea(const Area& area) { filterArea = area; }
    void SetWideGeometry(WideGeometry mode) { wideMode = mode; }
    // Extra bytes at the end of every delivered row; keep it a multiple of the sample size.
    void SetRowPadding(int32_t bytes) { rowPadding = bytes; }

    HostFaults& Faults() { return faults; }
    // Told when each callback of the module into this host begins and ends; null: nobody.
    void ObserveCallbacks(CallbackObserver observer) { callbackObserver = observer; }
    HostHandles& Handles() { return handles; }
    HostScripting& Scripting() { return scripting; }
    HostBroker& Broker() { return broker; }

    // Unloads the module file (also done on destruction); no call may follow.
    void Unload();

    // One call of the entry point; returns the result slot after it. The slot starts at
    // `resultBefore` (about leaves it alone).
    int16_t Call(int16_t selector, int16_t resultBefore = 0x7777);
    // Parameters (when asked for), prepare, start, continue until the module asks for no more
    // data, finish. Stops at the first non-zero result and returns it.
    int16_t RunPass(bool withParameters = false);

    std::optional<StoredParameters> Parameters() const;
    // The record's parameters handle, as the module left it.
    Handle ParametersHandle() const;
    intptr_t DataSlot() const { return dataSlot; }
    // Locks minus unlocks of the globals handle; -1 when it is not a host handle.
    int32_t GlobalsLocks() const;

    Area RequestedInput() const;
    Area RequestedOutput() const;
    PlaneRange InputPlanes() const;
    PlaneRange OutputPlanes() const;
    int32_t AdvanceCalls() const { return advanceCalls; }
    int32_t ContinueCalls() const { return continueCalls; }
    // False when the module wrote into the padding of an output row.
    bool OutputGuardsIntact() const;
    // The output buffer of the last start as the module left it, rows without their padding;
    // empty when none was delivered.
    HostImage DeliveredOutput() const;

    // Called back by the module through advance-state.
    int16_t AdvanceState();

  private:
    struct Delivery {
        Area area;
        PlaneRange planes;
        size_t rowBytes = 0;
        std::vector<uint8_t> bytes;
    };

    void PrepareRecord();
    void WriteGeometry();
    Area ReadArea(size_t narrowOffset, size_t wideOffset) const;
    PlaneRange ReadPlanes(size_t offset) const;
    bool Deliverable(const Area& area, const PlaneRange& planes) const;
    void Fill(Delivery* delivery) const;
    void Commit(const Delivery& delivery);
    void ForgetDeliveries();
    void Activate();
    void BuildTables();

    std::unique_ptr<ModuleLibrary> module;
    EntryPoint entry;
    HostImage image;
    Area filterArea;
    WideGeometry wideMode = WideGeometry::None;
    int32_t rowPadding = 0;
    HostFaults faults;
    HostHandles handles;
    HostScripting scripting{handles};
    HostBroker broker;
    CallbackObserver callbackObserver = nullptr;

    alignas(8) uint8_t record[512] = {};
    alignas(8) uint8_t wideRecord[92] = {};
    alignas(8) uint8_t aboutRecord[16] = {};
    alignas(8) uint8_t handleTable[56] = {};
    void* platformData[1] = {nullptr};  // the owner window
    uint8_t documentInformation[16] = {};
    intptr_t dataSlot = 0;
    Delivery input;
    Delivery output;
    int32_t advanceCalls = 0;
    int32_t continueCalls = 0;
};

}  // namespace host
