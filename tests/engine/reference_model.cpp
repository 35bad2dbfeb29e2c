/*
 * Computes the enhancement a plain way in double precision, to give expected output for the
 * engine's tests. Import turns host rows into planes, Enhance applies the chosen channel mode, and
 * Export writes the planes back in the host's depth. Between them, LocalContrast builds on window
 * extremes, Gaussian smoothing, the levels formula and the optional halo overlay. Values are not
 * limited to 0..1 on the way; Export limits them for integer depths only.
 */
#include "tests/engine/reference_model.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace reference {

// Coordinates outside the plane take the nearest border pixel: at width 5, x = -2 reads column 0
// and x = 7 reads column 4. The plane must not be empty, since clamp needs its upper bound no
// lower than its lower one.
double Plane::edge(int32_t x, int32_t y) const {
    return at(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
}

namespace {

// Visits all (2r + 1)^2 neighbours of each pixel, 49 for r = 3. Repeated border pixels cannot
// change an extreme. `best` is passed first on purpose: std::min and std::max return their first
// argument when a comparison with NaN fails, so a NaN neighbour is ignored while a NaN centre
// stays.
template <class Pick>
Plane Window(const Plane& p, int32_t r, Pick pick) {
    Plane out(p.width, p.height);
    for (int32_t y = 0; y < p.height; ++y) {
        for (int32_t x = 0; x < p.width; ++x) {
            double best = p.at(x, y);
            for (int32_t j = -r; j <= r; ++j)
                for (int32_t i = -r; i <= r; ++i)
                    best = pick(best, p.edge(x + i, y + j));
            out.at(x, y) = best;
        }
    }
    return out;
}

// A blend of 0.5 returns the base unchanged in both branches. The arguments are not
// interchangeable: Overlay(0.25, 0.6) is 0.3, while Overlay(0.6, 0.25) is 0.4.
double Overlay(double base, double blend) {
    return base < 0.5 ? 2 * base * blend : 1 - 2 * (1 - base) * (1 - blend);
}

// NaN is passed on, so a NaN pixel gets a NaN weight.
double Clamp01(double w) {
    return std::isnan(w) ? w : std::clamp(w, 0.0, 1.0);
}

// Two planes still use a stride of three samples; the third sample of each pixel is then neither
// read nor written.
int32_t SamplesPerPixel(int32_t planes) {
    return planes == 1 ? 1 : 3;
}

// The plane's change (enhanced minus plain luminance) scaled by the intensity.
Plane LuminanceChange(const Plane& y, const EnhanceParams& params) {
    Plane enhanced = LocalContrast(y, params.radius, params.halo != 0);
    if (params.shadows != 0 || params.midtones != 0 || params.highlights != 0) {
        // A percentage is the share of the enhancement taken away: 0 gives weight 1, 40 gives 0.6
        // and 100 gives 0. With all three at 0 the mask would change nothing, hence the test
        // above.
        const auto weight = [](float percent) { return 1 - 0.01 * percent; };
        enhanced = TonalMask({y}, {enhanced}, weight(params.shadows), weight(params.midtones),
                             weight(params.highlights))[0];
    }
    // The product is rounded to single precision before it is widened, so k carries the float
    // error of 0.01f.
    const double amount = static_cast<float>(params.intensity) * 0.01f;
    Plane change(y.width, y.height);
    for (size_t i = 0; i < y.v.size(); ++i)
        change.v[i] = (enhanced.v[i] - y.v[i]) * amount;
    return change;
}

// Adding one change to every colour plane keeps the differences between the channels of a pixel.
void AddTo(Plane& plane, const Plane& change) {
    for (size_t i = 0; i < plane.v.size(); ++i)
        plane.v[i] += change.v[i];
}

}  // namespace

Plane WindowMin(const Plane& p, int32_t r) {
    return Window(p, r, [](double a, double b) { return std::min(a, b); });
}

Plane WindowMax(const Plane& p, int32_t r) {
    return Window(p, r, [](double a, double b) { return std::max(a, b); });
}

// Separable blur with 2r + 1 taps: sigma 2.1 and factor 4 give r = ceil(8.4) = 9, so 19 taps.
// Sigma must be above zero, as at zero the only tap is 0/0.
Plane Gauss(const Plane& p, float sigma, int32_t factor) {
    const int32_t r = static_cast<int32_t>(std::ceil(static_cast<float>(factor) * sigma));
    std::vector<double> taps(2 * r + 1);
    double sum = 0;
    for (int32_t k = -r; k <= r; ++k) {
        taps[k + r] = std::exp(-double(k) * k / (2.0 * sigma * sigma));
        sum += taps[k + r];
    }
    Plane rows(p.width, p.height), out(p.width, p.height);
    for (int32_t y = 0; y < p.height; ++y) {
        for (int32_t x = 0; x < p.width; ++x) {
            double acc = 0;
            // Dividing by the sum makes the weights add up to 1, so a constant plane keeps its
            // value.
            for (int32_t k = -r; k <= r; ++k)
                acc += taps[k + r] / sum * p.edge(x + k, y);
            rows.at(x, y) = acc;
        }
    }
    // The second pass reads the finished first pass, not the source.
    for (int32_t y = 0; y < p.height; ++y) {
        for (int32_t x = 0; x < p.width; ++x) {
            double acc = 0;
            for (int32_t k = -r; k <= r; ++k)
                acc += taps[k + r] / sum * rows.edge(x, y + k);
            out.at(x, y) = acc;
        }
    }
    return out;
}

// A flat area, with L = H = X, returns X. With L = 0.4 and H = 0.6, X = 0.6 rises to 0.6 * 0.8 +
// 0.2 = 0.68 and X = 0.4 falls to 0.32.
Plane AutoLevels(const Plane& x, const Plane& lo, const Plane& hi) {
    Plane out(x.width, x.height);
    for (size_t i = 0; i < x.v.size(); ++i) {
        const double X = x.v[i], L = lo.v[i], H = hi.v[i];
        out.v[i] = X * (1 - (H - L)) + (X - L);
    }
    return out;
}

Plane HaloOverlay(const Plane& levels, const Plane& lo, const Plane& hi, const Plane& loBlur,
                  const Plane& hiBlur) {
    Plane out(levels.width, levels.height);
    for (size_t i = 0; i < levels.v.size(); ++i) {
        // The offset makes 0.5 the neutral value: where the extremes equal their blurs, the inner
        // overlay gives 0.5 and the outer one returns the levels unchanged.
        const double highPassHi = hi.v[i] - hiBlur.v[i] + 0.5;
        const double highPassLo = lo.v[i] - loBlur.v[i] + 0.5;
        out.v[i] = Overlay(levels.v[i], Overlay(highPassHi, highPassLo));
    }
    return out;
}

Plane LocalContrast(const Plane& x, int32_t radius, bool halo) {
    // Only the shorter side counts: 640 x 480 is accepted, 501 x 501 is refused.
    if (std::min(x.width, x.height) > 500) throw std::invalid_argument("reduced blur not modelled");
    const float sigma = 0.7f * static_cast<float>(radius);
    const Plane hi = Gauss(WindowMax(x, radius), sigma, 4);
    const Plane lo = Gauss(WindowMin(x, radius), sigma, 4);
    const Plane levels = AutoLevels(x, lo, hi);
    if (!halo) return levels;
    // The halo blurs the already smoothed extremes again, with the larger sigma.
    const Plane hiBlur = Gauss(hi, static_cast<float>(radius), 4);
    const Plane loBlur = Gauss(lo, static_cast<float>(radius), 4);
    return HaloOverlay(levels, lo, hi, loBlur, hiBlur);
}

Image TonalMask(const Image& source, const Image& enhanced, double s, double m, double h) {
    Image out = source;
    for (size_t i = 0; i < source[0].v.size(); ++i) {
        const double L = source.size() == 3 ? 0.299 * source[0].v[i] + 0.587 * source[1].v[i] +
                                                  0.114 * source[2].v[i]
                                            : source[0].v[i];
        // Shadows and highlights fade out towards L = 0.5, where M is 1; L = 0.25 gives S = 0.5
        // and M = 0.5. Beyond 0..1 M turns negative (L = 1.5 gives H = 2, M = -1), which is why W
        // is clamped.
        const double S = std::max(1 - 2 * L, 0.0), H = std::max(2 * L - 1, 0.0);
        const double M = 1 - (S + H);
        const double W = Clamp01(s * S + m * M + h * H);
        for (size_t c = 0; c < source.size(); ++c) {
            const double e = enhanced[enhanced.size() == 1 ? 0 : c].v[i];
            out[c].v[i] = W * e + (1 - W) * source[c].v[i];
        }
    }
    return out;
}

// Modes other than 1 and 3 return the image as it came. Mode 3 ignores the tonal percentages.
Image Enhance(const Image& image, const EnhanceParams& params) {
    Image out = image;
    const double k = static_cast<float>(params.intensity) * 0.01f;
    if (params.channelMode == 3) {
        for (Plane& plane : out) {
            const Plane enhanced = LocalContrast(plane, params.radius, params.halo != 0);
            for (size_t i = 0; i < plane.v.size(); ++i)
                plane.v[i] = (1 - k) * plane.v[i] + k * enhanced.v[i];
        }
    } else if (params.channelMode == 1 && image.size() == 3) {
        Plane y(image[0].width, image[0].height);
        for (size_t i = 0; i < y.v.size(); ++i)
            y.v[i] = 0.25 * image[0].v[i] + 0.5 * image[1].v[i] + 0.25 * image[2].v[i];
        // Computed once from the untouched planes, before any of them is altered.
        const Plane change = LuminanceChange(y, params);
        for (Plane& plane : out)
            AddTo(plane, change);
    } else if (params.channelMode == 1) {
        // Fewer than three planes: every plane is its own luminance.
        for (Plane& plane : out)
            AddTo(plane, LuminanceChange(plane, params));
    }
    return out;
}

Image Import(const HostImageDesc& desc) {
    // Planes past the third are ignored, and the sample stride follows the capped count.
    const int32_t planes = std::min(desc.planeCount, 3);
    const int32_t spp = SamplesPerPixel(planes);
    Image image(planes, Plane(desc.width, desc.height));
    for (int32_t y = 0; y < desc.height; ++y) {
        const uint8_t* row = desc.inputData + static_cast<int64_t>(y) * desc.inputRowBytes;
        for (int32_t x = 0; x < desc.width; ++x) {
            for (int32_t c = 0; c < planes; ++c) {
                const int32_t i = x * spp + c;
                double v = 0;
                if (desc.depthCode == Depth8) {
                    v = row[i] / 255.0;
                } else if (desc.depthCode == Depth16) {
                    uint16_t s;
                    std::memcpy(&s, row + 2 * i, 2);
                    // 16-bit white is 32768, so 65535 becomes just under 2.
                    v = s / 32768.0;
                } else {
                    float f;
                    std::memcpy(&f, row + 4 * i, 4);
                    v = f;
                }
                image[c].at(x, y) = v;
            }
        }
    }
    return image;
}

void Export(const Image& image, const HostImageDesc& desc) {
    const int32_t planes = static_cast<int32_t>(image.size());
    const int32_t spp = SamplesPerPixel(planes);
    // Truncates instead of rounding: 0.5 in 8 bits is 127.5 and is stored as 127. NaN becomes 0,
    // because converting it to an integer is undefined.
    const auto quantise = [](double v, double scale, double top) {
        return std::isnan(v) ? 0.0 : std::trunc(std::clamp(v * scale, 0.0, top));
    };
    for (int32_t y = 0; y < desc.height; ++y) {
        uint8_t* row = desc.outputData + static_cast<int64_t>(y) * desc.outputRowBytes;
        for (int32_t x = 0; x < desc.width; ++x) {
            for (int32_t c = 0; c < planes; ++c) {
                const int32_t i = x * spp + c;
                const double v = image[c].at(x, y);
                if (desc.depthCode == Depth8) {
                    row[i] = static_cast<uint8_t>(quantise(v, 255.0, 255.0));
                } else if (desc.depthCode == Depth16) {
                    const uint16_t s = static_cast<uint16_t>(quantise(v, 32768.0, 65535.0));
                    std::memcpy(row + 2 * i, &s, 2);
                } else {
                    const float f = static_cast<float>(v);
                    std::memcpy(row + 4 * i, &f, 4);
                }
            }
        }
    }
}

}  // namespace reference
