/*
 * Tests the queries and requests that exchange rectangles and sizes with the host through
 * CurrentHostRecord. There are two sets of fields: 16-bit ones in the record itself and 32-bit
 * ones in a wide record attached to it, used when that record's flag is set. Callers see 32-bit
 * values either way. Rectangles run top, left, bottom, right, and sizes and origins put the
 * vertical value first.
 */
#include "shell/host_geometry.h"

#include <gtest/gtest.h>

namespace {

// A host record of our own as the current one, restored afterwards.
class HostGeometry : public ::testing::Test {
  protected:
    void SetUp() override {
        // The pointer is global, so the previous one is kept for TearDown. Both records start
        // zeroed, which means narrow fields until a test calls UseWide.
        saved = CurrentHostRecord;
        CurrentHostRecord = &record;
    }
    void TearDown() override { CurrentHostRecord = saved; }

    // Attaches the wide record even for a flag of 0, so a test can tell attached from in use.
    void UseWide(int32_t flag) {
        wide.inUse = flag;
        record.wideGeometry = &wide;
    }

    HostCallRecord record{};
    WideGeometryRecord wide{};
    HostCallRecord* saved = nullptr;
};

void ExpectRect(const AreaRect& r, int32_t top, int32_t left, int32_t bottom, int32_t right) {
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.bottom, bottom);
    EXPECT_EQ(r.right, right);
}

TEST_F(HostGeometry, NarrowFieldsAreSignExtended) {
    // Read as unsigned, the -1 would come out as 65535 and the -32768 as 32768.
    record.filterRect = HostRect{-1, 2, 300, -32768};
    record.imageSize[0] = -1;
    record.imageSize[1] = 640;
    record.floatOrigin[1] = -7;
    record.wholeSize[0] = 32767;
    ExpectRect(QueryFilterArea(), -1, 2, 300, -32768);
    EXPECT_EQ(QueryImageSize().v, -1);
    EXPECT_EQ(QueryImageSize().h, 640);
    EXPECT_EQ(QueryFloatOrigin().h, -7);
    EXPECT_EQ(QueryWholeSize().v, 32767);
}

TEST_F(HostGeometry, WideRecordWithoutItsFlagIsIgnored) {
    UseWide(0);
    // Too large for a 16-bit field, so it would stand out if the query read the wide record.
    wide.filterRect[2] = 100000;
    record.filterRect = HostRect{1, 2, 3, 4};
    EXPECT_FALSE(WideGeometryInUse());
    ExpectRect(QueryFilterArea(), 1, 2, 3, 4);
    RequestInputArea(AreaRect{5, 6, 7, 8});
    EXPECT_EQ(record.inputRect.right, 8);
    EXPECT_EQ(wide.inputRect[3], 0);
}

TEST_F(HostGeometry, NarrowRequestsKeepTheLow16Bits) {
    // 32768 becomes -32768, 65537 becomes 1 and 40000 becomes 40000 - 65536 = -25536. Nothing is
    // clamped, and the query below returns the wrapped values.
    RequestOutputArea(AreaRect{32768, -1, 65537, 40000});
    EXPECT_EQ(record.outputRect.top, -32768);
    EXPECT_EQ(record.outputRect.left, -1);
    EXPECT_EQ(record.outputRect.bottom, 1);
    EXPECT_EQ(record.outputRect.right, -25536);
    ExpectRect(QueryOutputArea(), -32768, -1, 1, -25536);
}

TEST_F(HostGeometry, WideRequestsLeaveTheNarrowFieldsAlone) {
    UseWide(1);
    // Marker values that a write to the narrow fields would destroy.
    record.inputRect = HostRect{9, 9, 9, 9};
    record.maskRect = HostRect{3, 3, 3, 3};
    RequestInputArea(AreaRect{0, 0, 50000, 70000});
    RequestMaskArea(AreaRect{1, 2, 3, 4});
    ExpectRect(QueryInputArea(), 0, 0, 50000, 70000);
    ExpectRect(QueryMaskArea(), 1, 2, 3, 4);
    EXPECT_EQ(record.inputRect.bottom, 9);
    EXPECT_EQ(record.maskRect.right, 3);
}

TEST_F(HostGeometry, WideQueriesReadTheirOwnFields) {
    UseWide(1);
    wide.imageSize[0] = 40000;
    wide.imageSize[1] = 50000;
    for (int i = 0; i < 4; ++i) {
        // Every slot gets its own value, so a swapped index or the wrong rectangle shows.
        wide.filterRect[i] = 10 + i;
        wide.outputRect[i] = 20 + i;
    }
    wide.floatOrigin[0] = -3;
    wide.wholeSize[1] = 123456;
    EXPECT_EQ(QueryImageSize().v, 40000);
    EXPECT_EQ(QueryImageSize().h, 50000);
    ExpectRect(QueryFilterArea(), 10, 11, 12, 13);
    ExpectRect(QueryOutputArea(), 20, 21, 22, 23);
    EXPECT_EQ(QueryFloatOrigin().v, -3);
    EXPECT_EQ(QueryWholeSize().h, 123456);
}

TEST_F(HostGeometry, EmptyRequestIsStoredAsItIs) {
    record.inputRect = HostRect{1, 1, 5, 5};
    // An all-zero rectangle replaces the earlier request like any other and is not taken to mean
    // no change.
    RequestInputArea(AreaRect{0, 0, 0, 0});
    ExpectRect(QueryInputArea(), 0, 0, 0, 0);
}

}  // namespace
