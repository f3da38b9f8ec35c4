// The natal readings through the real program: the eight filled markers of
// both reports in both languages against golden files, and what a visitor
// sees for bad birth data, hostile cookies and a site missing its texts.
#include <cctype>
#include <fstream>
#include <regex>

#include "platform/codepage.h"
#include "tests/support/ephemeris.h"
#include "tests/support/golden.h"
#include "tests/support/real_entry.h"
#include "tests/support/text.h"

namespace {

// The demo site with its reading texts, the ephemeris files, the program
// and an empty picture folder.
struct TReadingSite : TDemoSite {
    TReadingSite() : TDemoSite("vireon_readings") {
        fs::copy(fs::path(VIREON_SOURCE_DIR) / "site" / "dat", Script() / "dat", fs::copy_options::recursive);
        fs::create_directories(root / "tmp" / "pics");
        fs::create_directory_symlink(kEphe, Script() / "eph");
        fs::create_symlink(VIREON_EXE, Script() / "vireon");  // the footer names its version
    }
    // Replaces a report's template by the eight reading markers alone.
    void MarkersOnlyTemplate(const std::string& code) const {
        std::ofstream(root / "templ" / (code + ".htm"), std::ios::binary) << MarkerLines();
    }
    static std::string MarkerLines() {
        std::string t;
        for (const char* m : Markers) t += std::string("<!--<#") + m + ">-->\r\n";
        return t;
    }
    static constexpr const char* Markers[8] = {"NAT_DATA", "NAT_CHART", "PLAN_POS_TABLE", "POS_INT1",
                                               "POS_INT2", "ASPECT_TABLE", "ASP_INT1", "ASP_INT2"};
};

// 15 June 1990 16:00 in Moscow (zone +3, one hour of saving): 12:00 UT.
std::string Birth(const std::string& name = "Anna Petrova", const std::string& year = "1990",
                  const std::string& gender = "2", const std::string& place = "Moscow") {
    return "NAT_NAME=" + name + "; NAT_PLACE=" + place +
           "; NAT_LAT=55.75; NAT_LON=37.62; NAT_TZ=3; NAT_DST=1; NAT_DAY=15; NAT_MONTH=6; NAT_YEAR=" + year +
           "; NAT_HOUR=16; NAT_MINUTE=0; GENDER=" + gender + "; RES_LAT=55.75; RES_LON=37.62";
}

// The picture files an answer links, as paths under the site folder.
std::vector<std::string> Pictures(const std::string& page) {
    static const std::regex img("<img src=\"([^\"]+)\"");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), img); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

}  // namespace

TEST(NatalPages, GoldenMarkersOfBothReportsInBothLanguages) {
    // The site's templates carry each marker once.
    for (const char* code : {"CHLD", "NATR"}) {
        const std::string t = FileText(std::string(VIREON_SOURCE_DIR) + "/site/root/templ/" + code + ".htm");
        for (const char* m : TReadingSite::Markers)
            EXPECT_EQ(Count(t, std::string("<!--<#") + m + ">-->"), 1u) << code << " " << m;
    }
    TReadingSite site;
    for (const char* code : {"CHLD", "NATR"}) {
        site.MarkersOnlyTemplate(code);
        for (const char* lng : {"0", "1"}) {
            const std::string page = site.Page(std::string("rep=") + code + "&Lng=" + lng, Birth());
            std::string file = std::string(code) + "_" + (lng[0] == '0' ? "en" : "ru") + ".html";
            for (char& c : file) c = char(std::tolower(static_cast<unsigned char>(c)));
            ExpectGolden(file, page);
            for (const std::string& src : Pictures(page)) EXPECT_TRUE(fs::exists(site.root.string() + src)) << src;
        }
    }
}

