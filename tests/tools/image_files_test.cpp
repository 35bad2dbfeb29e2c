#include "tools/image_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tools/test_image.h"

namespace {

using host::HostImage;

// A file in the temporary directory, removed at the end of the test.
class TempFile {
  public:
    explicit TempFile(const std::string& name) : path(::testing::TempDir() + "vexa_" + name) {}
    ~TempFile() { std::remove(path.c_str()); }
    void Write(const std::string& bytes) const { std::ofstream(path, std::ios::binary) << bytes; }
    const std::string path;
};

struct RoundTripCase {
    const char* name;
    const char* extension;
    int32_t planes;
    int32_t depth;
    bool needsPng;
};

class ImageFileRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ImageFileRoundTrip, WriteThenReadGivesTheSameSamples) {
    const RoundTripCase& c = GetParam();
    if (c.needsPng && !host::PngSupported()) GTEST_SKIP() << "no PNG in this build";
    const HostImage image = host::MakeTestImage(13, 7, c.planes, c.depth);
    TempFile file(std::string(c.name) + "." + c.extension);
    host::WriteImageFile(file.path, image);
    const HostImage back = host::ReadImageFile(file.path);
    EXPECT_EQ(back.width, 13);
    EXPECT_EQ(back.height, 7);
    EXPECT_EQ(back.planes, c.planes);
    EXPECT_EQ(back.depth, c.depth);
    EXPECT_EQ(back.samples, image.samples);
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageFileRoundTrip,
                         ::testing::Values(RoundTripCase{"Ppm8", "ppm", 3, 8, false},
                                           RoundTripCase{"Pgm16", "pgm", 1, 16, false},
                                           RoundTripCase{"Ppm16", "ppm", 3, 16, false},
                                           RoundTripCase{"PfmColour", "pfm", 3, 32, false},
                                           RoundTripCase{"PfmGray", "pfm", 1, 32, false},
                                           RoundTripCase{"Png8", "png", 3, 8, true},
                                           RoundTripCase{"Png16Gray", "png", 1, 16, true}),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) {
                             return info.param.name;
                         });

TEST(ImageFiles, SixteenBitFilesMapToTheHostRange) {
    EXPECT_EQ(host::FileToHost16(0), 0);
    EXPECT_EQ(host::FileToHost16(65535), 32768);
    EXPECT_EQ(host::FileToHost16(32768), 16384);
    EXPECT_EQ(host::HostToFile16(32768), 65535);
    EXPECT_EQ(host::HostToFile16(16384), 32768);
    EXPECT_EQ(host::HostToFile16(65535), 65535);  // above the host range: saturates
    for (uint32_t h = 0; h <= 32768; ++h)
        ASSERT_EQ(host::FileToHost16(host::HostToFile16(static_cast<uint16_t>(h))), h);
}

TEST(ImageFiles, PgmSamplesAreBigEndianAndRowsRunTopDown) {
    TempFile file("order.pgm");
    file.Write(std::string("P5\n# comment\n2 2\n65535\n") +
               std::string("\xFF\xFF\x00\x00\x80\x00\x00\x02", 8));
    const HostImage image = host::ReadImageFile(file.path);
    EXPECT_EQ(image.Sample(0, 0, 0), 32768);
    EXPECT_EQ(image.Sample(1, 0, 0), 0);
    EXPECT_EQ(image.Sample(0, 1, 0), 16384);
    EXPECT_EQ(image.Sample(1, 1, 0), 1);
}

TEST(ImageFiles, PfmRowsRunBottomUp) {
    TempFile file("order.pfm");
    const float rows[2] = {0.25f, 0.75f};  // bottom row first
    file.Write(std::string("Pf\n1 2\n-1.0\n") +
               std::string(reinterpret_cast<const char*>(rows), sizeof(rows)));
    const HostImage image = host::ReadImageFile(file.path);
    EXPECT_EQ(image.Sample(0, 0, 0), 0.75);
    EXPECT_EQ(image.Sample(0, 1, 0), 0.25);
}

TEST(ImageFiles, BadFilesGiveAClearError) {
    TempFile truncated("truncated.ppm");
    truncated.Write("P6\n4 4\n255\nabc");
    TempFile maxval("maxval.pgm");
    maxval.Write("P5\n1 1\n1023\n\x01\x02");
    TempFile unknown("unknown.ppm");
    unknown.Write("GIF89a");
    for (const TempFile* f : {&truncated, &maxval, &unknown})
        EXPECT_THROW(host::ReadImageFile(f->path), std::runtime_error) << f->path;
    EXPECT_THROW(host::ReadImageFile(::testing::TempDir() + "vexa_missing.ppm"),
                 std::runtime_error);
    const HostImage floats = host::MakeTestImage(2, 2, 3, 32);
    TempFile ppm("float.ppm");
    EXPECT_THROW(host::WriteImageFile(ppm.path, floats), std::runtime_error);
    EXPECT_THROW(host::WriteImageFile(::testing::TempDir() + "vexa_out.bmp", floats),
                 std::runtime_error);
}

TEST(TestImage, IsTheSameForASeedAndSpansTheRange) {
    const HostImage a = host::MakeTestImage(64, 48, 3, 16);
    EXPECT_EQ(a.samples, host::MakeTestImage(64, 48, 3, 16).samples);
    EXPECT_NE(a.samples, host::MakeTestImage(64, 48, 3, 16, 7).samples);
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

}  // namespace
