// The Moon calendar page (MMON) with the server's clock pinned: its sign
// and phase rows against swetest, the marked rows, the section files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "calc/globals.h"
#include "calc/swelib.h"
#include "reports/moon_calendar.h"
#include "tests/reports/moon_2025_reference.h"
#include "tests/support/clock.h"
#include "tests/support/ephemeris.h"
#include "tests/support/globals.h"
#include "tests/support/golden.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class MoonCalendar : public ::testing::Test {
protected:
    TServerZone zone{"UTC"};
    TFreshGlobals globals;
    TPinnedClock clock{UnixUT(2025, 3, 10, 12, 0)};
    TTempFolder site{"mmon_site"};

    void SetUp() override {
        SetEphePath(kEphe);
        OutputFormat = 1;
        Language = 0;
        CGIConfig.P.PathInfo = "/site";
        CGIConfig.P.PathTranslated = site.str();
        CGIConfig.P.ScriptPath = site.str() + "/cgi-bin/";
        fs::create_directories(Dat());
        for (const char* f : {"moon_in_signs0.htm", "moon_in_signs1.htm", "moon_phases1.htm"})
            fs::copy_file(fs::path(VIREON_SOURCE_DIR) / "site" / "dat" / f, Dat() / f);
        CGIConfig.cli_zon = 3;
    }
    fs::path Dat() const { return site.path() / "cgi-bin" / "dat"; }
    // A section file in UTF-8, marked as such.
    void WriteDat(const std::string& name, const std::string& text) const {
        std::ofstream(Dat() / name, std::ios::binary) << "\xEF\xBB\xBF" << text;
    }
    std::string Page() const {
        std::string content;
        MoonCalendarReport(31, content);
        return content;
    }
};

const char* const kEnglishSigns[13] = {"",      "Aries", "Taurus",      "Gemini",    "Cancer",   "Leo",   "Virgo",
                                       "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
const char* const kMonths[13] = {"", "January", "February", "March", "April", "May", "June", "July",
                                 "August", "September", "October", "November", "December"};

// A shown local "dd Month 2025 hh:mm" as minutes from 1 March 2025 00:00 UT.
double ShownMinutes(const std::string& dd, const std::string& month, const std::string& hh, const std::string& mm,
                    double zoneHours) {
    int m = 0;
    for (int k = 1; k <= 12; ++k)
        if (month == kMonths[k]) m = k;
    return ((JulDay(std::stoi(dd), m, 2025, 0) - JulDay(1, 3, 2025, 0)) * 24 + std::stoi(hh) - zoneHours) * 60 +
           std::stoi(mm);
}

struct TRow {
    std::string first, text, background;
};
// The rows of the tables: first cell, second cell and its background.
std::vector<TRow> Rows(const std::string& html) {
    std::vector<TRow> rows;
    static const std::regex row("<tr ><td [^>]*>([\\s\\S]*?)</td>\r\n<td (?:bgcolor=| bgcolor= )(#[0-9A-F]{6})>"
                                "([\\s\\S]*?)</td>\r\n</tr>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), row); it != std::sregex_iterator(); ++it)
        rows.push_back({(*it)[1].str(), (*it)[3].str(), (*it)[2].str()});
    return rows;
}

}  // namespace

TEST_F(MoonCalendar, SignRowsAgreeWithSwetestInBothZones) {
    static const std::regex first("^<b><FONT COLOR= \"#[0-9A-F]{6}\">(\\w+)</FONT></b><br><br>Period starts at:<br><br>"
                                  "<b>(\\d\\d)</b> (\\w+) 2025,  (\\w+)<br><b>(\\d\\d):(\\d\\d)</b>$");
    for (double zoneHours : {0.0, 3.0}) {
        CGIConfig.cli_zon = zoneHours;
        const std::vector<TRow> rows = Rows(Page());
        // From the ingress before the month's first day (27 February) to the
        // Taurus period of 30 March, which reaches past the month's end; the
        // ingress that ends it (1 April) opens no row.
        ASSERT_EQ(rows.size(), 15u);
        int marked = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const TMoonEvent& ref = kIngresses2025[i + 1];
            std::smatch m;
            ASSERT_TRUE(std::regex_match(rows[i].first, m, first)) << rows[i].first;
            EXPECT_EQ(m[1].str(), kEnglishSigns[ref.value]) << i;
            // Whole minutes are shown: the reference lies within the minute.
            EXPECT_NEAR(ShownMinutes(m[2], m[3], m[5], m[6], zoneHours) + 0.5, ref.Minutes(), 0.5 + 1e-9) << i;
            EXPECT_EQ(rows[i].text.rfind("<p class=\"maindiv\">The Moon in " + m[1].str(), 0), 0u) << rows[i].text;
            // The present moment, 10 March 12:00 UT, lies in the Leo period.
            if (rows[i].background == "#FFFFF0") {
                ++marked;
                EXPECT_EQ(m[1].str(), "Leo");
            } else {
                EXPECT_EQ(rows[i].background, i % 2 ? "#F0F0F0" : "#FFFFFF") << i;
            }
        }
        EXPECT_EQ(marked, 1);
    }
    // On 31 March the Moon is in Taurus, the last row's period.
    clock.Move(UnixUT(2025, 3, 31, 12, 0));
    std::vector<TRow> rows = Rows(Page());
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_NE(rows.back().first.find(">Taurus<"), std::string::npos);
    EXPECT_EQ(rows.back().background, "#FFFFF0");
    // The first row is the first ingress from three days before the 1st:
    // in December 2026 the Moon enters Virgo on 30 November at 14:12 UT
    // (swetest -b30.11.2026 -ut14:11 -p1 -fTl -head -s1m -n3: 149.99377 at
    // 14:12, 150.00332 at 14:13); its entry into Leo on 28 November (11:20 UT)
    // lies before the search.
    clock.Move(UnixUT(2026, 12, 10, 12, 0));
    CGIConfig.cli_zon = 0;
    rows = Rows(Page());
    ASSERT_FALSE(rows.empty());
    EXPECT_NE(rows.front().first.find(">Virgo</FONT></b><br><br>Period starts at:<br><br><b>30</b> November 2026,  "
                                      "Monday<br><b>14:12</b>"),
              std::string::npos)
        << rows.front().first;
}