TEST(NatalPages, BadBirthDataAndMissingTexts) {
    TReadingSite site;
    // A year the ephemeris does not cover: the error, highlighted, and no
    // wheel, table or paragraph.
    for (const char* code : {"natr", "chld"}) {
        const std::string page = site.Page(std::string("rep=") + code, Birth("Anna", "9000"));
        EXPECT_NE(page.find("&nbsp;CalcPlanet: jd 5008409.8"), std::string::npos) << page;
        EXPECT_NE(page.find("Moshier&#39;s Moon range"), std::string::npos);
        EXPECT_NE(page.find("<td >15 June 9000 16:00"), std::string::npos);
        for (const char* absent : {"<img", "W=", "1. <b>", "Planet</td>"}) EXPECT_EQ(page.find(absent), std::string::npos) << absent;
        EXPECT_NE(page.find("<!--<#ASP_INT2>-->"), std::string::npos);
    }
    EXPECT_TRUE(fs::is_empty(site.root / "tmp" / "pics"));

    // Incomplete data (no coordinates): the warning before the first block
    // (CHLD) or before each block (NATR); the reading is still written.
    const std::string noPlace = "NAT_NAME=Kim; GENDER=1";
    const std::string warning = "&nbsp;You cannot use this report because birth data are incorrect or incomplete.";
    std::string page = site.Page("rep=chld", noPlace);
    EXPECT_EQ(Count(page, warning), 1u);
    EXPECT_NE(page.find("1. <b>"), std::string::npos);
    EXPECT_EQ(Count(site.Page("rep=natr", noPlace), warning), 4u);

    // A missing reading file is named from the site folder down.
    fs::remove(site.Script() / "dat" / "KnowThyself.txt");
    page = site.Page("rep=natr", Birth());
    EXPECT_NE(page.find("KnowThyself2 error. File \"cgi-bin/dat/KnowThyself.txt\" not found"), std::string::npos);
    const std::size_t path = page.find(site.root.string());
    EXPECT_EQ(path, std::string::npos) << page.substr(path == std::string::npos ? 0 : path - 100, 200);
    EXPECT_EQ(page.find("1. <b>"), std::string::npos);
    EXPECT_NE(page.find("<br>W=800"), std::string::npos);

    // A gender that does not fit a byte is refused.
    EXPECT_EQ(site.Page("rep=chld", Birth("Anna", "1990", "300")), "Status: 400 Bad Request");
}

TEST(NatalPages, NamesFromCookies) {
    TReadingSite site;
    struct TCase {
        std::string name, gender, place;
        std::string shown;  // the name as the reading writes it
    } cases[] = {
        {"<b onclick=\"x\">^'", "1", "<script>alert(1)</script>", "&lt;b onclick=&quot;x&quot;&gt;^&#39;"},
        {"", "1", "Moscow", "Peter"},
        {"nO nAmE", "0", "Moscow", "Anna"},
        {"Kim", "7", "Moscow", "Kim"},
        {std::string(), "2", "Moscow", "Anna"},
    };
    std::string cyrillic;
    for (int i = 0; i < 300; ++i) cyrillic += "Ж";
    cases[4].name = cyrillic;
    cases[4].shown = std::string(cyrillic, 0, 255 * 2);  // names are cut at 255 characters
    for (const TCase& c : cases) {
        const std::string page = site.Page("rep=natr", Birth(c.name, "1990", c.gender, c.place));
        EXPECT_EQ(page.find("<script"), std::string::npos) << c.name;
        EXPECT_EQ(page.find("<b onclick"), std::string::npos) << c.name;
        EXPECT_NE(page.find("With the Sun in Gemini, you show"), std::string::npos) << c.name;
        // Every picture the page links lies in the picture folder.
        const std::vector<std::string> pictures = Pictures(page);
        ASSERT_EQ(pictures.size(), 1u) << c.name;
        EXPECT_EQ(fs::path(site.root.string() + pictures[0]).parent_path(), site.root / "tmp" / "pics");
        EXPECT_TRUE(fs::exists(site.root.string() + pictures[0])) << pictures[0];

        // The child's reading puts the name into its texts.
        const std::string kid = site.Page("rep=chld", Birth(c.name, "1990", c.gender, c.place));
        EXPECT_NE(kid.find("With the Sun in Gemini, " + c.shown + " shows " + (c.gender == "1" ? "his" : "her")),
                  std::string::npos)
            << c.name;
        EXPECT_EQ(kid.find("<b onclick"), std::string::npos) << c.name;
    }
}
