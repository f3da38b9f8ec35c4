// The panchanga page (PANC) and the rising-sign page (RSGN) of the
// residence place, with the server's clock pinned.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "calc/calendar.h"
#include "calc/globals.h"
#include "platform/errors.h"
#include "reports/panchanga_page.h"
#include "tests/support/golden.h"
#include "tests/vedic/panchanga_fixture.h"
#include "web/charts.h"

namespace {

class PanchangaPage : public PanchangaTest {
protected:
    TWebRequest request;
    TAstroChartA charts;

    void SetUp() override {
        PanchangaTest::SetUp();
        CGIConfig.P.PathInfo = "/site";
        charts.assign(2, NewChart(0));
        charts[1].place = "  Delhi ";
        charts[1].lat = kDelhiLat;
        charts[1].lon = kDelhiLon;
        charts[1].zon = kDelhiZone;
        charts[1].JD = NowJD();  // as the dispatcher sets it
    }
};

// The tables of a rising-sign page after its header: per table its rows'
// date cells.
std::vector<std::vector<std::string>> RisingTables(const std::string& content) {
    std::vector<std::vector<std::string>> tables;
    static const std::regex table("<table class= Treb width= 100%>\r\n([\\s\\S]*?)</table>"),
        date("<td width=25%[^>]*>(\\d{4}-\\d\\d-\\d\\d)</td>");
    for (auto t = std::sregex_iterator(content.begin(), content.end(), table); t != std::sregex_iterator(); ++t) {
        const std::string rows = (*t)[1].str();
        std::vector<std::string> dates;
        for (auto d = std::sregex_iterator(rows.begin(), rows.end(), date); d != std::sregex_iterator(); ++d)
            dates.push_back((*d)[1].str());
        tables.push_back(dates);
    }
    if (!tables.empty()) tables.erase(tables.begin());
    return tables;
}

}  // namespace

TEST_F(PanchangaPage, GoldenPanchangaInBothLanguages) {
    for (Byte lang : {0, 1}) {
        Language = lang;
        std::string page = "<!--#PANCHANGA-->\n<!--#LUNAR_MONTH-->\n";
        PanchangaReport(request, page, charts[1]);
        ExpectGolden(lang == 0 ? "panc_en.html" : "panc_ru.html", page);
    }
}

// A search that fails puts its text, as the library's texts are written, in
// the panchanga's place; the lunar months' marker stays. A zone that cannot
// be written ends the request.
TEST_F(PanchangaPage, PanchangaErrorTakesThePlaceOfTheTable) {
    charts[1].JD = 1e8;
    std::string page = "<!--#PANCHANGA-->|<!--#LUNAR_MONTH-->";
    PanchangaReport(request, page, charts[1]);
    EXPECT_EQ(page.find(CalcErrorHTML("CalcPlanet: SwissEph file 'sepl_2688.se1' not found") + "|"), 0u) << page;
    EXPECT_EQ(page.substr(page.find('|')), "|<!--#LUNAR_MONTH-->");
    // A daylight saving of 256 hours or more ends the request.
    charts[1].JD = NowJD();
    charts[1].dst = 300;
    EXPECT_THROW(PanchangaReport(request, page, charts[1]), ERequestFatal);
}

TEST_F(PanchangaPage, RisingSignsGroupedByLocalDay) {
    std::string page = "<h2>x</h2><!--#CONTENT--><!--#FOOTER-->", extra;
    CGIConfig.RepNum = 94;
    RisingSignReport(request, page, charts, extra);
    EXPECT_EQ(charts[1].JD, JulDay(1, 3, 2026, 12));
    EXPECT_EQ(page.find("<h2>x</h2><table class= Treb width= 100%>"), 0u);
    EXPECT_NE(page.find("<font color= blue>Rising signs. <b>March 2026</b></font>"), std::string::npos)
        << page.substr(0, 600);
    EXPECT_TRUE(page.ends_with("</table>\r\n\r\n<br><!--#FOOTER-->"));
    // East of Greenwich the UT month ends in the first hours of 1 April.
    std::vector<std::vector<std::string>> tables = RisingTables(page);
    ASSERT_EQ(tables.size(), 32u);
    EXPECT_EQ(tables[0].front(), "2026-03-01");
    EXPECT_EQ(tables[31].front(), "2026-04-01");
    for (const auto& t : tables)
        for (const std::string& d : t) EXPECT_EQ(d, t.front());
    // A row: the sign in its colour, the time in bold, date and weekday;
    // today's rows highlighted.
    EXPECT_NE(page.find("<tr ><td width=25%><FONT COLOR= \""), std::string::npos);
    static const std::regex today("<td width=25% bgcolor=#FFFFE0><FONT COLOR= \"#[0-9A-F]{6}\"><b>\\w+</b></FONT></td>\r\n"
                                  "<td  bgcolor=#FFFFE0><b>\\d\\d:\\d\\d</b></td>\r\n"
                                  "<td width=25% bgcolor=#FFFFE0>2026-03-10</td>\r\n"
                                  "<td width=25% bgcolor=#FFFFE0>Tuesday</td>\r\n");
    EXPECT_TRUE(std::regex_search(page, today));

    // West of Greenwich the first hours belong to the last day of February:
    // the page opens with the still empty table of the 1st.
    charts[1].zon = -5;
    page = "<!--#CONTENT-->";
    Language = 1;
    RisingSignReport(request, page, charts, extra);
    tables = RisingTables(page);
    ASSERT_EQ(tables.size(), 33u);
    EXPECT_TRUE(tables[0].empty());
    EXPECT_EQ(tables[1].front(), "2026-02-28");
    EXPECT_EQ(tables[32].front(), "2026-03-31");
    EXPECT_NE(page.find("Восходящие знаки"), std::string::npos);
    EXPECT_NE(page.find("Tuesday"), std::string::npos);  // weekdays in English

    // A zone of 256 hours or more ends the request.
    charts[1].zon = 300;
    EXPECT_THROW(RisingSignReport(request, page, charts, extra), ERequestFatal);
}
