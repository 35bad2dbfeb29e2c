#include "tests/resources/pe_file.h"

#include <array>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "tests/resources/byte_reader.h"

namespace {

struct Section {
    std::uint32_t address, rawSize, rawOffset;
};

// The file's bytes, read at a file offset or at a relative virtual address, which the section
// table maps to a file offset. Both return the one reader, moved to the place asked for.
class Image {
  public:
    explicit Image(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)), in_(bytes_) {}

    ByteReader& At(std::size_t offset) {
        in_.Seek(offset);
        return in_;
    }

    ByteReader& AtAddress(std::uint32_t address) {
        for (const Section& s : sections_) {
            if (address >= s.address && address - s.address < s.rawSize) {
                return At(std::size_t{s.rawOffset} + (address - s.address));
            }
        }
        throw std::runtime_error("address " + std::to_string(address) + " is in no section");
    }

    void AddSection(const Section& section) { sections_.push_back(section); }

  private:
    std::vector<std::uint8_t> bytes_;
    ByteReader in_;
    std::vector<Section> sections_;
};

// Addresses of the export, import and resource directories (0 for one the file lacks).
using Directories = std::array<std::uint32_t, 3>;

// Checks the signatures, reads the section table and returns the directories.
Directories ReadHeaders(Image& image) {
    std::uint32_t header = image.At(0x3C).U32();
    ByteReader& in = image.At(header);
    if (in.U32() != 0x00004550) throw std::runtime_error("no PE signature");
    if (in.U16() != 0x8664) throw std::runtime_error("not an x86-64 module");
    std::uint16_t sections = in.U16();
    in.Seek(header + 20);
    std::uint16_t optionalSize = in.U16();
    std::size_t optional = header + 24;
    if (image.At(optional).U16() != 0x20B) throw std::runtime_error("not a 64-bit header");
    if (image.At(optional + 108).U32() < 3) throw std::runtime_error("too few data directories");
    Directories directories;
    for (int i = 0; i < 3; ++i)
        directories[i] = image.At(optional + 112 + 8 * i).U32();
    ByteReader& table = image.At(optional + optionalSize);
    for (std::uint16_t i = 0; i < sections; ++i) {
        table.Bytes(8 + 4);  // name, size in memory
        Section section;
        section.address = table.U32();
        section.rawSize = table.U32();
        section.rawOffset = table.U32();
        table.Bytes(16);
        image.AddSection(section);
    }
    return directories;
}

void ReadExports(Image& image, std::uint32_t directory, PeFile& file) {
    if (directory == 0) return;
    ByteReader& in = image.AtAddress(directory + 12);
    std::uint32_t nameAddress = in.U32();
    std::uint32_t base = in.U32();
    file.exportedFunctions = in.U32();
    std::uint32_t names = in.U32();
    in.U32();  // function addresses
    std::uint32_t nameTable = in.U32();
    std::uint32_t ordinalTable = in.U32();
    file.exportName = image.AtAddress(nameAddress).CText();
    for (std::uint32_t i = 0; i < names; ++i) {
        std::uint32_t name = image.AtAddress(nameTable + 4 * i).U32();
        std::uint32_t index = image.AtAddress(ordinalTable + 2 * i).U16();
        file.exports.push_back({image.AtAddress(name).CText(), base + index});
    }
}

void ReadImports(Image& image, std::uint32_t directory, PeFile& file) {
    if (directory == 0) return;
    // Descriptors of 20 bytes, the library's name at 12, up to one that is all zero.
    for (std::uint32_t at = directory;; at += 20) {
        std::uint32_t name = image.AtAddress(at + 12).U32();
        if (name == 0) return;
        file.imports.push_back(image.AtAddress(name).CText());
    }
}

// Resource directory entries: a name (a number, or with the top bit an offset to a counted
// UTF-16 text) and an offset (with the top bit to a subdirectory, else to a data entry), both
// relative to the start of the resource directory.
struct Entry {
    PeName name;
    std::uint32_t offset;
};

std::vector<Entry> ReadResourceDirectory(Image& image, std::uint32_t root, std::uint32_t offset) {
    ByteReader& in = image.AtAddress(root + offset + 12);
    int count = in.U16() + in.U16();
    std::vector<std::pair<std::uint32_t, std::uint32_t>> raw;
    for (int i = 0; i < count; ++i) {
        std::uint32_t name = in.U32();
        raw.emplace_back(name, in.U32());
    }
    std::vector<Entry> entries;
    for (auto [name, target] : raw) {
        Entry entry{{0, ""}, target};
        if (name & 0x80000000) {
            ByteReader& text = image.AtAddress(root + (name & 0x7FFFFFFF));
            for (std::uint16_t length = text.U16(); length > 0; --length) {
                entry.name.text += char(text.U16());
            }
        } else {
            entry.name.number = int(name);
        }
        entries.push_back(entry);
    }
    return entries;
}

std::uint32_t Subdirectory(const Entry& entry) {
    if (!(entry.offset & 0x80000000)) throw std::runtime_error("resource tree ends too early");
    return entry.offset & 0x7FFFFFFF;
}

void ReadResources(Image& image, std::uint32_t root, PeFile& file) {
    if (root == 0) return;
    for (const Entry& type : ReadResourceDirectory(image, root, 0)) {
        for (const Entry& name : ReadResourceDirectory(image, root, Subdirectory(type))) {
            for (const Entry& language : ReadResourceDirectory(image, root, Subdirectory(name))) {
                if (language.offset & 0x80000000) {
                    throw std::runtime_error("resource tree too deep");
                }
                ByteReader& data = image.AtAddress(root + language.offset);
                std::uint32_t address = data.U32();
                std::uint32_t size = data.U32();
                file.resources.push_back({type.name, name.name, std::uint16_t(language.name.number),
                                          image.AtAddress(address).Bytes(size)});
            }
        }
    }
}

}  // namespace

PeFile ReadPeFile(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) throw std::runtime_error("cannot open " + path);
    Image image(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(stream), {}));
    Directories directories = ReadHeaders(image);
    PeFile file;
    ReadExports(image, directories[0], file);
    ReadImports(image, directories[1], file);
    ReadResources(image, directories[2], file);
    return file;
}
