// Handle helpers over handles whose reported size is shorter than their block, 0 or negative,
// and over hosts that refuse allocations, locks and resizes. Nothing may be read past the
// reported size, and every handle a helper makes is either handed back or disposed.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "fuzz/fuzz_require.h"
#include "fuzz/host/fuzz_handles.h"
#include "fuzz/host/host_cases.h"
#include "fuzz/host/host_input.h"
#include "platform/resource.h"
#include "shell/handles/byte_routines.h"
#include "shell/handles/handle_append.h"
#include "shell/handles/handle_text.h"
#include "shell/handles/handle_triple.h"
#include "shell/handles/resource_handles.h"
#include "shell/strings/byte_values.h"
#include "shell/suite_ref.h"

namespace fuzz {
namespace {

constexpr int32_t kUntouched = 0x5A5A5A5A;

std::string Text(const std::vector<uint8_t>& bytes, size_t most) {
    return std::string(bytes.begin(), bytes.begin() + std::min(bytes.size(), most));
}

// Four-character types and ids of the module's resources, and some it does not have.
uint32_t TakeResourceType(FuzzBytes& in) {
    static const uint32_t kTypes[] = {kStringEntryType, 0x5049504C /* PIPL */,
                                      0x41455445 /* AETE */, 0x4D454E55 /* MENU */};
    const uint8_t pick = in.Byte();
    return pick < 4 * 60 ? kTypes[pick % 4] : in.Raw<uint32_t>();
}

int32_t TakeResourceId(FuzzBytes& in) {
    static const int32_t kIds[] = {16000, 16990, 16991, 16992, 16993, 16994, 1, 0};
    const uint8_t pick = in.Byte();
    return pick < 8 * 28 ? kIds[pick % 8] : in.Raw<int32_t>();
}

void CheckStringEntry(FuzzHandles& handles, HostHandle handle, int32_t id, size_t size) {
    char text[256] = {};
    const int n = platform::LoadModuleString(LookupModuleInstance(nullptr), id, text, 255);
    if (n <= 0) {
        Require(handle == nullptr && size == 0, "ResourceToHandle: a string the module lacks");
        return;
    }
    if (handle == nullptr) {
        Require(size == size_t(n), "ResourceToHandle: size of an entry without handle");
        return;
    }
    std::string expected = char(n) + std::string(text, n) + '\0';
    Require(size == size_t(n) + 2 && Text(handles.Bytes(handle), 512) == expected,
            "ResourceToHandle: string entry");
}

void CheckResourceBytes(FuzzHandles& handles, HostHandle handle, uint32_t type, int32_t id,
                        size_t size) {
    char typeText[5];
    FourCharToText(type, typeText);
    const std::optional<platform::ResourceData> resource =
        platform::FindModuleResource(LookupModuleInstance(nullptr), typeText, id);
    if (!resource) {
        Require(handle == nullptr && size == 0, "ResourceToHandle: a resource the module lacks");
        return;
    }
    Require(size == resource->size, "ResourceToHandle: size");
    if (handle == nullptr) return;
    const std::vector<uint8_t> bytes = handles.Bytes(handle);
    Require(
        bytes.size() == resource->size && std::equal(bytes.begin(), bytes.end(), resource->bytes),
        "ResourceToHandle: bytes");
}

}  // namespace

void CheckHandleToCString(FuzzBytes& in) {
    FuzzHandles handles(in);
    HostHandle handle = handles.Take(in);
    const size_t bufferSize = (in.Byte() | in.Byte() << 8) % 300;
    std::unique_ptr<char[]> buffer(new char[bufferSize]);
    std::memset(buffer.get(), kFill, bufferSize);
    std::string expected(buffer.get(), bufferSize);
    const int refused = handles.LocksRefused();
    HandleToCString(handles.Services(), handle, buffer.get(), bufferSize);
    if (bufferSize >= 2) {
        expected[0] = expected[1] = 0;
        if (handle != nullptr && handles.LocksRefused() == refused) {
            const std::string text = Text(handles.Bytes(handle), bufferSize - 1);
            expected.replace(0, text.size() + 1, text + '\0');
        }
    }
    Require(expected == std::string(buffer.get(), bufferSize), "HandleToCString: buffer");
    handles.Dispose(handle);
    handles.RequireReleased("HandleToCString: locks or handles left");
}

void CheckHandleToPString(FuzzBytes& in) {
    FuzzHandles handles(in);
    HostHandle handle = handles.Take(in);
    auto s = TakePString(in);
    const int refused = handles.LocksRefused();
    HandleToPString(handles.Services(), handle, s.get());
    const bool read = handle != nullptr && handles.LocksRefused() == refused;
    RequireText(*s, read ? Text(handles.Bytes(handle), kPStringMaxLength) : "",
                "HandleToPString: text");
    handles.Dispose(handle);
    handles.RequireReleased("HandleToPString: locks or handles left");
}

// A C string or a length-prefixed string into a new handle, which holds exactly its characters;
// no handle is left behind when it cannot be made or filled.
void CheckTextToHandle(FuzzBytes& in) {
    FuzzHandles handles(in);
    const bool counted = in.Byte() % 2 != 0;
    auto c = TakeCString(in);
    auto s = TakePString(in);
    const std::string text = counted ? Chars(*s) : std::string(c.get());
    HostHandle handle = counted ? PStringToHandle(handles.Services(), s.get())
                                : CStringToHandle(handles.Services(), c.get());
    handles.RequireUnlocked("TextToHandle: lock left");
    if (handle != nullptr)
        Require(Text(handles.Bytes(handle), 1024) == text, "TextToHandle: bytes");
    handles.Dispose(handle);
    handles.RequireReleased("TextToHandle: handle left");
}

// Values read only from a handle that reports 12 bytes or more, zeros else; nothing changes when
// a pointer is missing. The text form joins what a second read gives.
void CheckHandleReadTriple(FuzzBytes& in) {
    FuzzHandles handles(in);
    HostHandle handle = handles.Take(in);
    const uint8_t missing = in.Byte() % 16 < 12 ? 0 : in.Byte() % 8;
    int32_t v[3] = {kUntouched, kUntouched, kUntouched};
    int32_t* p[3] = {missing & 1 ? nullptr : &v[0], missing & 2 ? nullptr : &v[1],
                     missing & 4 ? nullptr : &v[2]};
    const auto expected = [&](int refused, int32_t(&e)[3]) {
        e[0] = e[1] = e[2] = 0;
        if (handle == nullptr || handles.LocksRefused() != refused) return;
        const std::vector<uint8_t> bytes = handles.Bytes(handle);
        if (bytes.size() < 12) return;
        for (int i = 0; i < 3; ++i)
            e[i] = static_cast<int32_t>(ReadBigEndian32(bytes.data() + 4 * i));
    };
    int refused = handles.LocksRefused();
    HandleReadTriple(handles.Services(), handle, p[0], p[1], p[2]);
    int32_t e[3];
    expected(refused, e);
    if (handle == nullptr || missing != 0) e[0] = e[1] = e[2] = kUntouched;
    for (int i = 0; i < 3; ++i)
        Require(v[i] == e[i], "HandleReadTriple: values");
    auto s = TakePString(in);
    refused = handles.LocksRefused();
    HandleTripleToPString(handles.Services(), handle, s.get());
    expected(refused, e);
    RequireText(*s, std::to_string(e[0]) + "." + std::to_string(e[1]) + "." + std::to_string(e[2]),
                "HandleTripleToPString: text");
    handles.Dispose(handle);
    handles.RequireReleased("HandleReadTriple: locks or handles left");
}

// The target slot is missing, empty, holds a handle, or holds the source itself; with
// HandleCopyNew only an empty slot takes the copy.
void CheckHandleAppend(FuzzBytes& in) {
    FuzzHandles handles(in);
    const bool copyNew = in.Byte() % 4 == 0;
    const uint8_t slotKind = in.Byte() % 4;
    HostHandle source = handles.Take(in, false);
    HostHandle slot = slotKind == 2 ? handles.Take(in, false) : slotKind == 3 ? source : nullptr;
    HostHandle* target = slotKind == 0 ? nullptr : &slot;
    const std::vector<uint8_t> from = handles.Bytes(source);
    const std::vector<uint8_t> old = slot != nullptr ? handles.Bytes(slot) : std::vector<uint8_t>();
    const HostHandle oldSlot = slot;
    const int refused = handles.LocksRefused();
    const int16_t result = copyNew ? HandleCopyNew(handles.Services(), target, source)
                                   : HandleAppend(handles.Services(), target, source);
    handles.RequireUnlocked("HandleAppend: lock left");
    const bool refusedSlot = target == nullptr || (copyNew && oldSlot != nullptr);
    const bool nothing = from.empty() && !(copyNew && refusedSlot);
    Require(result == (refusedSlot && !nothing ? -50 : 0), "HandleAppend: result");
    if (nothing || refusedSlot) {
        Require(slot == oldSlot && (slot == nullptr || handles.Bytes(slot) == old),
                "HandleAppend: changed a target it was not to change");
    } else if (slot != nullptr && handles.LocksRefused() == refused) {
        const std::vector<uint8_t> now = handles.Bytes(slot);
        if (now.size() >= old.size() + from.size()) {
            Require(std::equal(old.begin(), old.end(), now.begin()) &&
                        std::equal(from.begin(), from.end(), now.begin() + old.size()),
                    "HandleAppend: bytes");
        }
    }
    if (slot != source) handles.Dispose(slot);
    handles.Dispose(source);
    handles.RequireReleased("HandleAppend: handles left");
}

// Resources of any type and id: a handle holding the resource, or null with the size the
// routine promises; a handle that cannot be filled is not left behind. The string form goes
// through a handle into a length-prefixed string.
void CheckResourceToHandle(FuzzBytes& in) {
    FuzzHandles handles(in);
    const uint32_t type = TakeResourceType(in);
    const int32_t id = TakeResourceId(in);
    size_t size = 12345;
    HostHandle handle = ResourceToHandle(handles.Services(), type, id, &size);
    handles.RequireUnlocked("ResourceToHandle: lock left");
    if (type == kStringEntryType)
        CheckStringEntry(handles, handle, id, size);
    else
        CheckResourceBytes(handles, handle, type, id, size);
    handles.Dispose(handle);
    handles.RequireReleased("ResourceToHandle: handle left");

    auto s = TakePString(in);
    LoadResourceString(handles.Services(), id, s.get());
    char text[256] = {};
    platform::LoadModuleString(LookupModuleInstance(nullptr), id, text, 255);
    Require(Chars(*s).empty() || Chars(*s) == text, "LoadResourceString: text");
    RequireText(*s, Chars(*s), "LoadResourceString: not terminated");
    handles.RequireReleased("LoadResourceString: handle left");
}

}  // namespace fuzz
