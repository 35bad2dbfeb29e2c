// The host's side of the wire: where its records and tables put each field, by byte offset.
// Kept apart from the module's own definitions on purpose, so that a layout fault on either side
// shows up as a failing call instead of two agreeing copies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace host {

// The per-call record.
namespace call {
constexpr size_t kSize = 512;
constexpr size_t kParameters = 20;
constexpr size_t kImageSize = 28;  // v, h (int16)
constexpr size_t kPlanes = 32;
constexpr size_t kFilterRect = 34;  // top, left, bottom, right (int16)
constexpr size_t kInputRect = 64;
constexpr size_t kInputPlanes = 72;  // first, last (int16)
constexpr size_t kOutputRect = 76;
constexpr size_t kOutputPlanes = 84;
constexpr size_t kInputData = 88;
constexpr size_t kInputRowBytes = 96;
constexpr size_t kOutputData = 100;
constexpr size_t kOutputRowBytes = 108;
constexpr size_t kHandleServices = 256;
constexpr size_t kAdvanceState = 280;
constexpr size_t kScriptServices = 432;
constexpr size_t kDocumentInformation = 456;
constexpr size_t kSuiteBroker = 464;
constexpr size_t kDepth = 480;
constexpr size_t kWideGeometry = 504;
}  // namespace call

// The 32-bit geometry record (int32 fields).
namespace wide {
constexpr size_t kSize = 92;
constexpr size_t kInUse = 0;
constexpr size_t kImageSize = 4;
constexpr size_t kFilterRect = 12;
constexpr size_t kInputRect = 28;
constexpr size_t kOutputRect = 44;
}  // namespace wide

namespace about {
constexpr size_t kSize = 16;
constexpr size_t kPlatformData = 0;
constexpr size_t kSuiteBroker = 8;
}  // namespace about

namespace handles {
constexpr size_t kSize = 56;
constexpr size_t kVersion = 0;
constexpr size_t kCount = 2;
constexpr size_t kNew = 8;
constexpr size_t kDispose = 16;
constexpr size_t kGetSize = 24;
constexpr size_t kSetSize = 32;
constexpr size_t kLock = 40;
constexpr size_t kUnlock = 48;
}  // namespace handles

namespace script {
constexpr size_t kServicesSize = 32;
constexpr size_t kVersion = 0;
constexpr size_t kPlayMode = 2;
constexpr size_t kRecordMode = 4;
constexpr size_t kDescriptor = 8;
constexpr size_t kWriter = 16;
constexpr size_t kReader = 24;

constexpr int16_t kReaderOperations = 18;
constexpr int16_t kWriterOperations = 16;
constexpr size_t kReaderSize = 8 + 8 * kReaderOperations;
constexpr size_t kWriterSize = 8 + 8 * kWriterOperations;
constexpr size_t kTableVersion = 0;
constexpr size_t kTableCount = 2;
constexpr size_t kReaderOpen = 8;
constexpr size_t kReaderClose = 16;
constexpr size_t kReaderNextKey = 24;
constexpr size_t kReaderGetInteger = 32;
constexpr size_t kReaderGetFloat = 40;
constexpr size_t kReaderGetBoolean = 56;
constexpr size_t kWriterOpen = 8;
constexpr size_t kWriterClose = 16;
constexpr size_t kWriterPutInteger = 24;
constexpr size_t kWriterPutFloat = 32;
constexpr size_t kWriterPutBoolean = 48;
}  // namespace script

namespace broker {
constexpr size_t kSize = 16;
constexpr size_t kAcquire = 0;
constexpr size_t kRelease = 8;
}  // namespace broker

// The module's 48-byte parameter block.
namespace block {
constexpr size_t kSize = 48;
constexpr size_t kDialogFlag = 0;
constexpr size_t kShadows = 8;
constexpr size_t kMidtones = 16;
constexpr size_t kHighlights = 24;
constexpr size_t kChannelMode = 32;
constexpr size_t kRadius = 36;
constexpr size_t kIntensity = 40;
constexpr size_t kHalo = 44;
constexpr size_t kLimit = 45;
}  // namespace block

template <class T>
void Put(uint8_t* base, size_t offset, T value) {
    std::memcpy(base + offset, &value, sizeof(T));
}

template <class T>
T Get(const uint8_t* base, size_t offset) {
    T value;
    std::memcpy(&value, base + offset, sizeof(T));
    return value;
}

// A host handle: one dereference gives the address of its data.
using Handle = void**;

// Four-character codes, the first character in the most significant byte.
constexpr uint32_t FourCc(const char (&code)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(code[0])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(code[3]));
}

}  // namespace host
