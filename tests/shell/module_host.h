// Shared pieces of the tests that drive the built module through the test host.
#pragma once

#include <gtest/gtest.h>

#include "engine/enhance_params.h"
#include "tools/host_layout.h"
#include "tools/test_host.h"

namespace shelltest {

constexpr uint32_t kChan = host::FourCc("CHAN");
constexpr uint32_t kRadi = host::FourCc("RADI");
constexpr uint32_t kInts = host::FourCc("INTS");
constexpr uint32_t kShad = host::FourCc("SHAD");
constexpr uint32_t kMidt = host::FourCc("MIDT");
constexpr uint32_t kHigh = host::FourCc("HIGH");
constexpr uint32_t kHalo = host::FourCc("HALO");
constexpr uint32_t kLimt = host::FourCc("LIMT");

// The engine settings of a fresh parameter block.
EnhanceParams DefaultSettings();

// A fresh host over the module file for every test.
class ModuleTest : public ::testing::Test {
  protected:
    // Offers CHAN and RADI for the next start; returns the engine settings they give.
    EnhanceParams OfferSettings(int32_t channelMode, int32_t radius = 1);

    host::TestHost h{VEXA_MODULE_PATH};
};

// The document with the engine run directly over `area`, as the module should leave it.
host::HostImage DirectlyProcessed(const host::HostImage& image, const host::Area& area,
                                  const EnhanceParams& params);

}  // namespace shelltest