TEST_F(MoonCalendar, RussianPageAddsThePhaseRows) {
    Language = 1;
    const std::string page = Page();
    const std::string heading = "<h3>Лунный календарь (фазы и ингрессии) на март 2025 для +03:00 часового пояса </h3>";
    ASSERT_EQ(page.rfind(heading, 0), 0u) << page.substr(0, 200);
    // The two tables, separated by "<br>".
    EXPECT_NE(page.find("</table>\r\n\r\n<br><table "), std::string::npos);
    EXPECT_NE(page.find(">Лев</FONT></b><br><br>Начало периода:<br><br><b>10</b> март 2025,  Понедельник<br>"
                        "<b>01:58</b>"),
              std::string::npos);

    const std::string phases = page.substr(page.find("<br><table "));
    static const std::regex first("^Начало периода:<br><b><FONT COLOR= \"#000080\">(\\d\\d) март 2025<P>(\\d\\d):(\\d\\d) "
                                  "</FONT></b>\\(\\+03:00\\)$");
    static const std::regex picture("^<h3><img border=\"0\" src=\"/site/rpics/moon(\\d)\\.gif\"> ([^<]+)</h3>"
                                    "&nbsp;&nbsp;&nbsp;&nbsp;\\S");
    const std::vector<TRow> rows = Rows(phases);
    ASSERT_EQ(rows.size(), std::size(kPhases2025));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::smatch f, p;
        ASSERT_TRUE(std::regex_match(rows[i].first, f, first)) << rows[i].first;
        ASSERT_TRUE(std::regex_search(rows[i].text, p, picture)) << rows[i].text;
        EXPECT_EQ(std::stoi(p[1]), kPhases2025[i].value);
        const double shown = ShownMinutes(f[1], "March", f[2], f[3], 3);
        EXPECT_NEAR(shown + 0.5, kPhases2025[i].Minutes() + kDeltaTMinutes2025, 1.0) << i;
        // 10 March 12:00 UT lies in the period of the phase of 10 March 08:19.
        const bool current = kPhases2025[i].d == 10;
        EXPECT_EQ(rows[i].background, current ? "#FFFFF0" : i % 2 ? "#FFFFFF" : "#F0F0F0") << i;
    }
    EXPECT_NE(page.find("> Выпуклая фаза</h3>"), std::string::npos);
}

