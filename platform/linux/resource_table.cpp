#include "platform/linux/resource_table.h"

#include <cctype>
#include <cstring>

#include "platform/linux/resource_image.h"

namespace platform {

namespace {

constexpr std::size_t AlignTo4(std::size_t offset) {
    return (offset + 3) & ~std::size_t{3};
}

// Reads the little-endian fields of an image; a read past its end fails and reads 0.
class ImageReader {
  public:
    ImageReader(const unsigned char* image, std::size_t size, std::size_t offset)
        : image_(image), size_(size), offset_(offset) {}

    bool Failed() const { return failed_; }
    void Align() { offset_ = AlignTo4(offset_); }

    std::uint32_t Read(std::size_t width) {  // width 1 to 4
        if (failed_ || width > size_ - offset_) {
            failed_ = true;
            return 0;
        }
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            value |= std::uint32_t{image_[offset_ + i]} << (8 * i);
        }
        offset_ += width;
        return value;
    }

    // A number (0xFFFF, then the number) or a zero-terminated UTF-16 text, kept in ASCII.
    ResourceKey Key() {
        ResourceKey key;
        std::uint32_t unit = Read(2);
        if (unit == 0xFFFF) {
            key.number = static_cast<int>(Read(2));
            return key;
        }
        for (; unit != 0 && !failed_; unit = Read(2))
            key.text += unit < 0x80 ? char(unit) : '?';
        return key;
    }

  private:
    const unsigned char* image_;
    std::size_t size_;
    std::size_t offset_;
    bool failed_ = false;
};

// One entry: data size, header size, type, name, then (4-aligned) data version, memory flags,
// language, version and characteristics. The data follows the header; the next entry starts at
// the next multiple of 4.
bool ReadEntry(const unsigned char* image, std::size_t size, std::size_t start,
               ResourceEntry& entry, std::size_t& next) {
    ImageReader reader(image, size, start);
    std::uint32_t dataSize = reader.Read(4);
    std::uint32_t headerSize = reader.Read(4);
    entry.type = reader.Key();
    entry.name = reader.Key();
    reader.Align();
    reader.Read(4);  // data version
    reader.Read(2);  // memory flags
    entry.language = static_cast<std::uint16_t>(reader.Read(2));
    if (reader.Failed() || headerSize > size - start || dataSize > size - start - headerSize) {
        return false;
    }
    entry.data = ResourceData{image + start + headerSize, dataSize};
    next = AlignTo4(start + headerSize + dataSize);
    return true;
}

}  // namespace

std::vector<ResourceEntry> ParseResourceImage(const unsigned char* image, std::size_t size) {
    std::vector<ResourceEntry> table;
    ResourceEntry entry;
    std::size_t next = 0;
    for (std::size_t start = 0; start < size; start = next) {
        if (!ReadEntry(image, size, start, entry, next)) break;
        // The image opens with an empty entry of type 0 that marks the format.
        if (!entry.type.text.empty() || entry.type.number != 0) table.push_back(entry);
    }
    return table;
}

namespace {

bool EqualIgnoringCase(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ResourceKey::Matches(ResourceName wanted) const {
    if (wanted.IsText()) return !text.empty() && EqualIgnoringCase(text, wanted.Text());
    return text.empty() && number >= 1 && number == wanted.Number();
}

const std::vector<ResourceEntry>& ResourceTable() {
    static const std::vector<ResourceEntry> table =
        ParseResourceImage(kResourceImage, kResourceImageSize);
    return table;
}

}  // namespace platform
