/*
 * Tests the HTML fragment writers. BoldText and CenterText follow the global OutputFormat: 1 gives
 * HTML tags, 2 gives RTF control words, and 0 or 7 give plain text. ItalicHTML gives HTML under
 * every format tested. The other writers are checked with OutputFormat set to 1 by the fixture,
 * and colour values are checked both as hex text and as RGB.
 */
#include <gtest/gtest.h>

#include "calc/globals.h"
#include "platform/errors.h"
#include "tests/support/globals.h"
#include "web/html.h"

namespace {

class HtmlWriters : public ::testing::Test {
protected:
    TFreshGlobals globals;
    void SetUp() override {
        OutputFormat = 1;
    }
};

TEST_F(HtmlWriters, BoldAndCentreFollowTheOutputFormat) {
    // Each case gives the expected bold and centred forms of "x" for one OutputFormat.
    struct Case { Byte format; std::string bold, centre; };
    const Case cases[] = {
        {1, "<b>x</b>", "<CENTER>x</CENTER>"},
        {2, "\\b x\\b0 ", "\\qc x"},
        {0, "x", "x"},
        {7, "x", "x"},
    };
    for (const auto& c : cases) {
        OutputFormat = c.format;
        EXPECT_EQ(BoldText("x"), c.bold) << int(c.format);
        EXPECT_EQ(CenterText("x"), c.centre) << int(c.format);
        EXPECT_EQ(ItalicHTML("x"), "<i>x</i>") << int(c.format);
    }
}

TEST_F(HtmlWriters, ExactMarkup) {
    EXPECT_EQ(Highlight("Error"),
              "<b><CENTER><span style=\"background-color: #FFFF00\"><font color= black>&nbsp;Error"
              "&nbsp;</font></span><br></CENTER></b>");
    // Texts are inserted as given, without escaping, and an empty attribute string still leaves
    // the space after the tag name, as in "<td >".
    EXPECT_EQ(TagHTML("a<&>", "h2"), "<h2>a<&></h2>");
    EXPECT_EQ(CellHTML("5", ""), "<td >5</td>\r\n");
    EXPECT_EQ(RowHTML("c", ""), "<tr >c</tr>\r\n");
    EXPECT_EQ(RowHTML("c", "align= center"), "<tr align= center>c</tr>\r\n");
    EXPECT_EQ(TableHTML("rows", "", ""), "<table >\r\nrows</table>\r\n\r\n");
    EXPECT_EQ(TableHTML("rows", "Cap", "border=1"),
              "<table border=1><caption>Cap</caption>\r\nrows</table>\r\n\r\n");
    EXPECT_EQ(ImgHTML("/rpics/a.gif", ""), "<img src=\"/rpics/a.gif\">");
    EXPECT_EQ(ImgHTML("/rpics/a.gif", " align=right"), "<img src=\"/rpics/a.gif\" align=right>");
    EXPECT_EQ(FontColorHTML("Sun", "navy"), "<font color= \"navy\">Sun</font>");
    // A TColor keeps red in its lowest byte, so the bytes are written in reverse: 0x0000FF becomes
    // #FF0000, and 0xCAD2C8 becomes C8D2CA below.
    EXPECT_EQ(FontTColorHTML("Sun", 0x0000FF), "<FONT COLOR= \"#FF0000\">Sun</FONT>");
    // A system colour has its highest byte dropped, not refused.
    EXPECT_EQ(FontTColorHTML("x", static_cast<TColor>(0xFF0080FF)), "<FONT COLOR= \"#FF8000\">x</FONT>");
}

TEST_F(HtmlWriters, ColourConversion) {
    EXPECT_EQ(TColorToHex(0x0000FF), "FF0000");
    EXPECT_EQ(TColorToHex(0xCAD2C8), "C8D2CA");
    EXPECT_EQ(TColorToHex(0), "000000");
    const TColor system = static_cast<TColor>(0xFF0080FF);
    // TColorToRGB drops the highest byte whatever the flag, giving 0xFF8000, while TColorToHex
    // refuses the same value by throwing.
    EXPECT_EQ(TColorToRGB(system, true), 0xFF8000);
    EXPECT_EQ(TColorToRGB(system, false), 0xFF8000);
    EXPECT_THROW(TColorToHex(system), ERequestFatal);
}

TEST_F(HtmlWriters, ColourRows) {
    // The prefix argument, here empty, goes before each text inside its cell's font tag.
    EXPECT_EQ(ColorRowHTML({"Sun", "Moon"}, "red", "#E0E0E0", ""),
              "<tr align= center bgcolor= #E0E0E0><td ><font color= red>Sun</td>\r\n"
              "<td ><font color= red>Moon</td>\r\n</tr>\r\n");
    const std::vector<std::string> three = {"a", "b", "c"};
    // A range starting past the last index gives the same row as the whole list. A single index
    // gives one cell, and a start after the end gives a row with no cells.
    EXPECT_EQ(ColorRowRangeHTML(three, 7, 9, "white", "navy", "<b>"),
              ColorRowHTML(three, "white", "navy", "<b>"));
    EXPECT_EQ(ColorRowRangeHTML(three, 1, 1, "white", "navy", "<b>"),
              "<tr align= center bgcolor= navy><td ><font color= white><b>b</td>\r\n</tr>\r\n");
    EXPECT_EQ(ColorRowRangeHTML(three, 2, 1, "white", "navy", ""), "<tr align= center bgcolor= navy></tr>\r\n");
    // An empty list ends the request, and so do more than 256 texts; exactly 256 are accepted.
    EXPECT_THROW(ColorRowHTML({}, "white", "navy", ""), ERequestFatal);
    EXPECT_THROW(ColorRowRangeHTML({}, 0, 0, "white", "navy", ""), ERequestFatal);
    EXPECT_THROW(ColorRowHTML(std::vector<std::string>(257, "x"), "white", "navy", ""), ERequestFatal);
    EXPECT_NO_THROW(ColorRowHTML(std::vector<std::string>(256, "x"), "white", "navy", ""));
}

}  // namespace
