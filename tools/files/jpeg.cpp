// Reading JPEG through libjpeg-turbo: grey, or colour converted to RGB, 8 bits. A truncated or
// corrupt file is an error, not a picture padded with grey.
#include "tools/files/file_formats.h"
#include "tools/image_files.h"

#if defined(VEXA_HAVE_JPEG)

#include <csetjmp>
#include <memory>

// clang-format off
#include <jpeglib.h>
// clang-format on

namespace host {
namespace files {
namespace {

// Huffman coding spends at least one bit on every 8 x 8 block of the first component, in the
// first scan of a progressive file too; arithmetic coding can spend less.
constexpr uint64_t kPixelsPerByteHuffman = 8 * 64;
constexpr uint64_t kPixelsPerByteArithmetic = 1 << 16;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void Jump(j_common_ptr info) {
    ErrorManager* e = reinterpret_cast<ErrorManager*>(info->err);
    e->base.format_message(info, e->message);
    std::longjmp(e->jump, 1);
}

// Warnings (premature end of data, corrupt entropy data) end the reading too.
void JumpOnWarning(j_common_ptr info, int level) {
    if (level < 0) Jump(info);
}

struct Decompressor {
    jpeg_decompress_struct info{};
    ~Decompressor() { jpeg_destroy_decompress(&info); }
};

}  // namespace

HostImage ReadJpeg(const std::string& path, uint64_t fileBytes) {
    FILE* file = OpenToRead(path);
    std::unique_ptr<FILE, int (*)(FILE*)> closer(file, std::fclose);
    Decompressor d;
    ErrorManager errors;
    d.info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = Jump;
    errors.base.emit_message = JumpOnWarning;
    HostImage image;
    if (setjmp(errors.jump))
        Fail(path, std::string("not a readable JPEG (") + errors.message + ")");
    jpeg_create_decompress(&d.info);
    jpeg_stdio_src(&d.info, file);
    jpeg_read_header(&d.info, TRUE);
    const bool grey = d.info.jpeg_color_space == JCS_GRAYSCALE;
    if (!grey && d.info.num_components != 3) Fail(path, "CMYK JPEG files are not supported");
    const uint64_t perByte = d.info.arith_code ? kPixelsPerByteArithmetic : kPixelsPerByteHuffman;
    const int32_t planes = grey ? 1 : 3;
    CheckDeclaredSize(path, fileBytes, d.info.image_width, d.info.image_height,
                      uint64_t{d.info.image_width} * d.info.image_height * planes,
                      perByte * planes);
    d.info.out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&d.info);
    image = HostImage::Blank(static_cast<int32_t>(d.info.output_width),
                             static_cast<int32_t>(d.info.output_height), planes, 8);
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW row = image.Row(static_cast<int32_t>(d.info.output_scanline));
        jpeg_read_scanlines(&d.info, &row, 1);
    }
    jpeg_finish_decompress(&d.info);
    return image;
}

}  // namespace files
}  // namespace host

#else

namespace host {
namespace files {

HostImage ReadJpeg(const std::string& path, uint64_t) {
    Fail(path, "JPEG files are not supported in this build");
}

}  // namespace files
}  // namespace host

#endif
