/*
 * Renders the HTML blocks of two fixed chart pairs and compares them, or parts of them, with
 * expected text. Each pair is a natal chart filled from the swetest tables plus a residence chart.
 * The fixture resets the globals, selects HTML output, sets the site host and installs a known
 * palette as palette 1 before each test. The golden tests join every block of one language, each
 * under a "=== name" line, and compare that text byte for byte with a stored file. The other tests
 * change one field of the fixture's charts and check how each block shows a missing value, an edge
 * value or a refused value.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "calc/globals.h"
#include "platform/errors.h"
#include "tests/support/entered_dates.h"
#include "tests/support/globals.h"
#include "tests/support/golden.h"
#include "web/blocks.h"
#include "web/request.h"

namespace {

// One body of a swetest table: body number, longitude in degrees, daily speed, and the house
// number stored into pinh.
struct Pos {
    int id;
    double lon, speed;
    int house;
};

// swetest -b1.1.2000 -ut12:00 -p0123456789m -fPlsj -head -edir/usr/share/libswe/ephe -house-0.1166667,51.5,P
const Pos kLondon2000[] = {
    {1, 280.3689187, 1.0194342, 10},  {2, 223.3237512, 12.0213038, 7},  {3, 271.8892770, 1.5562581, 9},
    {4, 241.5657884, 1.2090430, 8},   {5, 327.9633026, 0.7756740, 12},  {6, 25.2530878, 0.0407612, 1},
    {7, 40.3956635, -0.0199451, 1},   {8, 314.8091867, 0.0503435, 11},  {9, 303.1930118, 0.0355701, 11},
    {10, 251.4547772, 0.0351529, 8},  {16, 125.0406461, -0.0529518, 5}, {21, 24.0319671, 0, 1},
};
// swetest -b20.7.1985 -ut02:30 -p0123456789m -fPlsj -head -edir/usr/share/libswe/ephe -house30.3166667,59.9333333,P
const Pos kPetersburg1985[] = {
    {1, 117.3299617, 0.9547888, 12},  {2, 143.7043536, 13.7105665, 1},  {3, 142.8319021, 0.6002514, 2},
    {4, 75.0423920, 1.1114161, 11},   {5, 116.7206036, 0.6484481, 12},  {6, 313.9747584, -0.1190471, 7},
    {7, 231.4941570, -0.0092815, 5},  {8, 254.4282681, -0.0262600, 5},  {9, 271.5601139, -0.0236158, 5},
    {10, 211.9415426, 0.0044341, 5},  {16, 44.5525482, -0.0529499, 10}, {21, 127.9944144, 0, 1},
};

// Builds a natal chart from a table. The table's length is deduced, so any table size works, and
// only the listed body numbers get values.
template <std::size_t N>
TAstroChart Chart(const char* name, const char* place, double jd, double lat, double lon, double zon,
                  double dst, Byte gen, const Pos (&pos)[N]) {
    TAstroChart c = NewChart(0);
    c.name = name;
    c.place = place;
    c.JD = jd;
    c.lat = lat;
    c.lon = lon;
    c.zon = zon;
    c.dst = dst;
    c.gen = gen;
    for (const Pos& p : pos) {
        c.plon[p.id] = p.lon;
        c.splon[p.id] = p.speed;
        c.pinh[p.id] = Byte(p.house);
    }
    // The south node is derived from node 16 rather than listed: it sits 180° away with the same
    // speed. For London, 125.0406 gives 305.0406, and both tables keep the sum below 360.
    c.plon[17] = c.plon[16] + 180;
    c.splon[17] = c.splon[16];
    // The house six places on, kept within 1..12: house 5 gives (5+5)%12+1 = 11, and house 10
    // gives (10+5)%12+1 = 4.
    c.pinh[17] = Byte((c.pinh[16] + 5) % 12 + 1);
    return c;
}

// A second chart that has only a place, a moment and coordinates, with no positions. The headers
// and the birth data table use it as the residence.
TAstroChart Residence(const char* place, double jd, double lat, double lon, double zon, double dst) {
    TAstroChart c = NewChart(0);
    c.place = place;
    c.JD = jd;
    c.lat = lat;
    c.lon = lon;
    c.zon = zon;
    c.dst = dst;
    return c;
}

TColPal Palette() {
    TColPal p;
    // Planet i gets colour 0x80+i, so each of the 100 bodies has its own distinct value.
    for (int i = 0; i < 100; ++i) p.clPlanet[i] = 0x000080 + i;  // dark red shades
    // The product is masked to 24 bits. For the 12 signs it never exceeds 0xC18240, so each sign
    // gets a different colour, starting at 0x102030 for the first sign.
    for (int s = 0; s < 12; ++s) p.clZodi[s] = 0x102030 * (s + 1) & 0xFFFFFF;
    return p;
}

THTMTableProps Props(const char* title) {
    THTMTableProps p;
    p.Title = title;
    // The table shows only these seven bodies. PlanetTableMarks adds 88 to this set to get a
    // refused body.
    for (int id : {1, 2, 3, 7, 16, 17, 21}) p.pon.set(id);
    return p;
}

struct Blocks : ::testing::Test {
    TFreshGlobals globals;
    TAstroChartA en, ru;
    void SetUp() override {
        OutputFormat = 1;
        SiteHost = "example.org";
        // The blocks read palette 1, so the known colours must be installed there for the golden
        // text to match.
        ColPal[1] = Palette();
        // 1 January 2000 12:00 UT, London; residence Moscow, 15 March 2026 09:00 UT.
        en = {Chart("John <b>Smith</b>", "London & Co", 2451545.0, 51.5, -0.1166667, 0, 0, 1, kLondon2000),
              Residence("Moscow \"Centre\"", 2461114.875, 55.75, 37.6166667, 3, 0)};
        // 20 July 1985 02:30 UT, St Petersburg (zone 3, DST 1); residence Novosibirsk.
        ru = {Chart("Анна Петрова", "Санкт-Петербург", 2446266.6041666665, 59.9333333, 30.3166667, 3, 1, 2,
                    kPetersburg1985),
              Residence("Новосибирск", 2461114.875, 55.0333333, 82.9166667, 7, 0)};
        ru[0].lng = 1;
    }
};

// All blocks of one language, each after a "=== name" line.
std::string AllBlocks(TAstroChartA& charts, const TAstroChart& other) {
    // PlanetTableHTML takes its palette as an argument. AllBlocks builds its own copy with the
    // same values as ColPal[1].
    TColPal pal = Palette();
    std::string out;
    auto add = [&](const char* name, const std::string& block) { out += "=== " + std::string(name) + "\n" + block + "\n"; };
    // Each block goes into the output with its label, so a golden mismatch points to the block
    // that changed.
    add("ChartHeaderHTML mode 0, buttons", ChartHeaderHTML(charts, "Calendar", 0, true, 0, 0, " width=90%"));
    add("ChartHeaderHTML mode 1, period", ChartHeaderHTML(charts, "Guide", 1, false, 46082.0, 46112.5, ""));
    add("PlanetTableHTML one chart", PlanetTableHTML({charts[0]}, pal, Props("Positions"), ""));
    // The second chart in the two-chart table comes from the other language's fixture, so each
    // golden file also shows a chart built for the other language.
    add("PlanetTableHTML two charts", PlanetTableHTML({charts[0], other}, pal, Props(""), ""));
    add("BirthDataHTML all", BirthDataHTML(charts, 255, "class= Treb"));
    add("NatalHeaderHTML", NatalHeaderHTML(charts[0], "Natal chart of"));
    add("CalendarHeaderHTML", CalendarHeaderHTML(charts, 0, "Moon calendar", "class= Treb"));
    add("PlanetInSignHTML", PlanetInSignHTML(oMoon, Language, charts[0].plon[oMoon]));
    return out;
}

}  // namespace

// Two fixed charts, positions from swetest (tables above), every block in
// both languages, byte for byte. Names and places carry markup characters,
// which reach the page escaped.
TEST_F(Blocks, GoldenEnglish) {
    Language = 0;
    // English blocks for the London chart, with the Petersburg natal chart as the second chart of
    // the planet table.
    ExpectGolden("blocks_en.html", AllBlocks(en, ru[0]));
}

TEST_F(Blocks, GoldenRussian) {
    Language = 1;
    ExpectGolden("blocks_ru.html", AllBlocks(ru, en[0]));
}

TEST_F(Blocks, MissingDataAndDefaults) {
    Language = 0;
    // Mode 2: the title row only, still after the warning when a coordinate is zero.
    en[1].lon = 0;
    // The residence's longitude is zero, so the warning comes first even in mode 2. rfind(…, 0) ==
    // 0 checks that the text starts with it.
    std::string h = ChartHeaderHTML(en, "T", 2, true, 0, 0, "");
    EXPECT_EQ(h.rfind("<b><CENTER><span style=\"background-color: #FFFF00\"><font color= black>&nbsp;You cannot use", 0), 0u);
    // What follows the warning is a single title row. It holds the escaped natal name and the
    // month and year of the residence chart's moment.
    EXPECT_EQ(h.substr(h.find("<table")), "<table  class= RespTable>\r\n<tr ><td colspan= 2 align= center><font color= blue>"
              "T. <b>John &lt;b&gt;Smith&lt;/b&gt;, March 2026</b></font></td>\r\n</tr>\r\n</table>\r\n\r\n");
    en[1].lon = 37.6;
    // With a nonzero longitude there is no warning, and the text starts directly with the table.
    EXPECT_EQ(ChartHeaderHTML(en, "T", 2, false, 0, 0, "").rfind("<table", 0), 0u);
    // The site host of the support link comes from the request: escaped.
    SiteHost = "x\"><script>";
    // The markup in the host must come back as entities inside the href. Otherwise it would end
    // the attribute and open a tag.
    EXPECT_NE(ChartHeaderHTML(en, "T", 0, true, 0, 0, "").find("<a href=\"http://x&quot;&gt;&lt;script&gt;/forms/contact.php\">"),
              std::string::npos);

    // An empty residence place is stored back into the shared array.
    en[1].place = "  ";
    // A place made only of spaces counts as empty. The call is made only for what it writes back
    // into en[1].
    CalendarHeaderHTML(en, 0, "T", "");
    EXPECT_EQ(en[1].place, "No place defined");
    // An empty name is shown as "No Name"; the caller's chart keeps its own.
    en[0].name = " ";
    en[0].lat = 0;
    std::string n = NatalHeaderHTML(en[0], "T");
    EXPECT_NE(n.find("T <b>No Name</b>"), std::string::npos);
    EXPECT_EQ(n.rfind("<b><CENTER>", 0), 0u);
    EXPECT_EQ(en[0].name, " ");
}

TEST_F(Blocks, PlanetTableMarks) {
    Language = 0;
    TAstroChart c = en[0];
    // Speeds are set directly on a copy of the natal chart. Only the retrograde column and the
    // position columns are checked.
    c.splon[oMoon] = -0.5;   // a retrograde Moon is marked
    c.splon[oSNode] = -0.05;  // the nodes never are
    c.plon[oMercury] = 0;     // longitude exactly zero: no position, no house
    std::string t = PlanetTableHTML({c}, Palette(), Props(""), "");
    // The cell right after the body's name holds "x" for the retrograde Moon.
    EXPECT_NE(t.find("Moon</FONT></td>\r\n<td align= center>x</td>"), std::string::npos);
    EXPECT_NE(t.find("S.Node</FONT></td>\r\n<td align= center></td>"), std::string::npos);
    // Mercury at 0° has an empty retrograde cell and "-" for its position and its house. The
    // position cell still takes the first sign's colour, 0x102030, which is written as "#302010",
    // with its bytes in the other order.
    EXPECT_NE(t.find("Mercury</FONT></td>\r\n<td align= center></td>\r\n<td ><FONT COLOR= \"#302010\">-</FONT></td>\r\n"
                     "<td align=center>-</td>"),
              std::string::npos);
    THTMTableProps bad = Props("");
    bad.pon.set(88);
    // A body number of 88 in the selection ends the request with ERequestFatal instead of
    // producing a table.
    EXPECT_THROW(PlanetTableHTML({c}, Palette(), bad, ""), ERequestFatal);
}

TEST_F(Blocks, BirthDataSelection) {
    Language = 0;
    auto rows = [](const std::string& s) {
        int n = 0;
        // Counts each data row by searching again from one character past the previous match.
        for (std::size_t p = s.find("<tr align=center>"); p != std::string::npos; p = s.find("<tr align=center>", p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(rows(BirthDataHTML(en, 5, "")), 2);
    std::string second = BirthDataHTML(en, 1, "");
    EXPECT_EQ(rows(second), 1);
    EXPECT_NE(second.find("Moscow &quot;Centre&quot;"), std::string::npos);
    en[0].gen = 3;
    // The gen field is set to 3, outside the 1 and 2 the fixture uses, and the table call then
    // ends the request.
    EXPECT_THROW(BirthDataHTML(en, 0, ""), ERequestFatal);
}

// Birth dates read from the cookies come back in every header as they were
// entered, the second chart's (the partner's or the residence's) too.
TEST_F(Blocks, BirthDatesAsEntered) {
    Language = 0;
    // Every entry of EnteredDates is tried once as the natal date.
    const std::size_t n = std::size(EnteredDates);
    for (std::size_t i = 0; i < n; ++i) {
        const TEnteredDate& e = EnteredDates[i];
        // The next entry, wrapping from the last to the first, becomes the residence date. Each
        // entered form is then also checked in the second chart's cells.
        const TEnteredDate& other = EnteredDates[(i + 1) % n];
        TWebRequest request;
        // The fixed name and coordinates are nonzero, so no header adds the zero-coordinate
        // warning. Only the date fields differ between iterations.
        request.Cookie = "NAT_NAME=A; NAT_LAT=51.5; NAT_LON=1; RES_LAT=52; RES_LON=2; " + e.Cookies("NAT_") +
                         other.Cookies("RES_");
        TAstroChartA charts;
        // The charts are read from cookies like a real request, not built by hand, so the round
        // trip from the entered text to the printed text is what gets tested.
        InitCharts(charts, 2);
        ReadChart(request, charts[0], "NAT_");
        ReadChart(request, charts[1], "RES_");
        // The date as it was entered, in bold. Its closing text is "local time)" in the natal
        // header and is left open in the chart header.
        const std::string shown = std::string("<b>") + e.page + " </b>(";
        EXPECT_NE(NatalHeaderHTML(charts[0], "T").find(shown + "local time)"), std::string::npos) << e.page;
        EXPECT_NE(ChartHeaderHTML(charts, "T", 0, false, 0, 0, "").find(shown), std::string::npos) << e.page;
        const std::string table = BirthDataHTML(charts, 255, "");
        EXPECT_NE(table.find(std::string("<td >") + e.page + "<BR>"), std::string::npos) << e.page;
        EXPECT_NE(table.find(std::string("<td >") + other.page + "<BR>"), std::string::npos) << other.page;
    }
}

TEST_F(Blocks, Glyphs) {
    Language = 1;
    // With Language 1 the Moon's image still gets the English alt text "Moon".
    EXPECT_EQ(PlanetGlyphImg("/rpics/", oMoon, " align=left"), "<img src=\"/rpics/Moo.gif\" align=left alt=\"Moon\">");
    CGIConfig.P.PathTranslated = std::string(VIREON_BINARY_DIR) + "/glyphsite";
    std::filesystem::create_directories(CGIConfig.P.PathTranslated + "/rpics");
    std::ofstream(CGIConfig.P.PathTranslated + "/rpics/Squ.gif") << "GIF89a";
    EXPECT_EQ(AspectGlyphImg("p/", 2, ""), "<img src=\"p/Squ.gif\" alt=\"square\">");
    // Aspects 22 and 12 come back as text ending in a degree sign rather than as an image tag.
    EXPECT_EQ(AspectGlyphImg("p/", 22, ""), "PRL°");
    EXPECT_EQ(AspectGlyphImg("p/", 12, ""), "51.4°");
    // Aspect number 24 ends the request with ERequestFatal.
    EXPECT_THROW(AspectGlyphImg("p/", 24, ""), ERequestFatal);
}
