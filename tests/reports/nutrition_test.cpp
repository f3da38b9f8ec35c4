// The nutrition report (DIET) and the food mood page (FOOD) inside the
// process, with the demo site's config.ini: the element table, the fasting
// grid against swetest in three zones, golden DIET markup, and the food mood
// text, picture and wheel, also from damaged nutrition tables.
#include "reports/nutrition.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "calc/angles.h"
#include "calc/calendar.h"
#include "calc/globals.h"
#include "calc/zodiac.h"
#include "platform/errors.h"
#include "reports/month_limit.h"
#include "tests/reports/calendar_fixture.h"
#include "tests/support/gif_picture.h"
#include "tests/support/golden.h"
#include "tests/support/persons.h"
#include "tests/support/text.h"
#include "tools/dbf_writer.h"
#include "web/charts.h"
#include "web/config.h"
#include "web/request.h"

namespace fs = std::filesystem;

namespace {

// The native of every test: 15 June 1990 16:00 in Moscow (zone +3, one hour
// of saving), 12:00 UT; the residence Moscow. Positions from
// swetest -b15.6.1990 -ut12:00 -p0123456789 -fPZl -head -house37.62,55.75,K -eswe -edir/usr/share/libswe/ephe
// Sun 24 ge 07, Moon 15 pi 21 (345.358), Mercury 5 ge 41, Venus 18 ta 46,
// Mars 11 ar 02 (11.041), Jupiter 15 cn 53 (105.889), Saturn 24 cp 01
// (294.032), Uranus 8 cp 09, Neptune 13 cp 43, Pluto 15 sc 24, Asc 20 li 40,
// MC 28 cn 59.
constexpr double kMars = 11.041, kJupiter = 105.889, kSaturn = 294.032;

class Nutrition : public ::testing::Test {
protected:
    TServerZone zone{"UTC"};
    TFreshGlobals globals;
    TPinnedClock clock{UnixUT(2026, 3, 10, 12, 0)};
    TTempFolder site{"nutrition"};
    TAstroChartA charts;

    void SetUp() override {
        ReadConfigIni(std::string(VIREON_SOURCE_DIR) + "/site/root/cgi-bin/config.ini", CGIConfig);
        SetEphePath(kEphe);
        EphMode = 1;
        OutputFormat = 1;
        Language = 0;
        SiteHost = "astro.example";
        CGIConfig.ScrWid = 1024;
        CGIConfig.RepNum = 61;
        CGIConfig.P.PathInfo = "/site";
        CGIConfig.P.PathTranslated = site.str();
        CGIConfig.P.fulTmpPath = site.str() + "/tmp/";
        CGIConfig.P.logTmpPath = "/site/tmp/";
        fs::create_directories(site / "tmp");
        fs::create_directories(site / "db");
        InitCharts(charts, 2);
        TAstroChart& n = charts[0];
        PutInMoscow(n, "Anna Petrova", swe_julday(1990, 6, 15, 12.0, SE_GREG_CAL), 1, 2);
        TAstroChart& r = charts[1];
        r.name = n.name;
        r.place = "Moscow";
        r.lat = 55.75;
        r.lon = 37.62;
        r.zon = 3;
    }

    // The residence zone and the native's chart calculated as DietReport
    // does before its grid.
    void Residence(double zone) {
        charts[1].zon = zone;
        CGIConfig.cli_zon = zone;
        std::string err;
        CalcCharts(charts, AspGrid, 1, 0, err);
        ASSERT_EQ(err, "");
    }

