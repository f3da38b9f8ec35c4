// Every report of a laid-out site whose SQLite files are cut to their first
// half, for a native born in 1985 living in London: a page that reads such a
// file answers 200 and names it where it names a missing one, from the site
// folder down and with SQLite's reason, in place of the month (the content of
// the guide and of the daily horoscope), showing nothing of the month; the
// pages that read none of the cut files stay as they are.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "tests/support/real_entry.h"
#include "tests/support/text.h"

namespace {

const std::string NativeCookies =
    "NAT_NAME=John Smith; NAT_PLACE=London; NAT_LAT=51.5; NAT_LON=-0.12; NAT_TZ=0; NAT_DST=0; NAT_DAY=7; "
    "NAT_MONTH=2; NAT_YEAR=1985; NAT_HOUR=9; NAT_MINUTE=30; GENDER=1; RES_PLACE=London; RES_LAT=51.5; "
    "RES_LON=-0.12; RES_TZ=0; RES_DST=0";

const char* const Codes[] = {"ACAL", "WINE", "BACC", "RELT", "BEAU", "WEDC", "MHRT", "VFRT", "FERT",
                             "DIET", "MMON", "PEPH", "SATL", "EXOT", "PANC", "FCST", "DHOR", "NATR",
                             "CHLD", "JCHT", "FOOD", "GEMW", "RELC", "GCTC", "PSYC", "RSGN", "SEPH"};

// SQLite's reason for a file cut in half, as the pages write it.
const std::string Unreadable = " cannot be read: database disk image is malformed";

// The page of a report that reads a cut file: the line that names it (up to
// the file's name and from its end on) and pieces that only the month could
// have given.
struct TDamaged {
    const char* code;
    std::string before, after;
    std::vector<const char*> absent;
};

const char* const GridDay = "<font size= +1>";  // the day number of a month grid's cell

// The transit databases: the file of the year, of all the years, or the
// Geocosmic calendar's.
const std::vector<TDamaged> TransitPages = {
    {"ACAL", "CalcAstroCalendar. Transit Query error. File cgi-bin/transit20", ".sqlite" + Unreadable, {GridDay}},
    {"BACC", "CalcBacchusCalendar. Transit Query error. File cgi-bin/transit.sqlite", Unreadable, {GridDay}},
    {"WINE", "Transit Query error. File cgi-bin/transit.sqlite", Unreadable, {GridDay}},
    {"RELT", "Transit Query error. File cgi-bin/transit20", ".sqlite" + Unreadable, {GridDay}},
    {"PSYC", "Transit Query error. File cgi-bin/transit.sqlite", Unreadable, {GridDay}},
    {"GCTC", "Transit Query error. File cgi-bin/transits.sqlite", Unreadable, {"GCI= "}},
    {"FCST", "AstrologyGuideMonth error. File cgi-bin/transit20", ".sqlite" + Unreadable, {"<table"}},
    {"DHOR", "Transit Query error. File cgi-bin/transit20", ".sqlite" + Unreadable, {"<table"}},
};

// The star catalogue and the forecast texts (the eclipses' file is read by
// no page).
const std::vector<TDamaged> OtherPages = {
    {"SEPH", "ReadStars error. File cgi-bin/stars.sqlite", Unreadable, {"Sirius"}},
    {"FCST", "MDB_COM.ConnectADOT errorFile \"db/forecast.sqlite\"", Unreadable, {"<table"}},
    {"DHOR", "DB_COM.ConnectADOT_RO error\r\nFile «db/forecast.sqlite»", Unreadable, {"<table"}},
};

std::vector<std::string> AllReports(const fs::path& root) {
    std::vector<std::string> queries;
    for (const char* code : Codes) queries.push_back(std::string("rep=") + code);
    return SiteAnswers(root, queries, NativeCookies);
}

// Checks the answers of all the reports after a cut against those before it
// (the pages without their headers, whose length counts the page's CPU time).
void ExpectNamedAndTheRestAsBefore(const fs::path& root, const std::vector<TDamaged>& damaged,
                                   const std::vector<std::string>& before) {
    const std::vector<std::string> after = AllReports(root);
    for (std::size_t k = 0; k < std::size(Codes); ++k) {
        SCOPED_TRACE(Codes[k]);
        const auto it = std::find_if(damaged.begin(), damaged.end(),
                                     [&](const TDamaged& d) { return std::string(d.code) == Codes[k]; });
        // The fertility calendar names its pictures by the request's second.
        if (it == damaged.end()) {
            if (Codes[k] != std::string("FERT")) {
                EXPECT_EQ(Body(after[k]), Body(before[k]));
            }
            continue;
        }
        const std::string& page = after[k];
        ASSERT_EQ(page.rfind("Status: 200 OK\r\n", 0), 0u) << page.substr(0, 200);
        const std::size_t at = page.find(it->before);
        ASSERT_NE(at, std::string::npos) << page;
        EXPECT_NE(page.find(it->after, at + it->before.size()), std::string::npos) << page;
        EXPECT_FALSE(Has(page, root.string())) << "a server folder";
        for (const char* piece : it->absent) EXPECT_FALSE(Has(page, piece)) << piece;
    }
}

}  // namespace

TEST(DamagedDatabases, EveryPageNamesTheFileItCannotReadAndShowsNothingOfTheMonth) {
    const TServedSite served("damaged_databases");
    ASSERT_TRUE(served.Started());
    const fs::path root = served.Root() / "site", script = root / "cgi-bin";
    const std::vector<std::string> before = AllReports(root);

    const fs::path others[] = {script / "stars.sqlite", script / "eclipses.sqlite", root / "db" / "forecast.sqlite"};
    std::vector<std::string> whole;
    for (const fs::path& file : others) {
        whole.push_back(FileText(file));
        ASSERT_TRUE(HalveFile(file)) << file;
    }
    ExpectNamedAndTheRestAsBefore(root, OtherPages, before);

    for (std::size_t k = 0; k < std::size(others); ++k) std::ofstream(others[k], std::ios::binary) << whole[k];
    for (const auto& e : fs::directory_iterator(script)) {
        if (e.path().filename().string().starts_with("transit")) {
            ASSERT_TRUE(HalveFile(e.path())) << e.path();
        }
    }
    ExpectNamedAndTheRestAsBefore(root, TransitPages, before);
}
