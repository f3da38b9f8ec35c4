// The natal readings inside the process: the paragraph formatter, the two
// text collectors on small reading files and on the site's demo texts, and
// the wheel the generators store.
#include <gd.h>
#include <gtest/gtest.h>
#include <swephexp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "calc/globals.h"
#include "calc/textfmt.h"
#include "reports/natal_readings.h"
#include "tests/support/ephemeris.h"
#include "tests/support/persons.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text.h"
#include "web/charts.h"

namespace fs = std::filesystem;

namespace {

// The birth of every test here: 15 June 1990 12:00 UT, 55.75 N 37.62 E,
// Koch houses (the demo configuration's house system), orbs of 5 degrees.
class Readings : public LibraryTest {
protected:
    TAstroChartA ch;
    TTempFolder folder{"readings"};
    const fs::path& script = folder.path();  // the script folder with its "dat"

    void SetUp() override {
        LibraryTest::SetUp();
        OutputFormat = 1;
        CGIConfig.AspOrbs.SetLength(3);
        for (std::size_t r = 0; r < 3; ++r) {
            CGIConfig.AspOrbs[r].SetLength(24);
            for (std::size_t k = 0; k < 24; ++k) CGIConfig.AspOrbs[r][k] = 5;
        }
        // Colours that tell the paragraphs' sources apart.
        for (int s = 0; s < 12; ++s) ColPal[1].clZodi[s] = 0x100 * (s + 1);
        ColPal[1].clText = 0x0A0B0C;
        for (int k = 0; k < 24; ++k) ColPal[1].clAspect[k] = 0x10000 * (k + 1);

        TAstroChart c = NewChart(1);
        PutInMoscow(c, "Tom", swe_julday(1990, 6, 15, 12.0, SE_GREG_CAL), 1, 1);
        ch = {c};
        std::string msg;
        CalcCharts(ch, AspGrid, 0, 0, msg);
        ASSERT_EQ(msg, "");

        fs::create_directories(script / "dat");
        CGIConfig.P.PathTranslated = script.parent_path().string();
        CGIConfig.P.ScriptPath = script.string() + "/";
    }

    void WriteFile(const std::string& name, const std::string& text) {
        std::ofstream(script / "dat" / name, std::ios::binary) << text;
    }

    struct TBlocks {
        std::string pos1, pos2, asp1, asp2, error;
    };
    TBlocks Kid() {
        TBlocks b;
        KnowYourKid2(ch[0], AspGrid[0], b.pos1, b.pos2, b.asp1, b.asp2, b.error);
        return b;
    }
    TBlocks Self() {
        TBlocks b;
        KnowThyself2(ch[0], AspGrid[0], b.pos1, b.pos2, b.asp1, b.asp2, b.error);
        return b;
    }
};

// Entries of a reading file: a key line, the line after it, one text line.
std::string Entries(const std::vector<std::string>& keys) {
    std::string s;
    for (const std::string& k : keys) s += k + "\r\n-----\r\ntext of" + k.substr(1) + "\r\n";
    return s;
}

// "number. title" of every paragraph of a block, in order.
std::vector<std::string> Titles(const std::string& block) {
    static const std::regex title("(\\d+)\\. <b><font color= #[0-9A-F]{6}> ?([^<]*)</font></b>");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(block.begin(), block.end(), title); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1].str() + ". " + (*it)[2].str());
    return out;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(FormatInterpretation, GenderFormsNameAndTitle) {
    const TFreshGlobals globals;
    OutputFormat = 1;
    struct TCase {
        const char* text;
        Byte gender;
        const char* name;
        const char* result;
    } cases[] = {
        {"he^^she He^^She his^^her His^^Her him^^her Him^^Her", 1, "N", "he He his His him Him"},
        {"he^^she He^^She his^^her His^^Her him^^her Him^^Her", 2, "N", "she She her Her her Her"},
        {"himself^^herself Himself^^Herself boy^^girl Boy^^Girl", 1, "N", "himself Himself boy Boy"},
        {"himself^^herself Himself^^Herself boy^^girl Boy^^Girl", 2, "N", "herself Herself girl Girl"},
        // A gender that is neither 1 nor 2 reads as female.
        {"He^^She and his^^her boy^^girl", 0, "N", "She and her girl"},
        {"He^^She and his^^her boy^^girl", 7, "N", "She and her girl"},
        // The pair at the start, a lone "^" further on.
        {"He^^She laughs when ^ plays.", 1, "Tom", "He laughs when Tom plays."},
        // A name with "^" and markup: escaped, inserted once per "^".
        {"^ and ^.", 2, "A^<b>", "A^&lt;b&gt; and A^&lt;b&gt;."},
        {"No marks here.", 1, "Tom", "No marks here."},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FormatInterpretation("* Key", c.text, c.name, c.gender, 0x123456),
                  std::string("<b><font color= #563412> Key</font></b><br><br>") + c.result)
            << c.text << " / " << int(c.gender);
    EXPECT_EQ(FormatInterpretation("*** Sun in Aries *", "", "", 1, 0xFF), "<b><font color= #FF0000> Sun in Aries </font></b><br><br>");
}

