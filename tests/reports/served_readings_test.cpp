// The natal readings from the demo site behind lighttpd, laid out by
// scripts/serve: both pages with their 560 x 560 wheel and every other
// picture they link.
#include <regex>
#include <set>
#include <utility>

#include "tests/support/real_entry.h"

TEST(ServedReadings, BothPagesWithTheirPictures) {
    const TServedSite site("natr_serve");
    ASSERT_TRUE(site.Started());
    const std::string cookies =
        "NAT_NAME=Anna Petrova; NAT_PLACE=Moscow; NAT_LAT=55.75; NAT_LON=37.62; NAT_TZ=3; NAT_DST=1; NAT_DAY=15; "
        "NAT_MONTH=6; NAT_YEAR=1990; NAT_HOUR=16; NAT_MINUTE=0; GENDER=2; RES_LAT=55.75; RES_LON=37.62";
    // Both reports get the same native, born 15 June 1990, and so both must open with Sun in
    // Gemini.
    for (const char* code : {"natr", "chld"}) {
        const std::string page = site.FirstAnswer(std::string("/cgi-bin/vireon?rep=") + code, cookies);
        EXPECT_EQ(StatusLine(page), "HTTP/1.1 200 OK") << code;
        EXPECT_NE(page.find("1. <b><font color= #0000FF> Sun in Gemini</font></b>"), std::string::npos) << code;
        EXPECT_EQ(page.find("error. File"), std::string::npos) << code;

        std::set<std::string> pictures;
        static const std::regex img("<img src=\"([^\"]+)\"");
        for (auto it = std::sregex_iterator(page.begin(), page.end(), img); it != std::sregex_iterator(); ++it)
            pictures.insert((*it)[1]);
        // A page linking no picture stops the test here, because the wheel check below could not
        // pass.
        ASSERT_FALSE(pictures.empty()) << code;
        bool wheel = false;
        for (const std::string& src : pictures) {
            const std::string r = Get(site.Base() + src);
            EXPECT_EQ(StatusLine(r), "HTTP/1.1 200 OK") << src;
            EXPECT_NE(r.find("\r\nContent-Type: image/gif"), std::string::npos) << src;
            // The wheel is told apart by its "/pics/natc_" path. Every other picture only has to
            // be served as a GIF.
            if (src.find("/pics/natc_") != std::string::npos) {
                wheel = true;
                EXPECT_EQ(GifSize(Body(r)), std::make_pair(560, 560)) << src;
            }
        }
        // Each of the two pages must link its own wheel.
        EXPECT_TRUE(wheel) << code;
    }
}
