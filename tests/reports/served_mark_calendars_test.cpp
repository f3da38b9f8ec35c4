// The Moon calendar page and the wine, Bacchus and realtor calendars from
// the demo site behind lighttpd, laid out by scripts/serve: each page in
// both languages and every picture they link.
#include <regex>
#include <set>

#include "tests/support/real_entry.h"
#include "tests/support/text.h"

TEST(ServedMarkCalendars, FourPagesInBothLanguagesWithTheirPictures) {
    const TServedSite site("mark_calendars_serve");
    ASSERT_TRUE(site.Started());
    const std::string cookies =
        "NAT_NAME=Anna Petrova; NAT_PLACE=Moscow; NAT_LAT=55.75; NAT_LON=37.62; NAT_TZ=3; NAT_DST=0; NAT_DAY=15; "
        "NAT_MONTH=6; NAT_YEAR=1990; NAT_HOUR=16; NAT_MINUTE=0; GENDER=2; RES_PLACE=Moscow; RES_LAT=55.75; "
        "RES_LON=37.62; RES_TZ=3; RES_DST=0";
    // Per page a piece of each language (windows-1251) and its count of months.
    const struct {
        const char* code;
        const char* pieces[2];
        std::size_t months;
    } pages[] = {
        {"mmon", {"<h3>Calendar for ", "<h3>\xCB\xF3\xED\xED\xFB\xE9 \xEA\xE0\xEB\xE5\xED\xE4\xE0\xF0\xFC"}, 0},
        {"wine", {">How to make good wine. <b>", ">\xCA\xE0\xEA \xF1\xE4\xE5\xEB\xE0\xF2\xFC"}, 1},
        {"bacc", {">Bacchus priest calendar. <b>", ">\xCA\xE0\xEB\xE5\xED\xE4\xE0\xF0\xFC \xEF\xEE\xEA\xEB"}, 2},
        {"relt", {">Realtor Calendar. <b>", ">Realtor Calendar. <b>"}, 2},
    };
    // The calendars' own marks are served whether or not this month shows them.
    std::set<std::string> pictures = {"/rpics/grape.jpg", "/rpics/wine-glass.gif", "/rpics/seal-rate-protection.gif",
                                      "/rpics/stop-sign-40px.gif"};
    static const std::regex img("<img src= ?\"([^\"]+)\"");
    for (const auto& p : pages)
        for (int lng : {0, 1}) {
            const std::string page = site.FirstAnswer(std::string("/cgi-bin/vireon?rep=") + p.code + "&per=5",
                                                      cookies + "; LNG=" + std::to_string(lng));
            EXPECT_EQ(StatusLine(page), "HTTP/1.1 200 OK") << p.code;
            EXPECT_NE(page.find(p.pieces[lng]), std::string::npos) << p.code << lng;
            EXPECT_EQ(page.find("Transit Query"), std::string::npos) << p.code;
            EXPECT_EQ(page.find("not found"), std::string::npos) << p.code;
            EXPECT_EQ(Count(page, "<table class= Treb width= 100%>"), p.months) << p.code;
            for (auto it = std::sregex_iterator(page.begin(), page.end(), img); it != std::sregex_iterator(); ++it)
                pictures.insert((*it)[1]);
        }
    EXPECT_GE(pictures.size(), 20u);  // phases, bodies, aspects and the marks
    for (const std::string& src : pictures) {
        const std::string r = Get(site.Base() + src);
        EXPECT_EQ(StatusLine(r), "HTTP/1.1 200 OK") << src;
        const bool jpeg = src.ends_with(".jpg");
        EXPECT_NE(r.find(jpeg ? "\r\nContent-Type: image/jpeg" : "\r\nContent-Type: image/gif"), std::string::npos) << src;
        EXPECT_EQ(Body(r).substr(0, jpeg ? 3 : 6), jpeg ? "\xFF\xD8\xFF" : "GIF89a") << src;
    }
}
