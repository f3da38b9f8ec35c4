// The Gem Wizard: the planets' signs, houses and weaknesses of two natives
// against swetest, the Moon's age around the waning limit, the page's
// markers, the section file, the gem pictures and the chart picture.
#include <gtest/gtest.h>
#include <swephexp.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "calc/captions.h"
#include "calc/globals.h"
#include "reports/gem_wizard.h"
#include "tests/support/gif_picture.h"
#include "tests/support/persons.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text.h"
#include "tests/vedic/vedic_fixture.h"
#include "vedic/vedic_settings.h"
#include "web/pictures.h"

namespace fs = std::filesystem;

namespace {

const char* const Stems[8] = {"", "SUN", "MOO", "MER", "VEN", "MAR", "JUP", "SAT"};

// The template's planet rows, each on a line of its own after "@".
std::string PlanetRows() {
    std::string page;
    for (int p = 1; p <= 7; ++p)
        page += std::string("@<td \"BG_") + Stems[p] + "\"><!--FONT_" + Stems[p] + "--><#" + Stems[p] + "_TEXT></td>\n";
    return page;
}

// A native born in Moscow at a UT moment.
TAstroChartA Native(int y, int m, int d, double hourUT, const std::string& name = "Anna Petrova") {
    TAstroChart c = NewChart(1);
    PutInMoscow(c, name, swe_julday(y, m, d, hourUT, SE_GREG_CAL), 0, 2);
    TAstroChart res = c;
    res.place = "London";
    return {c, res};
}

// The text of one planet's row of a filled page.
std::string Row(const std::string& page, int p) {
    std::size_t from = 0;
    for (int i = 0; i < p; ++i) from = page.find("\n@", from) + 2;
    return page.substr(from, page.find('\n', from) - from);
}

}  // namespace

class GemWizardTest : public VedicTest {
protected:
    TTempFolder folder{"gemw"};
    const fs::path& root = folder.path();
    void SetUp() override {
        VedicTest::SetUp();
        fs::create_directories(root / "cgi-bin" / "dat");
        fs::create_directories(root / "rep" / "pics");
        fs::create_directories(root / "rpics");
        for (const char* f : {"gems0.htm", "gems1.htm"})
            fs::copy_file(fs::path(VIREON_SOURCE_DIR) / "site" / "dat" / f, root / "cgi-bin" / "dat" / f);
        for (int p = 1; p <= 7; ++p) std::ofstream(root / "rpics" / (std::string("gem_") + ObjFileStems[p] + ".gif"));
        CGIConfig.P.PathTranslated = root.string();
        CGIConfig.P.ScriptPath = root.string() + "/cgi-bin/";
        CGIConfig.P.PathInfo = "";
        CGIConfig.P.fulRepPath = root.string() + "/rep/";
        CGIConfig.P.logRepPath = "/rep/";
    }
    std::string Page(TAstroChartA charts, std::string page = "<!--#HEADER-->\n<!--#CHART-->\n" + PlanetRows()) {
        std::string content;
        GemWizard(charts, page, 2, content);
        EXPECT_EQ(content.substr(content.size() - page.size()), page);
        return content;
    }
};

