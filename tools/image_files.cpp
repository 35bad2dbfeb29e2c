// Reading and writing PNM, PFM and PNG files.
#include "tools/image_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#if defined(VEXA_HAVE_PNG)
#include <png.h>
#endif

namespace host {
namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
    throw std::runtime_error(path + ": " + why);
}

std::string Extension(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(path, "cannot open");
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteWholeFile(const std::string& path, const std::string& header,
                    const std::vector<uint8_t>& body) {
    std::ofstream out(path, std::ios::binary);
    out << header;
    out.write(reinterpret_cast<const char*>(body.data()),
              static_cast<std::streamsize>(body.size()));
    if (!out) Fail(path, "cannot write");
}

// The header fields of a PNM or PFM file: whitespace-separated texts, '#' comments in PNM.
class HeaderReader {
  public:
    HeaderReader(const std::string& path, const std::vector<uint8_t>& bytes)
        : path(path), bytes(bytes) {}
    std::string Next() {
        SkipSpace();
        std::string field;
        while (pos < bytes.size() && !std::isspace(bytes[pos]))
            field.push_back(static_cast<char>(bytes[pos++]));
        if (field.empty()) Fail(path, "truncated header");
        return field;
    }
    int64_t NextNumber() {
        const std::string field = Next();
        char* end = nullptr;
        const long long v = std::strtoll(field.c_str(), &end, 10);
        if (*end != '\0' || v < 1 || v > (1 << 30)) Fail(path, "bad header field " + field);
        return v;
    }
    // The body starts after exactly one whitespace character.
    size_t BodyStart() const { return pos + 1; }

  private:
    void SkipSpace() {
        while (pos < bytes.size()) {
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

// Maps every 16-bit sample of `samples` (machine order) through `map`.
void Map16(std::vector<uint8_t>* samples, uint16_t (*map)(uint16_t)) {
    for (size_t i = 0; i + 1 < samples->size(); i += 2) {
        uint16_t v;
        std::memcpy(&v, samples->data() + i, 2);
        v = map(v);
        std::memcpy(samples->data() + i, &v, 2);
    }
}

// Between the big-endian order of PNM files and little-endian memory.
void SwapBytes16(std::vector<uint8_t>* samples) {
    for (size_t i = 0; i + 1 < samples->size(); i += 2)
        std::swap((*samples)[i], (*samples)[i + 1]);
}

void CheckBody(const std::string& path, const std::vector<uint8_t>& bytes, size_t start,
               size_t length) {
    if (start > bytes.size() || bytes.size() - start < length) Fail(path, "truncated pixel data");
}

HostImage ReadPnm(const std::string& path, const std::vector<uint8_t>& bytes) {
    HeaderReader header(path, bytes);
    const std::string magic = header.Next();
    const int32_t planes = magic == "P6" ? 3 : 1;
    const int64_t width = header.NextNumber();
    const int64_t height = header.NextNumber();
    const int64_t maxval = header.NextNumber();
    if (maxval != 255 && maxval != 65535)
        Fail(path, "only maxval 255 and 65535 are supported, not " + std::to_string(maxval));
    HostImage image = HostImage::Blank(static_cast<int32_t>(width), static_cast<int32_t>(height),
                                       planes, maxval == 255 ? 8 : 16);
    const size_t start = header.BodyStart();
    CheckBody(path, bytes, start, image.samples.size());
    std::memcpy(image.samples.data(), bytes.data() + start, image.samples.size());
    if (image.depth == 16) {
        SwapBytes16(&image.samples);
        Map16(&image.samples, FileToHost16);
    }
    return image;
}

HostImage ReadPfm(const std::string& path, const std::vector<uint8_t>& bytes) {
    HeaderReader header(path, bytes);
    const std::string magic = header.Next();
    const int64_t width = header.NextNumber();
    const int64_t height = header.NextNumber();
    const double scale = std::strtod(header.Next().c_str(), nullptr);
    if (scale >= 0) Fail(path, "big-endian PFM is not supported");
    HostImage image = HostImage::Blank(static_cast<int32_t>(width), static_cast<int32_t>(height),
                                       magic == "PF" ? 3 : 1, 32);
    const size_t start = header.BodyStart();
    CheckBody(path, bytes, start, image.samples.size());
    // PFM rows run from the bottom up.
    for (int32_t y = 0; y < image.height; ++y)
        std::memcpy(image.Row(image.height - 1 - y), bytes.data() + start + y * image.RowBytes(),
                    image.RowBytes());
    return image;
}

void WritePnm(const std::string& path, const HostImage& image) {
    if (image.depth == 32) Fail(path, "a float image is written as .pfm");
    if (image.planes != 1 && image.planes != 3) Fail(path, "PNM holds 1 or 3 planes");
    std::ostringstream header;
    header << (image.planes == 3 ? "P6" : "P5") << "\n"
           << image.width << " " << image.height << "\n"
           << (image.depth == 8 ? 255 : 65535) << "\n";
    std::vector<uint8_t> body(image.samples);
    if (image.depth == 16) {
        Map16(&body, HostToFile16);
        SwapBytes16(&body);
    }
    WriteWholeFile(path, header.str(), body);
}

void WritePfm(const std::string& path, const HostImage& image) {
    if (image.depth != 32) Fail(path, ".pfm holds float images; use .png or .ppm/.pgm");
    if (image.planes != 1 && image.planes != 3) Fail(path, "PFM holds 1 or 3 planes");
    std::ostringstream header;
    header << (image.planes == 3 ? "PF" : "Pf") << "\n"
           << image.width << " " << image.height << "\n-1.0\n";
    std::vector<uint8_t> body(image.samples.size());
    for (int32_t y = 0; y < image.height; ++y)
        std::memcpy(body.data() + y * image.RowBytes(), image.Row(image.height - 1 - y),
                    image.RowBytes());
    WriteWholeFile(path, header.str(), body);
}

#if defined(VEXA_HAVE_PNG)

struct PngReadState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReadState() { png_destroy_read_struct(&png, &info, nullptr); }
};

struct PngWriteState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    FILE* file = nullptr;
    ~PngWriteState() {
        png_destroy_write_struct(&png, &info);
        if (file != nullptr) std::fclose(file);
    }
};

// libpng reports errors by long jump; they become exceptions once the state is unwound.
HostImage ReadPng(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) Fail(path, "cannot open");
    std::unique_ptr<FILE, int (*)(FILE*)> closer(file, std::fclose);
    PngReadState s;
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    s.info = s.png == nullptr ? nullptr : png_create_info_struct(s.png);
    if (s.info == nullptr) Fail(path, "out of memory");
    HostImage image;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(s.png))) Fail(path, "not a readable PNG");
    png_init_io(s.png, file);
    png_read_info(s.png, s.info);
    // Palettes and small gray depths expand to 8 bits; alpha is dropped.
    png_set_expand(s.png);
    png_set_strip_alpha(s.png);
    if (png_get_bit_depth(s.png, s.info) == 16) png_set_swap(s.png);
    png_read_update_info(s.png, s.info);
    const int32_t planes = (png_get_color_type(s.png, s.info) & PNG_COLOR_MASK_COLOR) ? 3 : 1;
    image = HostImage::Blank(static_cast<int32_t>(png_get_image_width(s.png, s.info)),
                             static_cast<int32_t>(png_get_image_height(s.png, s.info)), planes,
                             png_get_bit_depth(s.png, s.info) == 16 ? 16 : 8);
    rows.resize(image.height);
    for (int32_t y = 0; y < image.height; ++y)
        rows[y] = image.Row(y);
    png_read_image(s.png, rows.data());
    if (image.depth == 16) Map16(&image.samples, FileToHost16);
    return image;
}

