/*
 * Checks text fitting and placement against a recording canvas that only measures, and then
 * against a real bitmap canvas. FitTextToWidth cases check when a text is kept, how far it is cut
 * and the ".." mark. PlaceText cases check that a text stays, moves inside the bounds, or steps up
 * or down past taken boxes within a vertical range. The last test shows that the brush style
 * decides whether the text's box is its ink or its whole painted cell.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "images/textfit.h"

TEST(FitTextToWidth, CutsInGrowingRoundsAndMarksTheCut) {
    TRecordingCanvas c;
    // Every character measures 10 pixels, so "abc" is 30 wide and only a maximum above 30 keeps it
    // whole.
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
    // A failing case reports its text and maximum so the row can be found.
    for (const Case& k : cases) EXPECT_EQ(FitTextToWidth(k.text, c, k.max), k.fitted) << k.text << " " << k.max;
    EXPECT_TRUE(c.ops.empty());  // only measured
}

TEST(PlaceText, StaysMovesInThenUpOrDownToTheNearestClearPlace) {
    TRecordingCanvas c;  // "abc" is 24 x 14 pixels, its ink the whole cell
    const TRect bounds{0, 0, 100, 200};
    struct Case {
        const char* what;
        std::string text;
        TTextPlace at;
        // The range the text's top may be moved within; with no clear place inside it, the asked
        // place is returned unchanged.
        std::int32_t low, high;
        std::vector<TRect> taken;
        TTextPlace want;
    } cases[] = {
        {"inside and clear: stays", "abc", {10, 10}, 0, 200, {{40, 0, 60, 40}}, {10, 10}},
        {"touching a box stays only a pixel apart", "abc", {10, 10}, 0, 200, {{35, 0, 60, 40}}, {10, 10}},
        {"right edge: ends a pixel inside", "abc", {90, 10}, 0, 200, {}, {100 - 1 - 24, 10}},
        {"left edge", "abc", {-5, 10}, 0, 200, {}, {1, 10}},
        {"bottom edge", "abc", {10, 195}, 0, 200, {}, {10, 200 - 1 - 14}},
        {"a box: the nearer side, up", "abc", {10, 50}, 0, 200, {{0, 60, 50, 70}}, {10, 60 - 1 - 14}},
        {"a box: the nearer side, down", "abc", {10, 50}, 0, 200, {{0, 40, 50, 52}}, {10, 52 + 1}},
        {"as near both ways: up", "abc", {10, 50}, 0, 200, {{0, 55, 50, 59}}, {10, 40}},
        {"only down from Low", "abc", {10, 50}, 50, 200, {{0, 60, 50, 70}}, {10, 70 + 1}},
        {"past two boxes", "abc", {10, 50}, 50, 200, {{0, 60, 50, 70}, {0, 80, 50, 90}}, {10, 90 + 1}},
        {"no clear place in Low..High: as asked", "abc", {10, 50}, 50, 60, {{0, 60, 50, 70}}, {10, 50}},
        {"moved in, then down past a box", "abc", {90, 10}, 10, 200, {{60, 10, 100, 20}}, {75, 21}},
        {"a text without ink", "", {-50, -50}, 0, 200, {}, {-50, -50}},
    };
    for (const Case& k : cases) {
        // The final 1 is the gap kept from edges and boxes: the right-edge case ends at 100 - 1 -
        // 24 = 75.
        const TTextPlace p = PlaceText(c, k.text, k.at, bounds, k.low, k.high, k.taken, 1);
        EXPECT_EQ(p.x, k.want.x) << k.what;
        EXPECT_EQ(p.y, k.want.y) << k.what;
    }
    EXPECT_TRUE(c.ops.empty());  // only measured
}

TEST(PlaceText, ThePaintedCellOfASolidBrushCoversNothing) {
    // Two full stops: their ink lies on the baseline, far below the cell's
    // top-left corner, which the cell still covers.
    TBitmap b(100, 100);
    TCanvas& c = b.Canvas();
    c.Font.Name = "Arial";
    c.Font.Size = 9;
    const TRect ink = c.TextInk("..");
    // Ink starting at least 3 pixels below the cell's top leaves the one-pixel corner box clear of
    // the ink under a clear brush.
    ASSERT_GE(ink.top, 3);
    const std::vector<TRect> corner{{20, 20, 21, 21}};
    c.Brush.Style = bsClear;
    // With a clear brush, the box begins where the ink does.
    EXPECT_EQ(TextBoxAt(c, "..", 20, 20).top, 20 + ink.top);
    EXPECT_EQ(PlaceText(c, "..", TTextPlace{20, 20}, TRect{0, 0, 100, 100}, 0, 100, corner, 1).y, 20);
    c.Brush.Style = bsSolid;
    EXPECT_EQ(TextBoxAt(c, "..", 20, 20).top, 20);
    EXPECT_EQ(TextBoxAt(c, "..", 20, 20).bottom, 20 + c.TextHeight(".."));
    // A solid brush paints the whole cell from y 20, which covers the corner box, so the text
    // moves down to 21.
    EXPECT_EQ(PlaceText(c, "..", TTextPlace{20, 20}, TRect{0, 0, 100, 100}, 0, 100, corner, 1).y, 21);
}
