// The fertility potential: the demonstration chart and its navamsa copy
// against swetest, the pictures, the texts of every outcome, the native
// without a recorded sex, a failed save.
#include <gd.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <regex>

#include "calc/angles.h"
#include "calc/calendar.h"
#include "calc/zodiac.h"
#include "reports/fertility_potential.h"
#include "tests/reports/fertility_fixture.h"
#include "tests/support/text.h"

namespace fs = std::filesystem;

namespace {

const std::string Markers = "<!--#CHART_NOTE-->|<!--#CHART0-->|<!--#CHART1-->|<!--#PART2_TEXT-->";
// The fixture's native moved back 1170.3 days: 2 April 1987 04:48 UT.
constexpr double DemoJD = 2448058.0 - 1170.3;
// The pictures' names: "fert" + index + this + "_" + digest + ".gif".
const std::string PictureStem = "_20260320120000_19870402044800_N_Demo";
// The picture of chart index 0 or 1 a page links.
std::string PictureOf(const std::string& page, const char* index) {
    return DrawnPicture(page, "fert" + std::string(index) + PictureStem);
}

// Sidereal (Lahiri) positions at the demonstration moment:
//   swetest -bj2446887.7 -ut -p01345 -sid1 -fPl -head -edir/usr/share/libswe/ephe
constexpr double Sun = 348.2437891, Moon = 32.4470935, Venus = 311.7262654, Mars = 33.9772146,
                 Jupiter = 343.6428699;

// The four angles of a rasi line ("... Jupiter= a+ b+ c= point i.e."), in degrees.
std::vector<double> LineAngles(const std::string& text, const std::string& opening) {
    std::vector<double> angles;
    const std::size_t p = text.find(opening);
    if (p == std::string::npos) return angles;
    const std::string line = text.substr(p + opening.size(), text.find(" i.e.", p) - p - opening.size());
    static const std::regex angle("(\\d+)°(\\d\\d)'");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), angle); it != std::sregex_iterator(); ++it)
        angles.push_back(std::stoi((*it)[1]) + std::stoi((*it)[2]) / 60.0);
    return angles;
}

// A calculated chart as the rule reads it: the five planets and the two
// points with their signs.
TAstroChart RuleChart(double beeja, double kshetra) {
    TAstroChart c = NewChart(0);
    c.plon[1] = 10.5;
    c.plon[2] = 20.25;
    c.plon[4] = 30;
    c.plon[5] = 40.75;
    c.plon[6] = 350;
    c.Beeja = beeja;
    c.BeejaSign = SignOf(beeja);
    c.Kshetra = kshetra;
    c.KshetraSign = SignOf(kshetra);
    return c;
}

}  // namespace

