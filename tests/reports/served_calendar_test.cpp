// The Astro Calendar from the demo site behind lighttpd, laid out by
// scripts/serve: the page and every picture it links.
#include <regex>
#include <set>

#include "tests/support/real_entry.h"
#include "tests/support/text.h"

TEST(ServedCalendar, PageWithEveryPictureItLinks) {
    const TServedSite site("acal_serve");
    ASSERT_TRUE(site.Started());
    const std::string page = site.FirstAnswer("/cgi-bin/vireon?rep=acal&per=2&UseMoon=1");
    EXPECT_EQ(StatusLine(page), "HTTP/1.1 200 OK");
    // Two months, each with its grid, no error line.
    EXPECT_EQ(Count(page, "<h1>Astro Calendar</1>"), 2u) << page;
    EXPECT_EQ(page.find("CalcAstroCalendar."), std::string::npos) << page;

    std::set<std::string> pictures;
    static const std::regex img("<img src=\"([^\"]+)\"");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), img); it != std::sregex_iterator(); ++it)
        pictures.insert((*it)[1]);
    EXPECT_GE(pictures.size(), 10u);  // phases, bodies and aspects
    for (const std::string& src : pictures) {
        const std::string r = Get(site.Base() + src);
        EXPECT_EQ(StatusLine(r), "HTTP/1.1 200 OK") << src;
        EXPECT_NE(r.find("\r\nContent-Type: image/gif"), std::string::npos) << src;
        EXPECT_NE(r.find("\r\n\r\nGIF89a"), std::string::npos) << src;
    }
}
