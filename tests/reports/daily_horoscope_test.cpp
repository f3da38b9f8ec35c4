// The daily horoscope inside the process, on fixture databases.
#include <gtest/gtest.h>

#include <string>

#include "calc/globals.h"
#include "reports/daily_horoscope.h"
#include "tests/reports/guide_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/real_entry.h"
#include "web/config.h"

using namespace guide;

namespace {

class HoroscopeTest : public GuideTest {
protected:
    void SetUp() override {
        GuideTest::SetUp();
        CGIConfig.RepNum = 78;
        SiteURL = "https://astro.example/";
        SiteName = "Astro Example";
        MarchForecast(Forecast());
        Transits(2026, MarchRows);
    }
    std::string Page(const std::string& bgcolor = "", const std::string& fontsize = "") {
        std::string content;
        DailyHoroscope(charts, ADOT, bgcolor, fontsize, content);
        return content;
    }
};

}  // namespace

TEST_F(HoroscopeTest, GoldenPageOfADayWithTheNativesOwnTransit) {
    // 11 March 2026: the Moon trines Jupiter, as in the native's chart, so
    // the birth data stand above the table; the last quarter at 09:38 UT.
    PinClock(UnixUT(2026, 3, 11, 12, 0));
    ExpectGolden("dhor_en.html", Page("#FFFFE0", "12px"));
    EXPECT_FALSE(ADOT.Active());
    Language = 1;
    ExpectGolden("dhor_ru.html", Page("#FFFFE0", "12px"));
}

