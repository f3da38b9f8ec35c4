// The common Vedic preparation, the sarvashtakavarga table and the Vedic
// chart page, with the picture read back from its GIF file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "tests/support/gif_picture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text.h"
#include "tests/vedic/vedic_fixture.h"
#include "vedic/southchart.h"
#include "vedic/vedic_page.h"
#include "vedic/vedic_settings.h"

using namespace vedicfixture;
namespace fs = std::filesystem;

namespace {

// Sidereal (Lahiri) positions of the reference native:
//   swetest -b17.5.1990 -ut8:03:09 -p0123456m -sid1 -fPl -head
//   swetest -b17.5.1990 -ut8:03:09 -house37.62,55.75,W -sid1 -fPl -head   (Ascendant 118.6585498)
struct TRefBody {
    int id;
    double lon;
};
const TRefBody RefBodies[] = {
    {1, 32.4394741},  {2, 296.5769031}, {3, 14.1933518},  {4, 351.1887776}, {5, 325.9705304},
    {6, 76.1651864},  {7, 271.4898203}, {16, 287.5160710}, {17, 107.5160710},
};
constexpr double RefAscendant = 118.6585498;

int SignOfRef(double lon) { return int(lon / 30) + 1; }

// Sarva points of the table's last row.
std::vector<int> SarvaRow(const std::string& html) {
    std::vector<int> points;
    const std::string row = html.substr(html.find("<b>Sarva</b>"));
    static const std::regex cell("<b>(\\d+)</b>");
    for (auto it = std::sregex_iterator(row.begin(), row.end(), cell); it != std::sregex_iterator(); ++it)
        points.push_back(std::stoi((*it)[1]));
    return points;
}

}  // namespace

class VedicPage : public VedicTest {
protected:
    TTempFolder folder{"vedic_page"};
    const fs::path& root = folder.path();
    void SetUp() override {
        VedicTest::SetUp();
        fs::create_directories(root / "templ");
        fs::create_directories(root / "tmp");
        for (const char* t : {"Vedic0.htm", "Vedic1.htm"})
            fs::copy_file(fs::path(VIREON_SOURCE_DIR) / "site/root/templ" / t, root / "templ" / t);
        CGIConfig.P.PathTranslated = root.string();
        CGIConfig.P.TemplatePath = root.string() + "/templ/";
        CGIConfig.P.fulTmpPath = root.string() + "/tmp/";
        CGIConfig.P.logTmpPath = "/tmp/";
    }
};

TEST_F(VedicPage, PreparationCalculatesBothChartsAndLimitsTheNativesObjects) {
    TAstroChartA none;
    std::string err;
    InitVedicCGISettings(none, Prefs.vl, err);
    EXPECT_EQ(err, "InitVedicCGISettings() error. Length(ch)< 1");
    EXPECT_FALSE(Prefs.vl.DegreesInChart);
    EXPECT_EQ(EphMode, 1);

    Language = 1;
    TAstroChartA charts = RequestCharts();
    InitVedicCGISettings(charts, Prefs.vl, err);
    EXPECT_EQ(err, "");
    EXPECT_EQ(EphMode, 2);
    const TVelkarin& vl = Prefs.vl;
    EXPECT_TRUE(vl.DegreesInChart && vl.ZodiacInChart && vl.HouseNumInChart);
    EXPECT_EQ(vl.ChartShading, 2);
    EXPECT_FALSE(vl.AshtVargaInChart);
    EXPECT_EQ(vl.ShowVedObjAs, 1);
    for (const TAstroChart& c : charts) {
        EXPECT_EQ(c.Ayan.typ, 3);
        EXPECT_EQ(c.Ayan.name, "Лахири");
    }
    for (const TRefBody& b : RefBodies) EXPECT_NEAR(charts[0].plon[b.id], b.lon, 0.001) << b.id;
    EXPECT_EQ(charts[0].SignInHouse[SignOfRef(RefAscendant)], 1);
    // Chart 0 shows the seven planets and the nodes; Uranus .. Vesta are
    // hidden, later objects keep what the calculation gave them.
    for (int id = 1; id <= 17; ++id) EXPECT_EQ(charts[0].pvis[std::size_t(id)], id <= 7 || id >= 16) << id;
    EXPECT_TRUE(charts[0].pvis[70]);
    EXPECT_FALSE(charts[0].pvis[21]);
    for (int id : {8, 9, 10}) EXPECT_TRUE(charts[1].pvis[std::size_t(id)]) << id;
    EXPECT_GT(charts[1].plon[2], 0);
}

TEST_F(VedicPage, SarvashtakavargaTable) {
    // Charts that carry an ayanamsa are taken as they are.
    TAstroChartA charts = RequestCharts();
    std::string err;
    InitVedicCGISettings(charts, Prefs.vl, err);
    const double sun = charts[0].plon[1];
    charts[0].JD += 100;
    std::string html = AshtakavargaHTML(charts);
    EXPECT_EQ(charts[0].plon[1], sun);
    std::vector<int> sarva = SarvaRow(html);
    ASSERT_EQ(sarva.size(), 12u);
    int sum = 0;
    for (int v : sarva) sum += v;
    EXPECT_EQ(sum, 337);

    // Charts without one get the default ayanamsa and are calculated.
    charts = RequestCharts();
    html = AshtakavargaHTML(charts);
    EXPECT_EQ(charts[0].Ayan.typ, 3);
    EXPECT_EQ(charts[1].Ayan.typ, 3);
    EXPECT_NEAR(charts[0].plon[2], 296.5769031, 0.001);
    sarva = SarvaRow(html);
    sum = 0;
    for (int v : sarva) sum += v;
    EXPECT_EQ(sum, 337);
}

