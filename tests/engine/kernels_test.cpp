/*
 * Checks the image kernels against scalar formulas. The table kKernels pairs a kernel that has one
 * destination with the formula for a single pixel, and the parameterized tests take their cases
 * from it: random sources with NaN and infinities, the extent of the writes, a destination that is
 * also a source, and worked values looked up by kernel name. SetYChannelOutputKe updates three
 * planes in place and so has tests of its own. The buffers come from Planes, whose stride is
 * counted in floats.
 */
#include "engine/kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "kit/alloc.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Planes of rows x stride floats from the kit's allocator (64-byte aligned rows).
class Planes {
  public:
    // The tests index rows by `stride` floats, so the allocator's step in bytes has to be exactly
    // stride * 4. The strides used here, 16 and 32, fill whole 64-byte units and need no padding.
    Planes(int32_t count, int32_t rows, int32_t stride) : rows(rows), stride(stride) {
        for (int32_t i = 0; i < count; ++i) {
            int32_t step = 0;
            planes.push_back(kit::AllocF32(stride, rows, &step));
            EXPECT_EQ(step, stride * 4);
        }
    }
    ~Planes() {
        for (float* p : planes)
            kit::Free(p);
    }
    // The destructor frees the raw pointers, so a copy would free the same planes twice.
    Planes(const Planes&) = delete;
    Planes& operator=(const Planes&) = delete;

    float* operator[](int32_t i) const { return planes[i]; }
    float* const* All() const { return planes.data(); }
    // The const applies to the set of pointers and not to the floats, so a const Planes can still
    // be written through.
    float& At(int32_t plane, int32_t x, int32_t y) const { return planes[plane][y * stride + x]; }
    void Fill(int32_t plane, float value) const {
        std::fill(planes[plane], planes[plane] + rows * stride, value);
    }

    const int32_t rows, stride;

  private:
    std::vector<float*> planes;
};

// The scalar forms of min and max with a constant: a NaN x yields the constant.
float MinC(float x, float c) {
    return x < c ? x : c;
}
float MaxC(float x, float c) {
    return x > c ? x : c;
}
// The order decides what NaN becomes: MinC turns it into 1 and MaxC keeps that, while the reverse
// order would give 0. A negative zero comes out as positive zero, which matters to the bitwise
// comparison.
float Clamp01(float x) {
    return MaxC(MinC(x, 1.0f), 0.0f);
}

// `p` carries the positive part of a - b and 1 - q the negative part, so their difference is the
// signed detail. For a 0.25, b 0.5, p 0 and amount 1, q is 0.75 and the result 0.25 + (0 - 0.25) =
// 0.
float Unsharp(float a, float b, float p, float amount) {
    const float q = Clamp01((1.0f - b) + a);
    return Clamp01(a + (p - (1.0f - q)) * amount);
}

// A kernel with one destination: `run` calls it with destination `out` and sources `in`, and
// `formula` is the per-pixel value written plainly from the formula. `p` holds its scalars.
using Params = std::vector<float>;
// To add a kernel, add an entry to kKernels; the tests of the Kernel suite then pick it up. At
// most three sources fit, the size of the `lane` array in the formula test.
struct KernelCase {
    const char* name;
    int32_t sources;
    bool widthBound;  // false: the kernel covers the whole row step
    std::function<void(float* out, float* const* in, int32_t rows, int32_t cols, int32_t stride,
                       const Params& p)>
        run;
    // The grouping of the operations is part of the expectation: results are compared bit for bit,
    // and float addition is not associative.
    std::function<float(const float* in, const Params& p)> formula;
    // Used by the tests of the Kernel suite, and by a worked value that lists no scalars of its
    // own.
    Params defaults;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const KernelCase& kc, std::ostream* os) {
    *os << kc.name;
}

