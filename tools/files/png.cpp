// PNG through libpng: grey, grey with alpha, RGB and RGBA at 8 or 16 bits. Palettes, transparency
// chunks and small grey depths expand to 8 bits.
#include "tools/files/file_formats.h"
#include "tools/image_files.h"

#if defined(VEXA_HAVE_PNG)

#include <png.h>

#include <memory>

namespace host {
namespace files {
namespace {

// deflate's best ratio: one 258-byte match per bit, and a little more.
constexpr uint64_t kDeflateRatio = 1032;

// zlib's fastest level with the Sub filter on every row: on photographs about six times faster
// than the library's default (level 6, the best filter tried row by row), for a file about 15%
// larger.
constexpr int kDeflateLevel = 1;

struct PngReadState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReadState() { png_destroy_read_struct(&png, &info, nullptr); }
};

struct PngWriteState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngWriteState() { png_destroy_write_struct(&png, &info); }
};

// libpng's errors end in a long jump back into the reader or writer, with the message kept;
// its warnings are not printed.
struct PngMessage {
    char text[200] = "";
};

void KeepError(png_structp png, png_const_charp message) {
    PngMessage* m = static_cast<PngMessage*>(png_get_error_ptr(png));
    std::snprintf(m->text, sizeof(m->text), "%s", message);
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

int ColourType(int32_t planes) {
    switch (planes) {
        case 1:
            return PNG_COLOR_TYPE_GRAY;
        case 2:
            return PNG_COLOR_TYPE_GRAY_ALPHA;
        case 3:
            return PNG_COLOR_TYPE_RGB;
        default:
            return PNG_COLOR_TYPE_RGB_ALPHA;
    }
}

// The bytes the file's compressed rows inflate to: a filter byte and the packed samples.
uint64_t InflatedBytes(png_structp png, png_infop info) {
    const uint64_t bits = uint64_t{png_get_image_width(png, info)} * png_get_channels(png, info) *
                          png_get_bit_depth(png, info);
    return uint64_t{png_get_image_height(png, info)} * (1 + (bits + 7) / 8);
}

}  // namespace

// libpng reports errors by long jump; they become exceptions once its state is unwound.
HostImage ReadPng(const std::string& path, uint64_t fileBytes) {
    std::unique_ptr<FILE, int (*)(FILE*)> closer(OpenToRead(path), std::fclose);
    PngReadState s;
    PngMessage message;
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, KeepError, IgnoreWarning);
    s.info = s.png == nullptr ? nullptr : png_create_info_struct(s.png);
    if (s.info == nullptr) Fail(path, "out of memory");
    HostImage image;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(s.png)))
        Fail(path, std::string("not a readable PNG (") + message.text + ")");
    png_init_io(s.png, closer.get());
    png_read_info(s.png, s.info);
    CheckDeclaredSize(path, fileBytes, png_get_image_width(s.png, s.info),
                      png_get_image_height(s.png, s.info), InflatedBytes(s.png, s.info),
                      kDeflateRatio);
    png_set_expand(s.png);
    if (png_get_bit_depth(s.png, s.info) == 16) png_set_swap(s.png);
    png_read_update_info(s.png, s.info);
    image = HostImage::Blank(static_cast<int32_t>(png_get_image_width(s.png, s.info)),
                             static_cast<int32_t>(png_get_image_height(s.png, s.info)),
                             png_get_channels(s.png, s.info),
                             png_get_bit_depth(s.png, s.info) == 16 ? 16 : 8);
    rows.resize(image.height);
    for (int32_t y = 0; y < image.height; ++y)
        rows[y] = image.Row(y);
    png_read_image(s.png, rows.data());
    return image;
}

void WritePng(const std::string& path, const std::string& name, const HostImage& file) {
    std::unique_ptr<FILE, void (*)(FILE*)> guard(OpenToWrite(path, name),
                                                 [](FILE* f) { std::fclose(f); });
    PngWriteState s;
    PngMessage message;
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, KeepError, IgnoreWarning);
    s.info = s.png == nullptr ? nullptr : png_create_info_struct(s.png);
    if (s.info == nullptr) Fail(path, "out of memory");
    // libpng copies each row before transforming it: the image is only read.
    std::vector<png_bytep> rows(file.height);
    for (int32_t y = 0; y < file.height; ++y)
        rows[y] = const_cast<uint8_t*>(file.Row(y));
    // libpng's writer fails on a short write; what it leaves buffered is checked on closing.
    if (setjmp(png_jmpbuf(s.png)))
        Fail(path,
             std::string("cannot write: ") + message.text + " (disk full or file too large?)");
    png_init_io(s.png, guard.get());
    png_set_compression_level(s.png, kDeflateLevel);
    png_set_filter(s.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(s.png, s.info, file.width, file.height, file.depth, ColourType(file.planes),
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(s.png, s.info);
    if (file.depth == 16) png_set_swap(s.png);
    png_write_image(s.png, rows.data());
    png_write_end(s.png, nullptr);
    CloseWritten(path, guard.release());
}

}  // namespace files
}  // namespace host

#else

namespace host {
namespace files {

HostImage ReadPng(const std::string& path, uint64_t) {
    Fail(path, "PNG files are not supported in this build");
}

void WritePng(const std::string& path, const std::string&, const HostImage&) {
    Fail(path, "PNG files are not supported in this build");
}

}  // namespace files
}  // namespace host

#endif
