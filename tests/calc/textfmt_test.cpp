/*
 * Pins the text formatting helpers by their exact output: angle and hour formats, age texts from
 * day counts, truncation, ordinals, character stripping and number padding. Each test feeds fixed
 * inputs and compares whole strings. Rounding, sign placement and carries from one field into the
 * next are therefore fixed here case by case. Table-driven loops stream the format and input with
 * each failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/calendar.h"
#include "calc/textfmt.h"
#include "platform/errors.h"

// Only the first match of "d" is replaced: the second letter of the first word and the whole
// second word stay as they were.
TEST(TextFormat, DateReplaceAllIsTheCappedReplacement) {
    std::string t = "dd dd";
    DateReplaceAll(t, "d", "1");
    EXPECT_EQ(t, "1d dd");
}

TEST(TextFormat, AngleToDMS) {
    struct Case {
        const char* format;
        double angle;
        const char* want;
    };
    // Rounding carries upward through the fields: 0.99999° is 59.9994', which rounds to 60' and
    // becomes 01°00'. A half rounds to the even value, so 12.5 gives 12 and 13.5 gives 14. A
    // negative angle takes a leading minus unless the format holds a letter pair, which then names
    // the side instead (-0.5 with NS gives 00S30). Lower-case text in the format comes back
    // upper-cased, as "<br>" shows.
    const Case cases[] = {
        {"ddNSmm", -33.8688, "33S52"},
        {"ddEWmm", 151.2093, "151E13"},
        {"dd°mm'", 0.99999, "01°00'"},
        {"dd°", 12.5, "12°"},
        {"dd°", 13.5, "14°"},
        {"dd°mm'", -0.5, "-00°30'"},
        {"ddNSmm", -0.5, "00S30"},
        {"dd°mm'ss\"", 1.99999999, "02°00'00\""},
        {"dd°mm'ss\"", 12.5125, "12°30'45\""},
        {"dd°mm'", 5.5, "05°30'"},
        {"dd°mm", 0.000000001, "00°00"},
        {" ddNSmm ", 55.75, " 55N45 "},
        {"ddEWmm", -0.25, "00W15"},
        {"ddNOmm", -3.5, "03 30"},
        {"dd°mm'<br>", 1.5, "01°30'<BR>"},
    };
    for (const Case& c : cases) EXPECT_EQ(AngleToDMS(c.format, 2, c.angle), c.want) << c.format << " " << c.angle;
    // The second argument is the width of the degree field: 7 at width 3 gives "007".
    EXPECT_EQ(AngleToDMS("dd", 3, 7), "007");
    // Latitude and longitude each get a "dd°mm'" field followed by N/S or E/W, joined by ", ". For
    // example, 37.6167° is 37°37.002', which prints as 37°37'.
    EXPECT_EQ(LatLonToText(55.75, 37.6167), "55°45' N, 37°37' E");
    EXPECT_EQ(LatLonToText(-33.8688, -70.5), "33°52' S, 70°30' W");
    EXPECT_EQ(LatLonToText(0, 0), "00°00' N, 00°00' E");
}

TEST(TextFormat, HoursToText) {
    struct Case {
        const char* format;
        double hours;
        const char* want;
    };
    // Seconds round to the nearest minute with the half going up: 1 h + 29.4 s gives 01:00, while
    // 1 h + 30 s gives 01:01. A zero offset leaves a blank where the sign stands.
    const Case cases[] = {
        {"+hh:mm", 5.5, "+05:30"},
        {"+hh:mm", -3, "-03:00"},
        {"+hh:mm", 0, " 00:00"},
        {"+hh:mm", -5.5, "-05:30"},
        {"+hh:mm", 23.9999, "+00:00"},  // the minute rounds up, the hour wraps
        {"hh:mm", -5.5, "05:30"},       // no "+": no sign
        {"hh:mm:ss", 12.5125, "12:30:45"},
        {"hh:mm:ss", 1.99999, "02:00:00"},
        {"hh:mm", 1 + 29.4 / 3600, "01:00"},
        {"hh:mm", 1 + 30.0 / 3600, "01:01"},
        {"hh:+mm", 2.25, "+02:15"},  // the sign stands first wherever the "+" stood
        {"++hh", 2, "++02"},         // only the first "+" is removed
    };
    for (const Case& c : cases) EXPECT_EQ(HoursToText(c.format, c.hours), c.want) << c.format << " " << c.hours;
    // An hour count of 256 is rejected with ERequestFatal instead of being formatted.
    EXPECT_THROW(HoursToText("hh", 256), ERequestFatal);
}

TEST(TextFormat, DaysToAgeText) {
    // A month here is 365.25 / 12 = 30.4375 days. 1000 days less two years of 365.25 leaves 269.5,
    // eight months take 243.5, and 26 days remain. Months get two digits and years do not; a
    // negative count puts a minus before the years only.
    EXPECT_EQ(DaysToAgeText("Y years, M months and D days", 1000), "2 years, 08 months and 26 days");
    EXPECT_EQ(DaysToAgeText("Y years, M months and D days", -1000), "-2 years, 08 months and 26 days");
    // A fifth of a day gives no text at all for a years-only format.
    EXPECT_EQ(DaysToAgeText("Y years", 0.2), "");
    // The format "." gives the years with two decimals, so 1.005 years prints as 1.00, matching
    // FloatToTextN below.
    EXPECT_EQ(DaysToAgeText(".", -730.5), "-2.00");
    EXPECT_EQ(DaysToAgeText(".", 365.25 * 1.005), "1.00");
    // 40 days past 12 years make one month and 9.5625 days, which round to 10.
    EXPECT_EQ(DaysToAgeText("Y/M/D", 12 * 365.25 + 40), "12/01/10");
}

TEST(TextFormat, TruncateText) {
    std::string t = "Hello world";
    // The cut falls at the blank after position 5; the blank is kept and "..." is appended.
    TruncateText(t, 5, false);
    EXPECT_EQ(t, "Hello ...");
    t = "Hello world";
    TruncateText(t, 20, true);
    EXPECT_EQ(t, "Hello world");
    t = "Hello world";
    // With the flag set, the mark gives the original length of 11 characters and ends in "<br>".
    TruncateText(t, 5, true);
    EXPECT_EQ(t, "Hello ...[11 truncated]<br>");
    t = "Helloworld";
    TruncateText(t, 3, true);  // no break: stays whole, but marked
    EXPECT_EQ(t, "Helloworld[10 truncated]<br>");
    t = "Привет, мир";  // character positions, not bytes
    TruncateText(t, 5, false);
    EXPECT_EQ(t, "Привет,...");
}

TEST(TextFormat, OrdinalText) {
    struct Case {
        int n;
        const char* want;
    };
    // Ordinals stop at 255: 0, 256 and negative numbers come back bare. 11, 12, 13 and 111 take
    // "th" whatever their last digit.
    for (Case c : {Case{0, "0"}, {1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {12, "12th"},
                   {13, "13th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {101, "101st"}, {111, "111th"},
                   {255, "255th"}, {256, "256"}, {-1, "-1"}})
        EXPECT_EQ(OrdinalText(c.n), c.want) << c.n;
}

TEST(TextFormat, CleanersAndNumbers) {
    // An empty set strips a built-in set of punctuation and file-name characters but keeps blanks.
    // A given set strips only its own characters.
    EXPECT_EQ(StripChars("a.b,c", ""), "abc");
    EXPECT_EQ(StripChars("  ", ""), "  ");
    EXPECT_EQ(StripChars("a&b \"c\\d/e|f?g*h+i:j@k<l>m", ""), "abcdefghijklm");
    EXPECT_EQ(StripChars("x@y@z", "@"), "xyz");
    EXPECT_EQ(StripChars("Ёж°", "°"), "Ёж");
    EXPECT_EQ(CleanFileName("a:b?c\\d/e\"f g.h"), "abcdef g.h");
    EXPECT_EQ(DeleteSpaces(" a b "), "ab");
    // With the flag true, a text of only blanks becomes "0"; with it false, the result is empty.
    EXPECT_EQ(RemoveSpaces("   ", true), "0");
    EXPECT_EQ(RemoveSpaces("   ", false), "");
    EXPECT_EQ(RemoveSpaces(" 1 2", true), "12");
    EXPECT_EQ(FloatToTextN(2, 1.005), "1.00");  // 1.005 is stored below the half
    // A negative digit count prints no decimals.
    EXPECT_EQ(FloatToTextN(-1, 2.4), "2");
    EXPECT_EQ(FloatToTextN(3, -0.5), "-0.500");
    EXPECT_EQ(IntToAnsi(-42), "-42");
    EXPECT_EQ(TwoDigits(7), "07");
    // TwoDigits pads to two digits but never cuts a longer number.
    EXPECT_EQ(TwoDigits(123), "123");
    EXPECT_EQ(TwoDigits(0), "00");
    // The sign stays in front of the zero padding.
    EXPECT_EQ(ZeroPad(-5, 2), "-05");
}