TEST_F(FertilityTest, DemonstrationChartsAgainstSwetest) {
    const struct {
        Byte gen;
        std::string opening;
        double first, second, point;
        std::string result;
    } cases[] = {
        // Moon + Mars + Jupiter = 50.07 (Taurus, even); navamsa 90.60 (Cancer, even).
        {2, "Kshetra in rasi is located in Moon+ Mars+ Jupiter= ", Moon, Mars, Norm360(Moon + Mars + Jupiter),
         "<br>Your fertility potential is <font color= \"Blue\"><b>100%</b></font> and it is very unlikely"},
        // Sun + Venus + Jupiter = 283.61 (Capricorn, even); navamsa 32.52 (Taurus, even).
        {1, "Beeja in rasi is located in Sun+ Venus+ Jupiter= ", Sun, Venus, Norm360(Sun + Venus + Jupiter),
         "<br>Your fertility potential is <font color= \"#E00000\"><b>0%</b></font> and it is likely that you will "
         "have serious"},
    };
    std::string page;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.gen));
        TAstroChartA request = charts;
        request[0].gen = c.gen;
        page = Markers;
        VedicFertilityPotential(request, page, 0);
        EXPECT_EQ(request[0].name, "Demo");
        EXPECT_NEAR(request[0].JD, DemoJD, 1e-9);
        EXPECT_EQ(request[1].JD, request[0].JD);
        EXPECT_EQ(request[1].harm, 9);
        EXPECT_EQ(request[1].Ayan.typ, 3);
        EXPECT_TRUE(Prefs.vl.ShowBeejaKshetra && Prefs.vl.GreenTrikona && Prefs.vl.RedDusthana);

        EXPECT_TRUE(page.starts_with("<center><font color= \"#E00000\">These are <b>NOT your charts</b> but&nbsp;a&nbsp;"
                                     "demo example!<br></font></center>|<img src=\"/tmp/pics/" +
                                     PictureOf(page, "0") + "\"align= left>|<img src=\"/tmp/pics/" +
                                     PictureOf(page, "1") + "\"align= right>|"))
            << page;
        // The rasi line from swetest's sidereal positions, to the minute.
        const std::vector<double> angles = LineAngles(page, c.opening);
        const double expected[4] = {c.first, c.second, Jupiter, c.point};
        ASSERT_EQ(angles.size(), 4u) << page;
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(angles[k], expected[k], 0.5 / 60 + 0.001) << k;
        EXPECT_NE(page.find(c.result), std::string::npos) << page;
        // The navamsa point is nine times the rasi point.
        EXPECT_NEAR(std::remainder(request[1].Beeja - 9 * request[0].Beeja, 360.0), 0, 1e-6);
        EXPECT_NEAR(std::remainder(request[1].Kshetra - 9 * request[0].Kshetra, 360.0), 0, 1e-6);
        EXPECT_NEAR(request[0].Kshetra, Norm360(Moon + Mars + Jupiter), 0.001);
    }
    // Both pictures, 340 pixels square.
    for (const char* index : {"0", "1"}) {
        FILE* f = fopen((site / "tmp/pics" / PictureOf(page, index)).c_str(), "rb");
        ASSERT_NE(f, nullptr) << index;
        gdImagePtr im = gdImageCreateFromGif(f);
        fclose(f);
        ASSERT_NE(im, nullptr);
        EXPECT_EQ(gdImageSX(im), 340);
        EXPECT_EQ(gdImageSY(im), 340);
        gdImageDestroy(im);
    }
}

TEST(FertilityPotentialText, EveryOutcomeForAManAndAWoman) {
    TFreshGlobals globals;
    OutputFormat = 1;
    const std::string good = "<font color= \"Blue\">This is good and adds 50% to fertility potential<br></font>";
    const std::string bad =
        "<font color= \"#E00000\">This is not good and adds nothing to fertility potential<br></font>";
    const std::string full = "<font color= \"Blue\"><b>100%</b></font> and it is very unlikely that you will have "
                             "any fertility problems.";
    const std::string half = "<font color= \"Blue\"><b>50%</b></font> and it is likely you have some fertility "
                             "problems that might require medical attention or <a href=\"../art/astral-remedies.asp\">"
                             "astral remedies.</a>";
    const std::string none = "<font color= \"#E00000\"><b>0%</b></font> and it is likely that you will have serious "
                             "fertility problems.";
    const struct {
        Byte gen;
        double rasiPoint, navamsaPoint;  // Beeja for a man, Kshetra for a woman
        const char* verdicts;
        std::string result;
    } cases[] = {
        // A Beeja point in Aries (sign 1) counts as odd; a Kshetra point there adds nothing.
        {1, 15, 75, "GG", full}, {1, 5, 45, "GB", half}, {1, 45, 105, "BB", none},
        {2, 45, 105, "GG", full}, {2, 5, 45, "BG", half}, {2, 15, 75, "BB", none},
        // Any sex other than a man's follows the woman's rule.
        {0, 45, 105, "GG", full},
    };
    for (const auto& c : cases) {
        const TAstroChart rasi = c.gen == 1 ? RuleChart(c.rasiPoint, 0) : RuleChart(0, c.rasiPoint);
        const TAstroChart navamsa = c.gen == 1 ? RuleChart(c.navamsaPoint, 0) : RuleChart(0, c.navamsaPoint);
        const std::string text = FertilityPotentialText(rasi, navamsa, c.gen);
        std::string verdicts;  // G for a test that holds, B for one that does not
        for (std::size_t p = 0; (p = text.find("This is ", p)) != std::string::npos; p += 8)
            verdicts += text.compare(p, 12, "This is good") == 0 ? 'G' : 'B';
        EXPECT_EQ(verdicts, c.verdicts) << text;
        EXPECT_TRUE(text.ends_with("<br>Your fertility potential is " + c.result)) << text;
    }
    // One whole text, byte for byte.
    Language = 1;
    EXPECT_EQ(FertilityPotentialText(RuleChart(5, 0), RuleChart(45, 0), 1),
              "Beeja in rasi is located in Sun+ Venus+ Jupiter= 10°30'+ 30°00'+ 350°00'= 05°00' i.e. in Овен that is "
              "a 1 sign:<br>" + good + "<br>Beeja in navamsa is located in Sun+ Venus+ Jupiter= 10°30'+ 30°00'+ "
              "350°00'= 45°00' i.e. in Телец that is a 2 sign:<br>" + bad + "<br>Your fertility potential is " + half);
}

