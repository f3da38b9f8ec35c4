// The Wedding day calendar from the demo site behind lighttpd, laid out by
// scripts/serve: the page in both languages and every picture it links,
// the wedding calendar's own pictures included.
#include <regex>
#include <set>

#include "tests/support/real_entry.h"

TEST(ServedWedding, PagesWithEveryPictureTheyLink) {
    const TServedSite site("wedc_serve");
    ASSERT_TRUE(site.Started());
    const std::string cookies =
        "NAT_NAME=Anna; NAT_DAY=14; NAT_MONTH=6; NAT_YEAR=1990; NAT_HOUR=10; NAT_MINUTE=30; NAT_TZ=3; NAT_DST=1; "
        "NAT_LAT=55.75; NAT_LON=37.62; NAT_PLACE=Moscow; RES_LAT=55.75; RES_LON=37.62; RES_TZ=3; RES_PLACE=Moscow";
    // stop.gif and run.gif stand only on days with such an aspect.
    std::set<std::string> pictures = {"/rpics/stop.gif", "/rpics/run.gif", "/rpics/moo.gif"};
    for (const char* query : {"?rep=wedc", "?rep=wedc&Lng=1"}) {
        const std::string page = site.FirstAnswer(std::string("/cgi-bin/vireon") + query, cookies);
        EXPECT_EQ(StatusLine(page), "HTTP/1.1 200 OK") << query;
        EXPECT_NE(page.find("<table class= Treb>"), std::string::npos) << query << page;
        static const std::regex img("<img src=\"([^\"]+)\"");
        std::size_t phases = 0;
        for (auto it = std::sregex_iterator(page.begin(), page.end(), img); it != std::sregex_iterator(); ++it) {
            pictures.insert((*it)[1]);
            phases += (*it)[1].str().find("/rpics/moon") != std::string::npos;
        }
        EXPECT_GE(phases, 6u) << query;
    }
    for (const std::string& src : pictures) {
        const std::string r = Get(site.Base() + src);
        EXPECT_EQ(StatusLine(r), "HTTP/1.1 200 OK") << src;
        EXPECT_NE(r.find("\r\nContent-Type: image/gif"), std::string::npos) << src;
        EXPECT_NE(r.find("\r\n\r\nGIF89a"), std::string::npos) << src;
    }
}
