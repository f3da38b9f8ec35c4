// The Moon Cycles Fertility Calendar through the real program: behind
// lighttpd in both languages with every picture it links and the remedies
// page, and from hostile cookies.
#include <regex>
#include <set>

#include "tests/support/ephemeris.h"
#include "tests/support/real_entry.h"

namespace {

const std::string NativeCookies =
    "NAT_NAME=Anna Petrova; NAT_DAY=15; NAT_MONTH=6; NAT_YEAR=1990; NAT_HOUR=16; NAT_MINUTE=0; NAT_TZ=3; "
    "NAT_DST=1; NAT_PLACE=Moscow; NAT_LAT=55.75; NAT_LON=37.62; GENDER=1; RES_PLACE=Moscow; RES_LAT=55.75; "
    "RES_LON=37.62; RES_TZ=3; RES_DST=0";

}  // namespace

// Runs once for each language in the pages table, checking every picture the page links and then
// the remedies page. The native data stays the same; only the LNG cookie, appended after it,
// changes between the runs.
TEST(ServedFertility, BothLanguagesWithEveryPictureAndTheRemediesPage) {
    const TServedSite site("fert_serve");
    ASSERT_TRUE(site.Started());
    // The page is written in windows-1251: the Russian weekday as bytes.
    const struct {
        const char *lng, *weekday;
    } pages[] = {{"0", "<b>Monday</b>"}, {"1", "<b>\xCF\xEE\xED\xE5\xE4\xE5\xEB\xFC\xED\xE8\xEA</b>"}};
    for (const auto& p : pages) {
        // The cookie header is the shared native data followed by "; LNG=0" or "; LNG=1", so one
        // page is built for each language.
        const std::string page = site.FirstAnswer("/cgi-bin/vireon?rep=fert", NativeCookies + "; LNG=" + p.lng);
        EXPECT_EQ(StatusLine(page), "HTTP/1.1 200 OK");
        EXPECT_NE(page.find("1. Moon Cycles Fertility Calendar. <b>Anna Petrova, "), std::string::npos) << page;
        EXPECT_NE(page.find(p.weekday), std::string::npos) << p.lng;
        EXPECT_NE(page.find("Beeja in navamsa is located in Sun+ Venus+ Jupiter= "), std::string::npos) << p.lng;
        // These are template markers. If any is still in the answer, a section of the page was
        // never filled.
        for (const char* marker : {"<!--#CONTENT-->", "<!--#CHART", "<!--#PART2_TEXT-->"})
            EXPECT_EQ(page.find(marker), std::string::npos) << p.lng << " " << marker;

        std::set<std::string> pictures;
        // This pattern is looser than the one in the other served tests. It allows spaces after
        // "=" and a missing quote, and stops at a quote, whitespace or ">". For example, <img src=
        // "/rpics/moon3.gif" yields /rpics/moon3.gif.
        static const std::regex img("<img src=\\s*\"?([^\"\\s>]+)");
        for (auto it = std::sregex_iterator(page.begin(), page.end(), img); it != std::sregex_iterator(); ++it)
            pictures.insert((*it)[1]);
        int charts = 0;
        // Each distinct source is fetched once, because the set drops repeats. Under
        // /tmp/pics/fert it must be a 340 x 340 GIF chart; otherwise it must come from /rpics/
        // with a GIF89a body.
        for (const std::string& src : pictures) {
            const std::string r = Get(site.Base() + src);
            EXPECT_EQ(StatusLine(r), "HTTP/1.1 200 OK") << src;
            EXPECT_NE(r.find("\r\nContent-Type: image/gif"), std::string::npos) << src;
            if (src.starts_with("/tmp/pics/fert")) {
                ++charts;
                EXPECT_EQ(GifSize(Body(r)), std::make_pair(340, 340)) << src;
            } else {
                EXPECT_TRUE(src.starts_with("/rpics/")) << src;
                EXPECT_NE(r.find("\r\n\r\nGIF89a"), std::string::npos) << src;
            }
        }
        // Exactly two charts must be found per language. The two chart sources must differ, or the
        // set would count them once.
        EXPECT_EQ(charts, 2) << p.lng;
        EXPECT_GE(pictures.size(), 4u) << p.lng;  // the two charts and the Moon's phases
    }
    // The page the 50 per cent sentence links ("../art/astral-remedies.asp"
    // from the program's folder).
    const std::string remedies = Get(site.Base() + "/art/astral-remedies.asp");
    EXPECT_EQ(StatusLine(remedies), "HTTP/1.1 200 OK");
    EXPECT_NE(remedies.find("\r\nContent-Type: text/html"), std::string::npos);
    EXPECT_NE(remedies.find("<h2 class=\"title\">Astral remedies</h2>"), std::string::npos);
}

// Each case gives a cookie string, the expected status line and a text the answer must contain.
// Out-of-range zones, latitudes or longitudes give 400 naming the field and its group. Markup in
// the name, or extreme but valid values, still give a page.
TEST(ServedFertility, HostileCookiesGiveAPageOrARefusal) {
    TDemoSite site("fert_entry");
    // The demo site gets the ephemeris files through a link, so the calculation can run.
    fs::create_directory_symlink(kEphe, site.Script() / "eph");
    ExpectHostileAnswers(site, "rep=FERT&NoCGILog=1",
                         {
                             {"NAT_NAME=<script>alert(1)</script>; GENDER=7", "Status: 200 OK",
                              "Kshetra in rasi is located in Moon+ Mars+ Jupiter= "},
                             {"NAT_NAME=a b; RES_LAT=0; RES_LON=0; RES_TZ=-11", "Status: 200 OK", "<b>a b, "},
                             {"RES_TZ=14.5", "Status: 400 ", "zone (residence)"},
                             {"NAT_TZ=300", "Status: 400 ", "zone (birth data)"},
                             {"RES_DST=300", "Status: 400 ", "zone (residence)"},
                             {"NAT_LAT=95", "Status: 400 ", "latitude (birth data)"},
                             {"RES_LON=-181", "Status: 400 ", "longitude (residence)"},
                         });
    // The demo site has no tmp/pics folder: the page says so after each
    // picture tag, naming the folder from the site down.
    const std::string out = RunProgram(VIREON_EXE, {"REQUEST_METHOD=GET", "QUERY_STRING=rep=FERT&NoCGILog=1",
                                                    "DOCUMENT_ROOT=" + site.root.string(), "HTTP_COOKIE=LNG=0"});
    // The navamsa chart name ends in _N_Demo_ and twelve hex digits. The error follows its tag,
    // naming tmp/pics/ from the site down, not from the filesystem root.
    const std::regex navamsaError("_N_Demo_[0-9a-f]{12}\\.gif\"align= right>SaveBmpAsGIF error. \n\rPath "
                                  "\xABtmp/pics/\xBB not found");
    EXPECT_TRUE(std::regex_search(out, navamsaError)) << out;
    // The generated part must not reveal the site's absolute folder.
    EXPECT_EQ(GeneratedPart(out).find(site.root.string()), std::string::npos);
}
