// Files made by the format libraries themselves: JPEG reading, and headers that declare more
// pixels than their files hold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/tools/read_error.h"
#include "tests/tools/scratch_folder.h"
#include "tools/image_files.h"
#include "tools/test_image.h"

#if defined(VEXA_HAVE_PNG) && defined(VEXA_HAVE_TIFF) && defined(VEXA_HAVE_JPEG)

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <zlib.h>

namespace {

using host::HostImage;
using hosttest::ReadError;
using hosttest::ScratchFolder;

// The empty braces stand for the end-of-stream iterator. A file that cannot be opened gives an
// empty vector, not an error.
std::vector<uint8_t> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void Store(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

// An 8-bit grey or RGB image as libjpeg writes it at high quality.
void WriteJpeg(const std::string& path, const HostImage& image) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error manager must be in place before jpeg_create_compress, which may already report
    // through it. The standard one ends the process on a fatal error, so no return values are
    // checked below.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    FILE* file = std::fopen(path.c_str(), "wb");
    jpeg_stdio_dest(&info, file);
    info.image_width = image.width;
    info.image_height = image.height;
    info.input_components = image.planes;
    info.in_color_space = image.planes == 3 ? JCS_RGB : JCS_GRAYSCALE;
    // The defaults depend on the input colour space and component count, so those are set first.
    // The quality comes after, as this call would reset it.
    jpeg_set_defaults(&info);
    // TRUE keeps the quantisation tables within baseline limits. The file then has the FF C0 frame
    // header that JpegBeyondItsDataIsRefused looks for.
    jpeg_set_quality(&info, 98, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int32_t y = 0; y < image.height; ++y) {
        // libjpeg takes rows through a non-const pointer but only reads them when compressing, so
        // the cast does not lead to a change of the image.
        JSAMPROW row = const_cast<uint8_t*>(image.Row(y));
        jpeg_write_scanlines(&info, &row, 1);
    }
    // This writes out the remaining data and the end marker, so it must come before the file is
    // closed.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

// Mean absolute difference per element of the sample buffers. It indexes `b` by the size of `a`,
// so both images must have the same size, planes and depth.
double MeanError(const HostImage& a, const HostImage& b) {
    double sum = 0;
    for (size_t i = 0; i < a.samples.size(); ++i)
        sum += std::fabs(double(a.samples[i]) - b.samples[i]);
    return sum / a.samples.size();
}

TEST(JpegFiles, ColourAndGreyAreRead) {
    ScratchFolder folder;
    for (int32_t planes : {3, 1}) {
        const HostImage image = host::MakeTestImage(40, 24, planes, 8);
        WriteJpeg(folder.Path("photo.jpg"), image);
        const HostImage back = host::ReadImageFile(folder.Path("photo.jpg"));
        // These are assertions because MeanError needs buffers of equal size.
        ASSERT_EQ(back.width, 40);
        ASSERT_EQ(back.height, 24);
        ASSERT_EQ(back.planes, planes);
        ASSERT_EQ(back.depth, 8);
        // JPEG is lossy, so the samples cannot be compared exactly; a mean difference under 4 of
        // 255 levels is accepted.
        EXPECT_LT(MeanError(back, image), 4.0) << planes << " planes";
    }
}

TEST(JpegFiles, TruncatedDataIsAnError) {
    ScratchFolder folder;
    WriteJpeg(folder.Path("photo.jpg"), host::MakeTestImage(64, 64, 3, 8));
    std::vector<uint8_t> bytes = Bytes(folder.Path("photo.jpg"));
    // Cutting the file in half removes the end marker and the later image data. libjpeg by itself
    // only warns about this and fills in the rest, so the reader has to turn the warning into an
    // error.
    bytes.resize(bytes.size() / 2);
    Store(folder.Path("cut.jpg"), bytes);
    EXPECT_NE(ReadError(folder.Path("cut.jpg")).find("not a readable JPEG"), std::string::npos);
}

// The frame header of a small JPEG rewritten to declare 20000 x 20000 pixels.
TEST(DeclaredSize, JpegBeyondItsDataIsRefused) {
    ScratchFolder folder;
    WriteJpeg(folder.Path("small.jpg"), host::MakeTestImage(16, 16, 1, 8));
    std::vector<uint8_t> bytes = Bytes(folder.Path("small.jpg"));
    // FF C0 starts the baseline frame header: two bytes of length and one of precision follow,
    // then the height at i + 5 and the width at i + 7, high byte first. 20000 is 0x4E20, so each
    // becomes 4E 20. The bound keeps i + 8 inside the file.
    for (size_t i = 0; i + 9 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            bytes[i + 5] = 20000 >> 8, bytes[i + 6] = 20000 & 0xFF;  // height
            bytes[i + 7] = 20000 >> 8, bytes[i + 8] = 20000 & 0xFF;  // width
            break;
        }
    Store(folder.Path("huge.jpg"), bytes);
    EXPECT_NE(ReadError(folder.Path("huge.jpg")).find("declares 20000 x 20000 pixels"),
              std::string::npos)
        << ReadError(folder.Path("huge.jpg"));
}

// Appends one PNG chunk: length, type, data and checksum, with both numbers high byte first. The
// length counts the data only, while the checksum covers type and data, which is why these two are
// joined in `body`. `type` must have at least four characters.
void PutChunk(std::vector<uint8_t>* file, const char* type, const std::vector<uint8_t>& data) {
    const uint32_t length = static_cast<uint32_t>(data.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        file->push_back(static_cast<uint8_t>(length >> shift));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    file->insert(file->end(), body.begin(), body.end());
    const uint32_t crc = static_cast<uint32_t>(crc32(0, body.data(), body.size()));
    for (int shift = 24; shift >= 0; shift -= 8)
        file->push_back(static_cast<uint8_t>(crc >> shift));
}

// A PNG header declaring 20000 x 20000 RGB pixels, and one kilobyte of image data.
TEST(DeclaredSize, PngBeyondItsDataIsRefused) {
    ScratchFolder folder;
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 0x4E20 is 20000, for width and then height; 8 is the bit depth and 2 the colour type for
    // RGB.
    PutChunk(&file, "IHDR", {0, 0, 0x4E, 0x20, 0, 0, 0x4E, 0x20, 8, 2, 0, 0, 0});
    // A thousand zeros are not a valid zlib stream, so the expected message can only appear if the
    // size is checked before the data is decoded.
    PutChunk(&file, "IDAT", std::vector<uint8_t>(1000, 0));
    Store(folder.Path("huge.png"), file);
    EXPECT_NE(ReadError(folder.Path("huge.png")).find("declares 20000 x 20000 pixels"),
              std::string::npos)
        << ReadError(folder.Path("huge.png"));
}

// A TIFF directory of one written row, raw and compressed.
TEST(DeclaredSize, TiffBeyondItsDataIsRefused) {
    ScratchFolder folder;
    for (uint16_t compression : {COMPRESSION_NONE, COMPRESSION_ADOBE_DEFLATE}) {
        TIFF* tiff = TIFFOpen(folder.Path("huge.tif").c_str(), "w");
        // TIFFSetField is variadic and reads width and length as 32-bit unsigned values, hence the
        // suffix.
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 20000u);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 20000u);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
        // All rows belong to a single strip, so the one row written below leaves that strip short.
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 20000);
        std::vector<uint8_t> row(20000, 7);
        TIFFWriteScanline(tiff, row.data(), 0, 0);
        // Closing writes the directory, without which the file could not be read. The second round
        // then overwrites the same file.
        TIFFClose(tiff);
        EXPECT_NE(ReadError(folder.Path("huge.tif")).find("declares 20000 x 20000 pixels"),
                  std::string::npos)
            << compression << ": " << ReadError(folder.Path("huge.tif"));
    }
}

}  // namespace

#endif
