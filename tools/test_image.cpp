// A scene of sky, ground and objects under a soft vignette, computed in linear 0..1 values and
// stored in the host's range of the depth.
#include "tools/test_image.h"

#include <cmath>

namespace host {
namespace {

// A small generator of our own, so the noise is the same with every standard library.
class Noise {
  public:
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 1) {}
    // Uniform in [-1, 1).
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }

  private:
    uint32_t state;
};

struct Rgb {
    double r, g, b;
};

Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The scene at (u, v) in 0..1, `aspect` = width / height: a sky gradient above a textured ground, a
// sun disc, a dark building with lit windows, and a low-contrast hill that local contrast should
// bring out.
Rgb Scene(double u, double v, double aspect) {
    const double horizon = 0.62 + 0.04 * std::sin(u * 6.0);
    Rgb c;
    if (v < horizon) {
        c = Mix(Rgb{0.25, 0.45, 0.85}, Rgb{0.85, 0.8, 0.7}, v / horizon);
        const double hill = 0.5 + 0.08 * std::sin(u * 9.0 + 1.0);
        if (v > hill) c = Mix(c, Rgb{0.55, 0.58, 0.5}, 0.35);
    } else {
        const double t = (v - horizon) / (1.0 - horizon);
        c = Mix(Rgb{0.35, 0.4, 0.2}, Rgb{0.15, 0.18, 0.08}, t);
        c = Mix(c, Rgb{0.5, 0.45, 0.3}, 0.15 * (1.0 + std::sin(u * 80.0 + v * 30.0)));
    }
    const double du = (u - 0.78) * aspect, dv = v - 0.2;
    if (du * du + dv * dv < 0.004) c = Rgb{1.0, 0.95, 0.8};
    if (u > 0.12 && u < 0.34 && v > 0.3 && v < horizon + 0.05) {
        const bool window = std::fmod(u * 60.0, 2.0) < 0.8 && std::fmod(v * 40.0, 2.0) < 0.9;
        c = window ? Rgb{0.9, 0.8, 0.45} : Rgb{0.08, 0.07, 0.09};
    }
    const double r = (u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5);
    const double vignette = 1.0 - 0.6 * r;
    return Rgb{c.r * vignette, c.g * vignette, c.b * vignette};
}

double Clamp01(double v) {
    return v < 0.0 ? 0.0 : v > 1.0 ? 1.0 : v;
}

}  // namespace

HostImage MakeTestImage(int32_t width, int32_t height, int32_t planes, int32_t depth,
                        uint32_t seed) {
    HostImage image = HostImage::Blank(width, height, planes, depth);
    Noise noise(seed);
    const double top = HostRangeMax(depth);
    const double aspect = static_cast<double>(width) / height;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const Rgb c = Scene((x + 0.5) / width, (y + 0.5) / height, aspect);
            const double grain = 0.02 * noise.Next();
            const double rgb[3] = {c.r, c.g, c.b};
            for (int32_t p = 0; p < planes; ++p) {
                const double value = planes == 1 ? 0.25 * c.r + 0.5 * c.g + 0.25 * c.b : rgb[p % 3];
                image.SetSample(x, y, p, Clamp01(value + grain) * top);
            }
        }
    }
    return image;
}

}  // namespace host
