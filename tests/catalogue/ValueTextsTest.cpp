// The unit-less texts the status panel and the site book share.
#include "catalogue/ValueTexts.h"

#include <gtest/gtest.h>

using namespace catalogue;

TEST(ValueTexts, EachValueReadsOneWayInTheUsersNotation) {
    EXPECT_EQ(SensitivityText(0), "100");
    EXPECT_EQ(SensitivityText(31), "38");
    EXPECT_EQ(SensitivityText(-1), kNoValueText);
    EXPECT_EQ(ZoneLengthText(2), "10");
    EXPECT_EQ(MinSpeedText(0, ','), "0,1");
    EXPECT_EQ(MaxSpeedText(3), "10");
    EXPECT_EQ(SupplyText(23.25, '.'), "23.3");
    EXPECT_EQ(SupplyText(-0.04, ','), "0,0");
}