TEST_F(FertilityTest, ANativeWithoutASexIsCountedAsAWomanAfterThePictures) {
    std::string withSex;
    for (Byte gen : {2, 0}) {
        TAstroChartA request = charts;
        request[0].gen = gen;
        std::string page = Markers;
        VedicFertilityPotential(request, page, 0);
        EXPECT_EQ(request[0].gen, 2);
        EXPECT_NE(page.find("|Kshetra in rasi is located in Moon+ Mars+ Jupiter= "), std::string::npos);
        const std::string picture = FileText(site / "tmp/pics" / PictureOf(page, "0"));
        ASSERT_FALSE(picture.empty());
        // Without a sex the picture has no sex mark and no Kshetra point.
        if (gen == 2) withSex = picture;
        else EXPECT_NE(picture, withSex);
    }
}

// Requests of the same second for the same birth moment: the other
// language or another place writes other files, which leaves the first
// page's pictures as they were; the same request shares them.
TEST_F(FertilityTest, PicturesOfOneSecondAreNamedByWhatTheyDraw) {
    const auto pictures = [&](Byte language, const std::string& place, double lat) {
        Language = language;
        TAstroChartA request = charts;
        request[0].place = place;
        request[0].lat = lat;
        std::string page = Markers;
        VedicFertilityPotential(request, page, 0);
        std::map<std::string, std::string> files;
        for (const char* index : {"0", "1"}) {
            const std::string name = PictureOf(page, index);
            files[name] = FileText(site / "tmp/pics" / name);
        }
        return files;
    };
    const auto first = pictures(0, "Moscow", 55.75);
    EXPECT_EQ(pictures(0, "Moscow", 55.75), first);
    for (const auto& other : {pictures(1, "Moscow", 55.75), pictures(0, "Kazan", 55.79)})
        for (const auto& [name, bytes] : other) {
            EXPECT_FALSE(bytes.empty()) << name;
            EXPECT_EQ(first.count(name), 0u) << name;
        }
    for (const auto& [name, bytes] : first) EXPECT_EQ(FileText(site / "tmp/pics" / name), bytes) << name;
}

TEST_F(FertilityTest, AFailedSaveNamesThePictureFolderFromTheSite) {
    fs::remove_all(site / "tmp/pics");
    std::string page = Markers;
    VedicFertilityPotential(charts, page, 0);
    EXPECT_NE(page.find("|<img src=\"/tmp/pics/" + PictureOf(page, "0") +
                        "\"align= left>SaveBmpAsGIF error. \n\rPath «tmp/pics/» not found|"),
              std::string::npos)
        << page;
    EXPECT_EQ(page.find(site.str()), std::string::npos);
    EXPECT_NE(page.find("Your fertility potential is"), std::string::npos);
}

// A demonstration chart beyond every ephemeris: the library's message in
// place of the pictures, which are not drawn, and no potential judged.
TEST_F(FertilityTest, ADemonstrationChartThatCannotBeCalculatedIsNamed) {
    charts[0].JD = JulDay(1, 1, 99999, 0);
    std::string page = Markers;
    VedicFertilityPotential(charts, page, 0);
    EXPECT_EQ(page.find("<b><CENTER><span style=\"background-color: #FFFF00\"><font color= black>&nbsp;CalcPlanet: "),
              page.find("|") + 1)
        << page;
    EXPECT_TRUE(page.ends_with("</CENTER></b>||")) << page;
    EXPECT_TRUE(fs::is_empty(site / "tmp/pics"));
}
