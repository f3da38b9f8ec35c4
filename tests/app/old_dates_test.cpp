// Natal readings behind lighttpd for natives born before the calendar
// switch of 1582: the page writes the birth date as it was entered, and the
// chart is calculated for that date.
#include <regex>

#include "tests/support/real_entry.h"

namespace {

std::string Cookies(const std::string& date) {
    return "NAT_NAME=Old Native; NAT_PLACE=London; NAT_LAT=51.5; NAT_LON=-0.12; NAT_TZ=0; NAT_DST=0; GENDER=1; "
           "RES_PLACE=London; RES_LAT=51.5; RES_LON=-0.12; RES_TZ=0; RES_DST=0; " +
           date;
}

std::string NatalPage(const TServedSite& site, const std::string& date) {
    const std::string answer = site.FirstAnswer("/cgi-bin/vireon?rep=NATR&NoCGILog=1", Cookies(date));
    EXPECT_EQ(StatusLine(answer), "HTTP/1.1 200 OK") << date;
    return CodePageToUTF8(Body(answer));
}

}  // namespace

TEST(OldDates, NatalPageWritesTheDateAsEnteredAndCalculatesForIt) {
    const TServedSite site("old_dates");
    ASSERT_TRUE(site.Started());
    // 3 March 1200 12:00 UT in the Julian calendar (10 March in the Gregorian).
    // swetest -b3.3.1200 -ut12 -p0 -fPZ -head: Sun 20 pi 10'44.7126 (350.1790868),
    // which the page rounds to the minute.
    std::string page = NatalPage(site, "NAT_DAY=3; NAT_MONTH=3; NAT_YEAR=1200; NAT_HOUR=12; NAT_MINUTE=0");
    EXPECT_NE(page.find("<td >03 March 1200 12:00<BR> (12:00 UT)</td>"), std::string::npos) << page;
    const std::size_t sun = page.find("<FONT COLOR= \"#FF0000\">Sun</FONT>");
    ASSERT_NE(sun, std::string::npos) << page;
    EXPECT_NE(page.find("20°11  Pisces", sun), std::string::npos) << page;
    EXPECT_EQ(page.find("10 March 1200"), std::string::npos);

    // Beyond every ephemeris: the page names the library's failure in its
    // own escaped words (the fraction of the moment follows the library's
    // Delta T), and the header still writes the date as it was entered.
    page = NatalPage(site, "NAT_DAY=1; NAT_MONTH=1; NAT_YEAR=-20000; NAT_HOUR=0; NAT_MINUTE=0");
    EXPECT_NE(page.find("<td >01 January -20000 00:00<BR> (00:00 UT)</td>"), std::string::npos) << page;
    static const std::regex failure(
        "<font color= black>&nbsp;CalcPlanet: jd -5583924\\.\\d+ outside Moshier planet range 625000\\.50 \\.\\. "
        "2818000\\.50; 01-01--20000 00:00 : Sun<br>CalcPlanet: jd -5583924\\.\\d+ outside Moshier&#39;s Moon range");
    EXPECT_TRUE(std::regex_search(page, failure)) << page;
}