// Sidereal (Lahiri) signs and whole-sign houses:
//   swetest -b15.6.1990 -ut12:00 -p0123456 -sid1 -fPZ -house37.62,55.75,W -head   (Ascendant 0 vi)
//   swetest -b1.11.1998 -ut13:00 -p0123456 -sid1 -fPZ -house37.62,55.75,W -head   (Ascendant 15 pi 48')
// and the Moon's age from the Moon-Sun elongation, swetest ... -p1 -d0:
// -98.7715154 (age 21.43 days) and 142.0511385 (11.65 days).
TEST_F(GemWizardTest, HeadingsAndWeaknessesOfTwoNativesAgainstSwetest) {
    const struct {
        TAstroChartA charts;
        const char* headings[8];
        int weaknesses[8];  // 0: no weakness
    } natives[] = {
        {Native(1990, 6, 15, 12),
         {"", "Sun in Gemini, 10 house", "Moon in Aquarius, 6 house, age 21.43 days,   waning",
          "Mercury in Taurus, 9 house", "Venus in Aries, 8 house", "Mars in Pisces, 7 house",
          "Jupiter in Gemini, 10 house", "Saturn in Capricorn, 5 house"},
         {0, 0, 2, 0, 1, 0, 1, 0}},
        // The Sun in Libra in the 8th: its debilitation, one of its enemy
        // signs and an evil house; Saturn in Aries: debilitation and enemy.
        {Native(1998, 11, 1, 13),
         {"", "Sun in Libra, 8 house", "Moon in Pisces, 1 house, age 11.65 days,  waxing",
          "Mercury in Scorpio, 9 house", "Venus in Libra, 8 house", "Mars in Leo, 6 house",
          "Jupiter in Aquarius, 12 house", "Saturn in Aries, 2 house"},
         {0, 3, 0, 0, 1, 1, 1, 2}},
    };
    for (const auto& n : natives) {
        const std::string page = Page(n.charts);
        for (int p = 1; p <= 7; ++p) {
            const std::string row = Row(page, p);
            EXPECT_NE(row.find("<h3>" + std::string(n.headings[p]) + "</h3>"), std::string::npos) << row;
            if (n.weaknesses[p] > 0) {
                EXPECT_NE(row.find(" in you chart has " + std::to_string(n.weaknesses[p]) + " sign(s) of weakness"),
                          std::string::npos)
                    << row;
                EXPECT_EQ(Count(row, ". " + std::string(ObjNames[0][p]) + " "), n.weaknesses[p]) << row;
                EXPECT_EQ(row.rfind(std::string("<td bgcolor=\"#") + GemHighlightColours[p] + "\"><!--FONT_", 0), 0u);
            } else {
                EXPECT_NE(row.find(" in you chart has no signs of weakness"), std::string::npos) << row;
                EXPECT_EQ(row.rfind(std::string("<td \"BG_") + Stems[p] + "\"><font color= gray>", 0), 0u);
            }
        }
    }
    // The three rules of the Sun in Libra in the 8th, word for word.
    const std::string sun = Row(Page(natives[1].charts), 1);
    EXPECT_NE(sun.find("</h3>1. Sun in Libra is weak because this is a sign of its debilitation.<br>"
                       "2. Sun in Libra is weak because this is a sign of its enemy.<br>"
                       "3. Sun in 8 house is weak because this is an evil house.<br><br><center><font color= #D00000>"
                       "<b>Sun</b> in you chart has 3 sign(s) of weakness and requires of reinforcement.</font>"
                       "</center><br><br><p>Ruby, set in gold"),
              std::string::npos)
        << sun;
}

// The Moon a little before and after 15 days old:
//   swetest -b25.1.2024 -ut21:26 -p1 -d0 -fPl -head   Moo-Sun 181.6449185 (age 14.9002)
//   swetest -b26.1.2024 -ut0:20 -p1 -d0 -fPl -head    Moo-Sun 182.9925759 (age 15.0108)
// and with -p1 -sid1 -fPZ -house37.62,55.75,W: the Moon in 12 and 14 Cancer, the ascendant 178.26 (Virgo:
// house 11) and 207.04 (Libra: house 10).
TEST_F(GemWizardTest, MoonAgeAroundTheWaningLimit) {
    const struct {
        TAstroChartA charts;
        double age;
        const char* heading;  // before the age
        const char* word;
    } moons[] = {
        {Native(2024, 1, 25, 21 + 26 / 60.0), 14.9002, "<h3>Moon in Cancer, 11 house, age ", " days,  waxing</h3>"},
        {Native(2024, 1, 26, 20 / 60.0), 15.0108, "<h3>Moon in Cancer, 10 house, age ", " days,   waning</h3>"},
    };
    for (const auto& m : moons) {
        TAstroChartA charts = m.charts;
        std::string err;
        InitVedicCGISettings(charts, Prefs.vl, err);
        ASSERT_EQ(err, "");
        bool weak = false;
        const std::string html = PlanetWeaknessHTML(2, charts[0], "REMEDY", weak);
        const std::size_t at = html.find(m.heading);
        ASSERT_NE(at, std::string::npos) << html;
        const double age = std::atof(html.c_str() + at + std::strlen(m.heading));
        EXPECT_NEAR(age, m.age, 0.01);
        EXPECT_NE(html.find(m.word), std::string::npos) << html;
        // Weak by the waning rule alone, either way.
        EXPECT_TRUE(weak);
        EXPECT_NE(html.find("</h3>1. Moon is weak because waning.<br><br><center>"), std::string::npos) << html;
        EXPECT_TRUE(html.ends_with("REMEDY"));
    }
}

