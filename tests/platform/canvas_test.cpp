/*
 * Tests the bitmap canvas by drawing on a fresh TBitmap and then counting or probing pixel
 * colours. This pins down the exclusive right and bottom edges, pen width, flood-fill sealing, and
 * the rule that measured text matches what TextOut draws. Two helpers in the anonymous namespace
 * scan the whole bitmap: one counts the pixels of a colour, the other finds the outermost columns
 * that hold it. The last test turns to TRecordingCanvas, which keeps a list of drawing operations
 * and uses fixed text metrics instead of pixels.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/canvas.h"
#include "platform/fonts.h"

namespace {

// Fill and border colours for the tests, each compared by exact value against what Pixel returns.
constexpr TColor Blue = 0xFF0000, Green = 0x00FF00, Grey = 0x808080;

// Scans every row and column; each bool comparison adds 0 or 1, so a zero-size bitmap gives 0.
int CountColour(const TBitmap& b, TColor c) {
    int n = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) n += b.Pixel(x, y) == c;
    return n;
}

// Columns that hold any pixel of colour c.
std::pair<int, int> InkColumns(const TBitmap& b, TColor c) {
    // lo starts past the last column and hi at -1, so a colour that is absent comes back inverted,
    // e.g. {Width, -1}, with lo greater than hi.
    int lo = b.Width(), hi = -1;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.Pixel(x, y) == c) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
    return {lo, hi};
}

}  // namespace

TEST(Canvas, NewBitmapIsWhiteAndZeroSizeIsAllowed) {
    TBitmap b(20, 10);
    // 20 x 10 gives 200 pixels, all white.
    EXPECT_EQ(CountColour(b, clWhite), 200);
    // Reading one past the right edge (x = 20 on width 20) returns -1 rather than failing.
    EXPECT_EQ(b.Pixel(20, 0), -1);
    b.Canvas().Brush.Color = Blue;
    b.Canvas().FillRect(TRect{0, 0, 20, 10});
    b.SetSize(30, 10);  // the old pixels stay, the new ones are white
    // Column 19 is the last of the old width, so it keeps the blue fill.
    EXPECT_EQ(b.Pixel(19, 5), Blue);
    EXPECT_EQ(b.Pixel(20, 5), clWhite);

    TBitmap empty;
    EXPECT_EQ(empty.Width(), 0);
    // A default bitmap has no pixel storage at all.
    EXPECT_EQ(empty.Image(), nullptr);
    TCanvas& c = empty.Canvas();
    // Each drawing call on the pixel-less bitmap must return without failing; no result is
    // checked.
    c.FillRect(TRect{0, 0, 5, 5});
    c.Ellipse(0, 0, 5, 5);
    c.FloodFill(0, 0, clBlack, fsBorder);
    c.TextOut(0, 0, "text");
    EXPECT_GT(c.TextWidth("text"), 0);  // measuring needs no pixels
}

TEST(Canvas, FillRectRectangleAndLineKeepRightAndBottomEdgesExclusive) {
    TBitmap b(20, 20);
    TCanvas& c = b.Canvas();
    c.Brush.Color = Blue;
    c.FillRect(TRect{2, 3, 6, 8});
    // TRect{2, 3, 6, 8} covers columns 2..5 and rows 3..7, so 4 x 5 = 20 pixels.
    EXPECT_EQ(CountColour(b, Blue), 4 * 5);
    EXPECT_EQ(b.Pixel(5, 7), Blue);
    EXPECT_EQ(b.Pixel(6, 7), clWhite);
    c.FillRect(TRect{10, 10, 10, 15});  // empty
    c.FillRect(TRect{15, 15, 12, 18});  // inverted
    c.Brush.Style = bsClear;
    c.FillRect(TRect{0, 0, 20, 20});  // clear brush
    // Still 20: the empty, the inverted and the clear-brush fills paint nothing.
    EXPECT_EQ(CountColour(b, Blue), 20);

    TBitmap r(20, 20);
    TCanvas& rc = r.Canvas();
    rc.Pen.Color = clBlack;
    rc.Brush.Color = Green;
    rc.Rectangle(2, 2, 8, 6);  // outline 6 x 4, inside 4 x 2
    // Rectangle(2, 2, 8, 6) outlines columns 2..7 and rows 2..5: the top and bottom rows give 2 x
    // 6, and the side columns between them add 2 x 2, 16 in all.
    EXPECT_EQ(CountColour(r, clBlack), 2 * 6 + 2 * 2);
    // The inside is columns 3..6 by rows 3..4, so 4 x 2 = 8 green pixels.
    EXPECT_EQ(CountColour(r, Green), 4 * 2);
    EXPECT_EQ(r.Pixel(7, 5), clBlack);
    EXPECT_EQ(r.Pixel(8, 5), clWhite);

    TBitmap l(20, 20);
    TCanvas& lc = l.Canvas();
    lc.MoveTo(1, 1);
    lc.LineTo(11, 1);  // ten pixels, the end point excluded
    // From x = 1 to 11 only x = 1..10 are set, in the default pen colour, which the test expects
    // to be black.
    EXPECT_EQ(CountColour(l, clBlack), 10);
    EXPECT_EQ(l.Pixel(11, 1), clWhite);
    // The pen position moves to the end point even though that pixel is not drawn.
    EXPECT_EQ(lc.PenX, 11);
    lc.Pen.Width = 3;
    lc.MoveTo(2, 10);
    lc.LineTo(17, 10);
    // A 3-pixel pen on row 10 also covers rows 9 and 11, one on each side.
    EXPECT_EQ(l.Pixel(9, 9), clBlack);
    EXPECT_EQ(l.Pixel(9, 11), clBlack);
}

TEST(Canvas, EllipseHonoursPenWidthAndFillsInside) {
    for (int width : {1, 3}) {
        TBitmap b(60, 60);
        TCanvas& c = b.Canvas();
        c.Pen.Width = width;
        c.Pen.Color = clBlack;
        c.Brush.Color = Green;
        c.Ellipse(10, 10, 50, 50);
        // Leftmost and rightmost outline columns on the middle row.
        int run = 0;
        while (b.Pixel(10 + run, 30) == clBlack) ++run;
        EXPECT_EQ(run, width) << width;
        EXPECT_EQ(b.Pixel(9, 30), clWhite);
        // The right edge 50 is exclusive, so column 49 is the outline's last.
        EXPECT_EQ(b.Pixel(49, 30), clBlack);
        EXPECT_EQ(b.Pixel(50, 30), clWhite);
        EXPECT_EQ(b.Pixel(30, 30), Green);
    }
}

TEST(Canvas, FloodFillSealsAtTheBorderColourAndIgnoresOutsideSeeds) {
    TBitmap b(80, 80);
    TCanvas& c = b.Canvas();
    c.Pen.Color = Grey;
    c.Brush.Style = bsClear;
    c.Ellipse(5, 5, 75, 75);
    // Two grey outlines; the band between them is the region the fill must reach.
    c.Ellipse(20, 20, 60, 60);
    // Stripes of the fill colour that cut the ring in two do not stop the fill.
    c.Pen.Color = Blue;
    // With end points excluded, the stripes cover rows 6..19 and 60..73 at column 40, exactly the
    // gaps between the outlines there.
    c.MoveTo(40, 6);
    c.LineTo(40, 20);
    c.MoveTo(40, 60);
    c.LineTo(40, 74);
    c.Brush.Style = bsSolid;
    c.Brush.Color = Blue;
    // The fsBorder fill spreads from the seed over every pixel that is not Grey, so it crosses the
    // blue stripes but stops at both outlines.
    c.FloodFill(10, 40, Grey, fsBorder);
    EXPECT_EQ(b.Pixel(10, 40), Blue);
    EXPECT_EQ(b.Pixel(70, 40), Blue);   // the ring is filled all round
    EXPECT_EQ(b.Pixel(40, 40), clWhite);  // the inner disc is sealed off
    EXPECT_EQ(b.Pixel(1, 1), clWhite);    // so is the outside
    // Baseline for checking that the following fills change nothing.
    const int blue = CountColour(b, Blue);
    c.Brush.Color = Green;
    // These seeds lie outside the bitmap (x = -1, and y = 80 on an 80-high bitmap) or on the
    // border colour, and none of them may paint.
    c.FloodFill(-1, 40, Grey, fsBorder);
    c.FloodFill(40, 80, Grey, fsBorder);
    c.FloodFill(5, 40, Grey, fsBorder);  // on the border itself
    EXPECT_EQ(CountColour(b, Blue), blue);
    EXPECT_EQ(CountColour(b, Green), 0);
    // fsSurface instead fills the connected area of the given colour. The white inner disc is
    // enclosed by grey, so the white outside does not join it.
    c.FloodFill(40, 40, clWhite, fsSurface);  // the white inner disc
    EXPECT_EQ(b.Pixel(40, 40), Green);
    EXPECT_EQ(b.Pixel(1, 1), clWhite);
}

TEST(Canvas, TextIsMeasuredAsDrawnWithOpaqueOrClearCells) {
    TBitmap b(200, 40);
    TCanvas& c = b.Canvas();
    c.Font.Name = "Arial";
    c.Font.Size = 9;
    c.Font.Color = clBlack;
    const std::string text = "Wheel 123";
    // w and h are the text's cell size, used below to locate the opaque background.
    const int w = c.TextWidth(text), h = c.TextHeight(text);
    // Cell height does not depend on which characters are measured.
    EXPECT_EQ(h, c.TextHeight("x"));
    EXPECT_GE(h, PointsToPixels(9));
    // No kerning: the parts add up to the whole.
    EXPECT_EQ(w, c.TextWidth("Wheel") + c.TextWidth(" 123"));
    EXPECT_EQ(c.TextWidth("AV"), c.TextWidth("A") + c.TextWidth("V"));
    c.Brush.Color = Green;
    c.TextOut(10, 5, text);
    EXPECT_EQ(b.Pixel(10, 5), Green);  // opaque cell from (10, 5), w x h
    // The cell's last pixel, (10 + w - 1, 5 + h - 1), is still green; one step past it in either
    // direction is white.
    EXPECT_EQ(b.Pixel(10 + w - 1, 5 + h - 1), Green);
    EXPECT_EQ(b.Pixel(10 + w, 5), clWhite);
    EXPECT_EQ(b.Pixel(10, 5 + h), clWhite);
    // Every black pixel must fall inside the cell's columns, 10 to 10 + w - 1.
    const auto ink = InkColumns(b, clBlack);
    EXPECT_GE(ink.first, 10);
    EXPECT_LT(ink.second, 10 + w);
    // Monochrome: no colour other than the cell, the ink and the paper.
    std::set<TColor> colours;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) colours.insert(b.Pixel(x, y));
    EXPECT_EQ(colours, (std::set<TColor>{clWhite, Green, clBlack}));

    TBitmap t(200, 40);
    TCanvas& tc = t.Canvas();
    // Same font with a clear brush: only glyph pixels may change.
    tc.Font = c.Font;
    tc.Brush.Style = bsClear;
    tc.TextOut(10, 5, text);
    // Only ink and paper are left: all 200 x 40 = 8000 pixels are black or white.
    EXPECT_EQ(CountColour(t, clBlack) + CountColour(t, clWhite), 200 * 40);
    // Same ink count as the opaque drawing, so brush style only changes the background.
    EXPECT_EQ(CountColour(t, clBlack), CountColour(b, clBlack));
    // After TextOut the pen sits at the cell's right edge.
    EXPECT_EQ(tc.PenX, 10 + w);
    // The ink box is the box of the pixels drawn, from the cell's corner.
    TRect drawn{t.Width(), t.Height(), -1, -1};
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x)
            if (t.Pixel(x, y) == clBlack)
                drawn = TRect{std::min(drawn.left, x - 10), std::min(drawn.top, y - 5), std::max(drawn.right, x - 9),
                              std::max(drawn.bottom, y - 4)};
    const TRect box = tc.TextInk(text);
    EXPECT_EQ(box.left, drawn.left);
    EXPECT_EQ(box.top, drawn.top);
    EXPECT_EQ(box.right, drawn.right);
    EXPECT_EQ(box.bottom, drawn.bottom);
    // A blank has no ink, so its box is empty: left is not below right.
    const TRect blank = tc.TextInk(" ");
    EXPECT_GE(blank.left, blank.right);
}

TEST(Canvas, BoldUnderlineAndRussianText) {
    // Draws the text at (0, 0) with a clear brush and returns its ink count together with its
    // measured width.
    auto ink = [](Byte style, const std::string& text) {
        TBitmap b(200, 40);
        TCanvas& c = b.Canvas();
        c.Brush.Style = bsClear;
        c.Font.Size = 10;
        c.Font.Style = style;
        c.TextOut(0, 0, text);
        return std::make_pair(CountColour(b, clBlack), c.TextWidth(text));
    };
    const auto plain = ink(0, "ab"), bold = ink(fsBold, "ab"), underlined = ink(fsUnderline, "ab");
    EXPECT_GT(bold.first, plain.first);
    EXPECT_GE(bold.second, plain.second);
    // Underline leaves the width alone; the extra ink is at least one pixel for each column of
    // that width.
    EXPECT_EQ(underlined.second, plain.second);
    EXPECT_GE(underlined.first - plain.first, plain.second);  // a full-width line
    // The ink box holds the line: every pixel drawn lies in it, and it is
    // as wide as the text's cell.
    {
        TBitmap u(200, 40);
        TCanvas& c = u.Canvas();
        c.Brush.Style = bsClear;
        c.Font.Size = 10;
        c.Font.Style = fsUnderline;
        c.TextOut(0, 0, "ab");
        const TRect box = c.TextInk("ab");
        EXPECT_EQ(box.left, 0);
        // The box spans the full cell width because the underline does.
        EXPECT_EQ(box.right, c.TextWidth("ab"));
        for (int y = 0; y < u.Height(); ++y) {
            for (int x = 0; x < u.Width(); ++x) {
                if (u.Pixel(x, y) == clBlack) {
                    EXPECT_TRUE(x >= box.left && x < box.right && y >= box.top && y < box.bottom) << x << "," << y;
                }
            }
        }
    }
    // Cyrillic in the caption faces.
    TBitmap b(10, 10);
    // Only relative widths are checked: in each face the longer word must measure wider.
    for (const char* face : {"Arial", "Cyrillic Condensed"}) {
        b.Canvas().Font.Name = face;
        EXPECT_GT(b.Canvas().TextWidth("Плацидус"), b.Canvas().TextWidth("Плацид")) << face;
    }
}

TEST(Canvas, ItalicTextLeansToTheRight) {
    // The first ink column of the top and of the bottom rows of an "l".
    auto lean = [](const std::string& face, Byte charset, Byte style) {
        TBitmap b(60, 60);
        TCanvas& c = b.Canvas();
        c.Brush.Style = bsClear;
        c.Font.Name = face;
        c.Font.Charset = charset;
        c.Font.Size = 24;
        c.Font.Style = style;
        c.TextOut(10, 0, "l");
        int top = 99, bottom = 99, first = -1, last = -1;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                if (b.Pixel(x, y) == clBlack) {
                    if (first < 0) first = y;
                    last = y;
                }
        for (int x = 59; x >= 0; --x) {
            if (b.Pixel(x, first + 1) == clBlack) top = x;
            if (b.Pixel(x, last - 1) == clBlack) bottom = x;
        }
        return top - bottom;
    };
    // Each face must stand upright (lean 0) in regular and bold, and lean more than 3 pixels in
    // italic, with or without bold.
    for (const auto& [face, charset] : {std::pair<std::string, Byte>{"Arial", 1}, {"Cyrillic Condensed", 1},
                                        {"Vornask", SymbolCharset}}) {
        EXPECT_EQ(lean(face, charset, 0), 0) << face;
        EXPECT_EQ(lean(face, charset, fsBold), 0) << face;
        EXPECT_GT(lean(face, charset, fsItalic), 3) << face;
        EXPECT_GT(lean(face, charset, fsItalic | fsBold), 3) << face;
    }
}

TEST(Canvas, RecordingCanvasUsesFixedMetrics) {
    TRecordingCanvas rc;
    // Eight pixels per character: "abc" gives 24, and "Ж", two bytes in UTF-8, gives 8, so widths
    // count characters, not bytes.
    EXPECT_EQ(rc.TextWidth("abc"), 24);
    EXPECT_EQ(rc.TextWidth("Ж"), 8);
    rc.Font.Charset = SymbolCharset;
    // In the symbol charset this single byte measures 16, the width of two ordinary characters.
    EXPECT_EQ(rc.TextWidth(std::string(1, char(246))), 16);  // the stand-in "As"
    rc.MoveTo(1, 2);
    rc.LineTo(3, 4);
    rc.TextOut(5, 6, "x");
    // MoveTo records nothing; only LineTo and TextOut add operations, so there are two.
    ASSERT_EQ(rc.ops.size(), 2u);
    EXPECT_EQ(rc.ops[0].kind, "Line");
    EXPECT_EQ(rc.ops[0].x1, 1);
    EXPECT_EQ(rc.ops[0].y2, 4);
    EXPECT_EQ(rc.ops[1].kind, "TextOut");
    // TextOut at x = 5 with one 8-pixel character gives x2 = 5 + 8 = 13.
    EXPECT_EQ(rc.ops[1].x2, 13);
    // Without pixels of its own, a text's ink is its whole cell.
    const TRect ink = rc.TextInk("ab");
    // "ab" is 2 x 8 = 16 wide, and 14 is the fixed text height.
    EXPECT_EQ(ink.right - ink.left, 16);
    EXPECT_EQ(ink.bottom - ink.top, 14);
}
