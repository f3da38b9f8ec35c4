// The nutrition report and the food mood page from the demo site behind
// lighttpd, laid out by scripts/serve with its generated nutrition table:
// both pages in both languages, and every picture they link (the wheel
// 660 x 761).
#include <regex>
#include <set>

#include "platform/codepage.h"
#include "tests/support/real_entry.h"
#include "tests/support/text.h"

TEST(ServedNutrition, BothPagesInBothLanguagesWithTheirPictures) {
    const TServedSite site("diet_serve");
    ASSERT_TRUE(site.Started());
    const std::string cookies =
        "NAT_NAME=Anna Petrova; NAT_PLACE=Moscow; NAT_LAT=55.75; NAT_LON=37.62; NAT_TZ=3; NAT_DST=1; NAT_DAY=15; "
        "NAT_MONTH=6; NAT_YEAR=1990; NAT_HOUR=16; NAT_MINUTE=0; GENDER=2; RES_PLACE=Moscow; RES_LAT=55.75; "
        "RES_LON=37.62; RES_TZ=3";
    struct TCase {
        const char* query;
        const char* mark;  // a text the page must show
    } cases[] = {
        {"rep=diet&Lng=0", "Преобладает стихия"},
        {"rep=diet&Lng=1", "1. Индивидуальные рекомендации по питанию и голоданию."},
        {"rep=food&Lng=0", "Moon in Pisces eats with feeling."},
        {"rep=food&Lng=1", "Луна в Рыбах ест чувствами."},
    };
    std::set<std::string> pictures;
    bool wheel = false;
    for (const TCase& c : cases) {
        const std::string answer = site.FirstAnswer(std::string("/cgi-bin/vireon?") + c.query, cookies);
        EXPECT_EQ(StatusLine(answer), "HTTP/1.1 200 OK") << c.query;
        const std::string page = CodePageToUTF8(Body(answer));
        EXPECT_NE(page.find(c.mark), std::string::npos) << c.query;
        for (const char* marker : {"<!--#DIET-->", "<!--#FASTING-->", "<#FOOD>", "<#CELEBS>", "<#NAT_DATA>",
                                   "<#NAT_CHART>", "Cannot connect", "No interpretation"})
            EXPECT_EQ(page.find(marker), std::string::npos) << c.query << " " << marker;
        static const std::regex img("<img src=\"([^\"]+)\"");
        for (auto it = std::sregex_iterator(page.begin(), page.end(), img); it != std::sregex_iterator(); ++it)
            pictures.insert((*it)[1]);
    }
    for (const std::string& src : pictures) {
        const std::string r = Get(site.Base() + src);
        EXPECT_EQ(StatusLine(r), "HTTP/1.1 200 OK") << src;
        EXPECT_NE(r.find("\r\nContent-Type: image/gif"), std::string::npos) << src;
        if (src == DrawnPicture(src, "/tmp/19900615120000")) {
            wheel = true;
            EXPECT_EQ(GifSize(Body(r)), std::make_pair(660, 761));
        }
    }
    EXPECT_TRUE(wheel);
    EXPECT_GE(pictures.size(), 5u);  // the wheel and the phases of a month
}
