// The relocation report: houses, gauge scores and rulers at both places
// against swetest, the report's edge cases, its pictures and names, and
// what it shows for zero coordinates and a picture folder it cannot write.
#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "calc/globals.h"
#include "platform/text.h"
#include "reports/relocation.h"
#include "tests/support/gif_picture.h"
#include "tests/support/persons.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text.h"
#include "tests/vedic/vedic_fixture.h"
#include "web/charts.h"
#include "web/html.h"
#include "web/numtable.h"
#include "web/pictures.h"
#include "platform/numconv.h"

namespace fs = std::filesystem;

namespace {

// The native (15 June 1990 16:00 in Moscow, zone +3 and one hour of
// saving: 12:00 UT) at the birth place and at the residence, London, Koch
// houses (the site's default system):
//   swetest -b15.6.1990 -ut12:00 -p0123456 -house37.62,55.75,K -fPl -head
//   swetest -b15.6.1990 -ut12:00 -p0123456 -house-0.12,51.5,K -fPl -head
// (-fPj gives house positions that take the ecliptic latitude into account;
// the chart puts a body between the cusps by its longitude alone.)
const double RefLon[8] = {0, 84.1295554, 345.3580401, 65.6907016, 48.7775978, 11.0413098, 105.8894865, 294.0319349};
const double MoscowCusps[13] = {0,           200.6806561, 227.7156291, 256.3356143, 298.9925019,
                                326.2895222, 353.4230200, 20.6806561,  47.7156291,  76.3356143,
                                118.9925019, 146.2895222, 173.4230200};
const double LondonCusps[13] = {0,           175.3387994, 204.1435381, 232.8107891, 263.9327281,
                                297.6942335, 326.6168946, 355.3387994, 24.1435381,  52.8107891,
                                83.9327281,  117.6942335, 146.6168946};

// The house whose cusp a longitude has passed last.
int RefHouse(const double cusps[13], double lon) {
    for (int h = 1; h <= 12; ++h) {
        const double from = cusps[h], to = cusps[h % 12 + 1];
        const double span = std::fmod(to - from + 360, 360), off = std::fmod(lon - from + 360, 360);
        if (off < span) return h;
    }
    return 0;
}

// Modern sign rulers, signs 1..12.
const int Rulers[13] = {0, 5, 4, 3, 2, 1, 3, 4, 10, 6, 7, 8, 9};
const char* const Names[11] = {"", "Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn",
                               "Uranus", "Neptune", "Pluto"};

TAstroChartA Charts(const std::string& name = "Anna Petrova", double hourUT = 12) {
    TAstroChart natal = NewChart(1);
    PutInMoscow(natal, name, swe_julday(1990, 6, 15, hourUT, SE_GREG_CAL), 1, 2);
    TAstroChart res = NewChart(1);
    res.name = name;
    res.place = "London";
    res.lat = 51.5;
    res.lon = -0.12;
    res.dst = 1;
    res.JD = swe_julday(2026, 3, 1, 12, SE_GREG_CAL);
    return {natal, res};
}

const char* const Markers[] = {"<#CLIENT_DATA>",    "<#CITY_BEFORE>",  "<#CITY_AFTER>",
                               "<#CHART_BEFORE>",   "<#CHART_AFTER>",  "<#GAUGE_BEFORE>",
                               "<#GAUGE_AFTER>",    "<#ANGLE_OCCUPANCY_BEFORE>", "<#ANGLE_OCCUPANCY_AFTER>",
                               "<#RELOC_RULE0>",    "<#RELOC_RULE1>",  "<#RELOC_RULE2>"};

// The markers apart by a byte that no filled marker holds, and the text
// each became.
std::string MarkerPage() {
    std::string page;
    for (const char* m : Markers) page += std::string(m) + "\x01";
    return page;
}
std::string Filled(const std::string& page, const std::string& marker) {
    std::size_t start = 0;
    for (const char* m : Markers) {
        const std::size_t end = page.find('\x01', start);
        if (marker == m) return page.substr(start, end - start);
        start = end + 1;
    }
    return "";
}

// Houses of the five rows of an occupancy table, and the number of rows
// that say "yes".
std::vector<int> RowHouses(const std::string& table) {
    static const std::regex row(R"(>(\w+)</FONT></td>\r\n<td align=center>(\d+)</td>)");
    std::vector<int> houses;
    for (auto it = std::sregex_iterator(table.begin(), table.end(), row); it != std::sregex_iterator(); ++it)
        houses.push_back(std::stoi((*it)[2]));
    return houses;
}

std::vector<std::string> Sources(const std::string& page) {
    static const std::regex img("<IMG src=\"([^\"]+)\">");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), img); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

}  // namespace

