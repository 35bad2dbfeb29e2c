// TIFF through libtiff: stripped images of 8 or 16-bit unsigned or 32-bit float samples, grey or
// RGB, interleaved or in separate planes, with at most one extra sample taken as alpha.
#include "tools/files/file_formats.h"
#include "tools/image_files.h"

#if defined(VEXA_HAVE_TIFF)

#include <tiffio.h>

#include <cstdarg>
#include <cstring>
#include <memory>

namespace host {
namespace files {
namespace {

// LZW's best ratio: a 12-bit code for a string of up to 4096 bytes; deflate's is smaller.
constexpr uint64_t kCompressedRatio = 4096;

// Deflate's fastest level after the predictor: on photographs it is several times faster than
// the library's default level and the file is smaller than that level makes without a predictor.
constexpr int kDeflateLevel = 1;

// libtiff's last error message on this thread; it prints nothing itself.
thread_local std::string lastError;

// The text is cut to fit 512 bytes with its terminator, and each message replaces the one before,
// so lastError holds the latest. The module name libtiff passes first is dropped.
void KeepError(const char*, const char* format, va_list args) {
    char text[512];
    std::vsnprintf(text, sizeof(text), format, args);
    lastError = text;
}

void IgnoreWarning(const char*, const char*, va_list) {}

// Both handlers are settings of the whole library, so they are installed again before each read
// and write. Clearing lastError keeps a message about an earlier file out of this one's report.
// This has to come before TIFFOpen, whose own failures arrive through the handler.
void QuietLibrary() {
    TIFFSetErrorHandler(KeepError);
    TIFFSetWarningHandler(IgnoreWarning);
    lastError.clear();
}

// For failures of libtiff calls: its message is put in brackets after ours when it gave one. The
// checks made here on the layout call Fail directly, since the library has nothing to add to them.
[[noreturn]] void FailWithLibrary(const std::string& path, const std::string& what) {
    Fail(path, lastError.empty() ? what : what + " (" + lastError + ")");
}

// Closes the file on every way out, exceptions included. TIFFClose returns no status, so a writer
// has to flush and check before this runs.
struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffFile = std::unique_ptr<TIFF, TiffCloser>;

// T must be exactly the type libtiff stores for the tag: the address goes through a variable
// argument list, so a uint16_t given for a 32-bit tag would be written past its end. A tag that is
// absent and has no default leaves the value at zero.
template <typename T>
T Field(TIFF* tiff, ttag_t tag) {
    T value{};
    TIFFGetFieldDefaulted(tiff, tag, &value);
    return value;
}

// The header fields that fix how rows are laid out; format and planar hold libtiff's own
// constants.
struct Layout {
    uint32_t width, height;
    uint16_t samples, bits, format, planar;
};

Layout CheckedLayout(const std::string& path, TIFF* tiff) {
    const Layout l{Field<uint32_t>(tiff, TIFFTAG_IMAGEWIDTH),
                   Field<uint32_t>(tiff, TIFFTAG_IMAGELENGTH),
                   Field<uint16_t>(tiff, TIFFTAG_SAMPLESPERPIXEL),
                   Field<uint16_t>(tiff, TIFFTAG_BITSPERSAMPLE),
                   Field<uint16_t>(tiff, TIFFTAG_SAMPLEFORMAT),
                   Field<uint16_t>(tiff, TIFFTAG_PLANARCONFIG)};
    // When the tag is missing this stays 0, libtiff's code for grey with white as zero, and the
    // file is refused below.
    const uint16_t photometric = Field<uint16_t>(tiff, TIFFTAG_PHOTOMETRIC);
    const bool integer = l.format == SAMPLEFORMAT_UINT && (l.bits == 8 || l.bits == 16);
    const bool real = l.format == SAMPLEFORMAT_IEEEFP && l.bits == 32;
    if (!integer && !real)
        Fail(path, "only 8 and 16-bit unsigned and 32-bit float samples are supported");
    const bool grey = photometric == PHOTOMETRIC_MINISBLACK && (l.samples == 1 || l.samples == 2);
    const bool rgb = photometric == PHOTOMETRIC_RGB && (l.samples == 3 || l.samples == 4);
    if (!grey && !rgb) Fail(path, "only grey and RGB images, with or without alpha, are supported");
    // Pixels are read with TIFFReadScanline, which does not work on tiled files.
    if (TIFFIsTiled(tiff)) Fail(path, "tiled TIFF files are not supported");
    // HostImage keeps its sides as int32_t, and ReadTiff casts to that type after this check.
    if (l.width == 0 || l.height == 0 || l.width > INT32_MAX || l.height > INT32_MAX)
        Fail(path, "bad image size");
    return l;
}

// What the strips hold, against what they decode to.
void CheckStrips(const std::string& path, TIFF* tiff, const Layout& l, uint64_t fileBytes) {
    // A 4000 x 3000 RGB image of 16-bit samples decodes to 72,000,000 bytes. Uncompressed, the
    // file must have at least that many; compressed, 72,000,000 / 4096 gives 17,578 bytes as the
    // least accepted.
    const uint64_t decoded = uint64_t{l.width} * l.height * l.samples * (l.bits / 8);
    const bool raw = Field<uint16_t>(tiff, TIFFTAG_COMPRESSION) == COMPRESSION_NONE;
    CheckDeclaredSize(path, fileBytes, l.width, l.height, decoded, raw ? 1 : kCompressedRatio);
}

// Fills an image made from the same layout, so a decoded scanline is exactly as long as the memory
// it goes to. Rows are asked for in rising order, because stepping back inside a compressed strip
// makes libtiff decode it again from its start.
void ReadRows(const std::string& path, TIFF* tiff, const Layout& l, HostImage* image) {
    if (l.planar == PLANARCONFIG_CONTIG) {
        for (int32_t y = 0; y < image->height; ++y)
            if (TIFFReadScanline(tiff, image->Row(y), y, 0) < 0)
                FailWithLibrary(path, "corrupt pixel data");
        return;
    }
    // With separate planes a scanline holds one sample per pixel, so it is decoded into a row of
    // its own and then spread over the interleaved pixels. The plane is the outer loop since each
    // plane has its own strips.
    const size_t sample = image->SampleBytes();
    std::vector<uint8_t> row(image->width * sample);
    for (uint16_t p = 0; p < l.samples; ++p)
        for (int32_t y = 0; y < image->height; ++y) {
            if (TIFFReadScanline(tiff, row.data(), y, p) < 0)
                FailWithLibrary(path, "corrupt pixel data");
            // First sample of plane p in this row; the next is one whole pixel further. For 16-bit
            // RGB, plane 1 starts at byte 2 and its pixel 3 lands at 2 + 3 * 6 = 20.
            uint8_t* to = image->Row(y) + p * sample;
            for (int32_t x = 0; x < image->width; ++x)
                std::memcpy(to + x * image->PixelBytes(), row.data() + x * sample, sample);
        }
}

// The order matters: the deflate level and the predictor are tags of the codec, known to libtiff
// only once the compression is set, and the default strip size is worked out from the width,
// samples and depth set before it.
void SetFields(TIFF* tiff, const HostImage& image) {
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(image.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(image.height));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(image.planes));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(image.depth));
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT,
                 image.depth == 32 ? SAMPLEFORMAT_IEEEFP : SAMPLEFORMAT_UINT);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC,
                 image.planes >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(tiff, TIFFTAG_ZIPQUALITY, kDeflateLevel);
    // Floats need their own predictor, as the horizontal one differences samples as integers.
    TIFFSetField(tiff, TIFFTAG_PREDICTOR,
                 image.depth == 32 ? PREDICTOR_FLOATINGPOINT : PREDICTOR_HORIZONTAL);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    // An even number of planes means the last one is alpha. Declaring it unassociated tells
    // readers that the colours have not been multiplied by it.
    if (image.planes == 2 || image.planes == 4) {
        const uint16_t alpha[1] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, alpha);
    }
}

}  // namespace