void WritePng(const std::string& path, const HostImage& image) {
    if (image.depth == 32) Fail(path, "a float image is written as .pfm");
    if (image.planes != 1 && image.planes != 3) Fail(path, "PNG is written with 1 or 3 planes");
    HostImage file = image;
    if (file.depth == 16) Map16(&file.samples, HostToFile16);
    PngWriteState s;
    s.file = std::fopen(path.c_str(), "wb");
    if (s.file == nullptr) Fail(path, "cannot create");
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    s.info = s.png == nullptr ? nullptr : png_create_info_struct(s.png);
    if (s.info == nullptr) Fail(path, "out of memory");
    std::vector<png_bytep> rows(file.height);
    for (int32_t y = 0; y < file.height; ++y)
        rows[y] = file.Row(y);
    if (setjmp(png_jmpbuf(s.png))) Fail(path, "cannot write PNG");
    png_init_io(s.png, s.file);
    png_set_IHDR(s.png, s.info, file.width, file.height, file.depth,
                 file.planes == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(s.png, s.info);
    if (file.depth == 16) png_set_swap(s.png);
    png_write_image(s.png, rows.data());
    png_write_end(s.png, nullptr);
}

#else

HostImage ReadPng(const std::string& path) {
    Fail(path, "PNG files are not supported in this build; use .ppm/.pgm or .pfm");
}

void WritePng(const std::string& path, const HostImage&) {
    Fail(path, "PNG files are not supported in this build; use .ppm/.pgm or .pfm");
}

#endif

}  // namespace

bool PngSupported() {
#if defined(VEXA_HAVE_PNG)
    return true;
#else
    return false;
#endif
}

uint16_t FileToHost16(uint16_t file) {
    return static_cast<uint16_t>((uint32_t{file} * 32768 + 32767) / 65535);
}

uint16_t HostToFile16(uint16_t host) {
    const uint32_t file = (uint32_t{host} * 65535 + 16384) / 32768;
    return static_cast<uint16_t>(std::min<uint32_t>(file, 65535));
}

HostImage ReadImageFile(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    if (bytes.size() >= 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' &&
        bytes[3] == 'G')
        return ReadPng(path);
    if (bytes.size() >= 2 && bytes[0] == 'P' && (bytes[1] == '5' || bytes[1] == '6'))
        return ReadPnm(path, bytes);
    if (bytes.size() >= 2 && bytes[0] == 'P' && (bytes[1] == 'F' || bytes[1] == 'f'))
        return ReadPfm(path, bytes);
    Fail(path, "not a PNG, binary PPM/PGM or PFM file");
}

void WriteImageFile(const std::string& path, const HostImage& image) {
    const std::string ext = Extension(path);
    if (ext == "png") return WritePng(path, image);
    if (ext == "ppm" || ext == "pgm" || ext == "pnm") return WritePnm(path, image);
    if (ext == "pfm") return WritePfm(path, image);
    Fail(path, "unknown extension (use .png, .ppm, .pgm or .pfm)");
}

}  // namespace host
