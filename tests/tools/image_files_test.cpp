/*
 * Checks the reading and writing of image files, mostly against real files in a scratch folder.
 * Tables of cases drive three suites: images written and read back, malformed files that must be
 * refused with a telling message, and output names judged before a write. Single tests pin what a
 * round trip cannot show, since a reader and writer with the same mistake would agree: sample
 * scaling, byte order and row order. Expected 16-bit values are in the host's range, 0 to 32768,
 * not the file's 0 to 65535.
 */
#include "tools/image_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>

#include "tests/tools/read_error.h"
#include "tests/tools/scratch_folder.h"
#include "tools/files/file_formats.h"
#include "tools/test_image.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

using host::FileFormat;
using host::HostImage;
using hosttest::ReadError;
using hosttest::ScratchFolder;

// Binary mode keeps newline bytes as given on Windows too. The temporary stream closes at the end
// of the statement, so the file is complete when the caller reads it.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

struct RoundTripCase {
    const char* name;
    const char* extension;
    int32_t planes;
    // Bits per sample: 8 and 16 are integers, 32 is floating point.
    int32_t depth;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageFileRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Alpha planes and 16-bit samples at the top of the host's range come back as they were.
TEST_P(ImageFileRoundTrip, WriteThenReadGivesTheSameSamples) {
    const RoundTripCase& c = GetParam();
    if (!host::Writable(host::FormatOfName(std::string("x.") + c.extension)))
        GTEST_SKIP() << c.extension << " is not in this build";
    HostImage image = host::MakeTestImage(13, 7, c.planes, c.depth);
    // The last sample of the last row and plane gets the maximum. At 16 bits that is 32768, which
    // a signed 16-bit value could not hold.
    image.SetSample(12, 6, c.planes - 1, host::HostRangeMax(c.depth));
    ScratchFolder folder;
    const std::string path = folder.Path(std::string("image.") + c.extension);
    host::WriteImageFile(path, image);
    const HostImage back = host::ReadImageFile(path);
    EXPECT_EQ(back.width, 13);
    EXPECT_EQ(back.height, 7);
    EXPECT_EQ(back.planes, c.planes);
    EXPECT_EQ(back.depth, c.depth);
    EXPECT_EQ(back.samples, image.samples);
    // Files() lists hidden names too, so a temporary file left behind by the writer fails this.
    EXPECT_EQ(folder.Files(), std::set<std::string>{std::string("image.") + c.extension});
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation. Even plane counts carry alpha and appear for PNG and TIFF only.
INSTANTIATE_TEST_SUITE_P(
    Formats, ImageFileRoundTrip,
    ::testing::Values(
        RoundTripCase{"Ppm8", "ppm", 3, 8}, RoundTripCase{"Pgm16", "pgm", 1, 16},
        RoundTripCase{"Ppm16", "ppm", 3, 16}, RoundTripCase{"PfmColour", "pfm", 3, 32},
        RoundTripCase{"PfmGray", "pfm", 1, 32}, RoundTripCase{"Png8", "png", 3, 8},
        RoundTripCase{"Png16Gray", "png", 1, 16}, RoundTripCase{"Png8Rgba", "png", 4, 8},
        RoundTripCase{"Png16GrayAlpha", "png", 2, 16}, RoundTripCase{"Tiff8", "tif", 3, 8},
        RoundTripCase{"Tiff16Gray", "tiff", 1, 16}, RoundTripCase{"Tiff16Rgba", "tif", 4, 16},
        RoundTripCase{"TiffFloatRgba", "tif", 4, 32},
        RoundTripCase{"TiffFloatGrayAlpha", "tif", 2, 32}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

// The scale is 32768/65535 with rounding: 16384 gives 32767.5 and is stored as 32768, which comes
// back as 16384.25 and becomes 16384.
TEST(ImageFiles, SixteenBitFilesMapToTheHostRange) {
    EXPECT_EQ(host::FileToHost16(0), 0);
    EXPECT_EQ(host::FileToHost16(65535), 32768);
    EXPECT_EQ(host::FileToHost16(32768), 16384);
    EXPECT_EQ(host::HostToFile16(32768), 65535);
    EXPECT_EQ(host::HostToFile16(16384), 32768);
    EXPECT_EQ(host::HostToFile16(65535), 65535);  // above the host range: saturates
    // Going from host to file and back must lose nothing. The reverse cannot hold, as 65536 file
    // values share 32769 host values.
    for (uint32_t h = 0; h <= 32768; ++h)
        ASSERT_EQ(host::FileToHost16(host::HostToFile16(static_cast<uint16_t>(h))), h);
}

// Float samples beyond 0..1, and NaN, written to 16-bit files.
TEST(ImageFiles, FloatResultsSaturateInIntegerFiles) {
    const float values[] = {-0.5f,
                            0.0f,
                            0.5f,
                            1.0f,
                            2.0f,
                            std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()};
    // In host units, after the trip through the file: 0.5 is half of 32768, -0.5 and NaN give 0,
    // and values above 1, infinity included, give 32768.
    const double expected[] = {0, 0, 16384, 32768, 32768, 0, 32768};
    HostImage image = HostImage::Blank(7, 1, 1, 32);
    for (int32_t x = 0; x < 7; ++x)
        image.SetSample(x, 0, 0, values[x]);
    ScratchFolder folder;
    for (const char* name : {"float.pgm", "float.png"}) {
        // Passes over one format only; GTEST_SKIP would end the test and leave the other name
        // unchecked.
        if (!host::Writable(host::FormatOfName(name))) continue;
        host::WriteImageFile(folder.Path(name), image);
        const HostImage back = host::ReadImageFile(folder.Path(name));
        ASSERT_EQ(back.depth, 16) << name;
        for (int32_t x = 0; x < 7; ++x)
            EXPECT_EQ(back.Sample(x, 0, 0), expected[x]) << name << " sample " << x;
    }
}

TEST(ImageFiles, PgmSamplesAreBigEndianAndRowsRunTopDown) {
    ScratchFolder folder;
    // The length 8 is needed because the samples contain zero bytes, where a plain literal would
    // end. Big-endian 80 00 is 32768 in the file and 16384 in the host; with the bytes swapped it
    // would be 128 and give 64. The last sample, 2, gives 1.
    WriteBytes(folder.Path("order.pgm"), std::string("P5\n# comment\n2 2\n65535\n") +
                                             std::string("\xFF\xFF\x00\x00\x80\x00\x00\x02", 8));
    const HostImage image = host::ReadImageFile(folder.Path("order.pgm"));
    EXPECT_EQ(image.Sample(0, 0, 0), 32768);
    EXPECT_EQ(image.Sample(1, 0, 0), 0);
    EXPECT_EQ(image.Sample(0, 1, 0), 16384);
    EXPECT_EQ(image.Sample(1, 1, 0), 1);
}

TEST(ImageFiles, PfmRowsRunBottomUp) {
    ScratchFolder folder;
    const float rows[2] = {0.25f, 0.75f};  // bottom row first
    // The negative scale marks little-endian floats in PFM, and the bytes are copied straight from
    // memory, so the test counts on a little-endian machine.
    WriteBytes(folder.Path("order.pfm"),
               std::string("Pf\n1 2\n-1.0\n") +
                   std::string(reinterpret_cast<const char*>(rows), sizeof(rows)));
    const HostImage image = host::ReadImageFile(folder.Path("order.pfm"));
    // Row 0 is the top one, which is the second float of the file. Both values are exact in
    // binary, so they compare without a tolerance.
    EXPECT_EQ(image.Sample(0, 0, 0), 0.75);
    EXPECT_EQ(image.Sample(0, 1, 0), 0.25);
}

struct BadFileCase {
    const char* name;
    const char* file;
    // Owns its bytes, as some cases are built at run time. One given as a plain literal ends at
    // its first zero byte.
    std::string bytes;
    const char* message;
};

void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

class BadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadFile, GivesAClearError) {
    const BadFileCase& c = GetParam();
    ScratchFolder folder;
    WriteBytes(folder.Path(c.file), c.bytes);
    // ReadError gives an empty string for a file that reads, and no expected text is found in
    // that, so wrongly accepting the file fails as well.
    EXPECT_NE(ReadError(folder.Path(c.file)).find(c.message), std::string::npos)
        << ReadError(folder.Path(c.file));
}

// The headers claim 400 million pixels and 1000 bytes follow. A reader that allocated before
// comparing the two would ask for 4.8 GB in the PFM case.
const std::string kHugePgm = "P5\n20000 20000\n255\n" + std::string(1000, 'x');
const std::string kHugePfm = "PF\n20000 20000\n-1.0\n" + std::string(1000, 'x');

// TruncatedPpm needs 4 x 4 x 3 = 48 sample bytes and has 3; the message counts what follows the
// header, not the whole file.
INSTANTIATE_TEST_SUITE_P(
    Files, BadFile,
    ::testing::Values(BadFileCase{"TruncatedPpm", "t.ppm", "P6\n4 4\n255\nabc",
                                  "more than its 3 bytes"},
                      BadFileCase{"HugePgm", "h.pgm", kHugePgm, "declares 20000 x 20000 pixels"},
                      BadFileCase{"HugePfm", "h.pfm", kHugePfm, "declares 20000 x 20000 pixels"},
                      BadFileCase{"Maxval", "m.pgm", "P5\n1 1\n1023\n\x01\x02", "maxval"},
                      BadFileCase{"Unknown", "u.ppm", "GIF89a", "not an image file"},
                      BadFileCase{"PlainPgm", "p.pgm", "P2\n1 1\n255\n7\n",
                                  "only the binary PGM and PPM forms (P5, P6) are read"},
                      BadFileCase{"PlainPpm", "p.ppm", "P3\n1 1\n255\n7 7 7\n",
                                  "a plain (text) PBM/PGM/PPM file"},
                      BadFileCase{"Empty", "e.png", "", "not an image file"}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return info.param.name; });

TEST(ImageFiles, MissingFileCannotBeOpenedAndSaysWhy) {
    EXPECT_NE(ReadError(::testing::TempDir() + "vexa_missing.ppm")
                  .find("vexa_missing.ppm: cannot open: No such file or directory"),
              std::string::npos);
}

struct WriteProblemCase {
    const char* name;
    const char* file;
    int32_t planes;
    const char* message;  // empty: writable
};

void PrintTo(const WriteProblemCase& c, std::ostream* os) {
    *os << c.name;
}

class OutputName : public ::testing::TestWithParam<WriteProblemCase> {};

TEST_P(OutputName, IsCheckedBeforeWriting) {
    const WriteProblemCase& c = GetParam();
    ScratchFolder folder;
    const std::string problem = host::WriteProblem(folder.Path(c.file), c.planes);
    if (*c.message == '\0') {
        EXPECT_EQ(problem, "");
    } else {
        EXPECT_NE(problem.find(c.message), std::string::npos) << problem;
        // The write itself must refuse what the check refuses, for callers that did not ask first.
        EXPECT_THROW(
            host::WriteImageFile(folder.Path(c.file), host::MakeTestImage(3, 2, c.planes, 8)),
            std::runtime_error);
    }
    // Holds for both branches: asking creates nothing, and a refused write leaves nothing behind.
    EXPECT_TRUE(folder.Files().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Names, OutputName,
    ::testing::Values(WriteProblemCase{"Ppm", "a.ppm", 3, ""},
                      WriteProblemCase{"UpperCase", "a.PPM", 3, ""},
                      WriteProblemCase{"Bmp", "a.bmp", 3, "unknown or unsupported extension"},
                      WriteProblemCase{"NoExtension", "a", 3, "unknown or unsupported extension"},
                      WriteProblemCase{"AlphaInPpm", "a.ppm", 4, "cannot hold"},
                      WriteProblemCase{"ColourInPgm", "a.PGM", 3, "pgm files (grey) cannot hold"},
                      WriteProblemCase{"GreyInPgm", "a.pgm", 1, ""},
                      WriteProblemCase{"ColourInPnm", "a.pnm", 3, ""},
                      WriteProblemCase{"NoFolder", "none/a.ppm", 3, "does not exist"}),
    [](const ::testing::TestParamInfo<WriteProblemCase>& info) { return info.param.name; });

#if defined(_WIN32)
// The console's interrupt handler deletes the new files from a thread of its own, while one may
// be open for writing; the file goes once it is closed.
TEST(ImageFiles, NewFileCanBeDeletedWhileWritten) {
    ScratchFolder folder;
    const std::string name = folder.Path("new.ppm");
    FILE* file = host::files::OpenToWrite(name, name);
    host::files::WriteBytes(name, file, "P5", 2);
    // Windows refuses to delete an open file unless it was opened with delete sharing, so this
    // checks how OpenToWrite opens it.
    EXPECT_NE(DeleteFileA(name.c_str()), 0) << GetLastError();
    std::fclose(file);
    EXPECT_TRUE(folder.Files().empty());
}
#endif

TEST(ImageFiles, JpegIsReadOnly) {
    if (!host::Readable(FileFormat::Jpeg)) GTEST_SKIP() << "no JPEG in this build";
    EXPECT_NE(host::WriteProblem("a.jpg", 3).find("read only"), std::string::npos);
}

TEST(TestImage, IsTheSameForASeedAndSpansTheRange) {
    const HostImage a = host::MakeTestImage(64, 48, 3, 16);
    EXPECT_EQ(a.samples, host::MakeTestImage(64, 48, 3, 16).samples);
    EXPECT_NE(a.samples, host::MakeTestImage(64, 48, 3, 16, 7).samples);
    // Both start beyond the range on the opposite side, so the first sample replaces them.
    double low = 1e9, high = -1e9;
    for (int32_t y = 0; y < a.height; ++y)
        for (int32_t x = 0; x < a.width; ++x)
            for (int32_t p = 0; p < 3; ++p) {
                low = std::min(low, a.Sample(x, y, p));
                high = std::max(high, a.Sample(x, y, p));
            }
    EXPECT_GE(low, 0);
    EXPECT_LE(high, 32768);
    EXPECT_GT(high - low, 20000);  // dark building against a bright sun
}

// The samples would take 2e9 x 2e9 x 3 x 2 = 2.4e19 bytes, more than a 64-bit size can count
// (about 1.8e19). A product left to wrap would ask for the wrong amount, so the request must end
// in ImageTooLarge with the dimensions in its message.
TEST(HostImage, BuffersThatCannotBeHadAreTooLarge) {
    try {
        HostImage::Blank(2000000000, 2000000000, 3, 16);
        FAIL() << "allocated";
    } catch (const host::ImageTooLarge& e) {
        EXPECT_STREQ(e.what(), "image of 2000000000 x 2000000000 x 3 samples is too large");
    }
}

}  // namespace
