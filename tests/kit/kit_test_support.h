// Test planes with padded rows, both code paths, and the standard argument refusals.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "kit/dispatch.h"
#include "kit/size.h"
#include "kit/status.h"

namespace kittest {

// A plane in plain memory whose rows carry `padSamples` extra samples; the padding holds a
// pattern that no operation may change. Rows are deliberately not 32-byte aligned.
template <class T>
class TestPlane {
  public:
    TestPlane(int32_t width, int32_t height, int32_t channels = 1, int32_t padSamples = 3)
        : width(width),
          height(height),
          channels(channels),
          rowSamples(width * channels + padSamples),
          storage(static_cast<size_t>(rowSamples) * height + 1) {
        std::memset(storage.data(), 0xA5, storage.size() * sizeof(T));
    }

    T* Data() { return storage.data(); }
    const T* Data() const { return storage.data(); }
    int32_t Step() const { return rowSamples * static_cast<int32_t>(sizeof(T)); }
    // One byte short of a packed row: the smallest step the kit must refuse.
    int32_t ShortStep() const { return width * channels * static_cast<int32_t>(sizeof(T)) - 1; }
    kit::Size Size() const { return kit::Size{width, height}; }

    T& At(int32_t x, int32_t y, int32_t c = 0) {
        return storage[static_cast<size_t>(y) * rowSamples + x * channels + c];
    }
    T At(int32_t x, int32_t y, int32_t c = 0) const {
        return storage[static_cast<size_t>(y) * rowSamples + x * channels + c];
    }

    // Fills every sample (not the padding) with gen(index).
    template <class Gen>
    void Fill(Gen gen) {
        int64_t index = 0;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t i = 0; i < width * channels; ++i) {
                storage[static_cast<size_t>(y) * rowSamples + i] = gen(index++);
            }
        }
    }

    bool PaddingIntact() const {
        TestPlane<T> fresh(width, height, channels, rowSamples - width * channels);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t i = width * channels; i < rowSamples; ++i) {
                size_t k = static_cast<size_t>(y) * rowSamples + i;
                if (std::memcmp(&storage[k], &fresh.storage[k], sizeof(T)) != 0) return false;
            }
        }
        return std::memcmp(&storage.back(), &fresh.storage.back(), sizeof(T)) == 0;
    }

    // Every byte, padding included.
    bool SameBytes(const TestPlane<T>& other) const {
        return storage.size() == other.storage.size() &&
               std::memcmp(storage.data(), other.storage.data(), storage.size() * sizeof(T)) == 0;
    }

    int32_t width, height, channels;

  private:
    int32_t rowSamples;
    std::vector<T> storage;
};

