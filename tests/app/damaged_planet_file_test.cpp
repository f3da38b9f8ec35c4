// Every report of a laid-out site whose planet file of 1800-2399 is cut to
// its first half, for a native born in 1985 living in London: a page that
// the damage changes names the file with the library's text and shows
// nothing computed from a call that failed; the pages that read no planet
// file stay as they are.
#include "tests/support/ephemeris.h"
#include "tests/support/real_entry.h"

namespace {

const std::string NativeCookies =
    "NAT_NAME=John Smith; NAT_PLACE=London; NAT_LAT=51.5; NAT_LON=-0.12; NAT_TZ=0; NAT_DST=0; NAT_DAY=7; "
    "NAT_MONTH=2; NAT_YEAR=1985; NAT_HOUR=9; NAT_MINUTE=30; GENDER=1; RES_PLACE=London; RES_LAT=51.5; "
    "RES_LON=-0.12; RES_TZ=0; RES_DST=0";

// A request and the pieces of content that only a failed call could have
// given; `same`: the report reads no planet file, so its page must not change;
// `highlighted`: the page highlights the library's text in place of its
// content (the ephemeris pages write it in red above or in their tables).
struct TDamageCase {
    const char* query;
    std::vector<const char*> absent;
    bool same = false;
    bool highlighted = true;
};

const char* const GridDay = "<font size= +1>";  // the day number of a month grid's cell

const std::vector<TDamageCase> Cases = {
    {"rep=ACAL&per=2", {GridDay}},
    {"rep=ACAL&per=2&Lng=1", {GridDay, "Понедельник"}},
    {"rep=WINE", {GridDay}},
    {"rep=BACC", {GridDay}},
    {"rep=RELT", {GridDay}},
    {"rep=BEAU", {GridDay, "весь день"}},
    {"rep=WEDC", {GridDay}},
    {"rep=MHRT", {GridDay}},
    {"rep=VFRT", {GridDay}},
    {"rep=FERT", {"<h2 style="}},
    {"rep=DIET", {GridDay}},
    {"rep=MMON", {"Period starts at:"}},
    {"rep=PEPH", {"Moon ingresses for", "Void Moon periods for"}, false, false},
    {"rep=SATL", {"Sid.Time"}, false, false},
    {"rep=EXOT", {}, false, false},
    {"rep=PANC", {"Panchanga for", "Lunar months for"}},
    {"rep=FCST", {"VOC Moon"}},
    {"rep=DHOR", {}},
    {"rep=NATR", {}},
    {"rep=CHLD", {}},
    {"rep=JCHT", {}},
    {"rep=FOOD", {}},
    {"rep=GEMW", {}},
    {"rep=RELC", {}},
    {"rep=GCTC", {}, true},
    {"rep=PSYC", {}, true},
    {"rep=RSGN", {}, true},
    {"rep=SEPH", {}, true},
};

}  // namespace

TEST(DamagedPlanetFile, EveryReportNamesTheFileAndShowsNothingOfTheFailedCalls) {
    const TServedSite served("damaged_planet_file");
    ASSERT_TRUE(served.Started());
    const fs::path root = served.Root() / "site";
    std::vector<std::string> queries, unchanged;
    for (const TDamageCase& c : Cases) (c.same ? unchanged : queries).push_back(c.query);
    const std::vector<std::string> before = SiteAnswers(root, unchanged, NativeCookies);

    HalvePlanetFile(root / "cgi-bin" / "eph");

    const std::vector<std::string> damaged = SiteAnswers(root, queries, NativeCookies);
    const std::vector<std::string> after = SiteAnswers(root, unchanged, NativeCookies);
    std::size_t k = 0, u = 0;
    for (const TDamageCase& c : Cases) {
        SCOPED_TRACE(c.query);
        if (c.same) {
            EXPECT_EQ(after[u], before[u]);
            ++u;
            continue;
        }
        const std::string& page = damaged[k++];
        ASSERT_EQ(page.rfind("Status: 200 OK\r\n", 0), 0u) << page.substr(0, 200);
        // The library's own text, which names the file, highlighted in place
        // of the content on the pages that highlight it.
        EXPECT_NE(page.find(kDamagedPlanetFile), std::string::npos) << page;
        EXPECT_EQ(Has(page, "<font color= black>&nbsp;CalcPlanet: " + std::string(kDamagedPlanetFile)), c.highlighted);
        for (const char* piece : c.absent) EXPECT_EQ(page.find(piece), std::string::npos) << piece;
    }
}
