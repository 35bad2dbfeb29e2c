/*
 * Makes repeatable test content and compares results. Synthetic produces planes in double, Load
 * narrows them to float in a KeImage, and Read widens them again for MaxDifference, while SameBits
 * compares two KeImages directly.
 */
#include "tests/engine/test_images.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace testing_images {

reference::Image Synthetic(int32_t width, int32_t height, int32_t planes, uint32_t seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, 0.03);
    reference::Image image(planes, reference::Plane(width, height));
    for (int32_t c = 0; c < planes; ++c) {
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const double u = double(x) / width, v = double(y) / height;
                double value = 0.15 + 0.5 * u * v + 0.1 * c + 0.1 * std::sin(9 * u + 4 * v);
                // The bars shift with the plane: they start at columns 0, 11 and 22 in plane 0 and
                // at 9 and 20 in plane 1.
                if ((x + 2 * c) % 11 < 3) value += 0.3;        // vertical bars
                // The band replaces gradient and bars alike, but the noise still comes on top.
                if (u + v > 1.1 && u + v < 1.3) value = 0.95;  // a bright diagonal band
                value += noise(random);
                image[c].at(x, y) = std::fmin(std::fmax(value, 0.0), 1.0);
            }
        }
    }
    return image;
}

void Load(const reference::Image& from, KeImage& to) {
    const int32_t planes = static_cast<int32_t>(from.size());
    // An image that already has planes keeps its size, and the loops follow that size, so the
    // source must cover it.
    if (to.PlaneCount() == 0) to.Allocate(from[0].width, from[0].height, planes);
    for (int32_t c = 0; c < planes; ++c)
        for (int32_t y = 0; y < to.Height(); ++y)
            for (int32_t x = 0; x < to.Width(); ++x)
                to.Pixel(c, x, y) = static_cast<float>(from[c].at(x, y));
}

reference::Image Read(const KeImage& image) {
    reference::Image planes(image.PlaneCount(), reference::Plane(image.Width(), image.Height()));
    for (int32_t c = 0; c < image.PlaneCount(); ++c)
        for (int32_t y = 0; y < image.Height(); ++y)
            for (int32_t x = 0; x < image.Width(); ++x)
                planes[c].at(x, y) = image.Pixel(c, x, y);
    return planes;
}

double MaxDifference(const reference::Image& a, const reference::Image& b) {
    double worst = 0;
    for (size_t c = 0; c < a.size(); ++c) {
        for (size_t i = 0; i < a[c].v.size(); ++i) {
            const double d = std::fabs(a[c].v[i] - b[c].v[i]);
            // std::fmax ignores a NaN operand, so NaN is turned into infinity, which later samples
            // cannot lower.
            worst = std::isnan(d) ? std::numeric_limits<double>::infinity() : std::fmax(worst, d);
        }
    }
    return worst;
}

bool SameBits(const KeImage& a, const KeImage& b) {
    if (a.PlaneCount() != b.PlaneCount() || a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    // Comparing bytes tells 0.0 from -0.0 and accepts NaNs with equal bits. Going row by row
    // leaves out anything stored past the width.
    for (int32_t c = 0; c < a.PlaneCount(); ++c)
        for (int32_t y = 0; y < a.Height(); ++y)
            if (std::memcmp(&a.Pixel(c, 0, y), &b.Pixel(c, 0, y), sizeof(float) * a.Width()) != 0)
                return false;
    return true;
}

}  // namespace testing_images
