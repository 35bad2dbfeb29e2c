// The version data of the host's executable as one block, and the values found in it. Every
// value is checked against the block: one that does not lie wholly inside it counts as absent.
#pragma once

#include <cstdint>
#include <memory>

// The fixed file information at the root of the version data.
struct FixedFileInfo {
    uint32_t signature;  // 0xFEEF04BD
    uint32_t structVersion;
    uint32_t fileVersion[2];
    uint32_t productVersion[2];
    uint32_t flagsMask;
    uint32_t flags;
    uint32_t fileOS;
    uint32_t fileType;
    uint32_t fileSubtype;
    uint32_t fileDate[2];
};
static_assert(sizeof(FixedFileInfo) == 52);

constexpr uint32_t kFixedFileInfoSignature = 0xFEEF04BD;

class VersionData {
  public:
    // Version data is at most 64 KiB, and the platform's read asks room for narrow copies of
    // its texts besides: larger sizes are not the platform's.
    static constexpr uint32_t kMaxSize = 0x40000;

    explicit VersionData(uint32_t size);
    bool Allocated() const { return bytes != nullptr; }
    uint32_t Size() const { return size; }
    const uint8_t* Bytes() const { return bytes.get(); }

    // The data of the executable at `path`; false when it cannot be read.
    bool Read(const char* path);

    const FixedFileInfo* FixedInfo();
    // The first translation as language << 16 | code page; 0x04090000 when there is none.
    uint32_t TranslationKey();
    // A zero-terminated string value.
    const char* Text(const char* query);
    // The zero-terminated text that stands `offset` bytes after a key found at `position`, or
    // two bytes further when the byte before that is 0; null when it starts outside the data.
    const char* TextAfterKey(int32_t position, int32_t offset) const;

  private:
    const uint8_t* Value(const char* query, uint32_t* length);

    uint32_t size;
    // One spare byte after the data, always 0, ends every text found by scanning.
    std::unique_ptr<uint8_t[]> bytes;
};