TEST_F(GemWizardTest, RulesInBothLanguages) {
    TAstroChart c = NewChart(1);
    const auto set = [&](int p, int sign, int house) {
        c.PlanInSign[p] = static_cast<Byte>(sign);
        c.PlanInHouse[p] = static_cast<Byte>(house);
    };
    set(1, 11, 6);  // Sun in Aquarius in the 6th: enemy sign and evil house
    set(7, 1, 2);   // Saturn in Aries: debilitation and enemy sign
    set(5, 5, 3);   // Mars in Leo in the 3rd: nothing
    bool weak = false;
    Language = 1;
    EXPECT_EQ(PlanetWeaknessHTML(1, c, "R", weak),
              "<img src=\"/rpics/gem_Sun.gif\" align= right><h3>Солнце в Водолее, 6 доме</h3>"
              "1. Солнце в Водолее слабый(ая), т.к. находится в знаке своего врага.<br>"
              "2. Солнце в 6 доме слабый(ая), поскольку это злой дом.<br>"
              "<br><center><font color= #D00000><b>Солнце</b> в Вашей карте имеет 2 признак(а) слабости и нуждается в "
              "усилении.</font></center><br><br>R");
    EXPECT_TRUE(weak);
    EXPECT_NE(PlanetWeaknessHTML(7, c, "R", weak)
                  .find("1. Сатурн в Овне слабый(ая), т.к. находится в знаке своего падения.<br>"
                        "2. Сатурн в Овне слабый(ая), т.к. находится в знаке своего врага.<br>"),
              std::string::npos);
    Language = 0;
    EXPECT_EQ(PlanetWeaknessHTML(5, c, "R", weak),
              "<img src=\"/rpics/gem_Mar.gif\" align= right><h3>Mars in Leo, 3 house</h3><center><font color= navy>"
              "Mars in you chart has no signs of weakness and doesn't require astral remedies for its strengthening."
              "</font></center><br>");
    EXPECT_FALSE(weak);
    // The Moon has no enemy sign.
    for (int sign = 1; sign <= 12; ++sign) EXPECT_FALSE(IsEnemySign(2, sign)) << sign;
}

