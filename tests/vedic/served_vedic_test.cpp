// The Vedic chart page (JCHT) through the real program: behind lighttpd in
// both languages with its picture, and from hostile cookies.
#include <set>

#include "tests/support/ephemeris.h"
#include "tests/support/real_entry.h"
#include "tests/support/text.h"

namespace {

// The native's birth data and a residence chart in cookie form; each request below appends its own
// LNG value to this string.
const std::string NativeCookies =
    "NAT_NAME=Test Person; NAT_DAY=17; NAT_MONTH=5; NAT_YEAR=1990; NAT_HOUR=11; NAT_MINUTE=3; NAT_TZ=3; "
    "NAT_DST=0; NAT_PLACE=Moscow; NAT_LAT=55.75; NAT_LON=37.62; GENDER=1; RES_PLACE=London; RES_LAT=51.5; "
    "RES_LON=-0.12; RES_TZ=0; RES_DST=1; RES_DAY=1; RES_MONTH=6; RES_YEAR=2026; RES_HOUR=13; RES_MINUTE=0";

}  // namespace

TEST(ServedVedicPage, BothLanguagesWithTheirPicture) {
    const TServedSite site("jcht_serve");
    ASSERT_TRUE(site.Started());
    // The page is written in windows-1251: the Russian words as bytes.
    const struct {
        const char* lng;
        std::string title, dasa;
    } pages[] = {
        {"0", "<title>Vedic Chart</title>", "Nakshatra #23, Dhanishta. Balance 24.31%. "},
        {"1", "<title>\xC2\xE5\xE4\xE8\xF7\xE5\xF1\xEA\xE0\xFF \xEA\xE0\xF0\xF2\xE0</title>",
         "#23, \xC4\xE0\xED\xE8\xF8\xF2\xE0. \xC1\xE0\xEB\xE0\xED\xF1 24.31%</caption>"},
    };
    // Collects the picture path of each language so the end can check that they differ.
    std::set<std::string> names;
    for (const auto& p : pages) {
        // The same native cookies in each pass, so only the language changes between the two
        // pages.
        const std::string page = site.FirstAnswer("/cgi-bin/vireon?rep=jcht", NativeCookies + "; LNG=" + p.lng);
        EXPECT_EQ(StatusLine(page), "HTTP/1.1 200 OK");
        EXPECT_NE(page.find(p.title), std::string::npos) << page;
        EXPECT_NE(page.find(p.dasa), std::string::npos) << p.lng;
        EXPECT_NE(page.find("<b>Sarva</b>"), std::string::npos) << p.lng;
        // The path prefix carries the UT birth moment, the local 11:03 less the +3 zone in the
        // cookies.
        const std::string name = DrawnPicture(page, "/tmp/vedc_19900517080300");
        ASSERT_NE(page.find("<img src=\"" + name + "\">"), std::string::npos) << page;
        names.insert(name);
        // The picture is fetched from the same server by the path the page named.
        const std::string gif = site.FirstAnswer(name);
        EXPECT_EQ(StatusLine(gif), "HTTP/1.1 200 OK");
        EXPECT_NE(gif.find("\r\nContent-Type: image/gif"), std::string::npos);
        EXPECT_NE(gif.find("\r\n\r\nGIF89a\xD0\x02\x68\x01"), std::string::npos);  // 720 x 360
    }
    EXPECT_EQ(names.size(), 2u);  // each language's captions in a picture of its own
}

TEST(ServedVedicPage, HostileCookiesGiveAPageOrARefusal) {
    TDemoSite site("jcht_entry");
    // The demo site gets a temporary folder for the picture and the ephemeris linked beside the
    // script.
    fs::create_directories(site.root / "tmp");
    fs::create_directory_symlink(kEphe, site.Script() / "eph");
    // Each case pairs a cookie with the status and a text expected in the answer: markup, far
    // years and polar places still give a page, while an impossible day or gender gives a 400.
    ExpectHostileAnswers(site, "rep=JCHT&NoCGILog=1",
                         {
                             {"NAT_NAME=<script>alert(1)</script>; GENDER=7", "Status: 200 OK", "Nakshatra #"},
                             {"NAT_YEAR=99999", "Status: 200 OK", "outside Moshier planet range"},
                             {"NAT_YEAR=-99999; NAT_TZ=-13", "Status: 200 OK", "outside Moshier planet range"},
                             {"NAT_LAT=89.9; NAT_LON=179.9", "Status: 200 OK", "Nakshatra #"},
                             {"NAT_DAY=300", "Status: 400 ", "day (birth data)"},
                             {"GENDER=300", "Status: 400 ", "gender"},
                         });
    // Without the temporary folder the page says so after the picture tag.
    fs::remove_all(site.root / "tmp");
    // Runs the program directly as a CGI GET with only the language cookie, after the folder is
    // gone.
    const std::string out = RunProgram(VIREON_EXE, {"REQUEST_METHOD=GET", "QUERY_STRING=rep=JCHT&NoCGILog=1",
                                                    "DOCUMENT_ROOT=" + site.root.string(), "HTTP_COOKIE=LNG=0"});
    EXPECT_NE(out.find(".gif\"><br>SaveBmpAsGIF error. \n\rPath \xABtmp/\xBB not found"), std::string::npos) << out;
    // The generated part of the output must not contain the site's absolute root path.
    EXPECT_EQ(GeneratedPart(out).find(site.root.string()), std::string::npos);
}