TEST_F(MoonCalendar, EnglishPageHeadingZoneAndDays) {
    // No phase table, so no phase file is read.
    fs::remove(Dat() / "moon_phases1.htm");
    CGIConfig.cli_zon = -5.5;
    const std::string page = Page();
    EXPECT_EQ(page.rfind("<h3>Calendar for March 2025, -05:30 time zone </h3><table align= center width= 100% BORDER=", 0),
              0u);
    EXPECT_EQ(page.find("moon_phases"), std::string::npos);
    EXPECT_EQ(page.find("moon4.gif"), std::string::npos);
    EXPECT_EQ(page.find("<table"), page.rfind("<table"));
    // Days of 1 or less give nothing.
    std::string content = "x";
    MoonCalendarReport(1, content);
    EXPECT_EQ(content, "");
}

TEST_F(MoonCalendar, PresentMomentIsTrueUT) {
    // 1 February 2025 00:30 UT is 01:30 in Berlin (standard time). The
    // month shown is February, whatever the server's zone and its saving.
    TServerZone berlin("Europe/Berlin");
    TPinnedClock early(UnixUT(2025, 2, 1, 0, 30));
    EXPECT_EQ(Page().rfind("<h3>Calendar for February 2025, +03:00 time zone </h3>", 0), 0u);
    // A Moscow visitor's first hours of March still read February, the
    // month of the present moment in UT.
    early.Move(UnixUT(2025, 2, 28, 22, 30));
    EXPECT_EQ(Page().rfind("<h3>Calendar for February 2025,", 0), 0u);
}

TEST_F(MoonCalendar, MissingShortAndOddSectionFiles) {
    // A missing signs file: its line, named from the site folder down, in
    // place of the sign table; the phase table is still written.
    Language = 1;
    fs::remove(Dat() / "moon_in_signs1.htm");
    std::string page = Page();
    EXPECT_NE(page.find("</h3>File \"cgi-bin/dat/moon_in_signs1.htm\" not found<br><table "), std::string::npos);
    EXPECT_EQ(Rows(page).size(), 8u);

    // Short files: a sign without a section gets an empty text, a phase
    // without one gets no row. A header right after text opens the next
    // section; a comment line ends a section as an empty line does.
    WriteDat("moon_in_signs1.htm", "[Овен]\r\nОвен-текст\r\n[Телец]\r\nТелец-\r\nтекст\r\n;\r\n[Близнецы]\r\n\r\n");
    WriteDat("moon_phases1.htm", "[0]\r\nНовая\r\n\r\n[1]\r\nРастущая\r\n");
    page = Page();
    std::vector<TRow> rows = Rows(page);
    ASSERT_EQ(rows.size(), 15u + 2);
    for (const TRow& r : rows) {
        const auto sign = [&](const char* name) { return r.first.find(std::string(">") + name + "<") != std::string::npos; };
        if (sign("Овен")) {
            EXPECT_EQ(r.text, "<p class=\"maindiv\">Овен-текст");
        } else if (sign("Телец")) {
            EXPECT_EQ(r.text, "<p class=\"maindiv\">Телец-текст");
        } else if (sign("Рак")) {
            EXPECT_EQ(r.text, "<p class=\"maindiv\">");
        }
    }
    // The two phase rows: the waxing crescent of 3 March and the new Moon of 29 March.
    EXPECT_NE(rows[15].text.find("moon1.gif\"> Серповидная фаза</h3>&nbsp;&nbsp;&nbsp;&nbsp;Растущая"), std::string::npos);
    EXPECT_NE(rows[16].text.find("moon0.gif\"> Новолуние</h3>&nbsp;&nbsp;&nbsp;&nbsp;Новая"), std::string::npos);
}

TEST_F(MoonCalendar, GoldenPageInBothLanguages) {
    for (Byte lang : {0, 1}) {
        Language = lang;
        ExpectGolden(lang == 0 ? "mmon_en.html" : "mmon_ru.html", Page());
    }
}
