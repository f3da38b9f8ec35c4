// The personal guide and the daily horoscope from the demo site behind
// lighttpd, laid out by scripts/serve with its generated databases: both
// languages and every picture the pages link.
#include <regex>
#include <set>

#include "tests/support/real_entry.h"

TEST(ServedGuide, BothPagesInBothLanguagesWithEveryPicture) {
    const TServedSite site("fcst_serve");
    ASSERT_TRUE(site.Started());
    // A native whose Moon trines Jupiter and Pluto: the month shows stars.
    const std::string cookies =
        "NAT_NAME=Anna; NAT_PLACE=Moscow; NAT_LAT=55.75; NAT_LON=37.62; NAT_TZ=3; NAT_DST=1; NAT_DAY=15; "
        "NAT_MONTH=6; NAT_YEAR=1990; NAT_HOUR=16; NAT_MINUTE=0; GENDER=2; RES_PLACE=Moscow; RES_LAT=55.75; "
        "RES_LON=37.62; RES_TZ=3";
    // The pages are written in windows-1251: the Russian words as bytes.
    const struct {
        const char* query;
        std::string piece;
    } pages[] = {
        {"rep=FCST", "Personal Daily Astrological Guide. <b>Anna, "},
        {"rep=FCST&Lng=1", "\xCF\xE5\xF0\xF1\xEE\xED\xE0\xEB\xFC\xED\xFB\xE9 \xEF\xF0\xEE\xE3\xED\xEE\xE7"},  // Персональный прогноз
        {"rep=DHOR&bgcolor=%23FFFFE0&fontsize=12px", "font-size:12px; font-family"},
        {"rep=DHOR&Lng=1&bgcolor=navy", "Powered by <a href=\"https://vireon.example/\"> <b>Vireon Software</b>"},
    };
    std::set<std::string> pictures;
    static const std::regex img("<img src=\"([^\"]+)\"");
    for (const auto& p : pages) {
        const std::string page = site.FirstAnswer(std::string("/cgi-bin/vireon?") + p.query, cookies);
        EXPECT_EQ(StatusLine(page), "HTTP/1.1 200 OK") << p.query;
        EXPECT_NE(page.find(p.piece), std::string::npos) << p.query << "\n" << page;
        EXPECT_EQ(page.find(" error"), std::string::npos) << p.query << "\n" << page;
        // Every month has the Moon's aspects; a day may have none.
        if (std::string(p.query).find("FCST") != std::string::npos) {
            EXPECT_NE(page.find("1. Moon "), std::string::npos) << p.query;
        }
        for (auto it = std::sregex_iterator(page.begin(), page.end(), img); it != std::sregex_iterator(); ++it)
            pictures.insert((*it)[1]);
    }
    EXPECT_TRUE(pictures.count("/rpics/star_ani.gif"));
    EXPECT_GE(pictures.size(), 4u);  // the star and the phases of a month
    for (const std::string& src : pictures) {
        const std::string r = Get(site.Base() + src);
        EXPECT_EQ(StatusLine(r), "HTTP/1.1 200 OK") << src;
        EXPECT_NE(r.find("\r\n\r\nGIF89a"), std::string::npos) << src;
    }
}
