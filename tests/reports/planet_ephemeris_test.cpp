// The planet ephemeris page: positions, sidereal time and Moon age against
// independent references, the sign memory, the month loop, the ingress
// table's present interval, failures, and one golden page.
#include <cmath>

#include "platform/errors.h"
#include "reports/planet_ephemeris.h"
#include "tests/reports/ephemeris_fixture.h"
#include "tests/support/angles.h"

namespace {

class PlanetEphemeris : public EphemerisPage {
protected:
    std::string Content(const TWebRequest& r) {
        std::string page = "<!--#CONTENT-->", copy;
        PlanetEphemerisReport(r, page, copy);
        EXPECT_EQ(copy, page);
        return page;
    }
};

// Row 1 of March 2024 at 00:00 in zone index 0 (GMT) is 2024-03-01 00:00 UT.
//   swetest -b1.3.2024 -ut0:00 -p0123456789DFGHItA -fPls -head -edir/usr/share/libswe/ephe
//   swetest -b1.3.2024 -ut0:00 -hel -pC23456789DFGHI -fPls -head -edir/usr/share/libswe/ephe
//   swetest -b1.3.2024 -ut0:00 -sid1 -p0123456789DFGHItA -fPls -head -edir/usr/share/libswe/ephe
// (longitude and daily speed; Juno is the one body moving backwards)
const double Geocentric[17] = {340.8894890, 220.4821593, 342.3244467, 316.4930242, 312.9171489, 41.3141829,
                               339.9131657, 49.5792048,  356.7405829, 301.2160464, 17.2337103,  277.7060382,
                               245.7459162, 164.3474625, 83.3586929,  16.0040569,  166.6455845};
const double Heliocentric[14] = {160.8894890, 346.1898198, 282.2618948, 293.7219413, 51.2482895,
                                 339.8195748, 52.2800860,  357.2648003, 300.1825116, 19.0378105,
                                 259.3575392, 222.0323231, 163.0619918, 105.7508609};
const double Lahiri[17] = {316.6960980, 196.2887683, 318.1310557, 292.2996331, 288.7237579, 17.1207919,
                           315.7197747, 25.3858138,  332.5471919, 277.0226554, 353.0403193, 253.5126472,
                           221.5525252, 140.1540715, 59.1653019,  351.8106659, 142.4521934};

}  // namespace

TEST_F(PlanetEphemeris, FirstRowAgreesWithSwetest) {
    const struct {
        const char* what;
        std::string ayan, helio;
        const double* ref;
        int count;
    } modes[] = {
        {"geocentric", "0", "0", Geocentric, 17},
        {"heliocentric", "0", "1", Heliocentric, 14},
        {"Lahiri", "3", "0", Lahiri, 17},
    };
    for (const auto& mode : modes) {
        const std::string html = Content(Request(
            {{"edYear", "2024"}, {"cmbMonth", "3"}, {"cmbAyan", mode.ayan}, {"cbHelio", mode.helio}}));
        const std::vector<TDayRow> rows = DayRows(html);
        ASSERT_EQ(rows.size(), 31u) << mode.what;
        const TDayRow& row = rows[0];
        ASSERT_EQ(row.cells.size(), 3u + mode.count) << mode.what;
        for (int k = 0; k < mode.count; ++k) {
            const std::string& cell = row.cells[3 + k];
            // Sun and Moon to the second of arc (geocentric), the others to the minute.
            const bool seconds = mode.ref != Heliocentric && k < 2;
            EXPECT_LE(std::fabs(LonDiff(CellLongitude(cell), mode.ref[k])), seconds ? 0.6 / 3600 : 0.6 / 60)
                << mode.what << " column " << k << ": " << cell;
            // Juno (column 13 geocentric) is retrograde; nothing else is.
            EXPECT_EQ(Has(cell, " <b>r</b>"), mode.ref != Heliocentric && k == 13) << mode.what << " " << k;
        }
        // Moon age from the Moon's elongation: (Moon - Sun) / 360 * 29.530589.
        EXPECT_EQ(row.cells[2], "19.65") << mode.what;
        EXPECT_EQ(Has(html, "Ayanamsa Lahiri "), mode.ayan == "3") << mode.what;
        EXPECT_EQ(Has(html, "Heliocentric</h4>"), mode.helio == "1") << mode.what;
    }
}

