// The result code for the exception that ended a selector: memory that could not be had is
// -108, however it was reported; every other failure -1.
#include "shell/failure_result.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "image/no_memory_error.h"
#include "kit/status.h"

namespace {

// The thrower is a std::function because the cases throw unrelated types: exception objects, kit
// status values and a plain uint32_t.
struct FailureCase {
    const char* name;
    std::function<void()> fail;
    int16_t result;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in messages instead
// of its raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class FailureResult : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureResult, IsTheCodeOfWhatFailed) {
    // No case expects 0, so a fail that returned without throwing would not pass unnoticed.
    int16_t result = 0;
    try {
        GetParam().fail();
    } catch (...) {
        // CurrentFailureResult takes no argument and learns of the failure from the exception
        // being handled, so it has to be called inside the handler.
        result = CurrentFailureResult();
    }
    EXPECT_EQ(result, GetParam().result);
}

// Of the kit statuses here only kNoMemory gives -108; a kit status as such does not mean memory
// ran out.
INSTANTIATE_TEST_SUITE_P(
    Exceptions, FailureResult,
    ::testing::Values(FailureCase{"ImageModelOutOfMemory", [] { throw NO_MEMORY_ERROR(); }, -108},
                      FailureCase{"ContainerOutOfMemory", [] { throw std::bad_alloc(); }, -108},
                      FailureCase{"KitNoMemoryStatus", [] { throw kit::kNoMemory; }, -108},
                      FailureCase{"KitBadArgumentStatus", [] { throw kit::kBadArgument; }, -1},
                      FailureCase{"KitNullPointerStatus", [] { throw kit::kNullPointer; }, -1},
                      FailureCase{"KitWarningStatus", [] { throw kit::kNoOperation; }, -1},
                      FailureCase{"InvalidArgument", [] { throw std::invalid_argument("bad"); },
                                  -1},
                      FailureCase{"SuiteStatus", [] { throw uint32_t{0x5061726D}; }, -1}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
