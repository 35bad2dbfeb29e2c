// Binary PPM/PGM (8 and 16 bits, big-endian samples) and PFM (little-endian floats, rows from the
// bottom up). Neither holds an alpha channel.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <sstream>

#include "tools/files/file_formats.h"
#include "tools/image_files.h"

namespace host {
namespace files {
namespace {

// The header fields of a PNM or PFM file: whitespace-separated texts, '#' comments in PNM.
class HeaderReader {
  public:
    // Keeps references only, so the path and the bytes must outlive the reader.
    HeaderReader(const std::string& path, const std::vector<uint8_t>& bytes)
        : path(path), bytes(bytes) {}
    // Stops on the whitespace after the field without consuming it; BodyStart counts on that to
    // find the body. A '#' starts a comment only between fields, not inside one.
    std::string Next() {
        SkipSpace();
        std::string field;
        while (pos < bytes.size() && !std::isspace(bytes[pos]))
            field.push_back(static_cast<char>(bytes[pos++]));
        // Leading whitespace is already skipped, so a field is empty only when the data has run
        // out.
        if (field.empty()) Fail(path, "truncated header");
        return field;
    }
    int64_t NextNumber() {
        const std::string field = Next();
        char* end = nullptr;
        const long long v = std::strtoll(field.c_str(), &end, 10);
        // The end check refuses texts such as "12x". An overflowing number is clamped by strtoll
        // and still exceeds the limit. The limit of 2^30 lets each side fit 32 bits and width *
        // height fit 64.
        if (*end != '\0' || v < 1 || v > (1 << 30)) Fail(path, "bad header field " + field);
        return v;
    }
    // The body starts after exactly one whitespace character.
    size_t BodyStart() const { return pos + 1; }

  private:
    void SkipSpace() {
        while (pos < bytes.size()) {
            // The comment's newline is left for the next round, which skips it as whitespace.
            if (bytes[pos] == '#') {
                while (pos < bytes.size() && bytes[pos] != '\n')
                    ++pos;
            } else if (std::isspace(bytes[pos])) {
                ++pos;
            } else {
                return;
            }
        }
    }
    const std::string& path;
    const std::vector<uint8_t>& bytes;
    size_t pos = 0;
};

// Between the big-endian order of PNM files and little-endian memory.
void SwapBytes16(std::vector<uint8_t>* samples) {
    // Swapping is its own inverse, so reading and writing share it.
    for (size_t i = 0; i + 1 < samples->size(); i += 2)
        std::swap((*samples)[i], (*samples)[i + 1]);
}

// The body after the header, checked to hold the declared samples before any allocation.
const uint8_t* Body(const std::string& path, const std::vector<uint8_t>& bytes,
                    const HeaderReader& header, int64_t width, int64_t height, int32_t planes,
                    int32_t sampleBytes) {
    // When the header runs to the end of the data, BodyStart is one past it. Without the clamp,
    // the subtraction below would wrap to a huge size.
    const size_t start = std::min(header.BodyStart(), bytes.size());
    // The product cannot overflow: at most 2^60 pixels times 3 planes times 4 bytes is below 2^64.
    // An 8-bit colour image of 640 x 480 needs 921600 bytes.
    CheckDeclaredSize(path, bytes.size() - start, width, height,
                      static_cast<uint64_t>(width * height) * planes * sampleBytes, 1);
    return bytes.data() + start;
}

void WriteFile(const std::string& path, const std::string& file, const std::string& header,
               const std::vector<uint8_t>& body) {
    // The guard closes the file if a write throws.
    std::unique_ptr<FILE, void (*)(FILE*)> guard(OpenToWrite(path, file),
                                                 [](FILE* f) { std::fclose(f); });
    WriteBytes(path, guard.get(), header.data(), header.size());
    WriteBytes(path, guard.get(), body.data(), body.size());
    // Releasing the guard first leaves the closing to CloseWritten alone, which can report a
    // failure that the guard would ignore.
    CloseWritten(path, guard.release());
}

}  // namespace

HostImage ReadPnm(const std::string& path, const std::vector<uint8_t>& bytes) {
    HeaderReader header(path, bytes);
    // Each call moves the reader on, so the fields must be taken in file order: kind, width,
    // height, maxval.
    const int32_t planes = header.Next() == "P6" ? 3 : 1;
    const int64_t width = header.NextNumber();
    const int64_t height = header.NextNumber();
    const int64_t maxval = header.NextNumber();
    if (maxval != 255 && maxval != 65535)
        Fail(path, "only maxval 255 and 65535 are supported, not " + std::to_string(maxval));
    const int32_t depth = maxval == 255 ? 8 : 16;
    const uint8_t* body = Body(path, bytes, header, width, height, planes, depth / 8);
    HostImage image =
        HostImage::Blank(static_cast<int32_t>(width), static_cast<int32_t>(height), planes, depth);
    // Copies as many bytes as the image holds, which relies on Blank packing its rows without
    // padding, the amount Body checked.
    std::memcpy(image.samples.data(), body, image.samples.size());
    if (image.depth == 16) SwapBytes16(&image.samples);
    return image;
}

HostImage ReadPfm(const std::string& path, const std::vector<uint8_t>& bytes) {
    HeaderReader header(path, bytes);
    const int32_t planes = header.Next() == "PF" ? 3 : 1;
    const int64_t width = header.NextNumber();
    const int64_t height = header.NextNumber();
    const double scale = std::strtod(header.Next().c_str(), nullptr);
    // The sign of the scale gives the byte order, negative for little-endian; its size is not
    // applied to the samples. Text that is not a number gives 0 and is refused here too, as is
    // NaN.
    if (!(scale < 0)) Fail(path, "big-endian PFM is not supported");
    const uint8_t* body = Body(path, bytes, header, width, height, planes, 4);
    HostImage image =
        HostImage::Blank(static_cast<int32_t>(width), static_cast<int32_t>(height), planes, 32);
    // The file's first row is the picture's lowest: with a height of 3, row 0 of the body goes to
    // image row 2.
    for (int32_t y = 0; y < image.height; ++y)
        std::memcpy(image.Row(image.height - 1 - y), body + y * image.RowBytes(), image.RowBytes());
    return image;
}

// Expects 1 or 3 planes and a depth of 8 or 16, since the header has no other form for them.
void WritePnm(const std::string& path, const std::string& file, const HostImage& image) {
    std::ostringstream header;
    header << (image.planes == 3 ? "P6" : "P5") << "\n"
           << image.width << " " << image.height << "\n"
           << (image.depth == 8 ? 255 : 65535) << "\n";
    // The image is const, so the bytes are swapped in a copy.
    std::vector<uint8_t> body(image.samples);
    if (image.depth == 16) SwapBytes16(&body);
    WriteFile(path, file, header.str(), body);
}

// The scale of -1.0 marks the floats as little-endian, the order ReadPfm accepts.
void WritePfm(const std::string& path, const std::string& file, const HostImage& image) {
    std::ostringstream header;
    header << (image.planes == 3 ? "PF" : "Pf") << "\n"
           << image.width << " " << image.height << "\n-1.0\n";
    std::vector<uint8_t> body(image.samples.size());
    // The same flip as in ReadPfm, so writing and reading back restores the row order.
    for (int32_t y = 0; y < image.height; ++y)
        std::memcpy(body.data() + y * image.RowBytes(), image.Row(image.height - 1 - y),
                    image.RowBytes());
    WriteFile(path, file, header.str(), body);
}

}  // namespace files
}  // namespace host
