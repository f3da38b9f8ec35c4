// The panchanga and rising-sign pages from the demo site behind lighttpd,
// laid out by scripts/serve: both pages for a residence given in cookies,
// in both languages, and every picture they link.
#include <regex>
#include <set>

#include "tests/support/real_entry.h"

namespace {

const std::string kDelhi = "RES_PLACE=Delhi; RES_LAT=28.61; RES_LON=77.21; RES_TZ=5.5; RES_DST=0";

}  // namespace

TEST(ServedPanchanga, BothPagesWithEveryPictureTheyLink) {
    const TServedSite site("panc_serve");
    ASSERT_TRUE(site.Started());
    site.FirstAnswer("/");
    std::set<std::string> pictures;
    for (const char* lang : {"0", "1"}) {
        const std::string panc = Get(site.Base() + "/cgi-bin/vireon?rep=PANC&NoCGILog=1&Lng=" + lang, kDelhi);
        EXPECT_EQ(StatusLine(panc), "HTTP/1.1 200 OK");
        EXPECT_NE(panc.find("<h1>Panchanga for "), std::string::npos) << panc.substr(0, 2000);
        EXPECT_NE(panc.find("<h2>Lunar months for "), std::string::npos);
        for (const char* marker : {"<!--#PANCHANGA-->", "<!--#LUNAR_MONTH-->", "<!--#CONTENT-->"})
            EXPECT_EQ(panc.find(marker), std::string::npos) << marker;
        static const std::regex img("<img src=\"([^\"]+)\"");
        for (auto it = std::sregex_iterator(panc.begin(), panc.end(), img); it != std::sregex_iterator(); ++it)
            pictures.insert((*it)[1]);

        const std::string rsgn = Get(site.Base() + "/cgi-bin/vireon?rep=RSGN&NoCGILog=1&Lng=" + lang, kDelhi);
        EXPECT_EQ(StatusLine(rsgn), "HTTP/1.1 200 OK");
        EXPECT_TRUE(std::regex_search(rsgn, std::regex("<td width=25%[^>]*>\\d{4}-\\d\\d-\\d\\d</td>")));
        EXPECT_EQ(rsgn.find("<!--#CONTENT-->"), std::string::npos);
    }
    // Nature symbols, Moon phases and the new year's flag.
    EXPECT_GE(pictures.size(), 8u);
    EXPECT_EQ(pictures.count("/rpics/gudi-padwa.jpg"), 1u);
    for (const std::string& src : pictures) {
        const std::string r = Get(site.Base() + src);
        EXPECT_EQ(StatusLine(r), "HTTP/1.1 200 OK") << src;
        const bool jpeg = src.ends_with(".jpg");
        EXPECT_NE(r.find(jpeg ? "\r\nContent-Type: image/jpeg" : "\r\nContent-Type: image/gif"), std::string::npos)
            << src;
        EXPECT_NE(r.find(jpeg ? "\r\n\r\n\xFF\xD8\xFF" : "\r\n\r\nGIF89a"), std::string::npos) << src;
    }
}
