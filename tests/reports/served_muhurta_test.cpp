// The Muhurta calendar (MHRT) and the Vedic fertility calendar (VFRT)
// through the real program: behind lighttpd in both languages, and from
// hostile or missing cookies.
#include <regex>

#include "calc/calendar.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "tests/support/ephemeris.h"
#include "tests/support/real_entry.h"

namespace {

// A native born in Moscow who lives in Delhi. RES_TZ=5.5 is the half-hour zone the English VFRT
// page must write as "TZ= +05:30".
const std::string NativeCookies =
    "NAT_NAME=Test Person; NAT_DAY=17; NAT_MONTH=5; NAT_YEAR=1990; NAT_HOUR=11; NAT_MINUTE=3; NAT_TZ=3; "
    "NAT_DST=0; NAT_PLACE=Moscow; NAT_LAT=55.75; NAT_LON=37.62; GENDER=1; RES_PLACE=Delhi; RES_LAT=28.61; "
    "RES_LON=77.21; RES_TZ=5.5; RES_DST=0";

// Counts day cells by their day number, a +1 font holding exactly two digits and then a line
// break. Cells whose number has any other form are not counted.
int DayCells(const std::string& page) {
    static const std::regex day("<font size= \\+1>\\d\\d</font><br>");
    return static_cast<int>(std::distance(std::sregex_iterator(page.begin(), page.end(), day), std::sregex_iterator()));
}

}  // namespace

TEST(ServedMuhurta, BothCalendarsInBothLanguages) {
    const TServedSite site("mhrt_serve");
    ASSERT_TRUE(site.Started());
    // The root is fetched once before the reports, and its answer is not checked.
    site.FirstAnswer("/");
    const struct {
        const char *rep, *lng;
        std::vector<std::string> pieces;
    } pages[] = {
        {"MHRT", "0", {"<title>Muhurta / Мухурта. Персональный календарь</title>", "Muhurta. <b>Test Person, ",
                       "<br>Ваша Луна рождения находится в 26°35  Capricorn", ">TB"}},
        {"MHRT", "1", {"Мухурта. Персональный календарь. <b>Test Person, ", "в накшатре Даништа (#23)", ">ТБ"}},
        {"VFRT", "0", {"<title>Vedic Fertility Report</title>", "1. Vedic Fertility Report. <b>Test Person, ",
                       "nakshatra (Dhanishta)", ">N.", "TZ= <b>+05:30</b>"}},
        {"VFRT", "1", {"1. Vedic Fertility Report. <b>Test Person, ", "в накшатре «Даништа» (#23)", ">ЧБ"}},
    };
    for (const auto& p : pages) {
        // The language goes in the LNG cookie, not the query. NoCGILog=1 is passed with every
        // report request.
        const std::string answer =
            Get(site.Base() + "/cgi-bin/vireon?rep=" + p.rep + "&NoCGILog=1", NativeCookies + "; LNG=" + p.lng);
        EXPECT_EQ(StatusLine(answer), "HTTP/1.1 200 OK") << p.rep << p.lng;
        // The pieces are UTF-8 literals, so the body is converted from its code page before it is
        // searched.
        const std::string page = CodePageToUTF8(Body(answer));
        for (const std::string& piece : p.pieces) EXPECT_NE(page.find(piece), std::string::npos) << piece;
        // The template's content marker must have been replaced by the calendar.
        EXPECT_EQ(page.find("<!--#CONTENT-->"), std::string::npos) << p.rep << p.lng;
        // Every day of the month shown (the server's month, or the month of
        // the request in UT, which is the same but for a few hours).
        const int days = DaysInMonthOfJD(NowJulianDayUT());
        // The tolerance of 3 covers a page built for a neighbouring month, for example 28 days in
        // February against 31 in March.
        EXPECT_NEAR(DayCells(page), days, 3) << p.rep << p.lng;
    }
}

TEST(MuhurtaEntry, HostileOrMissingCookiesGiveAPageOrARefusal) {
    TDemoSite site("mhrt_entry");
    // The ephemeris folder is linked into the script folder as "eph" so that the program run in
    // place can find it.
    fs::create_directory_symlink(kEphe, site.Script() / "eph");
    const struct {
        std::string cookies;
        const char* piece;  // in the page, or its status line
    } cases[] = {
        {"NAT_NAME=<script>alert(1)</script>; GENDER=7", "TB"},
        {"", "birth data are incorrect or incomplete"},  // the warning, then a calendar
        {"NAT_YEAR=99999", "outside Moshier planet range"},
        {"RES_TZ=300", "Status: 400 Bad Request"},
        {"NAT_DAY=300", "Status: 400 Bad Request"},
    };
    for (const char* rep : {"MHRT", "VFRT"})
        for (const auto& c : cases) {
            // The language is given here in the query (Lng=0) rather than in a cookie.
            const std::string page = site.Page(std::string("rep=") + rep + "&NoCGILog=1&Lng=0", c.cookies);
            EXPECT_NE(page.find(c.piece), std::string::npos) << rep << " " << c.cookies << "\n" << page.substr(0, 300);
            // The script tag sent in NAT_NAME must never come back unescaped.
            EXPECT_EQ(page.find("<script>"), std::string::npos) << rep << " " << c.cookies;
            // The generated part must not reveal the site's folder on disk.
            EXPECT_EQ(GeneratedPart(page).find(site.root.string()), std::string::npos);
        }
}
