// The void-of-course Moon page and the Sarvashtakavarga table: golden
// fragments in both languages, colours at the limits, range errors.
#include <gtest/gtest.h>

#include <string>

#include "calc/globals.h"
#include "calc/vedic_data.h"
#include "platform/errors.h"
#include "tests/support/clock.h"
#include "tests/support/globals.h"
#include "tests/support/golden.h"
#include "tests/support/text.h"
#include "web/vocpage.h"

namespace {

// Every test in this fixture and in Sarvashtakavarga starts from SetUp's output format and script
// path; the glyph checks expect image links under "/cgi-bin/vireon/rpics/", which is built from
// that PathInfo.
class VOCPage : public ::testing::Test {
protected:
    TFreshGlobals globals;
    TPinnedClock clock{1781524800};  // 15 June 2026 12:00 UT
    void SetUp() override {
        OutputFormat = 1;
        CGIConfig.P.PathInfo = "/cgi-bin/vireon";
    }

    // Two periods of March 2024 in zone +3: a square of Saturn, a trine of
    // Jupiter (2460370.5 is 1 March 2024 0:00 UT).
    static TVOC March2024() {
        TVOC voc;
        voc.yea = 2024;
        voc.mon = 3;
        voc.atyp = 3;
        voc.zon = 3;
        voc.sept = true;
        voc.cap = true;
        voc.bgc = "E0E0E0";
        voc.hlt = "  ";
        TVOCPeriod a;
        // Period a starts 6 hours after 1 March 0:00 UT. With zone +3 the table prints it as "01
        // March 2024, 09:00", as DefaultsRowColoursAndCaption expects.
        a.St = 2460370.5 + 0.25;
        a.En = 2460370.5 + 1 + 1.0 / 24;
        // Saturn with aspect type 2 renders as "90 Saturn". Index 2 of the angle list in
        // AspectAnglesInWholeDegreesHalvesToEven is "90".
        a.p1 = 7;
        a.atyp = 2;
        TVOCPeriod b;
        b.St = 2460370.5 + 3.5;
        b.En = 2460370.5 + 3.75;
        // Jupiter with aspect type 3 takes the "120" entry of the same list.
        b.p1 = 6;
        b.atyp = 3;
        voc.per = {a, b};
        return voc;
    }
};

TEST_F(VOCPage, GoldenTables) {
    TVOC voc = March2024();
    ExpectGolden("voc_en.html", VOCMoonTableHTML(voc));
    Language = 1;
    // The table is rebuilt because VOCMoonTableHTML writes defaults back into its argument, as the
    // empty-table case shows. This gives the Russian table the same input as the English one.
    voc = March2024();
    ExpectGolden("voc_ru.html", VOCMoonTableHTML(voc));
}

TEST_F(VOCPage, DefaultsRowColoursAndCaption) {
    TVOC voc = March2024();
    const std::string table = VOCMoonTableHTML(voc);
    // The heading row takes the colour without "#", the period rows with it.
    EXPECT_TRUE(Has(table, "<tr  align= center bgcolor= E0E0E0>"));
    EXPECT_TRUE(Has(table, "<tr  bgcolor= #E0E0E0><td >"));
    EXPECT_TRUE(Has(table, ". 7 planets. Ayanamsa "));
    EXPECT_TRUE(Has(table, "<font size= 2 face= Arial>90 Saturn</td>"));
    EXPECT_TRUE(Has(table, "<font size= 2 face= Arial>01 March 2024, 09:00</td>"));

    voc = March2024();
    voc.cap = false;
    voc.per.clear();
    // Blank format and colours make the call fill in its defaults. The checks below read those
    // defaults back from voc itself.
    voc.fmt = voc.bgc = voc.hlt = "";
    const std::string empty = VOCMoonTableHTML(voc);
    EXPECT_EQ(voc.fmt, "dd MM yyyy, hh:mm");
    EXPECT_EQ(voc.hlt, "FFFFFF");
    EXPECT_FALSE(Has(empty, "navy"));
    EXPECT_TRUE(Has(empty, "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\"></head>"
                           "<tr  align= center bgcolor= FFFFFF>"));

    // Glyphs: the aspect picture (or its angle text) before the planet picture.
    voc = March2024();
    voc.glyph = true;
    const std::string glyphs = VOCMoonTableHTML(voc);
    // Both the angle text and the aspect picture are accepted before the planet image, so the
    // check holds whichever form the square takes.
    EXPECT_TRUE(Has(glyphs, "<td >90°<img src=\"/cgi-bin/vireon/rpics/Sat.gif\" alt=\"Saturn\"></td>") ||
                Has(glyphs, "alt=\"Square\"><img src=\"/cgi-bin/vireon/rpics/Sat.gif\" alt=\"Saturn\"></td>"))
        << glyphs;
}

TEST_F(VOCPage, AspectAnglesInWholeDegreesHalvesToEven) {
    const char* angles[24] = {"0",  "180", "90", "120", "60", "150", "30",  "45", "135", "72", "144", "36",
                              "51", "40",  "80", "103", "154", "160", "22", "26", "138", "42", "0",  "0"};
    TVOC voc = March2024();
    // resize keeps the two March periods first and appends 22 default ones. Each of the 24 then
    // gets aspect type a and planet 1 (Sun), so its row reads "<angle> Sun".
    voc.per.resize(24);
    for (int a = 0; a < 24; ++a) {
        voc.per[a].atyp = Byte(a);
        voc.per[a].p1 = 1;
    }
    const std::string table = VOCMoonTableHTML(voc);
    std::size_t at = 0;
    for (int a = 0; a < 24; ++a) {
        // The search resumes at the previous match itself, so the rows must come in the listed
        // order. Equal texts, such as the final two "0", may match the same row.
        at = table.find(std::string("<font size= 2 face= Arial>") + angles[a] + " Sun</td>", at);
        ASSERT_NE(at, std::string::npos) << a;
    }
}

TEST_F(VOCPage, WholePageLinksTheSiteItself) {
    // A host holding a quote and angle brackets must come out HTML-escaped in the footer, while
    // the link itself points at "/".
    SiteHost = "example.org\"><script>";
    TVOC voc;
    voc.yea = 2024;
    voc.mon = 3;
    std::string page;
    VOCMoonPageHTML(voc, page);
    EXPECT_TRUE(page.starts_with("<body bgcolor=\"#FFFFFF\"><table "));
    EXPECT_TRUE(page.ends_with("</table>\r\n\r\n<font size= 2 face= Arial><center></b> Powered by <a href=\"/\" "
                               "target=blank><b>example.org&quot;&gt;&lt;script&gt;</b></a> (CPU time "
                               "0)</center></font></body>"))
        << page;
}

TEST_F(VOCPage, RangeErrors) {
    // Each case rebuilds the March table, so only one field is out of range at a time: month 13,
    // table type 23, period aspect type 24 (one past the 24 listed angles) and planet 88.
    TVOC voc = March2024();
    voc.mon = 13;
    EXPECT_THROW(VOCMoonTableHTML(voc), ERequestFatal);
    voc = March2024();
    voc.atyp = 23;
    EXPECT_THROW(VOCMoonTableHTML(voc), ERequestFatal);
    voc = March2024();
    voc.per[1].atyp = 24;
    EXPECT_THROW(VOCMoonTableHTML(voc), ERequestFatal);
    voc = March2024();
    voc.per[0].p1 = 88;
    EXPECT_THROW(VOCMoonTableHTML(voc), ERequestFatal);
}

class Sarvashtakavarga : public VOCPage {
protected:
    // Every body at 5 Aries, the Ascendant in Leo: Sarva 24 21 29 25 26 34
    // 19 26 26 36 54 17.
    static TAstroChart Chart() {
        TAstroChart c;
        // Bodies 1..7 sit at 5 degrees, in Aries. Asc 130 is 10 Leo, so Aries is counted as the
        // 9th sign: Leo 1, Virgo 2 .. Pisces 8, Aries 9. The twelve totals listed above sum to
        // 337.
        for (int i = 1; i <= 7; ++i) {
            c.plon[i] = 5;
            c.pinh[i] = 9;
        }
        c.Asc = 130;
        CalcVedicData(c);
        return c;
    }
    void SetUp() override {
        VOCPage::SetUp();
        // With these limits the total 24 sits exactly on the lower limit, 19 falls below it and 29
        // lies above the upper one.
        Prefs.vl.SarvaBelow = 24;
        Prefs.vl.SarvaAbove = 28;
        // Each sign and planet gets its own colour, so the golden file shows which palette entry
        // every cell uses.
        for (int s = 0; s < 12; ++s) ColPal[1].clZodi[s] = 0x000080 + s;
        for (int p = 1; p <= 7; ++p) ColPal[1].clPlanet[p] = 0x800000 + p;
    }
};

TEST_F(Sarvashtakavarga, Golden) {
    std::string table;
    SarvashtakavargaHTML(Chart(), table);
    ExpectGolden("sarva_en.html", table);
    // Language 1 switches the sign and planet names to Russian.
    Language = 1;
    SarvashtakavargaHTML(Chart(), table);
    EXPECT_TRUE(Has(table, ">Овен</b></FONT></td>"));
    EXPECT_TRUE(Has(table, ">Солнце</FONT></b></td>"));
}

TEST_F(Sarvashtakavarga, TotalsAtTheLimitsStayUncoloured) {
    std::string table;
    SarvashtakavargaHTML(Chart(), table);
    // The comparisons are strict: a total equal to SarvaBelow is neither red nor green and keeps
    // the plain background.
    EXPECT_TRUE(Has(table, "<td  bgcolor= #F0F0FF ><CENTER><b>24</b></CENTER></td>"));  // = SarvaBelow
    EXPECT_TRUE(Has(table, "<FONT COLOR= \"#FF0000\"><CENTER><b>19</b></CENTER></FONT>"));
    EXPECT_TRUE(Has(table, "<FONT COLOR= \"#008000\"><CENTER><b>29</b></CENTER></FONT>"));
    // Raising the upper limit to 29 moves the total 29 from green to uncoloured, which confirms
    // the strict test at the upper end too.
    Prefs.vl.SarvaAbove = 29;
    SarvashtakavargaHTML(Chart(), table);
    EXPECT_TRUE(Has(table, "<td  bgcolor= #F0F0FF ><CENTER><b>29</b></CENTER></td>"));  // = SarvaAbove
    // The house row: Aries is the 9th sign from Leo.
    EXPECT_TRUE(Has(table, "<td  bgcolor= #F0F0FF ><CENTER><font color= Navy>9</CENTER></td>"));
}

}  // namespace
