// Diagnostics: a test pattern drawn into the image, a packed copy of all planes and a text dump
// of plane 0.
#include <algorithm>
#include <cmath>

#include "image/KeImage.h"
#include "kit/convert.h"

namespace {

constexpr float kPatternValue = 0.5f;

// Sets `count` pixels of row y from column `first` in every plane, clipped to the row.
void SetSpan(KeImage& image, int32_t y, int32_t first, int32_t count) {
    const int32_t begin = std::max(first, 0);
    const int32_t end =
        static_cast<int32_t>(std::min<int64_t>(int64_t{first} + count, image.Width()));
    for (int32_t c = 0; c < image.PlaneCount(); ++c) {
        float* row = image.Plane(c) + int64_t{y} * (image.Step(c) / 4);
        for (int32_t x = begin; x < end; ++x)
            row[x] = kPatternValue;
    }
}

// A line of width n from the top-left (or, rising, the bottom-left) corner that advances e
// columns a row while its segment still fits within the row, then runs straight down.
void DrawDiagonal(KeImage& image, float e, int32_t n, bool rising) {
    const float reach = static_cast<float>(n) + e;
    const float width = static_cast<float>(image.Width());
    float x = 0.0f;
    for (int32_t i = 0; i < image.Height(); ++i) {
        SetSpan(image, rising ? image.Height() - 1 - i : i, static_cast<int32_t>(std::floor(x)), n);
        if (width > x + reach) x = x + e;
    }
}

}  // namespace

// An X of two diagonals and a vertical bar just right of the centre, lineWidth pixels wide and
// clipped to the rows. A line width below 1, or an image with a side below 1, draws nothing.
void KeImage::DrawTestPattern(int32_t lineWidth) {
    if (planeCount == 0 || width < 1 || height < 1 || lineWidth < 1) return;
    const float e = static_cast<float>(width) / static_cast<float>(height);
    DrawDiagonal(*this, e, lineWidth, false);
    DrawDiagonal(*this, e, lineWidth, true);
    for (int32_t y = 0; y < height; ++y)
        SetSpan(*this, y, width / 2 + 1, lineWidth - 1);
}

// Plane after plane, row after row, without padding: pixel (x, y) of plane c goes to element
// (c * height + y) * width + x.
void KeImage::CopyToPacked(float* destination) const {
    const int64_t planeFloats = int64_t{width} * height;
    for (int32_t c = 0; c < planeCount; ++c)
        kit::Copy(planes[c], steps[c], destination + c * planeFloats, width * 4, Size());
}

// Height, width and the plane count 1, then every sample of plane 0 row by row with 30 digits
// after the point, one item a line. An image without planes dumps as 0 x 0.
bool KeImage::DumpText(std::FILE* stream) const {
    if (stream == nullptr) return false;
    const int32_t rows = planeCount > 0 ? height : 0;
    const int32_t columns = planeCount > 0 ? width : 0;
    bool written = std::fprintf(stream, "%u\n%u\n1\n", static_cast<unsigned>(rows),
                                static_cast<unsigned>(columns)) >= 0;
    for (int32_t y = 0; y < rows && written; ++y) {
        for (int32_t x = 0; x < columns && written; ++x)
            written = std::fprintf(stream, "%1.30f\n", static_cast<double>(Pixel(0, x, y))) >= 0;
    }
    return std::fflush(stream) == 0 && written && std::ferror(stream) == 0;
}

// Binary mode: every line ends in a single line feed on every platform.
bool KeImage::DumpText(const char* path) const {
    std::FILE* stream = std::fopen(path, "wb");
    if (stream == nullptr) return false;
    const bool written = DumpText(stream);
    return std::fclose(stream) == 0 && written;
}