class Relocation : public VedicTest {
protected:
    TTempFolder folder{"reloc"};
    fs::path pics = folder.path() / "rep" / "pics";
    void SetUp() override {
        VedicTest::SetUp();
        fs::create_directories(pics);
        CGIConfig.P.PathTranslated = folder.str();
        CGIConfig.P.fulRepPath = folder.str() + "/rep/";
        CGIConfig.P.logRepPath = "/rep/";
        CGIConfig.ScrWid = 1024;
    }
    std::string Report(TAstroChartA charts) {
        std::string page = MarkerPage();
        RelocationReport(charts, page);
        return page;
    }
};

TEST_F(Relocation, HousesGaugeAndRulersAtBothPlacesAgainstSwetest) {
    const std::string page = Report(Charts());
    const double* cusps[2] = {MoscowCusps, LondonCusps};
    const char* tables[2] = {"<#ANGLE_OCCUPANCY_BEFORE>", "<#ANGLE_OCCUPANCY_AFTER>"};
    for (int place = 0; place < 2; ++place) {
        std::vector<int> expected;
        for (int p : {1, 4, 5, 6, 7}) expected.push_back(RefHouse(cusps[place], RefLon[p]));
        EXPECT_EQ(RowHouses(Filled(page, tables[place])), expected) << place;

        // The gauge's scores from the reference houses.
        TAstroChartA one = Charts();
        if (place == 1) {
            one[0].lat = 51.5;
            one[0].lon = -0.12;
        }
        std::string err;
        CalcCharts(one, AspGrid, 0, 0, err);
        ASSERT_EQ(err, "");
        double refBad = 0, refGood = 0;
        for (int p = 1; p <= 7; ++p) {
            const int h = RefHouse(cusps[place], RefLon[p]);
            if (h % 3 != 1) continue;
            if (p == 1 || p == 4 || p == 6) refGood += 100.0 / 3;
            if (p == 5 || p == 7) refBad += 100.0 / 3;
        }
        double bad, good;
        AngularScores(one[0], bad, good);
        EXPECT_NEAR(bad, refBad, 1e-9) << place;
        EXPECT_NEAR(good, refGood, 1e-9) << place;
    }
    // Moscow: nothing angular; London: Sun and Jupiter (10th), Mars (7th)
    // and Saturn (4th).
    EXPECT_EQ(Filled(page, "<#ANGLE_OCCUPANCY_BEFORE>").find("<b>yes</b>"), std::string::npos);

    // The rulers of the 4th and 9th cusps at the birth place and their houses.
    const int r4 = Rulers[int(MoscowCusps[4] / 30) + 1], r9 = Rulers[int(MoscowCusps[9] / 30) + 1];
    EXPECT_EQ(Filled(page, "<#RELOC_RULE0>"), "Управитель <b>4</b>-го (<b>" +
                                                  FontTColorHTML(Names[r4], ColPal[1].clPlanet[r4]) +
                                                  "</b>) находится в <b>" +
                                                  std::to_string(RefHouse(MoscowCusps, RefLon[r4])) + "</b> доме");
    EXPECT_EQ(Filled(page, "<#RELOC_RULE1>"), "Управитель <b>9</b>-го (<b>" +
                                                  FontTColorHTML(Names[r9], ColPal[1].clPlanet[r9]) +
                                                  "</b>) находится в <b>" +
                                                  std::to_string(RefHouse(MoscowCusps, RefLon[r9])) + "</b> доме");
    // Saturn and Mercury 131.7 degrees apart: no aspect of the five.
    char angle[16];
    std::snprintf(angle, sizeof angle, "%.1f", 360 - (RefLon[r4] - RefLon[r9]));
    EXPECT_EQ(Filled(page, "<#RELOC_RULE2>"), std::string("Аспект= ") + angle + "° (<b>отсутствует</b>)");
}