// CHLD on a small file: three planet paragraphs (one key with a remark, one
// in another letter case), then the Ascendant as number 4 and the first
// cusp as number 5 in the first block; the second cusp opens the second.
TEST_F(Readings, ChildBlocksAndGroupedAspectWords) {
    WriteFile("Know_Your_Kid_1-4.TXT",
              "Lines before the first key are no entry.\r\n" +
                  Entries({"* Sun in Gemini (a remark)", "* MOON IN PISCES", "* Mars in 6th House",
                           "* Ascendant in Libra", "* Libra on 1st House cusp", "* Scorpio on 2nd House cusp",
                           "* Moon trine or sextile Venus", "* Venus opposition or square Pluto",
                           "* Mars opposition or square Uranus", "* Mars conjunct Jupiter"}) +
                  "***END***\r\n" + Entries({"* Jupiter in Cancer"}));
    const TBlocks b = Kid();
    EXPECT_EQ(b.error, "");
    EXPECT_EQ(Titles(b.pos1), (Lines{"1. Sun in Gemini", "2. MOON IN PISCES", "3. Mars in 6th House",
                                     "4. Ascendant in Libra", "5. Libra on 1st House cusp"}));
    EXPECT_EQ(Titles(b.pos2), Lines{"6. Scorpio on 2nd House cusp"});
    // Aspects restart at 1; Moon sextile Venus, Venus opposite Pluto, Mars
    // square Uranus (Mars and Jupiter form a square, not a conjunction).
    EXPECT_EQ(Titles(b.asp1), (Lines{"1. Moon trine or sextile Venus", "2. Venus opposition or square Pluto",
                                     "3. Mars opposition or square Uranus"}));
    EXPECT_EQ(b.asp2, "");

    // Colours: the sign's, the house text colour, the grouped aspect's.
    EXPECT_NE(b.pos1.find("1. <b><font color= #000300> Sun in Gemini</font></b><br><br>text of Sun in Gemini "
                          "(a remark)<br><br><br>\r\n2. "),
              std::string::npos)
        << b.pos1;
    EXPECT_NE(b.pos1.find("3. <b><font color= #0C0B0A> Mars in 6th House"), std::string::npos);
    // The Ascendant paragraph alone ends without a line break.
    EXPECT_NE(b.pos1.find("text of Ascendant in Libra<br><br><br>5. "), std::string::npos);
    EXPECT_NE(b.asp1.find("1. <b><font color= #000004> Moon trine or sextile Venus"), std::string::npos);
    EXPECT_NE(b.asp1.find("2. <b><font color= #000002> Venus opposition or square Pluto"), std::string::npos);
}