TEST_F(HoroscopeTest, DaysWithoutMoonRowsOrWithoutTexts) {
    const std::string style =
        "style= \"font-size:; font-family: Trebuchet MS, Verdana, Arial, Helvetica, sans-serif\" ";
    const std::string none = "<td  " + style + "bgcolor=><h3>There are no relevant transits for today<h3></td>";
    // 13 March: no row of the Moon: no date heading, no birth data.
    PinClock(UnixUT(2026, 3, 13, 12, 0));
    std::string page = Page();
    EXPECT_EQ(page.rfind("<table align= center width= 100% BORDER=\"1\"", 0), 0u) << page;
    EXPECT_NE(page.find("<td  " + style + "align= center valign= top bgcolor=><h3></h3> </td>"), std::string::npos)
        << page;
    EXPECT_NE(page.find(none), std::string::npos);
    EXPECT_NE(page.find("Powered by <a href=\"https://astro.example/\"> <b>Astro Example</b></a>"), std::string::npos);
    // 14 March: a row without a rule: the heading, but no text.
    PinClock(UnixUT(2026, 3, 14, 12, 0));
    page = Page();
    EXPECT_NE(page.find("bgcolor=><h3></h3><b>14 March</b> 2026, <FONT COLOR= \"#FF0000\">Saturday</FONT>, time zone= "
                        "<b>+03:00</b>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find(none), std::string::npos);

    // A void-of-course period across midnight: its start and " - 24:00", no
    // closing tag; the next day from 00:00 to its end. The Moon's last
    // aspect before it enters Gemini, the square to Jupiter, at 21 December
    // 2026 17:26 UT, and the ingress at 22:27 UT, 20:26 to 01:27 in zone +3:
    // swetest -b21.12.2026 -ut0:00 -p015 -fTl -head -n1440 -s1m -edir/usr/share/libswe/ephe
    //   17:26 Moon - Jupiter 269.99.., 17:27 270.0074539; 22:28 Moon 60.0092234.
    Transits(2026, DailyMoonRows(2026, 12, 10, 37));
    PinClock(UnixUT(2026, 12, 21, 12, 0));
    EXPECT_NE(Page().find(" VOC20:26 - 24:00</td>"), std::string::npos);
    PinClock(UnixUT(2026, 12, 22, 12, 0));
    EXPECT_NE(Page().find(" VOC 00:00 - 01:27</font></td>"), std::string::npos);
    // A day inside a period: 10 December 19:12 to 12 December 16:05 UT (see
    // the wedding calendar's test).
    PinClock(UnixUT(2026, 12, 11, 12, 0));
    EXPECT_NE(Page().find(" VOC 00:00 - 24:00</td>"), std::string::npos);
}

TEST_F(HoroscopeTest, OnlyWellFormedColoursAndSizesReachThePage) {
    const struct {
        const char* value;
        const char* colour;  // as the page takes it
        const char* size;
        bool markup = false;  // would change the page's markup: never in it
    } cases[] = {
        {"#FFFFE0", "#FFFFE0", ""},
        {"navy", "navy", ""},
        {"LightGoldenRodYellow", "LightGoldenRodYellow", ""},
        {"xx-large", "", "xx-large"},
        {"8px", "", "8px"},
        {"24pt", "", "24pt"},
        {"\"><script>alert(1)</script>", "", "", true},
        {"red\" onmouseover=\"alert(1)", "", "", true},
        {"expression(alert(1))", "", "", true},
        {"1000px", "", "", true},
        {"7px", "", ""},
        {"25pt", "", ""},
        {"12em", "", ""},
        {"12px;color:red", "", "", true},
        {"#FFF", "", ""},
        {"#GGGGGG", "", ""},
        {"ab", "", ""},
        {"averyveryverylongname", "", ""},
        {"rot\xC3\xA9", "", ""},
        {"XX-LARGE", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HoroscopeBgColor(c.value), c.colour) << c.value;
        EXPECT_EQ(HoroscopeFontSize(c.value), c.size) << c.value;
    }
    PinClock(UnixUT(2026, 3, 11, 12, 0));
    for (const auto& c : cases) {
        if (!c.markup) continue;
        const std::string page = Page(c.value, c.value);
        EXPECT_EQ(page.find(c.value), std::string::npos) << c.value;
        EXPECT_NE(page.find("font-size:;"), std::string::npos);
    }
}

TEST_F(HoroscopeTest, ErrorTextsNameFilesFromTheSiteFolder) {
    PinClock(UnixUT(2026, 3, 11, 12, 0));
    std::filesystem::remove(Forecast());
    const std::string page = Page();
    EXPECT_EQ(page.rfind("HoroscsopeU: DailyHoroscope: ConnectADOT_RO error. fn=db/forecast.sqlite<br>\r\n"
                         "DB_COM.ConnectADOT_RO error",
                         0),
              0u)
        << page;
    MarchForecast(Forecast());
    Transits(2026, {{"20260101120000", 2, 6, 3}});
    EXPECT_EQ(Page(), "Transit Query error. RecordCount< 1<br> fn= cgi-bin/transit2026.sqlite");
    EXPECT_TRUE(ADOT.Active());
    // On 31 December the next year's file.
    PinClock(UnixUT(2026, 12, 31, 12, 0));
    EXPECT_EQ(Page(), "Transit Query error. File cgi-bin/transit2027.sqlite not found");
}

TEST(HoroscopeEntry, ZoneBeyondFourteenHoursAndAMissingForecast) {
    // Through the real entry on a site without the forecast database.
    const TDemoSite site("dhor_entry");
    const std::string place = "RES_LAT=55.75; RES_LON=37.62; RES_TZ=";
    for (const char* rep : {"FCST", "DHOR"})
        EXPECT_EQ(site.Page(std::string("rep=") + rep + "&NoCGILog=1", place + "15").rfind("Status: 400 ", 0), 0u)
            << rep;
    EXPECT_EQ(site.Page("rep=DHOR&NoCGILog=1", place + "3"),
              "HoroscsopeU: DailyHoroscope: ConnectADOT_RO error. fn=db/forecast.sqlite<br>\r\n"
              "DB_COM.ConnectADOT_RO error\r\nFile «db/forecast.sqlite» not found");
    EXPECT_NE(site.Page("rep=FCST&NoCGILog=1", place + "3")
                  .find("<br>DB_COM: : ReadRecord() error. MDB_COM.ConnectADOT errorFile \"db/forecast.sqlite\" not "
                        "found<br>"),
              std::string::npos);
}
