/*
 * Checks the in-place and two-image forms of the logarithm, absolute value and square root, and
 * the in-place exponential, against pairs of an input sample and its expected result. Each row
 * carries its operation as a callable, and the single test body hands the row to ExpectSampleMap.
 * A new function therefore needs a row here and no new test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "image/KeImage.h"
#include "tests/image/sample_maps.h"

namespace {

// Used from both sides: Ln takes kE to 1 and Exp takes 1 to kE.
const float kE = std::exp(1.0f);

class Elementary : public ::testing::TestWithParam<SampleCase> {};

TEST_P(Elementary, MapEverySampleOfEveryPlane) {
    ExpectSampleMap(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Functions, Elementary,
    ::testing::Values(SampleCase{"Ln", [](KeImage& i) { i.Ln(); }, {{1.0f, 0.0f}, {kE, 1.0f}}},
                      SampleCase{"LnOf",
                                 IntoEmpty([](KeImage& t, const KeImage& s) { t.LnOf(s); }),
                                 {{1.0f, 0.0f}, {kE * kE, 2.0f}}},
                      SampleCase{"Exp", [](KeImage& i) { i.Exp(); }, {{0.0f, 1.0f}, {1.0f, kE}}},
                      SampleCase{"Abs", [](KeImage& i) { i.Abs(); }, {{-3.0f, 3.0f}, {2.0f, 2.0f}}},
                      SampleCase{"AbsOf",
                                 IntoEmpty([](KeImage& t, const KeImage& s) { t.AbsOf(s); }),
                                 {{-0.5f, 0.5f}, {0.25f, 0.25f}}},
                      SampleCase{
                          "Sqrt", [](KeImage& i) { i.Sqrt(); }, {{4.0f, 2.0f}, {0.25f, 0.5f}}},
                      SampleCase{"SqrtOf",
                                 IntoEmpty([](KeImage& t, const KeImage& s) { t.SqrtOf(s); }),
                                 {{9.0f, 3.0f}, {0.0f, 0.0f}}}),
    SampleCaseName);

}  // namespace