const KernelCase kKernels[] = {
    {"ApplyTonalMask",
     2,
     true,
     [](float* out, float* const* in, int32_t rows, int32_t cols, int32_t stride, const Params& p) {
         ApplyTonalMaskKe(out, in[0], in[1], rows, cols, stride, p[0], p[1], p[2]);
     },
     [](const float* in, const Params& p) {
         const float b = in[0], o = in[1];
         // For b from 0 to 1 the three weights add up to 1: b = 0.2 gives ws 0.6, wm 0.4 and wh 0.
         // Beyond that range wm turns negative, as with b = 1.5, where wh is 2 and wm -1. The
         // clamp on w limits the effect.
         const float ws = MaxC(1.0f - 2.0f * b, 0.0f);
         const float wh = MaxC(-(1.0f - 2.0f * b), 0.0f);
         const float wm = 1.0f - (ws + wh);
         const float w = Clamp01(ws * p[0] + (wm * p[1] + wh * p[2]));
         return o * w + b * (1.0f - w);
     },
     {0.3f, 1.7f, -0.4f}},
    {"ApplyUnsharpMask",
     2,
     true,
     [](float* out, float* const* in, int32_t rows, int32_t cols, int32_t stride, const Params& p) {
         ApplyUnsharpMaskKe(out, in[0], in[1], rows, cols, stride, p[0]);
     },
     [](const float* in, const Params& p) {
         return Unsharp(in[0], in[1], Clamp01(in[0] - in[1]), p[0]);
     },
     {1.3f}},
    {"BlendModeLinearBurn",
     2,
     true,
     [](float* out, float* const* in, int32_t rows, int32_t cols, int32_t stride, const Params&) {
         BlendModeLinearBurnKe(out, in[0], in[1], rows, cols, stride);
     },
     [](const float* in, const Params&) { return Clamp01((in[0] + in[1]) - 1.0f); },
     {}},
    {"BlendModeLinearDodge",
     2,
     true,
     [](float* out, float* const* in, int32_t rows, int32_t cols, int32_t stride, const Params&) {
         BlendModeLinearDodgeKe(out, in[0], in[1], rows, cols, stride);
     },
     [](const float* in, const Params&) { return Clamp01(in[0] + in[1]); },
     {}},
    {"BlendModeOverlay",
     2,
     true,  // in[0] blend, in[1] base
     [](float* out, float* const* in, int32_t rows, int32_t cols, int32_t stride, const Params&) {
         BlendModeOverlayKe(out, in[0], in[1], rows, cols, stride);
     },
     [](const float* in, const Params&) {
         const float blend = in[0], base = in[1];
         // `m` selects by multiplication, so both forms are computed. An infinite blend over base
         // 0.25 therefore gives NaN, as the unselected form contributes 0 times infinity; a plain
         // conditional would give infinity and fail to match.
         const float m = base < 0.5f ? 1.0f : 0.0f;
         return ((blend * base) * 2.0f) * m +
                (1.0f - m) * (1.0f - ((1.0f - base) * (1.0f - blend)) * 2.0f);
     },
     {}},
    {"ExtractYChannel",
     3,
     true,
     [](float* out, float* const* in, int32_t rows, int32_t cols, int32_t stride, const Params&) {
         ExtractYChannelKe(out, in[0], in[1], in[2], rows, cols, stride);
     },
     [](const float* in, const Params&) { return (in[0] * 0.25f + in[1] * 0.5f) + in[2] * 0.25f; },
     {}},
    {"ApplyUnsharpMaskCanvion",
     2,
     true,
     [](float* out, float* const* in, int32_t rows, int32_t cols, int32_t stride, const Params& p) {
         ApplyUnsharpMaskCanvionKe(out, in[0], in[1], rows, cols, stride, p[0], p[1]);
     },
     [](const float* in, const Params& p) {
         const float e = in[0] - in[1];
         // A difference equal to the threshold passes neither comparison, and neither does NaN; in
         // both cases the first source is returned untouched, without a clamp.
         if (p[1] < e || e < -p[1]) return Unsharp(in[0], in[1], Clamp01(e), p[0]);
         return in[0];
     },
     {0.8f, 0.1f}},
    {"LocalAutoLevels",
     3,
     false,  // in[0] X, in[1] L, in[2] H
     [](float* out, float* const* in, int32_t rows, int32_t, int32_t stride, const Params&) {
         // The destination comes after the sources in this call, and there is no column count to
         // pass on, which is why the case is marked as not bound by the width.
         LocalAutoLevelsKe(in[0], in[1], in[2], out, rows, stride);
     },
     [](const float* in, const Params&) {
         // With X 0.6 and L = H = 0.2 this is 1 * 0.6 + 0.4 = 1.0; with L 0 and H 1 the first term
         // vanishes and X itself remains.
         return (1.0f - (in[2] - in[1])) * in[0] + (in[0] - in[1]);
     },
     {}},
};