    // The nutrition table the site's generator writes, in the site's "db".
    void DemoTable() const {
        const std::string cmd = std::string(VIREON_BINARY_DIR) + "/gen_nutrition " + (site / "db").string();
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
};

// One day cell of a fasting grid.
struct TDay {
    std::string attrs, text;
    int day = 0;
    std::string sign;
    int degree = -1;
    double age = -1;
    std::set<int> phases;
};

std::vector<TDay> FastingCells(const std::string& html) {
    static const std::regex td("<td ([^>]*)>([\\s\\S]*?)</td>");
    static const std::regex head("<font size= \\+1>(\\d\\d)</font></b> <b><FONT COLOR= \"#[0-9A-F]{6}\">(\\w+)</FONT></b> "
                                 "(\\d\\d)°(?:<FONT COLOR= \"#[0-9A-F]{6}\">)?\\((\\d+\\.\\d\\d)\\)");
    static const std::regex phase("rpics/moon(\\d)\\.gif");
    const std::string grid = html.substr(html.find("<table class=Simple>"));
    std::vector<TDay> cells;
    for (auto it = std::sregex_iterator(grid.begin(), grid.end(), td); it != std::sregex_iterator(); ++it) {
        TDay c;
        c.attrs = (*it)[1];
        c.text = (*it)[2];
        std::smatch m;
        if (std::regex_search(c.text, m, head)) {
            c.day = std::stoi(m[1]);
            c.sign = m[2];
            c.degree = std::stoi(m[3]);
            c.age = std::stod(m[4]);
        }
        for (auto p = std::sregex_iterator(c.text.begin(), c.text.end(), phase); p != std::sregex_iterator(); ++p)
            c.phases.insert(std::stoi((*p)[1]));
        cells.push_back(c);
    }
    // The weekday row first.
    return std::vector<TDay>(cells.begin() + 7, cells.end());
}

const char* const Signs[13] = {"", "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo",
                               "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};

// The transiting Moon at local noon of 1..31 March 2026 in zones 0, +3 and
// -5, and its elongation from the Sun:
// swetest -b1.3.2026 -ut12:00 -p1 -fl -head -n31 -s1 -eswe -edir/usr/share/libswe/ephe
// swetest -b1.3.2026 -ut12:00 -p1 -d0 -fl -head -n31 -s1 -eswe -edir/usr/share/libswe/ephe
// (-ut9:00 for zone +3, -ut17:00 for zone -5).
struct TZoneRef {
    double zone;
    double moon[31], elongation[31];
};
const TZoneRef kMarch2026[] = {
    {0,
     {136.024, 149.683, 163.102, 176.254, 189.128, 201.728, 214.079, 226.220, 238.207, 250.105, 261.988,
      273.935, 286.023, 298.327, 310.910, 323.821, 337.086, 350.707, 4.653,   18.864,  33.259,  47.743,
      62.222,  76.613,  90.856,  104.911, 118.758, 132.393, 145.817, 159.034, 172.049},
     {155.117, 167.772, -179.811, -167.661, -155.790, -144.190, -132.840, -121.699, -110.712, -99.813, -88.929,
      -77.981, -66.891, -55.585,  -43.999,  -32.084,  -19.814,  -7.189,   5.761,    18.979,   32.380,  45.871,
      59.357,  72.756,  86.008,   99.072,   111.930,  124.575,  137.010,  149.239,  161.267}},
    {3,
     {134.302, 147.988, 161.439, 174.625, 187.534, 200.167, 212.547, 224.712, 236.715, 248.620, 260.501,
      272.435, 284.502, 296.775, 309.320, 322.188, 335.408, 348.986, 2.893,   17.076,  31.453,  45.931,
      60.415,  74.821,  89.085,  103.165, 117.039, 130.700, 144.150, 157.393, 170.434},
     {153.520, 166.203, 178.651, -169.165, -157.258, -145.626, -134.247, -123.082, -112.079, -101.173, -90.291,
      -79.356, -68.287, -57.012, -45.464,  -33.593,  -21.368,  -8.786,   4.127,    17.314,   30.698,   44.183,
      57.674,  71.088,  84.361,  97.450,   110.334,  123.006,  135.467,  147.722,  159.775}},
    {-5,
     {138.888, 152.500, 165.865, 178.959, 191.775, 204.321, 216.624, 228.728, 240.691, 252.579, 264.469,
      276.439, 288.566, 300.923, 313.571, 326.555, 339.895, 353.587, 7.594,   21.851,  36.272,  50.763,
      65.229,  79.594,  93.801,  107.813, 121.617, 135.207, 148.587, 161.762, 174.736},
     {157.771, 170.380, -177.258, -165.165, -153.351, -141.806, -130.504, -119.399, -108.437, -97.547, -86.656,
      -75.685, -64.555, -53.196,  -41.545,  -29.558,  -17.213,  -4.516,   8.496,    21.758,   35.186,   48.684,
      62.158,  75.531,  88.746,   101.768,  114.581,  127.183,  139.575,  151.762,  163.748}},
};

}  // namespace

// Element scores of the native with the config's ElementPoints (one point
// each for the Sun to Pluto, the Ascendant and the Midheaven) and the signs
// swetest gives: fire 1 (Mars), earth 4 (Venus, Saturn, Uranus, Neptune),
// air 3 (Sun, Mercury, Ascendant), water 4 (Moon, Jupiter, Pluto, MC).
TEST_F(Nutrition, ElementTableOfTheNative) {
    Residence(3);
    charts[0].name = "  <i>Anna</i> ";
    for (Byte lang : {0, 1}) {
        Language = lang;
        std::string html;
        ElementBalanceHTML(charts[0], html);
        static const std::regex row("<tr ><td ><FONT COLOR= \"#([0-9A-F]{6})\">(\\S+)</FONT></td>\r\n"
                                    "<td ><b><FONT COLOR= \"#[0-9A-F]{6}\">([0-9.]+)</FONT></b></td>\r\n"
                                    "<td >(.*)</td>");
        std::vector<std::string> scores, names, planets;
        for (auto it = std::sregex_iterator(html.begin(), html.end(), row); it != std::sregex_iterator(); ++it) {
            names.push_back((*it)[2]);
            scores.push_back((*it)[3]);
            planets.push_back((*it)[4]);
        }
        EXPECT_EQ(scores, (std::vector<std::string>{"1", "4", "3", "4"}));
        const std::vector<std::string> expected[2] = {{"Fire", "Earth", "Air", "Water"},
                                                      {"Огонь", "Земля", "Воздух", "Вода"}};
        EXPECT_EQ(names, expected[lang]);
        ASSERT_EQ(planets.size(), 4u);
        // Planets in id order, each "name в dd°mm' sign; ".
        EXPECT_NE(planets[0].find(lang ? "Марс</FONT> в 11°02' " : "Mars</FONT> в 11°02' "), std::string::npos);
        EXPECT_NE(planets[2].find(lang ? "Солнце</FONT> в 24°08' " : "Sun</FONT> в 24°08' "), std::string::npos);
        EXPECT_LT(planets[3].find(lang ? "Луна" : "Moon"), planets[3].find(lang ? "Юпитер" : "Jupiter"));
        EXPECT_EQ(planets[3].substr(planets[3].size() - 2), "; ");
        // Earth and water tie at 4: the exchange sort leaves water last.
        EXPECT_NE(html.find(std::string("Преобладает стихия <b><FONT COLOR= \"#0000FF\">") +
                            (lang ? "Воды" : "Water") + "</FONT></b> и недостает стихии <b><FONT COLOR= \"#FF0000\">" +
                            (lang ? "Огня" : "Fire") + "</FONT></b>"),
                  std::string::npos);
        EXPECT_EQ(html.rfind("<br><table class=Simple><caption>&lt;i&gt;Anna&lt;/i&gt;: баланс стихий в космограмме</caption>", 0), 0u);
    }
}

TEST(Elements, ExchangeSortNamesDominantAndMissing) {
    struct TCase {
        double v[4];
        Byte dominant, missing;
    } cases[] = {
        {{1, 4, 3, 4}, 3, 0},   // ties keep the later entry on top
        {{2, 2, 2, 2}, 3, 0},   // all equal: nothing is exchanged
        {{5, 1, 3, 2}, 0, 1},
        {{0, 0, 7, 0}, 2, 0},
        {{3, 3, 1, 1}, 1, 2},
    };
    for (const TCase& c : cases) {
        TElementList list;
        for (Byte e = 0; e < 4; ++e) list.push_back({e, c.v[e]});
        SortElements(list);
        EXPECT_EQ(list[3].id, c.dominant) << c.v[0] << c.v[1] << c.v[2] << c.v[3];
        EXPECT_EQ(list[0].id, c.missing) << c.v[0] << c.v[1] << c.v[2] << c.v[3];
        for (int i = 0; i < 3; ++i) EXPECT_LE(list[i].value, list[i + 1].value);
    }
}

// Every day of March 2026 at local noon in zones 0, +3 and -5: the Moon's
// sign and rounded degree, its age (elongation / 360 x 29.530589 within
// 0.01 day), the shade and colours of the age, the conjunctions with the
// native's Mars, Jupiter and Saturn (orb 5 of AspOrbs0), and the phases on
// the local day they happen.
TEST_F(Nutrition, FastingCellsAgainstSwetestInThreeZones) {
    for (const TZoneRef& ref : kMarch2026) {
        SCOPED_TRACE(ref.zone);
        Residence(ref.zone);
        std::string res;
        FastingMonthHTML(charts, 1, JDToDateTime(JulDay(1, 3, 2026, 12)), res);
        const std::vector<TDay> cells = FastingCells(res);
        ASSERT_EQ(cells.size(), 42u);  // six weeks, from Monday 23 February
        for (int i = 0; i < 42; ++i) {
            const TDay& c = cells[i];
            const int day = i - 5;  // 1 March 2026 is a Sunday
            if (day < 1 || day > 31) {
                EXPECT_EQ(c.text, "") << i;
                EXPECT_EQ(c.attrs, "ALIGN= left VALIGN= top") << i;
                continue;
            }
            SCOPED_TRACE(day);
            const double moon = ref.moon[day - 1];
            ASSERT_EQ(c.day, day);
            EXPECT_EQ(c.sign, Signs[SignOf(moon)]);
            const double deg = DegInSign(moon);
            if (std::fabs(deg - std::floor(deg) - 0.5) > 0.002) {
                EXPECT_EQ(c.degree, int(std::lround(deg)));
            }
            const double age = Norm360(ref.elongation[day - 1]) / 360 * 29.530589;
            EXPECT_NEAR(c.age, age, 0.01 + 0.005);  // two decimals shown
            const bool nearEdge = std::fabs(age - 4) < 0.01 || std::fabs(age - 5) < 0.01;
            bool shaded = age >= 4 && age <= 5;
            const std::pair<const char*, double> natal[] = {{"Mars", kMars}, {"Jupiter", kJupiter}, {"Saturn", kSaturn}};
            for (const auto& [name, lon] : natal) {
                const bool conj = AngularDistance(moon, lon) <= 5;
                shaded = shaded || conj;
                static const std::regex label("<br><FONT COLOR= \"#[0-9A-F]{6}\">Nat\\.(\\w+)</FONT>-<FONT COLOR= "
                                              "\"#[0-9A-F]{6}\">Trs\\.Moon</FONT>");
                bool found = false;
                for (auto it = std::sregex_iterator(c.text.begin(), c.text.end(), label); it != std::sregex_iterator(); ++it)
                    found = found || (*it)[1] == name;
                EXPECT_EQ(found, conj) << name;
            }
            if (!nearEdge) {
                EXPECT_EQ(c.attrs, shaded ? "ALIGN= left VALIGN= top bgcolor= E0C0C0" : "ALIGN= left VALIGN= top");
                const bool red = age >= 4 && age <= 5, green = age >= 17 && age <= 18;
                EXPECT_EQ(c.text.find("°<FONT COLOR= \"#FF0000\">(") != std::string::npos, red);
                EXPECT_EQ(c.text.find("°<FONT COLOR= \"#008000\">(") != std::string::npos, green);
            }
            // Phases on the local day of their moment.
            std::set<int> phases;
            for (const TUTRef& p : kPhases) {
                int d, m, y;
                double h;
                JDToCalendar(p.JD() + ref.zone / 24, false, d, m, y, h);
                if (d == day && m == 3) phases.insert(p.value);
            }
            EXPECT_EQ(c.phases, phases);
            // The 1st is an ordinary day in every zone.
            EXPECT_EQ(c.text.find("C0C0C0"), std::string::npos);
        }
        // The residence chart is left at the month's start.
        EXPECT_EQ(charts[1].JD, DateTimeToJD(JDToDateTime(JulDay(1, 3, 2026, 12))));
    }
}

// A phase in the first hours of a month in UT stands on the last day of the
// month before west of Greenwich: the waxing crescent of 1 May 2025 at 0:33
// UT (swetest -b1.5.2025 -ut0:00 -p1 -d0 -fTl -head -n3 -s0.0416667
// -eswe -edir/usr/share/libswe/ephe: 44.69 degrees at 0:00, 45.25 at 1:00)
// is 30 April in zone -5 and 1 May in zone +3.
TEST_F(Nutrition, PhaseAtTheMonthsEdgeOnItsLocalDay) {
    auto cellOf = [&](double zone, int month, int day) {
        Residence(zone);
        std::string res;
        FastingMonthHTML(charts, 1, JDToDateTime(JulDay(1, month, 2025, 12)), res);
        for (const TDay& c : FastingCells(res))
            if (c.day == day) return c;
        return TDay{};
    };
    EXPECT_EQ(cellOf(-5, 4, 30).phases.count(1), 1u);
    EXPECT_EQ(cellOf(-5, 5, 1).phases.count(1), 0u);
    EXPECT_EQ(cellOf(3, 5, 1).phases.count(1), 1u);
    EXPECT_EQ(cellOf(3, 4, 30).phases.count(1), 0u);
}

// The whole DIET markup of the demo template's two markers, as the
// dispatcher calls it: English a month back (February), Russian March.
TEST_F(Nutrition, GoldenDietMarkup) {
    for (Byte lang : {0, 1}) {
        Language = lang;
        CGIConfig.cli_zon = 3;
        charts[1].JD = JulDay(10, lang == 0 ? 2 : 3, 2026, 12);
        std::string page = "<!--#DIET-->\r\n<!--#FASTING-->\r\n", copy;
        DietReport(charts, page, 1, copy);
        EXPECT_EQ(copy, page);
        ExpectGolden(lang == 0 ? "diet_en.html" : "diet_ru.html", page);
    }
}

// The month is that of the residence's local time: 28 February 22:00 UT is
// 1 March in Moscow. Bad counts and zones, and a native the ephemeris does
// not cover.
TEST_F(Nutrition, DietMonthCountsZonesAndErrors) {
    CGIConfig.cli_zon = 3;
    charts[1].JD = JulDay(28, 2, 2026, 22);
    std::string page = "<!--#DIET-->|<!--#FASTING-->", copy;
    DietReport(charts, page, 0, copy);
    EXPECT_NE(page.find("March 2026</b>"), std::string::npos);
    EXPECT_EQ(page.find("February 2026</b>"), std::string::npos);

    page = "<!--#DIET-->|<!--#FASTING-->";
    DietReport(charts, page, 2, copy);
    EXPECT_NE(page.find("1. Nutrition and fasting recommendations. <b>Anna Petrova, March 2026</b>"), std::string::npos);
    EXPECT_NE(page.find("2. Nutrition and fasting recommendations. <b>Anna Petrova, April 2026</b>"), std::string::npos);

    page = "<!--#DIET-->|<!--#FASTING-->";
    DietReport(charts, page, 13, copy);
    EXPECT_EQ(page.substr(page.find('|')), "|" + MonthCountNotice(13));
    EXPECT_NE(page.find("баланс стихий"), std::string::npos);

    for (double zone : {14.5, -15.0, std::nan("")}) {
        charts[1].zon = zone;
        page = "<!--#DIET-->";
        EXPECT_THROW(DietReport(charts, page, 1, copy), ERefusedField) << zone;
    }
    charts[1].zon = 3;

    charts[0].JD = swe_julday(9000, 6, 15, 12.0, SE_GREG_CAL);
    page = "<!--#DIET-->|<!--#FASTING-->";
    DietReport(charts, page, 1, copy);
    EXPECT_EQ(page.find("<td"), std::string::npos);
    EXPECT_NE(page.find("<span style=\"background-color: #FFFF00\"><font color= black>&nbsp;CalcPlanet"),
              std::string::npos);
    EXPECT_EQ(page.substr(page.size() - 1), "|");
}

// The native's Moon is in Pisces (swetest above): the page shows the text the
// site's generator wrote for "Moo in Pis", in both languages, and the wheel.
TEST_F(Nutrition, FoodMoodTextPictureAndWheel) {
    DemoTable();
    const std::string tmpl = "<#NAT_DATA>|<#NAT_CHART>|<#FOOD>|<#CELEBS>";
    std::string wheel;
    for (Byte lang : {0, 1}) {
        Language = lang;
        std::string page = tmpl, content;
        FoodMoodReport(charts, page, content);
        EXPECT_NE(page.find(lang ? "|Луна в Рыбах ест чувствами. Обстановка и компания меняют её аппетит.\r\nРыба"
                                 : "|Moon in Pisces eats with feeling. Atmosphere and company change the appetite.\r\nFish"),
                  std::string::npos);
        EXPECT_EQ(page.substr(page.size() - 3), "\r\n|");  // no celebrity picture on this site
        wheel = DrawnPicture(page, "19900615120000");
        EXPECT_NE(page.find("|<img src=\"/site/tmp/" + wheel + "\"alt=\"Natal Chart\">|"), std::string::npos);
        EXPECT_EQ(page.rfind("<table class=Treb width=100%>", 0), 0u);
        EXPECT_EQ(content, page);
    }
    // The caller's chart is not calculated; the wheel is 660 x 761.
    EXPECT_EQ(charts[0].plon[oMoon], 0);
    const TGifPicture gif((site / "tmp" / wheel).string());
    ASSERT_NE(gif.im, nullptr);
    EXPECT_EQ(gif.Width(), 660);
    EXPECT_EQ(gif.Height(), 761);
    EXPECT_TRUE(CGIConfig.FullData);
    EXPECT_EQ(LogoText, "vireon.example");

    // A site with the picture of people with the Moon in Pisces.
    fs::create_directories(site / "rpics");
    std::ofstream(site / "rpics" / "Moo_in_Pis.jpg") << "jpeg";
    for (Byte lang : {0, 1}) {
        Language = lang;
        std::string page = "<#CELEBS>", content;
        FoodMoodReport(charts, page, content);
        EXPECT_EQ(page, std::string("<img src=\"/site/rpics/Moo_in_Pis.jpg\"align= right alt=\"This person also has Moon in ") +
                            (lang ? "Рыбы" : "Pisces") + "\">");
    }
}

// Tables made the generator's way with one problem each.
TEST_F(Nutrition, FoodMoodFromDamagedTables) {
    const std::string dbf = (site / "db" / "nutrition.dbf").string();
    auto write = [&](const std::vector<dbfwriter::TRecord>& records) {
        dbfwriter::TTable t;
        t.fields = {{"RULE", 'C', 20}, {"DESCRIPT", 'C', 40}, {"TEXT0", 'M', 10}, {"TEXT1", 'M', 10}};
        t.records = records;
        ASSERT_EQ(dbfwriter::Write(dbf, t), "");
    };
    auto food = [&]() {
        std::string page = "<#FOOD>|<#CELEBS>|<#NAT_DATA>|<#NAT_CHART>", content;
        FoodMoodReport(charts, page, content);
        return page;
    };
    struct TCase {
        const char* what;
        std::vector<dbfwriter::TRecord> records;
        std::string text;
    } cases[] = {
        {"key in capitals, first of two wins",
         {{{"MOO IN PIS", "", "first", "x"}}, {{"Moo in Pis", "", "second", "y"}}}, "first\r\n"},
        {"key only in descript", {{{"", "Moo in Pis", "from descript", "z"}}}, "from descript\r\n"},
        {"deleted record skipped", {{{"Moo in Pis", "", "gone", ""}, true}, {{"Moo in Pis", "", "kept", ""}}},
         "kept\r\n"},
        {"no row for the key", {{{"Moo in Ari", "", "aries", ""}}}, "No interpretation"},
        {"no record", {}, "No interpretation"},
        {"empty memo", {{{"Moo in Pis", "", "", "y"}}}, ""},
    };
    for (const TCase& c : cases) {
        write(c.records);
        const std::string page = food();
        EXPECT_EQ(page.substr(0, page.find('|')), c.text) << c.what;
        EXPECT_NE(page.find("Natal Chart"), std::string::npos) << c.what;
    }

    // Files that cannot be read: the reader's error at <#FOOD>, named from the
    // site folder down, and the other markers empty.
    struct TBad {
        const char* what;
        void (*damage)(const std::string& dbf);
        std::string error;
    } bad[] = {
        {"missing", [](const std::string& f) { fs::remove(f); },
         "<br>DB_COM: : InitDB() error.\r\ndb/nutrition.dbf\r\nnot foundCannot connect to db/nutrition.dbf"},
        {"empty file", [](const std::string& f) { std::ofstream(f, std::ios::trunc); },
         "dbf: InitDBFOnline() error. Canot open DB at db/nutrition.dbf"},
        {"damaged header",
         [](const std::string& f) {
             std::fstream s(f, std::ios::in | std::ios::out | std::ios::binary);
             s.seekp(8);
             s.put(char(0xFF)).put(char(0x7F));  // header length beyond the file
         },
         "dbf: InitDBFOnline() error. Canot open DB at db/nutrition.dbf"},
        {"no memo file", [](const std::string& f) { fs::remove(f.substr(0, f.size() - 3) + "dbt"); },
         "dbf: InitDBFOnline() error. Canot open DB at db/nutrition.dbf<br>the memo file nutrition.dbt is not "
         "found"},
        {"memo file a folder",
         [](const std::string& f) {
             const std::string memo = f.substr(0, f.size() - 3) + "dbt";
             fs::remove(memo);
             fs::create_directory(memo);
         },
         "dbf: InitDBFOnline() error. Canot open DB at db/nutrition.dbf<br>the memo file nutrition.dbt is not "
         "found"},
    };
    for (const TBad& b : bad) {
        write({{{"Moo in Pis", "", "text", ""}}});
        b.damage(dbf);
        const std::string page = food();
        EXPECT_NE(page.find(b.error), std::string::npos) << b.what << ": " << page;
        EXPECT_EQ(page.substr(page.find('|')), "|||") << b.what;
        EXPECT_EQ(page.find(site.str()), std::string::npos) << b.what;
    }
}

// Names with markup are escaped; a wheel that cannot be stored says so at
// its marker without the server folder; a native the ephemeris does not
// cover gets the calculation's error instead of a Moon sign.
TEST_F(Nutrition, FoodMoodNamesWheelErrorsAndBadBirth) {
    DemoTable();
    charts[0].name = "<script>alert(1)</script>";
    charts[0].place = "<b>Moscow</b>";
    std::string page = "<#NAT_DATA>|<#NAT_CHART>|<#FOOD>", content;
    FoodMoodReport(charts, page, content);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("<b>Moscow"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;"), std::string::npos);

    fs::remove_all(site / "tmp");
    page = "<#NAT_DATA>|<#NAT_CHART>|<#FOOD>";
    FoodMoodReport(charts, page, content);
    EXPECT_NE(page.find("&nbsp;SaveBmpAsGIF error. \n\rPath «tmp/» not found&nbsp;"), std::string::npos) << page;
    EXPECT_EQ(page.find("<img"), std::string::npos);
    EXPECT_EQ(page.find(site.str()), std::string::npos);
    EXPECT_NE(page.find("Moon in Pisces eats"), std::string::npos);

    charts[0].JD = swe_julday(9000, 6, 15, 12.0, SE_GREG_CAL);
    page = "<#NAT_DATA>|<#NAT_CHART>|<#FOOD>|<#CELEBS>";
    FoodMoodReport(charts, page, content);
    EXPECT_NE(page.find("|<b><CENTER><span style=\"background-color: #FFFF00\"><font color= black>&nbsp;CalcPlanet"),
              std::string::npos);
    EXPECT_EQ(page.find("eats"), std::string::npos);
    EXPECT_EQ(page.find("No interpretation"), std::string::npos);
    EXPECT_EQ(page.substr(page.size() - 1), "|");
}
