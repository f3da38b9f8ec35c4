// The HTML of the month panchanga and of the lunar months.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "calc/calendar.h"
#include "calc/globals.h"
#include "calc/vedic_captions.h"
#include "platform/errors.h"
#include "tests/support/text.h"
#include "tests/vedic/panchanga_fixture.h"
#include "vedic/panchanga.h"
#include "vedic/panchanga_html.h"
#include "web/setup.h"

namespace {

constexpr double Second = 1.0 / 86400;

TPanchanga CalculatedDelhi(int month, int year, Word tables = ptPeriods | ptLunarMonths) {
    TPanchanga p = DelhiPanchanga(JulDay(10, month, year, 12), tables);
    std::string err;
    p.Calculate(err);
    EXPECT_EQ(err, "");
    return p;
}

// The rows of the panchanga, each as its attributes and its seven cells.
struct TRow {
    std::string attributes;
    std::vector<std::string> cells;
};
std::vector<TRow> Rows(const std::string& html) {
    std::vector<TRow> rows;
    static const std::regex tr("<tr ([^>]*)>([\\s\\S]*?)</tr>"), td("<td >([\\s\\S]*?)</td>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), tr); it != std::sregex_iterator(); ++it) {
        TRow row{(*it)[1].str(), {}};
        const std::string cells = (*it)[2].str();
        for (auto c = std::sregex_iterator(cells.begin(), cells.end(), td); c != std::sregex_iterator(); ++c)
            row.cells.push_back((*c)[1].str());
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

TEST_F(PanchangaTest, FormatSpansShowsThePartOfAPeriodInADay) {
    // Periods [S, E) against the day [D0, D0 + 1), clipped to it.
    const double D0 = JulDay(10, 3, 2026, 0), H = 1.0 / 24;
    const struct {
        double S, E;
        const char* text;
    } cases[] = {
        {D0 - 0.3, D0 + 1.2, "N: whole day<br>"},
        {D0 - 0.3, D0 + 13 * H + 5.5 / 1440, "N: 00:00-13:05<br>"},
        {D0 + 22 * H + 40 / 1440.0, D0 + 1.3, "N: 22:40-24:00<br>"},
        {D0 + 8.25 * H, D0 + 13 * H + 5.5 / 1440, "N: 08:15-13:05<br>"},
        {D0 + 13 * H + 5.5 / 1440, D0 + 8.25 * H, "N: 08:15-13:05<br>"},  // given the wrong way round
        {D0 - 2, D0 - 1, ""},
        {D0 + 1.1, D0 + 2, ""},
        {0, D0 + 0.25, "N: 00:00-06:00<br>"},  // the first nakshatra record starts at 0
        // The midnights: a start at D0 is the day's, an end at D0 + 1 is the
        // day's end and an end at D0 the day before's; a period of no length
        // at D0 is on no day.
        {D0, D0 + 0.5, "N: 00:00-12:00<br>"},
        {D0, D0 + 1, "N: whole day<br>"},
        {D0 + 0.75, D0 + 1, "N: 18:00-24:00<br>"},
        {D0 - 0.25, D0, ""},
        {D0, D0, ""},
        // A start in the last second of the day, and one at the next midnight.
        {D0 + 1 - Second, D0 + 1.5, "N: 23:59-24:00<br>"},
        {D0 + 1, D0 + 1.5, ""},
    };
    std::string text = "stale";
    for (const auto& c : cases) {
        FormatSpans("N", text, c.S, c.E, D0);
        EXPECT_EQ(text, c.text) << c.S - D0 << " " << c.E - D0;
    }
    DbgMode = true;
    FormatSpans("N", text, D0 + 8.25 * H, D0 + 1.3, D0);
    EXPECT_EQ(text, "N: 10_08:15:00-24:00<br>");
    FormatSpans("N", text, D0 + 8.25 * H, D0 + 9 * H + 1.0 / 86400, D0);
    EXPECT_EQ(text, "N: 10_08:15:00-10_09:00:01<br>");
}

// Each row shows the day's own rising and setting (a local day from
// midnight to midnight), from
//   swetest -b28.2.2026 -ut18:30 -p<0|1> -rise -geopos77.21,28.61,0 -emos -disccenter -norefrac -at1013,20
//   swetest -b8.3.2026 -ut18:30 -p1 -rise ... (Delhi, 9 March: no moonrise)
TEST_F(PanchangaTest, RiseAndSetOfTheLocalDay) {
    TPanchangaPrefs pan;
    pan.place.lat = kDelhiLat;
    pan.place.lon = kDelhiLon;
    const double march1 = JulDay(28, 2, 2026, 18.5), march9 = march1 + 8;
    auto hms = [](int d, int m, int hh, int mm, double ss) { return JulDay(d, m, 2026, hh + mm / 60.0 + ss / 3600); };
    double rise, set;
    std::string err;
    DayRiseSet(pan, 1, march1, rise, set, err);
    EXPECT_EQ(err, "");
    EXPECT_NEAR(rise, hms(1, 3, 1, 20, 20.6), Second);
    EXPECT_NEAR(set, hms(1, 3, 12, 47, 2.7), Second);
    DayRiseSet(pan, 2, march1, rise, set, err);
    EXPECT_EQ(err, "");
    EXPECT_NEAR(rise, hms(1, 3, 10, 51, 20.6), Second);
    EXPECT_NEAR(set, hms(28, 2, 23, 46, 58.9), Second);
    DayRiseSet(pan, 2, march9, rise, set, err);
    EXPECT_EQ(err, "");
    EXPECT_EQ(rise, 0);
    EXPECT_NEAR(set, hms(9, 3, 4, 5, 32.8), Second);

    const TPanchanga p = CalculatedDelhi(3, 2026);
    TPanchanga page = p;
    std::string html;
    page.FormatPanchangaHTML(html);
    const std::vector<TRow> rows = Rows(html);
    ASSERT_EQ(rows.size(), 31u + 6);  // one header row per Monday-to-Sunday table
    auto dayRow = [&](int day) {
        for (const TRow& r : rows)
            if (r.cells.size() == 7 && r.cells[0].substr(0, r.cells[0].find(' ')) == std::to_string(day)) return r;
        return TRow{};
    };
    EXPECT_EQ(dayRow(1).cells[1], "R 06:50<br>S 18:17");
    EXPECT_EQ(dayRow(1).cells[2], "R 16:21<br>S 05:16");
    EXPECT_EQ(dayRow(9).cells[2], "R --:--<br>S 09:35");
    // A polar day, and a latitude beyond the pole: no times.
    page.pan.place.lat = 78;
    page.SetJD(JulDay(10, 6, 2026, 12));
    page.FormatPanchangaHTML(html);
    EXPECT_EQ(Rows(html)[1].cells[1], "R --:--<br>S --:--");
    page.pan.place.lat = 95;
    page.FormatPanchangaHTML(html);
    EXPECT_EQ(Rows(html)[1].cells[1], "R --:--<br>S --:--");
}

// Tables run from Monday to Sunday: March 2026 begins on a Sunday, May 2026
// ends on one. The server's day of the month (the 10th) is highlighted,
// other even days shaded.
TEST_F(PanchangaTest, PanchangaTablesWeeksAndHighlights) {
    TPanchanga march = CalculatedDelhi(3, 2026);
    std::string html;
    march.FormatPanchangaHTML(html);
    EXPECT_EQ(html.substr(0, html.find("</h1>") + 5),
              "<h1>Panchanga for March 2026, Ayan. Lahiri, 24°13'29\". Delhi, +05:30 00:00</h1>");
    const std::string header = "<table class=Treb width=100%><tr align= center bgcolor= Navy><td ><font color= White><b>Day</b></td>";
    EXPECT_EQ(html.find(header), html.find("</h1>") + 5);
    EXPECT_EQ(Count(html, header), 6);
    const std::size_t first = html.find("</table>");
    EXPECT_EQ(Rows(html.substr(0, first)).size(), 2u);  // the header and Sunday the 1st
    EXPECT_EQ(html.substr(html.size() - 8), "</table>");
    for (const TRow& r : Rows(html)) {
        if (r.cells[0] == "<font color= White><b>Day</b>") continue;
        const int day = std::stoi(r.cells[0]);
        EXPECT_EQ(r.attributes, day == 10 ? "bgcolor= #FFFFE0" : day % 2 == 0 ? "bgcolor= #E0E2E8" : "") << day;
    }

    TPanchanga may = CalculatedDelhi(5, 2026, ptPeriods);
    may.FormatPanchangaHTML(html);
    const std::size_t last = html.rfind("<table");
    EXPECT_EQ(Rows(html.substr(last)).size(), 1u);  // only the header after Sunday the 31st
    EXPECT_NE(html.find("<td >31 Sun</td>"), std::string::npos);
    // Today is the server's day of the month, whatever the month shown.
    EXPECT_NE(html.find("<tr bgcolor= #FFFFE0><td >10 Sun</td>"), std::string::npos);
}

// Nakshatras carry their nature's colour, tooltip and picture; tithis 1, 7,
// 15 and 22 a Moon phase picture from the 3rd on, at most one in three days.
TEST_F(PanchangaTest, NaturePicturesAndPhasePictures) {
    TPanchanga p = CalculatedDelhi(3, 2026);
    std::string html;
    p.FormatPanchangaHTML(html);
    const TRow day1 = Rows(html)[1];
    EXPECT_EQ(day1.cells[3],
              "<a title=\"Pushya-Swift: " + std::string(NatureUsage[4]) +
                  "\" style=\"color:black;\"><font color= \"#0000\">08 Pushya: 00:00-08:34<br></font></a>"
                  "<img src=\"/rpics/butterfly.gif\"align= right alt=\"butterfly\"><a title=\"Ashlesha-sharp/hot: " +
                  NatureUsage[5] +
                  "\" style=\"color:black;\"><font color= \"#E00080\">09 Ashlesha: 08:34-24:00<br></font></a>"
                  "<img src=\"/rpics/knife.gif\"align= right alt=\"knife\">");
    EXPECT_EQ(day1.cells[6], "05 Sobhana: 00:00-14:33<br><font color= \"#F00080\">06 Atiganda: 14:33-24:00<br></font>");
    std::vector<int> days;
    int previous = -10;
    for (const TRow& r : Rows(html)) {
        const std::size_t at = r.cells.size() == 7 ? r.cells[4].find("<img src=\"/rpics/moon") : std::string::npos;
        if (at == std::string::npos) continue;
        const int day = std::stoi(r.cells[0]);
        EXPECT_GE(day, 3);
        EXPECT_GT(day - previous, 2);
        previous = day;
        days.push_back(day);
        const char phase = r.cells[4][at + 21];
        const char* tithi = phase == '0' ? "01 " : phase == '2' ? "07 " : phase == '4' ? "15 " : "22 ";
        EXPECT_NE(r.cells[4].find(tithi), std::string::npos) << day;
    }
    // The full Moon tithi touches the 2nd and the 3rd: only the 3rd shows it;
    // tithi 22 begins late on the 9th, tithi 1 on the 19th, tithi 7 on the 24th.
    EXPECT_EQ(days, (std::vector<int>{3, 9, 19, 24}));
    EXPECT_NE(html.find("<img src=\"/rpics/moon4.gif\"align= right alt=\"Full Moon\">"), std::string::npos);
}

// The lunar months: the current month's rows highlighted (January twice
// when the clock is in January), odd rows shaded, Chaitra with its picture.
TEST_F(PanchangaTest, LunarMonthTable) {
    clock.Move(UnixUT(2026, 1, 15, 12, 0));
    TPanchanga p = CalculatedDelhi(1, 2026, ptLunarMonths);
    std::string html;
    p.FormatLunarMonthHTML(html);
    EXPECT_EQ(html.substr(0, html.find("<table")), "<h2>Lunar months for 2026</h2>");
    const std::vector<TRow> rows = Rows(html);
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[0].attributes, "align= center bgcolor= Navy");
    EXPECT_NE(html.find("<td colspan= 2><font color= White><b>Start</b></td>"), std::string::npos);
    // 20 Dec 2025 to 18 Jan 2026 and 7 Jan to 6 Feb 2027 have their middle in January.
    EXPECT_EQ(rows[1].attributes, "bgcolor= #FFFFE0");
    EXPECT_EQ(rows[14].attributes, "bgcolor= #FFFFE0");
    EXPECT_EQ(rows[2].attributes, "bgcolor= #E0E2E8");
    EXPECT_EQ(rows[3].attributes, "");
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"Pushya", "Sagittarius", "2025 December", "20 Sat, 07:14",
                                                       "2026 January", "19 Mon, 01:23"}));
    EXPECT_EQ(rows[4].cells[0], "<img src=\"/rpics/gudi-padwa.jpg\"align= right alt=\"gudi-padwa\">Chaitra");
    Language = 1;
    p.FormatLunarMonthHTML(html);
    EXPECT_EQ(Rows(html)[1].cells[1], "Стрелец");
}

// What the request brings is escaped where the page shows it; a period
// number outside its table ends the request.
TEST_F(PanchangaTest, PanchangaEscapesRequestTextsAndChecksNumbers) {
    TPanchanga p = CalculatedDelhi(3, 2026);
    p.pan.place.nam = "<b>Delhi & \"Co\"";
    TWebRequest request;
    request.PathInfo = "/x\"><script>";
    request.PathTranslated = "/srv/site";
    InitPathes(CGIConfig.P, request);
    std::string html;
    p.FormatPanchangaHTML(html);
    EXPECT_NE(html.find(". &lt;b&gt;Delhi &amp; &quot;Co&quot;, +05:30"), std::string::npos);
    EXPECT_NE(html.find("<img src=\"/x&quot;&gt;&lt;script&gt;/rpics/knife.gif\""), std::string::npos);
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    p.yog[3].num = 0;
    EXPECT_THROW(p.FormatPanchangaHTML(html), ERequestFatal);
}
