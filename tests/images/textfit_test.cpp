#include <gtest/gtest.h>

#include <string>

#include "images/textfit.h"

TEST(FitTextToWidth, CutsInGrowingRoundsAndMarksTheCut) {
    TRecordingCanvas c;
    c.CharWidth = 10;
    const std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
    struct Case {
        std::string text;
        int max;
        std::string fitted;
    } cases[] = {
        {"abc", 31, "abc"},                         // narrower: unchanged
        {"abc", 30, ".."},                          // exactly as wide is cut: 3, 2 chars, then ".."
        {thirty, 251, thirty.substr(0, 22) + ".."},  // 25 fit: lengths 30, 29, 27, 24
        {thirty, 0, ".."},                          // nothing fits: 255 rounds, then ".."
        {"", 0, ""},
        {"abc", -1, "abc"},
        {"Привет", 50, "П.."},  // characters, not bytes: lengths 6, 5, 3
    };
    for (const Case& k : cases) EXPECT_EQ(FitTextToWidth(k.text, c, k.max), k.fitted) << k.text << " " << k.max;
    EXPECT_TRUE(c.ops.empty());  // only measured
}