// NATR: the words tried per aspect, and five paragraphs split 3 + 2.
TEST_F(Readings, SelfAspectWordsAndHalves) {
    WriteFile("KnowThyself.txt",
              Entries({"* Sun in Gemini", "* Moon sextile Venus", "* Moon trine Jupiter", "* Venus opposition Pluto",
                       "* Venus opp Pluto", "* Mars square Uranus", "* jupiter OPP neptune", "***END***"}));
    TBlocks b = Self();
    EXPECT_EQ(b.error, "");
    EXPECT_EQ(Titles(b.pos1), Lines{"1. Sun in Gemini"});
    EXPECT_EQ(b.pos2, "");
    EXPECT_EQ(Titles(b.asp1), (Lines{"1. Moon sextile Venus", "2. Moon trine Jupiter", "3. Venus opposition Pluto"}));
    EXPECT_EQ(Titles(b.asp2), (Lines{"4. Mars square Uranus", "5. jupiter OPP neptune"}));
    EXPECT_NE(b.asp1.find("1. <b><font color= #000005> Moon sextile Venus</font></b><br><br>text of Moon sextile "
                          "Venus<br><br>2. "),
              std::string::npos)
        << b.asp1;

    struct TCase {
        Lines keys;
        Lines first, second;
    } cases[] = {
        // "oppos" comes before "opposition" and "opp".
        {{"* Venus opp Pluto", "* Venus opposition Pluto", "* Venus oppos Pluto"}, {"1. Venus oppos Pluto"}, {}},
        {{"* Venus opp Pluto (remark)", "* Moon Conjunction Venus"}, {"1. Venus opp Pluto"}, {}},
        {{"* Moon sextile Venus", "* Moon trine Jupiter", "* Mars square Uranus", "* Jupiter opp Neptune"},
         {"1. Moon sextile Venus", "2. Moon trine Jupiter", "3. Mars square Uranus"},
         {"4. Jupiter opp Neptune"}},
        {{"* Sun in Aries"}, {}, {}},
    };
    for (const TCase& c : cases) {
        WriteFile("KnowThyself.txt", Entries(c.keys));
        b = Self();
        EXPECT_EQ(Titles(b.asp1), c.first) << c.keys[0];
        EXPECT_EQ(Titles(b.asp2), c.second) << c.keys[0];
        EXPECT_EQ(b.error.empty(), !c.first.empty()) << c.keys[0];  // one paragraph is enough
    }
    // A file that gives the chart not one paragraph is named like a missing
    // one.
    EXPECT_EQ(b.error, "KnowThyself2 error. File \"" + script.filename().string() + "/dat/KnowThyself.txt\" holds no readings");
    EXPECT_EQ(b.pos1 + b.pos2 + b.asp1 + b.asp2, "");
}

// Every planet's sign and house on the page agree with swetest:
//   swetest -b15.6.1990 -ut12:00 -p0123456789 -house37.62,55.75,K -fPZj -head
// Houses are found by longitude between the cusps swetest gives. The house
// position j of that command agrees (its integer part) for every planet
// but Venus: 18°47' Taurus, one degree past the 8th cusp (17°43' Taurus),
// has j = 7.97 because swetest places a body by its latitude (-1.9°) too.
TEST_F(Readings, SignsAndHousesOfTheDemoReadingsAgreeWithSwetest) {
    const Lines planets = {
        "Sun in Gemini",    "Sun in 9th House",     "Moon in Pisces",      "Moon in 5th House",
        "Mercury in Gemini", "Mercury in 8th House", "Venus in Taurus",     "Venus in 8th House",
        "Mars in Aries",    "Mars in 6th House",    "Jupiter in Cancer",   "Jupiter in 9th House",
        "Saturn in Capricorn", "Saturn in 3rd House", "Uranus in Capricorn", "Uranus in 3rd House",
        "Neptune in Capricorn", "Neptune in 3rd House", "Pluto in Scorpio",  "Pluto in 1st House"};
    const Lines signs = {"Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces",
                         "Aries", "Taurus", "Gemini",      "Cancer",    "Leo",      "Virgo"};
    Lines expected;
    for (std::size_t i = 0; i < planets.size(); ++i) expected.push_back(std::to_string(i + 1) + ". " + planets[i]);
    expected.push_back("21. Ascendant in Libra");
    for (int h = 1; h <= 12; ++h)
        expected.push_back(std::to_string(21 + h) + ". " + signs[h - 1] + " on " + OrdinalText(h) + " House cusp");

    const fs::path dat = fs::path(VIREON_SOURCE_DIR) / "site" / "dat";
    fs::copy(dat / "Know_Your_Kid_1-4.TXT", script / "dat");
    fs::copy(dat / "KnowThyself.txt", script / "dat");
    const TBlocks kid = Kid(), self = Self();
    // CHLD: planets 1..7 in the first block, the rest and the angles in the
    // second. NATR: planets 1..11 first.
    EXPECT_EQ(Titles(kid.pos1), Lines(expected.begin(), expected.begin() + 7));
    EXPECT_EQ(Titles(kid.pos2), Lines(expected.begin() + 7, expected.end()));
    EXPECT_EQ(Titles(self.pos1), Lines(expected.begin(), expected.begin() + 11));
    EXPECT_EQ(Titles(self.pos2), Lines(expected.begin() + 11, expected.end()));
    // The gender forms and the name are resolved everywhere.
    for (const std::string* block : {&kid.pos1, &kid.pos2, &kid.asp1, &kid.asp2})
        EXPECT_EQ(block->find('^'), std::string::npos);
    EXPECT_NE(kid.pos1.find("Tom shows his core self"), std::string::npos);
    EXPECT_EQ(Titles(kid.asp1).size(), 6u);
    EXPECT_GE(Titles(kid.asp2).size(), 6u);
    EXPECT_GE(Titles(self.asp1).size(), Titles(self.asp2).size());
}

