// The relocation report and the Gem Wizard through the real program: the
// filled markers of both in both languages against golden files, and the
// pages from hostile cookies.
#include <fstream>
#include <regex>

#include "platform/codepage.h"
#include "tests/support/ephemeris.h"
#include "tests/support/golden.h"
#include "tests/support/real_entry.h"
#include "tests/support/text.h"

namespace {

// The demo site with the gem texts, the ephemeris files, the program, the
// report's picture folder and the gem pictures.
struct TRelocGemSite : TDemoSite {
    // Builds the site through TDemoSite, then adds the site's dat folder (copied recursively), the
    // folders the two reports link pictures from, links to the ephemeris files and to the program,
    // and seven gem pictures.
    TRelocGemSite() : TDemoSite("vireon_relc_gemw") {
        fs::copy(fs::path(VIREON_SOURCE_DIR) / "site" / "dat", Script() / "dat", fs::copy_options::recursive);
        fs::create_directories(root / "rep" / "pics");
        fs::create_directories(root / "rpics");
        // Each ofstream is a temporary that closes at once, leaving an empty file per body such as
        // rpics/gem_Sun.gif, so that a gem picture the page links exists on disk.
        for (const char* stem : {"Sun", "Moo", "Mer", "Ven", "Mar", "Jup", "Sat"})
            std::ofstream(root / "rpics" / (std::string("gem_") + stem + ".gif"));
        fs::create_directory_symlink(kEphe, Script() / "eph");
        fs::create_symlink(VIREON_EXE, Script() / "vireon");
    }
    // The reports' templates reduced to their own markers.
    void MarkersOnlyTemplates() const {
        // Each RELC marker stands alone on a CRLF-ended line, so the golden file shows every
        // filled marker on its own.
        std::string relc;
        for (const char* m : {"CLIENT_DATA", "CITY_BEFORE", "CITY_AFTER", "CHART_BEFORE", "CHART_AFTER",
                              "GAUGE_BEFORE", "GAUGE_AFTER", "ANGLE_OCCUPANCY_BEFORE", "ANGLE_OCCUPANCY_AFTER",
                              "RELOC_RULE0", "RELOC_RULE1", "RELOC_RULE2"})
            relc += std::string("<#") + m + ">\r\n";
        // Binary mode keeps the \r\n exactly as written on every platform.
        std::ofstream(root / "templ" / "RELC.htm", std::ios::binary) << relc;
        std::string gemw = "<!--#HEADER-->\r\n<!--#CHART-->\r\n";
        // Per body one cell holding all three GEMW markers, e.g. for SUN: <td
        // "BG_SUN"><!--FONT_SUN--><#SUN_TEXT></font></td>.
        for (const char* s : {"SUN", "MOO", "MER", "VEN", "MAR", "JUP", "SAT"})
            gemw += std::string("<td \"BG_") + s + "\"><!--FONT_" + s + "--><#" + s + "_TEXT></font></td>\r\n";
        std::ofstream(root / "templ" / "GEMW.htm", std::ios::binary) << gemw;
    }
};

// 15 June 1990 16:00 in Moscow (12:00 UT), living in London.
std::string Cookies(const std::string& name = "Anna Petrova", const std::string& place = "Moscow",
                    const std::string& lat = "55.75", const std::string& resLat = "51.5") {
    // Only the name, birth place, birth latitude and residence latitude vary; a latitude of "0"
    // gives the zero-coordinate cases. The residence cookies carry no date fields.
    return "NAT_NAME=" + name + "; NAT_PLACE=" + place + "; NAT_LAT=" + lat +
           "; NAT_LON=37.62; NAT_TZ=3; NAT_DST=1; NAT_DAY=15; NAT_MONTH=6; NAT_YEAR=1990; NAT_HOUR=16; "
           "NAT_MINUTE=0; GENDER=2; RES_PLACE=London; RES_LAT=" + resLat + "; RES_LON=-0.12; RES_TZ=0; RES_DST=1";
}

// The pictures an answer links.
std::vector<std::string> Pictures(const std::string& page) {
    // Matches img and IMG tags alike and keeps the links in page order, duplicates included.
    static const std::regex img("<(?:img|IMG) src=\"([^\"]+)\"");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), img); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

}  // namespace