// Meeus, Astronomical Algorithms, example 12.a: 1987-04-10 0h UT, apparent
// sidereal time 13h10m46.1351s.
TEST_F(PlanetEphemeris, SiderealTimeOfTheLocalClock) {
    std::vector<TDayRow> rows = DayRows(Content(Request({{"edYear", "1987"}, {"cmbMonth", "4"}})));
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[9].cells[1], "13:10:46");
    // In zone +3 (index 13) the clock figures are read as UT as well.
    rows = DayRows(Content(Request({{"edYear", "1987"}, {"cmbMonth", "4"}, {"cmbTimeZone", "13"}})));
    EXPECT_EQ(rows[9].cells[1], "13:10:46");
}

TEST_F(PlanetEphemeris, LeapFebruaryWithTheSignOnlyWhenItChanges) {
    const std::string html = Content(Request({{"edYear", "2024"}, {"cmbMonth", "2"}, {"cbOmitZS", "1"}}));
    const std::vector<TDayRow> rows = DayRows(html);
    ASSERT_EQ(rows.size(), 29u);
    // Pluto (column 3 + 9) stays in Aquarius all month: its sign on day 1 and
    // on the last day only.
    for (std::size_t d = 0; d < rows.size(); ++d)
        EXPECT_EQ(Has(rows[d].cells[12], "Aquarius"), d == 0 || d == 28) << d + 1;
    // The Moon changes sign every two or three days.
    int moonSigns = 0;
    for (const TDayRow& r : rows) moonSigns += Has(r.cells[4], "</FONT>");
    EXPECT_GE(moonSigns, 12);
    EXPECT_LE(moonSigns, 15);
    // The last row shows every body's sign.
    for (std::size_t k = 3; k < rows[28].cells.size(); ++k) EXPECT_TRUE(Has(rows[28].cells[k], "<br><FONT")) << k;
    // 4 February 2024 is a Sunday on an even day; 6 February an even weekday.
    EXPECT_EQ(rows[3].attrs, "#FFF4F8");
    EXPECT_EQ(rows[3].cells[0], "<b><FONT COLOR= \"#FF0000\"><b>04</b> Sun</FONT></b>");
    EXPECT_EQ(rows[5].attrs, "#FFFFFF");
    EXPECT_EQ(rows[5].cells[0], "<b>06</b> Tue");
    EXPECT_EQ(rows[4].attrs, "");
    // Without the switch every cell shows its sign.
    for (const TDayRow& r : DayRows(Content(Request({{"edYear", "2024"}, {"cmbMonth", "2"}}))))
        EXPECT_TRUE(Has(r.cells[12], "Aquarius"));
}

TEST_F(PlanetEphemeris, MonthLoopAcrossTheYear) {
    const std::string html = Content(Request({{"edYear", "2024"}, {"cmbMonth", "12"}, {"cmbPeriods", "2"},
                                              {"cmbHour", "6"}, {"cmbMinute", "30"}, {"cmbTimeZone", "60"}}));
    EXPECT_TRUE(Has(html, "<h4>December 2024, 06:30 local time, TZ= -05:00.  </h4>")) << html.substr(0, 300);
    EXPECT_TRUE(Has(html, "<h4>January 2025, 06:30 local time, TZ= -05:00.  </h4>"));
    EXPECT_EQ(DayRows(html).size(), 62u);
    EXPECT_TRUE(Has(html, "Void Moon periods for December 2024 TZ= -05:00. 10 planets"));
    EXPECT_TRUE(Has(html, "Moon ingresses for January 2025 TZ= -05:00. "));
    // No form fields: the server's month, one month.
    EXPECT_EQ(Count(Content(TWebRequest()), "<h4>March 2026, 00:00 local time"), 1u);
}

