// Descriptors, readers and writers of the test host. A descriptor handle holds a count followed
// by fixed-size entries, so it lives and dies with the handle like any host data.
#include "tools/host_scripting.h"

#include <cstring>

#include "tools/host_dispatch.h"

namespace host {
namespace {

// Plays the host's part in passing named, typed values to and from the module. Offer stores a
// descriptor in a handle and puts it in the services record; the module then calls through the
// reader table to open it, step through its keys, fetch each value and close it. Writing runs the
// other way: open, put values, and close, which yields a new handle. Tokens are pointers to
// readers and writers, kept in sets so that an unknown token is refused without being
// dereferenced.
constexpr int16_t kCoercionFailed = -1700;

// One entry as it lies in a descriptor handle. All three value fields are stored whatever the
// type, and type tells which one counts.
struct StoredValue {
    uint32_t key;
    uint32_t type;
    int32_t integer;
    uint8_t boolean;
    uint8_t reserved[3];
    double real;
};
// 4 + 4 + 4 + 1 + 3 bytes put real at offset 16, so there is no hidden padding; StoreDescriptor
// and LoadDescriptor step by this size.
static_assert(sizeof(StoredValue) == 24, "packed entry");

}  // namespace

// Only the field chosen by the type is compared, so differences in the other two do not matter.
// Floats must match exactly.
bool ScriptValue::operator==(const ScriptValue& other) const {
    if (key != other.key || type != other.type) return false;
    switch (type) {
        case ScriptType::Integer:
            return integer == other.integer;
        case ScriptType::Float:
            return real == other.real;
        default:
            return boolean == other.boolean;
    }
}

ScriptValue IntegerValue(uint32_t key, int32_t value) {
    ScriptValue v;
    v.key = key;
    v.type = ScriptType::Integer;
    v.integer = value;
    return v;
}

ScriptValue FloatValue(uint32_t key, double value) {
    ScriptValue v;
    v.key = key;
    v.type = ScriptType::Float;
    v.real = value;
    return v;
}

ScriptValue BooleanValue(uint32_t key, uint8_t value) {
    ScriptValue v;
    v.key = key;
    v.type = ScriptType::Boolean;
    v.boolean = value;
    return v;
}

HostScripting::HostScripting(HostHandles& handles) : handles(handles) {
    BuildTables();
}

// Frees readers and writers the module left open. A descriptor handle still in the services record
// is left to HostHandles, which owns its block.
HostScripting::~HostScripting() {
    for (Reader* r : readers)
        delete r;
    for (Writer* w : writers)
        delete w;
}

// The services record ends up holding addresses of this object's own tables, so they are valid
// only while it lives.
void HostScripting::BuildTables() {
    Put<int16_t>(readerTable, script::kTableCount, script::kReaderOperations);
    Put<int16_t>(writerTable, script::kTableCount, script::kWriterOperations);
    // Every slot is set; the ones the module has no business calling fail.
    for (int i = 0; i < script::kReaderOperations; ++i)
        Put(readerTable, 8 + 8 * i, &trampoline::Unused);
    for (int i = 0; i < script::kWriterOperations; ++i)
        Put(writerTable, 8 + 8 * i, &trampoline::Unused);
    // These must follow the loops, which would otherwise overwrite them. Slot i lies at 8 + 8 * i,
    // so the boolean getter at 56 is slot 6, while slot 5 at 48 keeps Unused.
    Put(readerTable, script::kReaderOpen, &trampoline::ReaderOpen);
    Put(readerTable, script::kReaderClose, &trampoline::ReaderClose);
    Put(readerTable, script::kReaderNextKey, &trampoline::ReaderNextKey);
    Put(readerTable, script::kReaderGetInteger, &trampoline::ReaderGetInteger);
    Put(readerTable, script::kReaderGetFloat, &trampoline::ReaderGetFloat);
    Put(readerTable, script::kReaderGetBoolean, &trampoline::ReaderGetBoolean);
    Put(writerTable, script::kWriterOpen, &trampoline::WriterOpen);
    Put(writerTable, script::kWriterClose, &trampoline::WriterClose);
    Put(writerTable, script::kWriterPutInteger, &trampoline::WriterPutInteger);
    Put(writerTable, script::kWriterPutFloat, &trampoline::WriterPutFloat);
    Put(writerTable, script::kWriterPutBoolean, &trampoline::WriterPutBoolean);
    Put<void*>(services, script::kReader, readerTable);
    Put<void*>(services, script::kWriter, writerTable);
}

// Two values take 8 + 2 * 24 = 56 bytes: the count in the first four, entries from byte 8. Returns
// null when the handle cannot be allocated.
Handle HostScripting::StoreDescriptor(const Descriptor& descriptor) {
    const uint32_t count = static_cast<uint32_t>(descriptor.size());
    Handle handle = handles.New(static_cast<int32_t>(8 + count * sizeof(StoredValue)));
    if (handle == nullptr) return nullptr;
    uint8_t* data = static_cast<uint8_t*>(*handle);
    Put(data, 0, count);
    for (uint32_t i = 0; i < count; ++i) {
        const ScriptValue& v = descriptor[i];
        StoredValue s{v.key, static_cast<uint32_t>(v.type), v.integer, v.boolean, {}, v.real};
        Put(data, 8 + i * sizeof(StoredValue), s);
    }
    return handle;
}

Descriptor HostScripting::LoadDescriptor(Handle handle) const {
    Descriptor descriptor;
    // A null or disposed handle gives an empty descriptor instead of being dereferenced.
    if (!handles.Owns(handle)) return descriptor;
    const uint8_t* data = static_cast<const uint8_t*>(*handle);
    const uint32_t count = Get<uint32_t>(data, 0);
    for (uint32_t i = 0; i < count; ++i) {
        const StoredValue s = Get<StoredValue>(data, 8 + i * sizeof(StoredValue));
        ScriptValue v;
        v.key = s.key;
        v.type = static_cast<ScriptType>(s.type);
        v.integer = s.integer;
        v.boolean = s.boolean;
        v.real = s.real;
        descriptor.push_back(v);
    }
    return descriptor;
}

void HostScripting::Offer(const Descriptor& descriptor) {
    // Read back from the record, so a handle the module put there is the one disposed of.
    Handle previous = Get<Handle>(services, script::kDescriptor);
    if (previous != nullptr) handles.Dispose(previous);
    // If the allocation fails the slot becomes null, and Current then reports no descriptor.
    Put<Handle>(services, script::kDescriptor, StoreDescriptor(descriptor));
}

// No handle gives nullopt, while a handle with a count of zero gives an empty descriptor.
std::optional<Descriptor> HostScripting::Current() const {
    Handle handle = Get<Handle>(services, script::kDescriptor);
    if (handle == nullptr) return std::nullopt;
    return LoadDescriptor(handle);
}

void HostScripting::SetPlayMode(int16_t mode) {
    Put(services, script::kPlayMode, mode);
}

void HostScripting::SetRecordMode(int16_t mode) {
    Put(services, script::kRecordMode, mode);
}

int16_t HostScripting::RecordMode() const {
    return Get<int16_t>(services, script::kRecordMode);
}

void HostScripting::SetReaderVersion(int16_t version) {
    Put(readerTable, script::kTableVersion, version);
}

void* HostScripting::ReaderOpen(Handle descriptor, const uint32_t* keys) {
    // The list ends at a zero key and may be null. It is recorded even when the open fails, and
    // does not filter what the reader returns.
    openKeys.clear();
    for (const uint32_t* k = keys; k != nullptr && *k != 0; ++k)
        openKeys.push_back(*k);
    if (descriptor == nullptr || faults.openGivesNothing) return nullptr;
    // The reader gets its own copy of the values, so it stays usable if the module disposes of the
    // handle first.
    Reader* reader = new Reader{LoadDescriptor(descriptor)};
    readers.insert(reader);
    return reader;
}

int16_t HostScripting::ReaderClose(void* token) {
    Reader* reader = static_cast<Reader*>(token);
    // Erasing first means that an unknown token, or one closed already, is refused before it is
    // deleted.
    if (readers.erase(reader) == 0) return kCoercionFailed;
    delete reader;
    // The reader is gone by now, even if a test has set a failing status.
    return faults.closeStatus;
}

bool HostScripting::ReaderNextKey(void* token, uint32_t* key, uint32_t* type) {
    Reader* reader = static_cast<Reader*>(token);
    // Membership is tested first, because next may be read only from a live reader.
    if (readers.count(reader) == 0 || reader->next >= reader->values.size()) return false;
    // Moves past the entry it returns, which is why ReaderGet looks at next - 1.
    const ScriptValue& v = reader->values[reader->next++];
    *key = v.key;
    *type = static_cast<uint32_t>(v.type);
    return true;
}

// Fetches the value of the key last returned by ReaderNextKey, and can be repeated since it does
// not advance. value must point to room for the type asked for.
int16_t HostScripting::ReaderGet(void* token, ScriptType type, void* value) {
    Reader* reader = static_cast<Reader*>(token);
    // A next of 0 means no key has been fetched yet, and next - 1 would wrap around.
    if (readers.count(reader) == 0 || reader->next == 0) return kCoercionFailed;
    const ScriptValue& v = reader->values[reader->next - 1];
    // Types must match exactly: an integer asked for as a float fails and is not converted.
    if (v.type != type) return kCoercionFailed;
    switch (type) {
        case ScriptType::Integer:
            std::memcpy(value, &v.integer, sizeof(v.integer));
            return 0;
        case ScriptType::Float:
            // The injected fault applies only to a float that would otherwise be returned, and
            // leaves value untouched.
            if (faults.getFloatStatus != 0) return faults.getFloatStatus;
            std::memcpy(value, &v.real, sizeof(v.real));
            return 0;
        default:
            std::memcpy(value, &v.boolean, 1);
            return 0;
    }
}

void* HostScripting::WriterOpen() {
    Writer* writer = new Writer;
    writers.insert(writer);
    return writer;
}

// Only here do the collected values become a descriptor handle. It is passed to the caller and not
// recorded in this object.
int16_t HostScripting::WriterClose(void* token, Handle* descriptor) {
    Writer* writer = static_cast<Writer*>(token);
    if (writers.erase(writer) == 0) return kCoercionFailed;
    *descriptor = StoreDescriptor(writer->values);
    delete writer;
    return 0;
}

// Values are appended in call order, so putting the same key twice keeps both entries.
int16_t HostScripting::WriterPut(void* token, const ScriptValue& value) {
    Writer* writer = static_cast<Writer*>(token);
    if (writers.count(writer) == 0) return kCoercionFailed;
    writer->values.push_back(value);
    return 0;
}

}  // namespace host
