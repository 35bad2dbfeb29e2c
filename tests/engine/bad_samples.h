// Host float samples that are not numbers or lie beyond the engine's bound of 2^24, each with
// the value the engine reads it as: NaN as 0, beyond the bound as the bound with its sign; the
// bound and what lies within it as they are.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>

namespace bad_samples {

constexpr float kBound = 16777216.0f;  // 2^24
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct BadSample {
    const char* name;
    float value;
    float readAs;
};

inline void PrintTo(const BadSample& c, std::ostream* os) {
    *os << c.name;
}

inline const BadSample kBadSamples[] = {
    {"NaN", kNaN, 0.0f},
    {"NegativeNaN", -kNaN, 0.0f},
    {"PlusInfinity", kInf, kBound},
    {"MinusInfinity", -kInf, -kBound},
    {"Plus1e20", 1e20f, kBound},
    {"Plus1e30", 1e30f, kBound},
    {"Minus1e30", -1e30f, -kBound},
    {"FloatMax", FLT_MAX, kBound},
    {"MinusFloatMax", -FLT_MAX, -kBound},
    {"JustAboveTheBound", std::nextafter(kBound, kInf), kBound},
    {"JustBelowMinusTheBound", std::nextafter(-kBound, -kInf), -kBound},
    {"TheBound", kBound, kBound},
    {"MinusTheBound", -kBound, -kBound},
    {"JustBelowTheBound", std::nextafter(kBound, 0.0f), std::nextafter(kBound, 0.0f)},
};

inline bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace bad_samples