TEST_F(PlanetEphemeris, MonthCountsBeyondTheForm) {
    for (const char* n : {"13", "255"}) {
        const std::string html = Content(Request({{"cmbPeriods", n}}));
        EXPECT_TRUE(Has(html, "At most 12 months can be shown at once; " + std::string(n) + " were asked for."));
        EXPECT_FALSE(Has(html, "<table")) << n;
    }
    Language = 1;
    EXPECT_TRUE(Has(Content(Request({{"cmbPeriods", "13"}})), "не более 12 месяцев сразу, а запрошено 13."));
    EXPECT_EQ(Content(Request({{"cmbPeriods", "0"}})), "");
    EXPECT_THROW(Content(Request({{"cmbPeriods", "256"}})), ERefusedField);
    EXPECT_THROW(Content(Request({{"cmbTimeZone", "75"}})), ERefusedField);
    EXPECT_THROW(Content(Request({{"cmbAyan", "23"}})), ERefusedField);
}

// Chiron has no positions before 675: its cells show "-" and the library's
// text stands once above the month's table, not a silent 0 in every row.
TEST_F(PlanetEphemeris, BodyWithoutPositionsIsNamedOnce) {
    const std::string html = Content(Request({{"edYear", "600"}, {"cmbMonth", "3"}}));
    EXPECT_EQ(Count(html, "Chiron&#39;s ephemeris is restricted"), 1u);
    EXPECT_TRUE(Has(html, "</h4><font color=red>Chiron: Chiron&#39;s ephemeris is restricted to JD"));
    for (const TDayRow& r : DayRows(html)) {
        EXPECT_EQ(r.cells[13], "-");
        EXPECT_NE(r.cells[12], "-");  // Pluto
    }
}

// The ingress whose interval holds the present moment (in UT, whatever the
// server's zone) is white; the rows around it alternate.
TEST_F(PlanetEphemeris, PresentIngressIntervalInUniversalTime) {
    // The Moon enters Aries on 11 March 2024 at 00:19:16 UT and Taurus on
    // 13 March at 00:28:16 UT (zone index 0; see the golden ingress table).
    const TServerZone tokyo("Asia/Tokyo");
    clock.Move(UnixUT(2024, 3, 12, 20, 0));  // 05:00 on the 13th in Tokyo
    const std::string html = Content(Request({{"edYear", "2024"}, {"cmbMonth", "3"}}));
    const std::size_t aries = html.find("<b>11</b> Monday");
    ASSERT_NE(aries, std::string::npos);
    const auto rowAt = [&](std::size_t at) { return html.substr(at, html.find('>', at) + 1 - at); };
    EXPECT_EQ(rowAt(html.rfind("<tr ", aries)), "<tr valign= top bgcolor=#FFFFFF>");
    // The next row keeps its own colour: grey at an odd index, none at an even one.
    const std::string next = rowAt(html.find("<tr ", aries));
    EXPECT_TRUE(next == "<tr valign= top bgcolor=#F0F0F0>" || next == "<tr valign= top bgcolor=>") << next;
    EXPECT_EQ(Count(html, "bgcolor=#FFFFFF>"), 1u);
}

TEST_F(PlanetEphemeris, RussianPage) {
    Language = 1;
    const std::string html = Content(Request({{"edYear", "2024"}, {"cmbMonth", "3"}, {"cmbAyan", "3"}}));
    EXPECT_TRUE(Has(html, "<h4>март 2024, 00:00 local time, TZ=  00:00. Ayanamsa Лахири "));
    EXPECT_TRUE(Has(html, "Лунные ингрессии на март 2024 час.пояс=  00:00. Ayanamsa Лахири "));
    EXPECT_TRUE(Has(html, "<font color= white>Солнце"));
    EXPECT_TRUE(Has(html, "<font color= yellow>Moon age"));
    EXPECT_EQ(DayRows(html)[0].cells[0], "<b>01</b> Пт");
}

// One fixed request: February 2023 at 06:00 in zone +3 (index 13), Lahiri,
// the sign only when it changes; the present moment inside the month.
TEST_F(PlanetEphemeris, GoldenPage) {
    clock.Move(UnixUT(2023, 2, 10, 12, 0));
    ExpectGoldenPage("peph_en.html", Content(Request({{"edYear", "2023"},
                                                      {"cmbMonth", "2"},
                                                      {"cmbHour", "6"},
                                                      {"cmbTimeZone", "13"},
                                                      {"cmbAyan", "3"},
                                                      {"cbOmitZS", "1"}})));
}