TEST_F(Relocation, ScoresTableAndRulerSentences) {
    TAstroChart c = NewChart(1);
    // Sun (10th), Jupiter (1st) and Saturn (7th) angular; Venus and Mars not.
    const int houses[8] = {0, 10, 4, 7, 2, 11, 1, 7};
    for (int p = 1; p <= 7; ++p) c.pinh[p] = static_cast<Byte>(houses[p]);
    double bad, good;
    AngularScores(c, bad, good);
    EXPECT_EQ(FormatFixed(good, 2), "66.67");
    EXPECT_EQ(FormatFixed(bad, 2), "33.33");

    // The Moon and Mercury rows are empty rows; five rows are filled.
    for (Byte lng : {0, 1}) {
        Language = lng;
        const std::string table = AngleOccupancyHTML(c);
        EXPECT_EQ(table.rfind(std::string("<table ") + BoxedTableAttributes + ">\r\n" + AngleOccupancyHeader[lng], 0),
                  0u);
        EXPECT_EQ(Count(table, "<tr ></tr>\r\n"), 2);
        EXPECT_EQ(Count(table, "<td align=center>"), 10);
        EXPECT_EQ(Count(table, AngularYes[lng]), 3);
        EXPECT_EQ(Count(table, std::string(">") + AngularNo[lng] + "<"), 2);
    }

    // One planet rules both houses: the grid's diagonal holds no aspect.
    c.hr[4] = c.hr[9] = 4;
    c.hrh[4] = c.hrh[9] = 2;
    c.plon[4] = 48.78;
    for (auto& row : AspGrid[0].typ)
        for (auto& t : row) t = -1;
    std::string rules[2][3];
    for (Byte lng : {0, 1}) {
        Language = lng;
        RelocRuleTexts(c, AspGrid[0], rules[lng]);
    }
    EXPECT_EQ(rules[0][2], "Аспект= 0.0° (<b>отсутствует</b>)");
    EXPECT_EQ(rules[0][0], "Управитель <b>4</b>-го (<b>" + FontTColorHTML("Venus", ColPal[1].clPlanet[4]) +
                               "</b>) находится в <b>2</b> доме");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rules[0][i], rules[1][i]);  // whatever the page's language

    // An aspect stored the other way round is found; its name by the chart's
    // own language row.
    c.hr[9] = 6;
    c.plon[6] = 168.0;
    AspGrid[0].typ[6][4] = 3;
    RelocRuleTexts(c, AspGrid[0], rules[0]);
    EXPECT_EQ(rules[0][2], "Аспект= 119.2° (<b>trine</b>)");
}