TEST_F(GemWizardTest, SectionFileAndGemPictures) {
    // Without the section file: no planet is judged and every one is greyed;
    // the file is named from the site folder down, before the page and,
    // highlighted, in the Sun's row.
    fs::remove(root / "cgi-bin" / "dat" / "gems0.htm");
    std::string content = Page(Native(1990, 6, 15, 12));
    EXPECT_EQ(content.rfind("File \"cgi-bin/dat/gems0.htm\" not found<table class= Treb>", 0), 0u) << content.substr(0, 200);
    EXPECT_EQ(Row(content, 1), "<td \"BG_SUN\"><font color= gray><b><CENTER><span style=\"background-color: #FFFF00\">"
                               "<font color= black>&nbsp;File \"cgi-bin/dat/gems0.htm\" not found&nbsp;</font></span>"
                               "<br></CENTER></b>No interpretation for Gem Wizard</td>");
    EXPECT_EQ(Count(content, "<font color= gray>No interpretation for Gem Wizard</td>"), 6);
    EXPECT_EQ(Count(content, "\"BG_"), 7);

    // A file with sections for the Sun and the Moon only: the other planets
    // are not judged, so not weak.
    std::ofstream(root / "cgi-bin" / "dat" / "gems0.htm") << "[General]\nG\n\n[Sun]\nS\n\n[Moon]\nM\n";
    content = Page(Native(1990, 6, 15, 12));
    EXPECT_EQ(content.rfind("<table", 0), 0u);
    EXPECT_EQ(content.find("File \""), std::string::npos);
    EXPECT_EQ(Count(content, "No interpretation for Gem Wizard"), 5);
    EXPECT_NE(content.find("<td bgcolor=\"#f0f0ff\"><!--FONT_MOO-->"), std::string::npos);
    EXPECT_EQ(Count(content, "<font color= gray>"), 6);

    // The gem pictures: the GIF, else the JPEG, else none.
    fs::remove(root / "rpics" / "gem_Ven.gif");
    std::ofstream(root / "rpics" / "gem_Ven.jpg");
    fs::remove(root / "rpics" / "gem_Mar.gif");
    EXPECT_EQ(GemPictureHTML(1), "<img src=\"/rpics/gem_Sun.gif\" align= right>");
    EXPECT_EQ(GemPictureHTML(4), "<img src=\"/rpics/gem_Ven.jpg\" align= right>");
    EXPECT_EQ(GemPictureHTML(5), "");
}

TEST_F(GemWizardTest, ChartPictureNamesAndAnUnwritableFolder) {
    const fs::path pics = root / "rep" / "pics";
    // The names before the digest of what the picture draws.
    const struct {
        std::string name, stem;
    } cases[] = {
        {" Anna Petrova ", "gemw_19900615120000_Anna_Petrova"},
        {"", "gemw_19900615120000_"},
        {"../../x\" onerror=\"y", "gemw_19900615120000__._.__x__onerror__y"},
        {"Жанна", "gemw_19900615120000_d096d0b0d0bdd0bdd0b0"},
    };
    std::string first;
    for (const auto& c : cases) {
        const std::string page = Page(Native(1990, 6, 15, 12, c.name));
        const std::string file = DrawnPicture(page, c.stem);
        EXPECT_NE(page.find("\n<img src=\"/rep/pics/" + file + "\">\n"), std::string::npos) << page.substr(0, 900);
        EXPECT_TRUE(fs::exists(pics / file)) << file;
        EXPECT_EQ(page.find("onerror=\""), std::string::npos);
        if (first.empty()) first = file;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(pics), fs::directory_iterator()), 4);
    TGifPicture gif((pics / first).string());
    ASSERT_NE(gif.im, nullptr);
    EXPECT_EQ(gif.Width(), 400);
    EXPECT_EQ(gif.Height(), 400);

    fs::remove_all(pics);
    const std::string page = Page(Native(1990, 6, 15, 12));
    EXPECT_NE(page.find("\n" + PictureNotStored(DrawnPicture(page, "gemw_19900615120000_Anna_Petrova")) + "\n"),
              std::string::npos);
    EXPECT_EQ(page.find(root.string()), std::string::npos);
}

TEST(GemPictures, OneCutStonePerPlanet) {
    const TTempFolder folder("gem_rpics");
    ASSERT_EQ(std::system((std::string(VIREON_BINARY_DIR) + "/gen_rpics " + folder.str() + " 2>/dev/null").c_str()),
              0);
    TColor tables[8] = {};
    for (int p = 1; p <= 7; ++p) {
        TGifPicture gif((folder.path() / (std::string("gem_") + ObjFileStems[p] + ".gif")).string());
        ASSERT_NE(gif.im, nullptr) << p;
        EXPECT_EQ(gif.Width(), 48);
        EXPECT_EQ(gif.Colour(1, 1), 0xFFFFFFu);  // the ground
        tables[p] = gif.Colour(24, 12);          // the table facet
        EXPECT_NE(tables[p], 0xFFFFFFu) << p;
        EXPECT_NE(gif.Colour(24, 30), tables[p]) << p;  // the pavilion, darker
    }
    for (int p = 2; p <= 7; ++p) EXPECT_NE(tables[p], tables[p - 1]) << p;
}
