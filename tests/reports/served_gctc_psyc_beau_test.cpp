// The Geocosmic Trading Calendar, the Cosmo-energy calendar and the Beauty
// calendar from the demo site behind lighttpd, laid out by scripts/serve:
// each page in both languages and every picture it links.
#include <regex>
#include <set>

#include "tests/support/real_entry.h"
#include "tests/support/text.h"

TEST(ServedGctcPsycBeau, ThreePagesInBothLanguagesWithTheirPictures) {
    const TServedSite site("gctc_psyc_beau_serve");
    ASSERT_TRUE(site.Started());
    const std::string cookies = "NAT_NAME=Anna; RES_PLACE=Moscow; RES_LAT=55.75; RES_LON=37.62; RES_TZ=3; RES_DST=0";
    // A piece of each page in windows-1251 (Russian titles), the number of
    // grids, and pictures each page must link.
    const struct {
        const char* code;
        const char* lng;
        std::string title;
        std::size_t grids;
        std::vector<std::string> pictures;
    } pages[] = {
        {"gctc", "0", "Geocosmic Trading Calendar. <b>", 1, {"/rpics//moon", "/rpics/Moo.gif"}},
        {"gctc", "1", "\xC3\xE5\xEE\xEA\xEE\xF1\xEC\xE8\xF7\xE5\xF1\xEA\xE8\xE9", 1, {"/rpics/Sun.gif"}},
        {"psyc", "0", "Cosmo-energy calendar. <b>", 2, {"/rpics//moon", "/rpics/Moo.gif"}},
        {"psyc", "1", "\xCA\xE0\xEB\xE5\xED\xE4\xE0\xF0\xFC \xFD\xEA\xF1\xF2\xF0\xE0\xF1\xE5\xED\xF1\xE0. <b>", 2, {"/rpics/Sun.gif"}},
        {"beau", "0", "Beauty. <b>", 2, {"/rpics/scissors.gif", "/rpics/no-scissors.gif", "/rpics/moon"}},
        {"beau", "1", "\xC0\xF1\xF2\xF0\xEE-", 2, {"/rpics/scissors.gif", "/rpics/no-scissors.gif"}},
    };
    std::set<std::string> linked;  // by all pages: each fetched once at the end
    for (const auto& p : pages) {
        const std::string page = site.FirstAnswer(std::string("/cgi-bin/vireon?rep=") + p.code, cookies + "; LNG=" + p.lng);
        EXPECT_EQ(StatusLine(page), "HTTP/1.1 200 OK") << p.code;
        EXPECT_EQ(Count(page, "<table class=Treb>"), p.grids) << p.code << p.lng;
        EXPECT_NE(page.find(p.title), std::string::npos) << p.code << p.lng;
        EXPECT_EQ(page.find("Transit Query"), std::string::npos) << p.code;
        EXPECT_EQ(page.find("Query didn't"), std::string::npos) << p.code;

        std::set<std::string> pictures;
        static const std::regex img("<img src= ?\"([^\"]+)\"");
        for (auto it = std::sregex_iterator(page.begin(), page.end(), img); it != std::sregex_iterator(); ++it)
            pictures.insert((*it)[1]);
        for (const std::string& wanted : p.pictures) {
            bool found = false;
            for (const std::string& src : pictures) found = found || src.find(wanted) != std::string::npos;
            EXPECT_TRUE(found) << p.code << p.lng << " " << wanted;
        }
        linked.insert(pictures.begin(), pictures.end());
    }
    EXPECT_GE(linked.size(), 20u);
    for (const std::string& src : linked) {
        const std::string r = Get(site.Base() + src);
        EXPECT_EQ(StatusLine(r), "HTTP/1.1 200 OK") << src;
        EXPECT_NE(r.find("\r\nContent-Type: image/gif"), std::string::npos) << src;
        EXPECT_NE(r.find("\r\n\r\nGIF89a"), std::string::npos) << src;
    }
}
