/*
 * Checks the HTML option-list builders. The ayanamsa and time-zone lists use upper-case tags and
 * pick their captions by a language index, and an unknown language index is refused. The number,
 * caption and value lists use lower-case tags and always start with a line break. A value list
 * whose values and captions differ in count is refused.
 */
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "tests/support/text.h"
#include "web/options.h"

TEST(FormOptions, IndexedListsUpperCase) {
    std::string s = AyanamsaOptionsHTML(0, 3);
    // rfind(x, 0) == 0 holds only when s starts with x. The value is padded with a blank after
    // "=", and an unselected option has a blank before ">".
    EXPECT_EQ(s.rfind("<OPTION value= 0 >None (tropical zodiac)</OPTION>\r\n", 0), 0u);
    EXPECT_NE(s.find("\r\n<OPTION value= 3 SELECTED>Lahiri</OPTION>\r\n"), std::string::npos);
    // With language 1 and selection 30 there are 23 options and none is marked, so a selection
    // that matches no option marks nothing.
    EXPECT_EQ(Count(AyanamsaOptionsHTML(1, 30), "<OPTION"), 23);
    EXPECT_EQ(Count(AyanamsaOptionsHTML(1, 30), "SELECTED"), 0);
    // Language 1 gives the Russian captions, and selection 0 marks the first one.
    EXPECT_NE(AyanamsaOptionsHTML(1, 0).find("SELECTED>Нет (тропич.зодиак)</OPTION>"), std::string::npos);
    std::string tz = TimeZoneOptionsHTML(0, 74);
    EXPECT_EQ(Count(tz, "<OPTION"), 75);
    EXPECT_NE(tz.find("<OPTION value= 74 SELECTED>(GMT-12:00) International Date Line West</OPTION>\r\n"),
              std::string::npos);
    // Language 2 yields no text: both builders throw ERequestFatal.
    EXPECT_THROW(AyanamsaOptionsHTML(2, 0), ERequestFatal);
    EXPECT_THROW(TimeZoneOptionsHTML(2, 0), ERequestFatal);
}

TEST(FormOptions, NumberList) {
    // The value is padded with a blank and the caption with zeros to two digits. Only the matching
    // value gets " selected".
    EXPECT_EQ(NumberOptionsHTML(1, 3, 2, 2),
              "<br>\r\n"
              "<option value= 1>01</option><br>\r\n"
              "<option value= 2 selected>02</option><br>\r\n"
              "<option value= 3>03</option><br>\r\n");
    std::string m = NumberOptionsHTML(0, 59, -1, 2);
    EXPECT_EQ(Count(m, "<option"), 60);
    EXPECT_NE(m.find(">00</option>"), std::string::npos);
    EXPECT_NE(m.find("<option value= 59>59</option><br>\r\n"), std::string::npos);
    // A start above the end gives only the leading break, even though the selection equals the
    // start.
    EXPECT_EQ(NumberOptionsHTML(5, 4, 5, 2), "<br>\r\n");
}

TEST(FormOptions, CaptionAndValueLists) {
    std::vector<std::string> months = {"January", "February", "March", "April", "May", "June", "July",
                                       "August", "September", "October", "November", "December"};
    std::string s = ListOptionsHTML(months, 12, 1, true);
    EXPECT_EQ(s.rfind("<br>\r\n<option value=\"01\" >01. January</option><br>\r\n", 0), 0u);
    EXPECT_TRUE(s.ends_with("<option value=\"12\"  selected>12. December</option><br>\r\n"));
    EXPECT_EQ(ListOptionsHTML({}, 0, 0, false), "<br>\r\n");
    EXPECT_EQ(ValueOptionsHTML({}, {}, 0, false), "<br>\r\n");
    // Values get at least two digits, so 5 becomes "05" and 123 stays as it is. The selection is
    // matched against the value 123, not against a position.
    EXPECT_EQ(ValueOptionsHTML({"a", "b"}, {5, 123}, 123, false),
              "<br>\r\n<option value=\"05\" >a</option><br>\r\n"
              "<option value=\"123\"  selected>b</option><br>\r\n");
    // One value for two captions is refused.
    EXPECT_THROW(ValueOptionsHTML({"a", "b"}, {1}, 0, false), ERequestFatal);
}
