/*
 * Runs one table of type and name pairs through platform::FindModuleResource and checks for each
 * whether the module holds such a resource.
 */
#include <gtest/gtest.h>

#include "platform/resource.h"
#include "resources/resource_ids.h"
#include "tests/resources/module_under_test.h"

namespace {

// The type and the id can each be given as a number or as text.
struct LookupCase {
    const char* name;
    platform::ResourceName type;
    platform::ResourceName id;
    bool found;
};

class ResourceLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ResourceLookup, FindsByNumberOrTextIgnoringCase) {
    std::optional<platform::ResourceData> data =
        platform::FindModuleResource(ModuleUnderTest(), GetParam().type, GetParam().id);
    EXPECT_EQ(data.has_value(), GetParam().found);
    // A resource that is found must also have content; a missing one has no size to check.
    if (data) {
        EXPECT_GT(data->size, 0u);
    }
}

// The misses pin down what must not match: the text "16000" is not the number 16000, and 0x10000 +
// 16000 must not be cut to its low 16 bits, which would again be 16000. The names become test
// names, so they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceLookup,
    ::testing::Values(
        LookupCase{"TypeByText", "PIPL", VEXA_PROPERTY_LIST_ID, true},
        LookupCase{"TypeTextInLowerCase", "pipl", VEXA_PROPERTY_LIST_ID, true},
        LookupCase{"NameByText", platform::kDialogResource, "VEXAPLPARAM", true},
        LookupCase{"NameTextInMixedCase", platform::kMenuResource, "VexaPlMenu", true},
        LookupCase{"WrongType", platform::kMenuResource, VEXA_ABOUT_DIALOG_ID, false},
        LookupCase{"MissingNumber", platform::kDialogResource, 16001, false},
        LookupCase{"MissingText", "PIPL", "VEXAPLPARAM", false},
        LookupCase{"TextIsNotNumber", platform::kDialogResource, "16000", false},
        LookupCase{"NumberZero", platform::kDialogResource, 0, false},
        LookupCase{"NumberBeyondSixteenBits", platform::kDialogResource, 0x10000 + 16000, false},
        LookupCase{"NegativeType", -5, VEXA_ABOUT_DIALOG_ID, false}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return info.param.name; });

}  // namespace