TEST(RelocGemPages, GoldenMarkersOfBothReportsInBothLanguages) {
    // The site's template carries each marker once.
    const std::string gemw = FileText(std::string(VIREON_SOURCE_DIR) + "/site/root/templ/GEMW.htm");
    // Each body's three markers must occur exactly once in the real template, as they do in the
    // reduced one.
    for (const char* s : {"SUN", "MOO", "MER", "VEN", "MAR", "JUP", "SAT"}) {
        for (const std::string& m : {std::string("<#") + s + "_TEXT>", std::string("\"BG_") + s + "\"",
                                    std::string("<!--FONT_") + s + "-->"})
            EXPECT_EQ(Count(gemw, m), 1u) << m;
    }
    TRelocGemSite site;
    site.MarkersOnlyTemplates();
    // The four pages go to golden files named like relc_en.html or gemw_ru.html.
    for (const char* code : {"relc", "gemw"})
        for (const char* lng : {"0", "1"}) {
            const std::string page = site.Page(std::string("rep=") + code + "&Lng=" + lng, Cookies());
            ExpectGolden(std::string(code) + "_" + (lng[0] == '0' ? "en" : "ru") + ".html", page);
            const std::vector<std::string> pictures = Pictures(page);
            // The relocation page links 4 pictures, the Gem Wizard 8.
            EXPECT_EQ(pictures.size(), code[0] == 'r' ? 4u : 8u) << code;
            // A src is a path under the site root, such as /rep/pics/..., so it is appended to the
            // root to reach the file.
            for (const std::string& src : pictures) EXPECT_TRUE(fs::exists(site.root.string() + src)) << src;
        }
}

TEST(RelocGemPages, HostileCookies) {
    TRelocGemSite site;
    // 255 two-byte letters, so the Cyrillic name and place are 510 bytes each in UTF-8.
    std::string longName(255, 'x'), cyrillic;
    for (int i = 0; i < 255; ++i) cyrillic += "Ё";
    const struct {
        std::string cookies;
        std::size_t relcPictures;  // 0: the coordinate error instead
    } cases[] = {
        {Cookies("<script>alert(1)</script>", "\"><img src=x onerror=y>"), 4},
        {Cookies("../../../cgi-bin/vireon", "../.."), 4},
        {Cookies("&.,|?*+:@<>"), 4},
        {Cookies(longName, longName), 4},
        {Cookies(cyrillic, cyrillic), 4},
        {Cookies("Kim", "Moscow", "0"), 0},
        {Cookies("Kim", "Moscow", "55.75", "0"), 0},
    };
    // Every cookie set goes through both reports.
    for (const auto& c : cases)
        for (const char* code : {"relc", "gemw"}) {
            const std::string page = site.Page(std::string("rep=") + code + "&NoCGILog=1", c.cookies);
            const std::string generated = GeneratedPart(page);
            // The site's folder on disk must not appear in what the program wrote.
            EXPECT_EQ(generated.find(site.root.string()), std::string::npos) << code;
            EXPECT_EQ(page.find("<script"), std::string::npos) << code;
            EXPECT_EQ(page.find("<img src=x"), std::string::npos) << code;
            const std::vector<std::string> pictures = Pictures(page);
            // Only the relocation page is checked for its picture count and for markers left
            // unfilled; a zero latitude at either place gives the coordinate text and no pictures.
            if (code[0] == 'r') {
                EXPECT_EQ(pictures.size(), c.relcPictures) << c.cookies;
                if (c.relcPictures == 0) {
                    EXPECT_NE(page.find("cannot have zero coordinates"), std::string::npos);
                }
                EXPECT_EQ(page.find("<#"), std::string::npos) << c.cookies;
            }
            for (const std::string& src : pictures) {
                const fs::path file = site.root.string() + src;
                EXPECT_TRUE(fs::exists(file)) << src;
                // A picture must lie directly in one of the two picture folders, so a name or
                // place such as "../.." never moves it elsewhere.
                EXPECT_TRUE(file.parent_path() == site.root / "rep" / "pics" || file.parent_path() == site.root / "rpics")
                    << src;
            }
        }
}