// Equal bits, or both NaN (NaN payloads are not part of any result).
inline bool SameFloat(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Index of the first sample where the planes differ, or -1.
template <class T>
int64_t FirstDifference(const TestPlane<T>& a, const TestPlane<T>& b) {
    int64_t index = 0;
    for (int32_t y = 0; y < a.height; ++y) {
        for (int32_t x = 0; x < a.width; ++x) {
            for (int32_t c = 0; c < a.channels; ++c, ++index) {
                if constexpr (std::is_same_v<T, float>) {
                    if (!SameFloat(a.At(x, y, c), b.At(x, y, c))) return index;
                } else if (a.At(x, y, c) != b.At(x, y, c)) {
                    return index;
                }
            }
        }
    }
    return -1;
}

// A repeatable spread of floats: ordinary values of both signs, with zeros of both signs,
// infinities, NaN and a subnormal mixed in.
inline float MixedSample(int64_t i) {
    static const float kSpecial[] = {0.0f,
                                     -0.0f,
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN(),
                                     1e-40f,
                                     1.0f,
                                     0.5f};
    if (i % 13 == 5) return kSpecial[(i / 13) % 8];
    uint32_t h = static_cast<uint32_t>(i) * 2654435761u;
    h ^= h >> 15;
    return (static_cast<float>(h % 20001u) - 10000.0f) / 1000.0f;
}

// Positive floats in (0, 10], for operations whose domain is the positive half.
inline float PositiveSample(int64_t i) {
    return std::fabs(MixedSample(i * 7 + 3)) + 0.001f;
}

// Runs a test once on each code path (and, in the second form, once per case of a table on each
// path); the AVX2 runs are skipped on processors without it.
template <class Param>
class OnEachPathOf : public ::testing::TestWithParam<Param> {
  protected:
    static kit::CodePath Path(kit::CodePath path) { return path; }
    template <class Case>
    static kit::CodePath Path(const std::tuple<Case, kit::CodePath>& param) {
        return std::get<1>(param);
    }
    void SetUp() override {
        if (kit::SelectPath(Path(this->GetParam())) != kit::kOk) {
            GTEST_SKIP() << "processor lacks AVX2";
        }
    }
    void TearDown() override { kit::Init(); }
};

using OnEachPath = OnEachPathOf<kit::CodePath>;
template <class Case>
using CaseOnEachPath = OnEachPathOf<std::tuple<Case, kit::CodePath>>;

inline const char* PathName(kit::CodePath path) {
    return path == kit::CodePath::Avx2 ? "Avx2" : "Baseline";
}

#define KIT_PATHS ::testing::Values(kit::CodePath::Baseline, kit::CodePath::Avx2)

#define KIT_ON_EACH_PATH(Suite)                       \
    INSTANTIATE_TEST_SUITE_P(Paths, Suite, KIT_PATHS, \
                             [](const auto& info) { return kittest::PathName(info.param); })

// Cases are tables of structs with a `name`.
#define KIT_CASES_ON_EACH_PATH(Suite, cases)                                            \
    INSTANTIATE_TEST_SUITE_P(Cases, Suite,                                              \
                             ::testing::Combine(::testing::ValuesIn(cases), KIT_PATHS), \
                             [](const auto& info) {                                     \
                                 return std::string(std::get<0>(info.param).name) +     \
                                        kittest::PathName(std::get<1>(info.param));     \
                             })

// Runs fn once on each available path, restoring the detected path afterwards.
template <class Fn>
void ForEachPath(Fn fn) {
    for (kit::CodePath path : {kit::CodePath::Baseline, kit::CodePath::Avx2}) {
        if (kit::SelectPath(path) == kit::kOk) fn(path);
    }
    kit::Init();
}

// The argument faults every plane operation refuses, one at a time.
struct Fault {
    const char* name;
    IppStatus expected;
    bool nullSource = false;
    bool nullTarget = false;
    bool shortSourceStep = false;
    bool shortTargetStep = false;
    kit::Size size{0, 0};  // replaces the region when width or height is not 0
    bool replacesSize = false;

    template <class T>
    T* Source(T* p) const {
        return nullSource ? nullptr : p;
    }
    template <class T>
    T* Target(T* p) const {
        return nullTarget ? nullptr : p;
    }
    template <class T>
    int32_t SourceStep(const TestPlane<T>& p) const {
        return shortSourceStep ? p.ShortStep() : p.Step();
    }
    template <class T>
    int32_t TargetStep(const TestPlane<T>& p) const {
        return shortTargetStep ? p.ShortStep() : p.Step();
    }
    kit::Size Region(kit::Size real) const { return replacesSize ? size : real; }
};

inline std::vector<Fault> StandardFaults() {
    std::vector<Fault> faults(7);
    faults[0] = {"null source", kit::kNullPointer, true};
    faults[1] = {"null target", kit::kNullPointer, false, true};
    faults[2] = {"short source step", kit::kStepError, false, false, true};
    faults[3] = {"short target step", kit::kStepError, false, false, false, true};
    faults[4] = {"zero width", kit::kSizeError, false, false, false, false, {0, 3}, true};
    faults[5] = {"zero height", kit::kSizeError, false, false, false, false, {3, 0}, true};
    faults[6] = {"negative width", kit::kSizeError, false, false, false, false, {-4, 3}, true};
    return faults;
}

// Checks that call(fault) refuses every standard fault with its status and leaves `target`
// (every byte of it) as it was.
template <class T, class Call>
void ExpectStandardRefusals(const TestPlane<T>& target, Call call) {
    for (const Fault& fault : StandardFaults()) {
        TestPlane<T> before = target;
        EXPECT_EQ(call(fault), fault.expected) << fault.name;
        EXPECT_TRUE(target.SameBytes(before)) << fault.name << " wrote to the target";
    }
}

}  // namespace kittest
