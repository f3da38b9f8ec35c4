/*
 * Pins the small utility routines by their output: charset texts, first names from two charts,
 * constellation names, number lists, seconds and elapsed-time texts, memory and file-version
 * texts, ayanamsa setup and glyph fonts on canvases. The clock is pinned with TPinnedClock so the
 * elapsed text is exact. The font test changes Prefs and then calls ResetGlobals so that later
 * tests start from defaults. Bad arguments are expected to throw ERequestFatal.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "calc/calendar.h"
#include "calc/globals.h"
#include "calc/utils.h"
#include "platform/canvas.h"
#include "platform/errors.h"
#include "tests/support/clock.h"
#include "version.h"

TEST(Utils, HTMLCharSet) {
    std::string s;
    // Code 1 gives windows-1251, codes 3 and 0 both give windows-1252, and 5 is rejected.
    HTMLCharSet(1, s);
    EXPECT_EQ(s, " charset= windows-1251");
    HTMLCharSet(3, s);
    EXPECT_EQ(s, " charset= windows-1252");
    HTMLCharSet(0, s);
    EXPECT_EQ(s, " charset= windows-1252");
    EXPECT_THROW(HTMLCharSet(5, s), ERequestFatal);
}

TEST(Utils, GetFirstNames) {
    TAstroChartA charts(2);
    charts[0].name = "Abc, Def";
    charts[0].gen = 2;
    charts[1].name = "Ghi Jkl";
    charts[1].gen = 1;
    std::string first = "x", second = "y";
    // The chart with gen 1 fills first and the one with gen 2 fills second. Each gets the first
    // word of its name, which ends at a blank or a comma, so "Abc, Def" gives "Abc".
    GetFirstNames(charts, first, second);
    EXPECT_EQ(first, "Ghi");
    EXPECT_EQ(second, "Abc");
    // Both men: the later chart wins, the second name is left as it was.
    charts[0].gen = 1;
    charts[1].name = "Mononym";
    first = "x", second = "y";
    GetFirstNames(charts, first, second);
    EXPECT_EQ(first, "Mononym");
    EXPECT_EQ(second, "y");
    charts.resize(1);
    // A single chart is not enough and throws.
    EXPECT_THROW(GetFirstNames(charts, first, second), ERequestFatal);
}

TEST(Utils, ConstellationName) {
    struct Case {
        const char* abbr;
        const char* name;
    };
    // The lookup ignores case. An unknown abbreviation gives "-", an empty one gives an empty
    // name, and some names keep a trailing blank exactly as pinned.
    for (Case c : {Case{"ori", "Orion"}, {"AND", "Andromeda"}, {"Vir", "Virgo "}, {"HYA", "Hydra "},
                   {"hyi", "Hydrus"}, {"ANT", "Antlia"}, {"ZZZ", "-"}, {"XYZ", "-"}, {"", ""}, {"ack", "Crux"}}) {
        std::string name = "unset";
        ConstellationName(c.abbr, name);
        EXPECT_EQ(name, c.name) << c.abbr;
    }
}

TEST(Utils, SplitToDoubles) {
    TDoubleDynArray v;
    SplitToDoubles("1 2.5 3", v);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 2.5);
    EXPECT_EQ(v[2], 3);
    SplitToDoubles("1  2", v);  // the empty part between two blanks reads as 0
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[1], 0);
    SplitToDoubles("1,5 null 7", v);  // any separator before the last number
    ASSERT_EQ(v.size(), 3u);
    // A comma reads as a decimal point, and the word "null" reads as 0.
    EXPECT_EQ(v[0], 1.5);
    EXPECT_EQ(v[1], 0);
    // An empty text, a trailing blank and a word that is neither a number nor "null" all throw.
    EXPECT_THROW(SplitToDoubles("", v), ERequestFatal);
    EXPECT_THROW(SplitToDoubles("1 2 ", v), ERequestFatal);
    EXPECT_THROW(SplitToDoubles("1 x", v), ERequestFatal);
}

TEST(Utils, SecondsAndElapsedTexts) {
    struct Case {
        int n;
        double value;
        const char* want;
    };
    // The first field is the digit count. With 0 digits a half rounds to even (2.5 gives 2, 3.5
    // gives 4), and -1 rounds to tens. Trailing zeros are dropped, so 7 prints "7" and -1.005,
    // stored just below its half, prints "-1".
    for (Case c : {Case{1, 12.34, "12.3"}, {0, 2.5, "2"}, {0, 3.5, "4"}, {-1, 1234, "1230"}, {2, 0.125, "0.12"},
                   {3, 7, "7"}, {2, -1.005, "-1"}}) {
        std::string s;
        SecondsToText(c.n, s, c.value);
        EXPECT_EQ(s, c.want) << c.n << " " << c.value;
    }
    std::string s;
    // Digit counts of 21 and -21 lie outside the accepted range.
    EXPECT_THROW(SecondsToText(21, s, 1), ERequestFatal);
    EXPECT_THROW(SecondsToText(-21, s, 1), ERequestFatal);
    TPinnedClock clock(1720000000);
    // The start lies 90 seconds before the pinned now, so ElapsedText with 0 digits gives "90".
    double start = JDToDateTime(NowJD()) - 90.0 / 86400;
    ElapsedText(0, s, start);
    EXPECT_EQ(s, "90");
}

TEST(Utils, MemoryAndVersionTexts) {
    std::string s;
    MemoryInfo(s);
    unsigned long long total = 0, available = 0;
    // Only the shape of the memory text and total >= available are checked, because the numbers
    // depend on the machine.
    ASSERT_EQ(std::sscanf(s.c_str(), "Total memory: %llu MB, Available memory: %llu MB", &total, &available), 2) << s;
    EXPECT_GT(total, 0u);
    EXPECT_LE(available, total);

    FileVersion("/proc/self/exe", false, s);  // the running program
    EXPECT_EQ(s, VIREON_VERSION);
    FileVersion("/proc/self/exe", true, s);
    // With the flag true, the version is appended to what s already holds, so it appears twice.
    EXPECT_EQ(s, std::string(VIREON_VERSION) + VIREON_VERSION);
    const std::string plain = std::string(VIREON_BINARY_DIR) + "/fileversion_test.txt";
    std::ofstream(plain) << "text";
    FileVersion(plain, true, s);  // no version: nothing appended
    EXPECT_EQ(s, "GetLastError=1813");
    std::remove(plain.c_str());
    // A missing file gives its path followed by " not found".
    FileVersion("/no/such/vireon", false, s);
    EXPECT_EQ(s, "/no/such/vireon not found");
}

TEST(Utils, ChartsAyanamsa) {
    TAstroChartA charts(2);
    charts[0].JD = 2451545;
    charts[1].JD = 2460000;
    // Each chart gets the ayanamsa type and its own Julian day as the ayanamsa date; an empty
    // array stays empty.
    SetChartsAyanamsa(charts, 3);
    EXPECT_EQ(charts[0].Ayan.typ, 3);
    EXPECT_EQ(charts[0].Ayan.JD, 2451545);
    EXPECT_EQ(charts[1].Ayan.typ, 3);
    EXPECT_EQ(charts[1].Ayan.JD, 2460000);
    TAstroChartA none;
    SetChartsAyanamsa(none, 3);
    EXPECT_TRUE(none.empty());
}

TEST(Utils, GlyphFontOnCanvases) {
    Prefs.AstroFontNameBMP = "Glyphs";
    Prefs.AstroFontNameTTF = "GlyphsTT";
    Prefs.AstroFontSizeTTF = 24;
    TRecordingCanvas screen;
    // A plain recording canvas counts as kind 16; naming it "TPrinterCanvas" makes it kind 32.
    EXPECT_EQ(CanvasKind(screen), 16);
    screen.Font.Size = 22;
    // The screen kind takes the BMP glyph font: size 22 drops to 10, 21 stays, and 6 rises to 10.
    // Pen width follows the second argument: 299 gives 1, 900 gives 3, and 3000 on the printer
    // gives 10.
    SetGlyphFont(screen, 299);
    EXPECT_EQ(screen.Font.Name, "Glyphs");
    EXPECT_EQ(screen.Font.Size, 10);
    EXPECT_EQ(screen.Font.Charset, 2);
    EXPECT_EQ(screen.Pen.Width, 1);
    screen.Font.Size = 21;
    SetGlyphFont(screen, 900);
    EXPECT_EQ(screen.Font.Size, 21);
    EXPECT_EQ(screen.Pen.Width, 3);
    screen.Font.Size = 6;
    SetGlyphFont(screen, 600);
    EXPECT_EQ(screen.Font.Size, 10);

    TRecordingCanvas printer;
    printer.Name = "TPrinterCanvas";
    EXPECT_EQ(CanvasKind(printer), 32);
    // The printer kind takes the TrueType font name and its preference size.
    SetGlyphFont(printer, 3000);
    EXPECT_EQ(printer.Font.Name, "GlyphsTT");
    EXPECT_EQ(printer.Font.Size, 24);
    EXPECT_EQ(printer.Pen.Width, 10);
    // Restores the Prefs changed above so later tests see the defaults.
    ResetGlobals();

    TFont font;
    font.Style = fsItalic | fsUnderline;
    // Only the bold bit changes; italic and underline stay set.
    SetFontBold(font, true);
    EXPECT_EQ(font.Style, fsItalic | fsUnderline | fsBold);
    SetFontBold(font, false);
    EXPECT_EQ(font.Style, fsItalic | fsUnderline);
}