TEST_F(Relocation, PicturesNamedByNativeAndMomentStayInTheirFolder) {
    std::string cyrillic;
    for (int i = 0; i < 255; ++i) cyrillic += "Ж";
    const struct {
        std::string name;
        std::string stem;  // of the picture names, before the digest; empty: only checked to stay in the folder
    } cases[] = {
        {"Anna Petrova", "AnnaPetrova_19900615120000"},
        {"&.,\"|?*+:@<>", "_19900615120000"},  // only removed characters
        {"<b onclick='x'>../../etc", ""},
        {"..", "_19900615120000"},
        {std::string(255, 'a'), ""},
        {cyrillic, ""},
    };
    for (const auto& c : cases) {
        for (const auto& f : fs::directory_iterator(pics)) fs::remove(f.path());
        const std::string page = Report(Charts(c.name));
        const std::vector<std::string> src = Sources(page);
        ASSERT_EQ(src.size(), 4u) << c.name;
        const char* suffixes[4] = {"_reloc_before.gif", "_reloc_after.gif", "_reloc_gauge_before.gif",
                                   "_reloc_gauge_after.gif"};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(src[i].rfind("/rep/pics/", 0), 0u) << src[i];
            const std::string file = src[i].substr(10);
            EXPECT_TRUE(file.ends_with(suffixes[i])) << file;
            if (!c.stem.empty()) {
                EXPECT_EQ(file, DrawnPicture(file, c.stem, suffixes[i]));
            }
            EXPECT_TRUE(fs::exists(pics / file)) << file;
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(pics), fs::directory_iterator()), 4) << c.name;
        EXPECT_EQ(page.find("<b onclick"), std::string::npos);
    }
    // The wheel is 0.45 of the screen width, the gauge a quarter of the
    // chart's width.
    const std::string page = Report(Charts());
    const std::string stem = "AnnaPetrova_19900615120000";
    TGifPicture wheel((pics / DrawnPicture(page, stem, "_reloc_before.gif")).string());
    ASSERT_NE(wheel.im, nullptr);
    EXPECT_EQ(wheel.Width(), 460);
    EXPECT_EQ(wheel.Height(), 460);
    TGifPicture gauge((pics / DrawnPicture(page, stem, "_reloc_gauge_after.gif")).string());
    ASSERT_NE(gauge.im, nullptr);
    EXPECT_EQ(gauge.Width(), 200);
    EXPECT_EQ(gauge.Height(), 22);

    // Another native of the same name keeps his own pictures.
    const std::string other = Report(Charts("Anna Petrova", 13));
    EXPECT_TRUE(fs::is_regular_file(pics / DrawnPicture(other, "AnnaPetrova_19900615130000", "_reloc_before.gif")));
    EXPECT_TRUE(fs::is_regular_file(pics / DrawnPicture(page, stem, "_reloc_before.gif")));

    // Places are escaped.
    TAstroChartA charts = Charts();
    charts[0].place = " <script>alert('x')</script> ";
    const std::string escaped = Report(charts);
    EXPECT_EQ(Filled(escaped, "<#CITY_BEFORE>"), "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;");
    EXPECT_EQ(escaped.find("<script>"), std::string::npos);
}

TEST_F(Relocation, ZeroCoordinatesAndAnUnwritableFolder) {
    for (int zero : {0, 1}) {
        TAstroChartA charts = Charts("<i>Kim</i>");
        charts[zero].lat = 0;
        const std::string page = Report(charts);
        const std::string data = Filled(page, "<#CLIENT_DATA>");
        EXPECT_NE(data.find("City(ies) cannot have zero coordinates."), std::string::npos) << zero;
        EXPECT_NE(data.find("&lt;i&gt;Kim"), std::string::npos);
        for (const char* m : Markers) {
            if (std::string(m) != "<#CLIENT_DATA>") {
                EXPECT_EQ(Filled(page, m), "") << m;
            }
            EXPECT_EQ(page.find(m), std::string::npos) << m;
        }
        EXPECT_TRUE(fs::is_empty(pics));
    }

    // Without the picture folder each picture's place names its file.
    fs::remove_all(pics);
    for (Byte lng : {0, 1}) {
        Language = lng;
        const std::string page = Report(Charts());
        EXPECT_EQ(page.find("<IMG"), std::string::npos);
        EXPECT_EQ(page.find(folder.str()), std::string::npos);
        const char* const markers[4] = {"<#CHART_BEFORE>", "<#CHART_AFTER>", "<#GAUGE_BEFORE>", "<#GAUGE_AFTER>"};
        const char* const files[4] = {"_reloc_before.gif", "_reloc_after.gif", "_reloc_gauge_before.gif",
                                      "_reloc_gauge_after.gif"};
        for (int i = 0; i < 4; ++i) {
            const std::string filled = Filled(page, markers[i]);
            EXPECT_EQ(filled, PictureNotStored(DrawnPicture(filled, "AnnaPetrova_19900615120000", files[i])));
        }
        EXPECT_NE(Filled(page, "<#ANGLE_OCCUPANCY_AFTER>").find("<table"), std::string::npos);
    }
    EXPECT_EQ(PictureNotStored("a.gif"), "<font color=red>Не удалось сохранить рисунок «a.gif».</font>");
}