// The declared size is held against the file's real size before Blank allocates, so a tiny file
// with a huge header is refused without taking the memory. 16-bit samples come back in the file's
// range 0..65535.
HostImage ReadTiff(const std::string& path, uint64_t fileBytes) {
    QuietLibrary();
    TiffFile tiff(TIFFOpen(path.c_str(), "r"));
    if (!tiff) FailWithLibrary(path, "not a readable TIFF");
    const Layout l = CheckedLayout(path, tiff.get());
    CheckStrips(path, tiff.get(), l, fileBytes);
    HostImage image = HostImage::Blank(static_cast<int32_t>(l.width),
                                       static_cast<int32_t>(l.height), l.samples, l.bits);
    ReadRows(path, tiff.get(), l, &image);
    return image;
}

// Writes to `file` but names `path` in errors, so the user sees the name asked for and not the
// temporary one.
void WriteTiff(const std::string& path, const std::string& file, const HostImage& image) {
    QuietLibrary();
    TiffFile tiff(TIFFOpen(file.c_str(), "w"));
    if (!tiff) FailWithLibrary(path, "cannot create");
    SetFields(tiff.get(), image);
    // The predictor differences the row it is given in place: each row is copied first.
    std::vector<uint8_t> row(image.RowBytes());
    // Rows go out in rising order from 0, as a compressed strip can only be written from front to
    // back.
    for (int32_t y = 0; y < image.height; ++y) {
        std::memcpy(row.data(), image.Row(y), row.size());
        if (TIFFWriteScanline(tiff.get(), row.data(), y, 0) < 0)
            FailWithLibrary(path, "cannot write (disk full or file too large?)");
    }
    // Writes the last strip and the directory while a failure can still be reported; left to
    // TIFFClose, a full disk would go unnoticed.
    if (!TIFFFlush(tiff.get()))
        FailWithLibrary(path, "cannot write (disk full or file too large?)");
}

}  // namespace files
}  // namespace host

#else

namespace host {
namespace files {

// Stands in when the build has no libtiff, so callers need no condition of their own: a TIFF is
// still recognised by its content and refused with a clear reason.
HostImage ReadTiff(const std::string& path, uint64_t) {
    Fail(path, "TIFF files are not supported in this build");
}

void WriteTiff(const std::string& path, const std::string&, const HostImage&) {
    Fail(path, "TIFF files are not supported in this build");
}

}  // namespace files
}  // namespace host

#endif
