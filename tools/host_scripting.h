// The host's scripting services: descriptors of key/value pairs kept in host handles, and the
// reader and writer that hand them to the module. Readers and writers must be closed; the
// counts of open ones show a module that does not.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "tools/host_handles.h"
#include "tools/host_layout.h"

namespace host {

enum class ScriptType : uint32_t {
    Integer = FourCc("long"),
    Float = FourCc("doub"),
    Boolean = FourCc("bool"),
};

struct ScriptValue {
    uint32_t key = 0;
    ScriptType type = ScriptType::Integer;
    int32_t integer = 0;
    double real = 0.0;
    uint8_t boolean = 0;

    bool operator==(const ScriptValue& other) const;
};

ScriptValue IntegerValue(uint32_t key, int32_t value);
ScriptValue FloatValue(uint32_t key, double value);
ScriptValue BooleanValue(uint32_t key, uint8_t value);

using Descriptor = std::vector<ScriptValue>;

// What the tests may make the reader do.
struct ReaderFaults {
    int16_t closeStatus = 0;
    bool openGivesNothing = false;
    int16_t getFloatStatus = 0;
};

class HostScripting {
  public:
    explicit HostScripting(HostHandles& handles);
    ~HostScripting();

    // The services record, laid out as the host defines it.
    uint8_t* Services() { return services; }

    // Puts a new descriptor into the services for the module to read, disposing the one they
    // held.
    void Offer(const Descriptor& descriptor);
    // The descriptor the services hold now; none when the field is null.
    std::optional<Descriptor> Current() const;

    void SetPlayMode(int16_t mode);
    void SetRecordMode(int16_t mode);
    int16_t RecordMode() const;
    void SetReaderVersion(int16_t version);
    ReaderFaults& Faults() { return faults; }

    // Keys the module handed to the last open, up to their terminating 0.
    const std::vector<uint32_t>& OpenKeys() const { return openKeys; }
    int32_t OpenReaders() const { return static_cast<int32_t>(readers.size()); }
    int32_t OpenWriters() const { return static_cast<int32_t>(writers.size()); }

    // The operations of the two tables, called through the host's trampolines.
    void* ReaderOpen(Handle descriptor, const uint32_t* keys);
    int16_t ReaderClose(void* token);
    bool ReaderNextKey(void* token, uint32_t* key, uint32_t* type);
    int16_t ReaderGet(void* token, ScriptType type, void* value);
    void* WriterOpen();
    int16_t WriterClose(void* token, Handle* descriptor);
    int16_t WriterPut(void* token, const ScriptValue& value);

  private:
    struct Reader {
        Descriptor values;
        size_t next = 0;  // index after the value last delivered
    };
    struct Writer {
        Descriptor values;
    };

    Handle StoreDescriptor(const Descriptor& descriptor);
    Descriptor LoadDescriptor(Handle handle) const;
    void BuildTables();

    HostHandles& handles;
    alignas(8) uint8_t services[32] = {};
    alignas(8) uint8_t readerTable[8 + 8 * 18] = {};
    alignas(8) uint8_t writerTable[8 + 8 * 16] = {};
    ReaderFaults faults;
    std::vector<uint32_t> openKeys;
    std::set<Reader*> readers;
    std::set<Writer*> writers;
};

}  // namespace host