// Any NaN equals any other, whatever its bits, but 0.0 and -0.0 differ.
bool SameFloat(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}
// Looser than SameFloat in that 0.0 and -0.0 count as equal.
bool SameValue(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// Fills every source plane with values in [-0.5, 1.5] and a sprinkling of specials.
void FillSources(const Planes& planes, int32_t count, uint32_t seed) {
    // The fixed seed makes the generator repeat its sequence, so a failing position can be
    // reproduced.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-0.5f, 1.5f);
    const float specials[] = {kNaN, kInf, -kInf, 0.5f, 0.0f, -0.0f, 1.0f};
    for (int32_t k = 0; k < count; ++k) {
        for (int32_t i = 0; i < planes.rows * planes.stride; ++i) {
            // About one float in eight is a special value. The whole stride is filled, since
            // kernels also read columns past `cols` in their last group.
            planes[k][i] = random() % 8 == 0 ? specials[random() % 7] : value(random);
        }
    }
}

class Kernel : public ::testing::TestWithParam<KernelCase> {};

TEST_P(Kernel, EveryProcessedFloatFollowsTheFormula) {
    const KernelCase& kc = GetParam();
    // The last group starts at column 28 and reaches column 31, so 29 columns already cover the
    // full stride of 32. That is why the loop below can check x up to `stride`.
    const int32_t rows = 37, cols = 29, stride = 32;
    Planes in(kc.sources, rows, stride);
    Planes out(1, rows, stride);
    FillSources(in, kc.sources, 7);
    kc.run(out[0], in.All(), rows, cols, stride, kc.defaults);
    for (int32_t y = 0; y < rows; ++y) {
        for (int32_t x = 0; x < stride; ++x) {
            float lane[3];
            for (int32_t k = 0; k < kc.sources; ++k)
                lane[k] = in.At(k, x, y);
            const float expected = kc.formula(lane, kc.defaults);
            ASSERT_TRUE(SameFloat(out.At(0, x, y), expected))
                << "x " << x << " y " << y << ": " << out.At(0, x, y) << " vs " << expected;
        }
    }
}

// cols 5 covers the group at column 4 and so writes columns 5 to 7, never 8 onward; rows 0 or
// cols 0 write nothing. The row-step kernel covers the whole step and ignores cols.
TEST_P(Kernel, WritesWholeGroupsBelowTheBoundOnly) {
    const KernelCase& kc = GetParam();
    const int32_t rows = 3, stride = 16;
    // No kernel here yields -7 from sources that are all 0.25, so a float that still holds it was
    // not written.
    const float untouched = -7.0f;
    Planes in(kc.sources, rows, stride);
    Planes out(1, rows, stride);
    for (int32_t k = 0; k < kc.sources; ++k)
        in.Fill(k, 0.25f);

    for (int32_t cols : {0, 5}) {
        out.Fill(0, untouched);
        kc.run(out[0], in.All(), 0, cols, stride, kc.defaults);
        for (int32_t i = 0; i < rows * stride; ++i)
            ASSERT_EQ(out[0][i], untouched) << "rows 0 wrote float " << i;

        kc.run(out[0], in.All(), rows, cols, stride, kc.defaults);
        const int32_t written = !kc.widthBound ? stride : cols == 0 ? 0 : 8;
        for (int32_t y = 0; y < rows; ++y) {
            for (int32_t x = 0; x < stride; ++x) {
                // Checks both directions: a column below `written` must have changed, and one at
                // or past it must not.
                EXPECT_EQ(out.At(0, x, y) == untouched, x >= written)
                    << "cols " << cols << " x " << x << " y " << y;
            }
        }
    }
}

// Every source is loaded before the group is stored, so the destination may be any source.
TEST_P(Kernel, DestinationMayBeASource) {
    const KernelCase& kc = GetParam();
    const int32_t rows = 5, cols = 13, stride = 16;
    Planes in(kc.sources, rows, stride);
    Planes separate(1, rows, stride);
    FillSources(in, kc.sources, 11);
    // The reference result, computed into a plane that is no source.
    kc.run(separate[0], in.All(), rows, cols, stride, kc.defaults);
    for (int32_t target = 0; target < kc.sources; ++target) {
        // Each run overwrites one of its sources, so the next target starts from fresh copies.
        Planes copy(kc.sources, rows, stride);
        for (int32_t k = 0; k < kc.sources; ++k)
            std::memcpy(copy[k], in[k], sizeof(float) * rows * stride);
        kc.run(copy[target], copy.All(), rows, cols, stride, kc.defaults);
        // Comparing whole rows is valid because 13 columns round up to 16, the stride. With a
        // smaller bound, the tail of the copy would still hold source values that the separate
        // plane never received.
        for (int32_t i = 0; i < rows * stride; ++i) {
            ASSERT_TRUE(SameFloat(copy[target][i], separate[0][i]))
                << "destination = source " << target << ", float " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(All, Kernel, ::testing::ValuesIn(kKernels),
                         [](const auto& info) { return std::string(info.param.name); });

// Worked values: the kernel's name, its sources lane by lane, its scalars and the result.
struct ValueCase {
    // Has to match a name in kKernels exactly; an unknown one fails the ASSERT_NE in the test.
    const char* kernel;
    std::vector<float> in;
    Params params;
    float expected;
};

void PrintTo(const ValueCase& vc, std::ostream* os) {
    *os << vc.kernel << " of";
    for (float v : vc.in)
        *os << " " << v;
}

class KernelValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(KernelValue, GivesTheWorkedResult) {
    const ValueCase& vc = GetParam();
    const KernelCase* kc = nullptr;
    for (const KernelCase& k : kKernels)
        if (std::string(k.name) == vc.kernel) kc = &k;
    ASSERT_NE(kc, nullptr);
    Planes in(kc->sources, 1, 16);
    Planes out(1, 1, 16);
    for (int32_t k = 0; k < kc->sources; ++k)
        in.Fill(k, vc.in[k]);
    // Four columns make one group. The planes are uniform, so looking at the first float is
    // enough.
    kc->run(out[0], in.All(), 1, 4, 16, vc.params.empty() ? kc->defaults : vc.params);
    // Allows a few units in the last place, as decimals such as 0.45 have no exact binary form.
    EXPECT_FLOAT_EQ(out[0][0], vc.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, KernelValue,
    ::testing::Values(
        // overlay: {blend, base}; base 0.5 takes the second form; no clamp
        ValueCase{"BlendModeOverlay", {0.5f, 0.25f}, {}, 0.25f},
        ValueCase{"BlendModeOverlay", {0.5f, 0.75f}, {}, 0.75f},
        ValueCase{"BlendModeOverlay", {0.5f, 0.5f}, {}, 0.5f},
        ValueCase{"BlendModeOverlay", {0.3f, 0.5f}, {}, 0.3f},
        ValueCase{"BlendModeOverlay", {1.5f, 0.25f}, {}, 0.75f},
        ValueCase{"BlendModeOverlay", {1.5f, 0.75f}, {}, 1.25f},
        // auto levels: {X, L, H}
        ValueCase{"LocalAutoLevels", {0.6f, 0.2f, 0.2f}, {}, 1.0f},
        ValueCase{"LocalAutoLevels", {0.6f, 0.0f, 1.0f}, {}, 0.6f},
        ValueCase{"ExtractYChannel", {0.5f, 0.5f, 0.5f}, {}, 0.5f},
        ValueCase{"ExtractYChannel", {1.0f, 0.0f, 0.0f}, {}, 0.25f},
        ValueCase{"BlendModeLinearDodge", {0.7f, 0.6f}, {}, 1.0f},
        ValueCase{"BlendModeLinearDodge", {kNaN, 0.6f}, {}, 1.0f},
        ValueCase{"BlendModeLinearBurn", {0.3f, 0.4f}, {}, 0.0f},
        ValueCase{"ApplyUnsharpMask", {0.5f, 0.25f}, {1.0f}, 0.75f},
        ValueCase{"ApplyUnsharpMask", {0.25f, 0.5f}, {1.0f}, 0.0f},
        ValueCase{"ApplyUnsharpMask", {0.5f, 0.5f}, {1.0f}, 0.5f},
        // Canvion: {A, B}, {amount, threshold}; the threshold itself is not exceeded
        ValueCase{"ApplyUnsharpMaskCanvion", {0.75f, 0.5f}, {1.0f, 0.25f}, 0.75f},
        ValueCase{"ApplyUnsharpMaskCanvion", {0.5f, 0.5f}, {1.0f, 0.0f}, 0.5f},
        ValueCase{"ApplyUnsharpMaskCanvion", {0.75f, 0.5f}, {1.0f, 0.125f}, 1.0f},
        ValueCase{"ApplyUnsharpMaskCanvion", {0.25f, 0.5f}, {1.0f, 0.125f}, 0.0f},
        // tonal mask: {base, other}, {S, M, H}; a NaN weight sum gives W = 1
        ValueCase{"ApplyTonalMask", {0.2f, 0.9f}, {kNaN, 0.0f, 0.0f}, 0.9f},
        ValueCase{"ApplyTonalMask", {0.0f, 0.9f}, {0.5f, 0.0f, 0.0f}, 0.45f},
        ValueCase{"ApplyTonalMask", {0.5f, 0.9f}, {0.0f, 0.0f, 1.0f}, 0.5f},
        ValueCase{"ApplyTonalMask", {1.0f, 0.5f}, {0.0f, 0.0f, 2.0f}, 0.5f}));

TEST(SetYChannelOutput, AddsTheScaledChangeToEachPlaneWithoutClamp) {
    const int32_t rows = 9, cols = 6, stride = 16;
    Planes p(5, rows, stride);  // R, G, B, Y0, Y1
    FillSources(p, 5, 3);
    // The kernel changes R, G and B in place, so their old values are kept for the expectation.
    Planes before(3, rows, stride);
    for (int32_t k = 0; k < 3; ++k)
        std::memcpy(before[k], p[k], sizeof(float) * rows * stride);
    const float amount = 0.75f;
    SetYChannelOutputKe(p[0], p[1], p[2], p[3], p[4], rows, cols, stride, amount);
    for (int32_t y = 0; y < rows; ++y) {
        for (int32_t x = 0; x < stride; ++x) {
            const float d = (p.At(4, x, y) - p.At(3, x, y)) * amount;
            for (int32_t k = 0; k < 3; ++k) {
                // Six columns round up to two groups of four, so columns 0 to 7 change and those
                // from 8 on must keep their bits.
                const float expected = x < 8 ? before.At(k, x, y) + d : before.At(k, x, y);
                ASSERT_TRUE(SameFloat(p.At(k, x, y), expected)) << k << " " << x << " " << y;
            }
        }
    }

    Planes q(5, 1, 16);
    // The change is (0.6 - 0.4) * 1 = 0.2 for each plane. R goes from 0.9 to 1.1, which shows that
    // nothing is clamped at 1.
    q.Fill(0, 0.9f), q.Fill(1, 0.3f), q.Fill(2, 0.1f), q.Fill(3, 0.4f), q.Fill(4, 0.6f);
    SetYChannelOutputKe(q[0], q[1], q[2], q[3], q[4], 1, 4, 16, 1.0f);
    EXPECT_FLOAT_EQ(q[0][0], 1.1f);
    EXPECT_FLOAT_EQ(q[1][0], 0.5f);
    EXPECT_FLOAT_EQ(q[2][0], 0.3f);
}

TEST(SetYChannelOutput, EqualLuminanceLeavesThePlanes) {
    Planes p(4, 2, 16);  // R, G, B, Y
    FillSources(p, 4, 5);
    Planes before(3, 2, 16);
    for (int32_t k = 0; k < 3; ++k)
        std::memcpy(before[k], p[k], sizeof(float) * 32);
    // NaN minus itself and infinity minus itself are NaN, which would spread to the three planes,
    // so such luminance values are replaced to keep the difference at zero.
    for (int32_t i = 0; i < 32; ++i)
        if (!std::isfinite(p[3][i])) p[3][i] = 0.5f;
    // The same plane serves as old and new luminance.
    SetYChannelOutputKe(p[0], p[1], p[2], p[3], p[3], 2, 16, 16, 0.8f);
    // Adding a zero change turns -0.0 into 0.0, so the comparison is by value and not by bits.
    for (int32_t k = 0; k < 3; ++k)
        for (int32_t i = 0; i < 32; ++i)
            ASSERT_TRUE(SameValue(p[k][i], before[k][i])) << k << " " << i;
}

}  // namespace
