/*
 * Tests conversion between windows-1251 and UTF-8 in both directions and on input that does not
 * convert. It also covers cutting UTF-8 by characters, HTML escaping, validity checks, and a clock
 * that can be pinned to a fixed moment.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/codepage.h"

TEST(CodePage, ConversionBothWays) {
    struct Case {
        std::string cp;    // windows-1251 bytes
        std::string utf8;
    } cases[] = {
        {"", ""},
        {"abc 123", "abc 123"},
        {"\xC0\xE1\xE2\xB8\xA8", "АбвёЁ"},
        {"\xB9 \x96", "№ –"},
    };
    // Each pair must convert both ways, so every case is a round trip.
    for (const Case& c : cases) {
        EXPECT_EQ(CodePageToUTF8(c.cp), c.utf8);
        EXPECT_EQ(UTF8ToCodePage(c.utf8), c.cp);
    }
    // Undefined byte of the code page; characters the code page lacks; malformed UTF-8.
    EXPECT_EQ(CodePageToUTF8("a\x98z"), "a\xEF\xBF\xBDz");
    // Characters the code page lacks become numeric character references; malformed bytes and a
    // truncated sequence become "?".
    EXPECT_EQ(UTF8ToCodePage("a€☉z"), "a\x88&#9737;z");
    EXPECT_EQ(UTF8ToCodePage("a\xFFz\xD0"), "a?z?");
    // A long input keeps every byte in front of the reference.
    EXPECT_EQ(UTF8ToCodePage(std::string(5000, 'x') + "☉"), std::string(5000, 'x') + "&#9737;");
}

TEST(CodePage, CutEscapeAndValidity) {
    // The count is in characters: three Cyrillic letters are six bytes.
    EXPECT_EQ(CutUTF8("Привет", 3), "При");
    EXPECT_EQ(CutUTF8("abc", 5), "abc");
    EXPECT_EQ(CutUTF8("aб", 1), "a");
    EXPECT_EQ(CutUTF8(std::string(300, 'x'), 255).size(), 255u);
    EXPECT_EQ(HtmlEscape("<a href=\"x\">'&'</a>"), "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;");
    EXPECT_TRUE(IsValidUTF8("Ёж ☉ 𝄞"));
    EXPECT_FALSE(IsValidUTF8("\xC8\xE2"));
    EXPECT_FALSE(IsValidUTF8("\xED\xA0\x80"));  // surrogate
    EXPECT_FALSE(IsValidUTF8("\xC0\x80"));      // overlong
}

TEST(Clock, PinnedMoment) {
    PinClock(946728000.0);  // 2000-01-01 12:00 UT
    // While pinned, NowJulianDayUT reports the pinned Unix time as a Julian day.
    EXPECT_DOUBLE_EQ(NowJulianDayUT(), 2451545.0);
    UnpinClock();
    // Once unpinned it follows the real clock, which is past that day.
    EXPECT_GT(NowJulianDayUT(), 2460000.0);
}
