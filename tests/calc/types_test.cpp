/*
 * Checks NewChart's defaults and how chart copies share dynamic arrays, and that ResetGlobals
 * returns changed globals to their start values.
 */
#include <gtest/gtest.h>

#include "calc/globals.h"
#include "calc/types.h"

TEST(ChartRecord, NewChartDefaultsAndSharedArrays) {
    TAstroChart c = NewChart(3);
    EXPECT_EQ(c.wid, 800);
    EXPECT_EQ(c.harm, 1);
    EXPECT_EQ(c.hsys, 3);
    EXPECT_DOUBLE_EQ(c.KOrb, 1.0);
    ASSERT_EQ(c.pton.size(), 100u);
    ASSERT_EQ(c.ason.size(), 24u);
    // Only the first five aspect switches, 0 through 4, start on.
    for (int i = 0; i < 24; ++i) EXPECT_EQ(c.ason[i], i <= 4) << i;
    // A copy shares its dynamic arrays with the original.
    TAstroChart copy = c;
    copy.pton[5] = true;
    EXPECT_TRUE(c.pton[5]);
    copy.pton.SetLength(100);  // own storage from now on
    copy.pton[6] = true;
    EXPECT_FALSE(c.pton[6]);
}

TEST(Globals, ResetRestoresStartState) {
    // One global of each kind is changed, so the reset must reach plain scalars, the config
    // record, the aspect grid and the preferences.
    Language = 1;
    CGIConfig.RepNum = 97;
    AspGrid[2].typ[1][2] = 5;
    Prefs.AngleShift = 10;
    ResetGlobals();
    EXPECT_EQ(Language, 0);
    EXPECT_EQ(CGIConfig.RepNum, 0);
    EXPECT_EQ(AspGrid[2].typ[1][2], 0);
    EXPECT_EQ(Prefs.AngleShift, 0);
}
