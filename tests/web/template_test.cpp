/*
 * Tests the coordinate check run before a report and the loader of template files.
 * CheckCoordinates takes the chart array, a kind character and an error text, which it empties
 * when the places pass and fills with an HTML notice when they fail. LoadTextFile reads a file
 * into a text with CRLF line ends in UTF-8, whatever line ends or byte-order mark the file has.
 * LoadText writes its raw bytes into a temporary folder, and both fixtures start from fresh
 * globals.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "calc/globals.h"
#include "platform/errors.h"
#include "tests/support/globals.h"
#include "tests/support/temp_folder.h"
#include "web/template.h"

namespace {

namespace fs = std::filesystem;

class Coordinates : public ::testing::Test {
protected:
    TFreshGlobals globals;
    void SetUp() override {
        charts.resize(2);
    }
    void Place(int i, double lat, double lon) {
        charts[i].lat = lat;
        charts[i].lon = lon;
    }
    TAstroChartA charts;
    std::string err = "old text";
};

TEST_F(Coordinates, KindsPassAndFail) {
    struct Case { char kind; double lat0, lon0, lat2, lon2, lat1, lon1; bool ok; };
    // Kind '3' needs chart 0 and a second place, taken from chart 1 or from chart 0's lat2/lon2.
    // Kind '2' checks charts 0 and 1, and kind '9' checks only chart 0. A coordinate of 0.009 or
    // -0.005 counts as zero, while 0.02 does not.
    const Case cases[] = {
        {'3', 48.85, 2.35, 40.7, 0, 55.75, 37.6, true},  // chart 1 gives the second place
        {'3', 48.85, 2.35, 40.7, -74.0, 0, 0, true},     // the second place of chart 0
        {'3', 48.85, 2.35, 40.7, 0, 0, 37.6, false},
        {'3', 0.009, 2.35, 40.7, -74.0, 55.75, 37.6, false},
        {'2', 48.85, 2.35, 0, 0, 55.75, 37.6, true},
        {'2', 48.85, 2.35, 40.7, -74.0, 55.75, -0.005, false},
        {'2', -0.02, 0.02, 0, 0, 0.02, -0.02, true},
        {'9', 48.85, 2.35, 0, 0, 0, 0, true},
        {'9', 48.85, 0, 0, 0, 55.75, 37.6, false},
    };
    for (const auto& c : cases) {
        Place(0, c.lat0, c.lon0);
        charts[0].lat2 = c.lat2;
        charts[0].lon2 = c.lon2;
        Place(1, c.lat1, c.lon1);
        // Reset each time so that a pass shows as an emptied text.
        err = "old text";
        CheckCoordinates(charts, c.kind, err);
        EXPECT_EQ(err.empty(), c.ok) << c.kind << " " << c.lat0 << " " << err;
    }
}

TEST_F(Coordinates, FailureTextListsBothChartsAndTheSecondPlace) {
    charts[0].name = " Ann ";
    charts[0].place = "Paris\t";
    charts[0].place2 = "NY";
    Place(0, 0.009, 2.35);
    charts[0].lat2 = -33.5;
    charts[0].lon2 = 0;
    charts[1].name = "Bob";
    charts[1].place = "Moscow";
    Place(1, 55.75, 37.6);
    CheckCoordinates(charts, '3', err);
    // Names are trimmed and put in «», and places are trimmed. Degrees are shown as
    // degrees°minutes: 0.009° is 0.54' and shows 00°01', and -33.5 shows -33°30'.
    EXPECT_EQ(err,
              "<b><font color=red>Error!</font><b><br>City(ies) cannot have zero coordinates. Probably you "
              "didn't select the place of birth correctly.<BR>Go to your profile and select the cities for "
              "both partners.<p>"
              "Name0= «Ann», Place0= \"Paris\" lat0: 00°01' lon0: 02°21'<br>"
              "Name1= «Bob», Place1= \"Moscow\" lat1: 55°45' lon1: 37°36'<br>"
              "Place02= \"NY\", lat02: -33°30' lon02: 00°00'<br>");
    // Language 1 switches the heading to Russian.
    Language = 1;
    CheckCoordinates(charts, '3', err);
    EXPECT_EQ(err.rfind("<b><font color=red>Ошибка!</font>", 0), 0u);
}

TEST_F(Coordinates, CookieTextsAreEscaped) {
    charts[0].name = "<script>";
    CheckCoordinates(charts, '9', err);
    // Names from cookies reach the notice only escaped.
    EXPECT_EQ(err.find("<script>"), std::string::npos);
    EXPECT_NE(err.find("&lt;script&gt;"), std::string::npos);
}

TEST_F(Coordinates, UnknownKindAndTooFewCharts) {
    CheckCoordinates(charts, '7', err);
    // An unknown kind reports ch[0].ctyp, not the kind character.
    EXPECT_EQ(err, "CheckCoordinates Error. ch[0].ctyp= 0");
    charts[0].ctyp = 5;
    CheckCoordinates(charts, 'x', err);
    EXPECT_EQ(err, "CheckCoordinates Error. ch[0].ctyp= 5");

    // With a single chart, '9' passes, but '2' throws. Zero coordinates then throw under '9'
    // instead of filling err.
    charts.resize(1);
    Place(0, 10, 10);
    CheckCoordinates(charts, '9', err);
    EXPECT_EQ(err, "");
    EXPECT_THROW(CheckCoordinates(charts, '2', err), ERequestFatal);
    Place(0, 0, 0);
    EXPECT_THROW(CheckCoordinates(charts, '9', err), ERequestFatal);
}

class LoadText : public ::testing::Test {
protected:
    TFreshGlobals globals;
    TTempFolder folder{"vireon_loadtext"};
    const fs::path& dir = folder.path();
    // The bytes are written untranslated, and the text is seeded with "old" so that its
    // replacement shows.
    std::string Load(const std::string& bytes) {
        const std::string name = (dir / "t.htm").string();
        std::ofstream(name, std::ios::binary) << bytes;
        std::string text = "old";
        LoadTextFile(name, text);
        return text;
    }
};

TEST_F(LoadText, LineEndsAndEncodings) {
    struct Case { std::string bytes, text; };
    const Case cases[] = {
        {"a\nb", "a\r\nb\r\n"},
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"a\rb", "a\r\nb\r\n"},
        {"a\r\r\nb\n\n", "a\r\n\r\nb\r\n\r\n"},
        {"", ""},
        {"\n", "\r\n"},
        {"\xCF\xF0\xE8\xE2\xE5\xF2\n", "Привет\r\n"},                     // windows-1251
        {"\xEF\xBB\xBFПривет\r\nx", "Привет\r\nx\r\n"},                  // UTF-8 mark
        {"\xEF\xBB\xBF", ""},
        {std::string("\xFF\xFE\x1F\x04\x0A\x00\x3D\xD8\x00\xDE", 10), "П\r\n\U0001F600\r\n"},  // UTF-16 LE
        {std::string("\xFE\xFF\x04\x1F\x00\x0D\x00\x0A\x00\x61", 10), "П\r\na\r\n"},      // UTF-16 BE
    };
    // Every line, including the last, ends in CRLF. A lone CR counts as a line end, and "\r\r\n"
    // makes two. The UTF-8 mark is dropped, and the UTF-16 marks choose the byte order.
    for (const auto& c : cases) EXPECT_EQ(Load(c.bytes), c.text) << c.bytes;
}

TEST_F(LoadText, MissingFileGivesTheNoticeWithoutTheServerFolder) {
    // The notice becomes the page: the file is named from the site folder
    // down, a file outside the site by its own name.
    CGIConfig.P.PathTranslated = "/no/such/site";
    std::string text = "old";
    LoadTextFile("/no/such/site/templ/ABCD.htm", text);
    EXPECT_EQ(text, "File \"templ/ABCD.htm\" not found\r\n");
    LoadTextFile("/no/such/sites/x.htm", text);
    // "/no/such/sites/x.htm" does not lie inside the site folder, so only the file's own name is
    // shown.
    EXPECT_EQ(text, "File \"x.htm\" not found\r\n");
    LoadTextFile(dir.string(), text);  // a folder is not a file
    EXPECT_EQ(text, "File \"" + dir.filename().string() + "\" not found\r\n");
}

}  // namespace