TEST_F(VedicPage, PageWithItsPictureDasaAndSarva) {
    TAstroChartA charts = RequestCharts();
    std::string page;
    VedicReportHTML(charts, page);
    EXPECT_EQ(page.find("<#"), std::string::npos) << page;
    const std::string name = DrawnPicture(page, "vedc_19900517080309");
    EXPECT_NE(page.find("<h3>Birth chart (South-Indian style)</h3>\r\n<img src=\"/tmp/" + name + "\">\r\n"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<caption>Natal Moon= 26° CP 35. Nakshatra #23, Dhanishta. Balance 24.32%. </caption>"),
              std::string::npos);
    EXPECT_EQ(Count(page, "<b>Dasa "), 9);
    std::vector<int> sarva = SarvaRow(page);
    int sum = 0;
    for (int v : sarva) sum += v;
    EXPECT_EQ(sum, 337);
    EXPECT_EQ(ColPal[1].clBack, ColPal[1].clHTMTable);

    // The picture: 720 × 360, each object in the cell of its sidereal sign,
    // the Lagna's sign with the doubled border.
    const TGifPicture picture((root / "tmp" / name).string());
    ASSERT_NE(picture.im, nullptr);
    EXPECT_EQ(picture.Width(), 720);
    EXPECT_EQ(picture.Height(), 360);
    auto colour = [&picture](int x, int y) { return picture.Colour(x, y); };
    const int side = 352, cell = 88, step = 87;
    auto cellOf = [&](int sign, int& left, int& top) {
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c)
                if (SouthChartCells[r][c] == sign) {
                    left = 1 + (c - 1) * step;
                    top = 1 + (r - 1) * step;
                }
    };
    for (const TRefBody& b : RefBodies) {
        const TColor ink = ColPal[1].clPlanet[b.id];
        int x1 = side, y1 = side, x2 = -1, y2 = -1;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (colour(x, y) == ink) {
                    x1 = std::min(x1, x);
                    y1 = std::min(y1, y);
                    x2 = std::max(x2, x);
                    y2 = std::max(y2, y);
                }
        int left = 0, top = 0;
        cellOf(SignOfRef(b.lon), left, top);
        EXPECT_GE(x1, left + 2) << b.id;
        EXPECT_GE(y1, top + 2) << b.id;
        EXPECT_LT(x2, left + cell) << b.id;
        EXPECT_LT(y2, top + cell) << b.id;
    }
    const int lagna = SignOfRef(RefAscendant);
    const TColor line = ColPal[1].clCircle;
    for (int s = 1; s <= 12; ++s) {
        int left = 0, top = 0;
        cellOf(s, left, top);
        const int right = left + cell - 1, bottom = top + cell - 1, mx = left + cell / 2, my = top + cell / 2;
        const int width = s == lagna ? 2 : 1;
        for (int k = 0; k < 3; ++k) {
            const bool border = k < width;
            EXPECT_EQ(colour(left + k, my) == line, border) << s << " left " << k;
            EXPECT_EQ(colour(right - k, my) == line, border) << s << " right " << k;
            EXPECT_EQ(colour(mx, top + k) == line, border) << s << " top " << k;
            EXPECT_EQ(colour(mx, bottom - k) == line, border) << s << " bottom " << k;
        }
    }
}

TEST_F(VedicPage, ErrorsAreShown) {
    // No temporary folder: the save's text after the picture tag, naming
    // the file from the site folder down.
    fs::remove_all(root / "tmp");
    Prefs.vl.DasaLevel = 5;
    Language = 1;
    TAstroChartA charts = RequestCharts();
    std::string page;
    VedicReportHTML(charts, page);
    EXPECT_NE(page.find("<img src=\"/tmp/" + DrawnPicture(page, "vedc_19900517080309") +
                        "\"><br>SaveBmpAsGIF error. \n\rPath «tmp/» not found"),
              std::string::npos)
        << page;
    EXPECT_EQ(page.find(root.string()), std::string::npos);
    // The dasa's error in place of its table.
    EXPECT_NE(page.find("<h3>Вимшоттари даша</h3>\r\nTDasa.Calculate() error. Levels= 6\r\n"), std::string::npos);

    // A chart the calculation cannot take: its error, escaped, in place of
    // the picture; no picture, dasa or ashtakavarga drawn from it.
    fs::create_directories(root / "tmp");
    Prefs.vl.DasaLevel = 0;
    charts = RequestCharts();
    charts[0].JD = 1e7;  // far beyond every ephemeris
    VedicReportHTML(charts, page);
    EXPECT_NE(page.find("<span style=\"background-color: #FFFF00\"><font color= black>&nbsp;CalcPlanet: SwissEph "
                        "file &#39;sepl_222.se1&#39; not found"),
              std::string::npos)
        << page;
    for (const char* absent : {"<img", "<table", "Накшатра"}) EXPECT_EQ(page.find(absent), std::string::npos) << absent;
    EXPECT_TRUE(fs::is_empty(root / "tmp"));

    // No template: its not-found text without the server's folders.
    fs::remove_all(root / "templ");
    charts = RequestCharts();
    VedicReportHTML(charts, page);
    EXPECT_EQ(page, "File \"templ/Vedic1.htm\" not found\r\n");
}