TEST_F(Readings, MissingOrUnreadableFile) {
    TBlocks b = Kid();
    EXPECT_EQ(b.error, "KnowYourKid2 error. File \"" + script.filename().string() +
                           "/dat/Know_Your_Kid_1-4.TXT\" not found");
    EXPECT_EQ(b.pos1 + b.pos2 + b.asp1 + b.asp2, "");
    // A folder in place of the file cannot be read as a reading.
    fs::create_directory(script / "dat" / "KnowThyself.txt");
    b = Self();
    EXPECT_EQ(b.error, "");
    EXPECT_NE(b.pos1.find("&nbsp;Cannot read data from «" + script.filename().string() +
                          "/dat/KnowThyself.txt»&nbsp;"),
              std::string::npos)
        << b.pos1;
    EXPECT_EQ(b.pos2 + b.asp1 + b.asp2, "");
    // A file outside the site folder is named by its last part alone.
    CGIConfig.P.PathTranslated = "/elsewhere";
    EXPECT_EQ(Self().error, "");
    EXPECT_EQ(Kid().error, "KnowYourKid2 error. File \"Know_Your_Kid_1-4.TXT\" not found");
}

// The generator's wheel: stored at 560 x 560 on the page's table colour,
// drawn with the full birth data and "Powered by" the site as its logo.
TEST_F(Readings, WheelOfTheReading) {
    fs::create_directories(script / "tmp" / "pics");
    CGIConfig.P.fulTmpPath = script.string() + "/tmp/";
    CGIConfig.P.logTmpPath = "/tmp/";
    PicsInTmp = true;
    SiteHost = "astro.example";
    ColPal[1].clHTMTable = 0xE0F0FF;
    ch[0].name = "";
    ch[0].wid = 800;
    std::string page = "<!--<#NAT_CHART>-->|<!--<#PLAN_POS_TABLE>-->";
    KnowThyself(ch, page, 2);
    const std::string name = DrawnPicture(page, "natc_Peter_19900615120000");
    EXPECT_EQ(page.substr(0, page.find('|')), "<img src=\"/tmp/pics/" + name + "\">");
    EXPECT_TRUE(page.ends_with("</table>\r\n\r\n<br>W=800")) << page.substr(page.size() - 40);
    FILE* f = std::fopen((script / "tmp" / "pics" / name).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    gdImagePtr im = gdImageCreateFromGif(f);
    std::fclose(f);
    ASSERT_NE(im, nullptr);
    EXPECT_EQ(gdImageSX(im), 560);
    EXPECT_EQ(gdImageSY(im), 560);
    const int corner = gdImageGetPixel(im, 559, 559);
    EXPECT_EQ((gdImageRed(im, corner) << 16) | (gdImageGreen(im, corner) << 8) | gdImageBlue(im, corner), 0xFFF0E0);
    gdImageDestroy(im);

    // The same wheel on a recording canvas: the captions it carries.
    TRecordingCanvas rc;
    DrawReadingWheel(ch, rc, 560);
    Lines texts;
    for (const auto& op : rc.ops)
        if (op.kind == "TextOut") texts.push_back(op.text);
    for (const char* text : {"Powered by astro.example", "Jun 15, 1990 16:00 +03:00+1", "Moscow", "Koch"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    // The caller's chart keeps its own name and switches.
    EXPECT_EQ(ch[0].name, "");

    // A picture folder that cannot take the file: a notice, no image tag.
    fs::remove_all(script / "tmp" / "pics");
    std::ofstream(script / "tmp" / "pics") << "a file, not a folder";
    page = "<!--<#NAT_CHART>-->";
    KnowYourKid(ch, page, 2);
    EXPECT_EQ(page.find("<img"), std::string::npos);
    EXPECT_NE(page.find("The chart picture could not be stored."), std::string::npos) << page;
}
