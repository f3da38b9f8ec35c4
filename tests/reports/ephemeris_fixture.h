// A fixture for the ephemeris pages: a site folder of the test's own
// ("cgi-bin" with "eph" linked to the installed ephemeris files), the demo
// site's settings, the server's clock pinned in UTC, and helpers that take
// a page's day rows apart.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "calc/captions.h"
#include "calc/globals.h"
#include "calc/swelib.h"
#include "platform/cgi.h"
#include "tests/support/clock.h"
#include "tests/support/ephemeris.h"
#include "tests/support/globals.h"
#include "tests/support/golden.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text.h"
#include "web/config.h"

class EphemerisPage : public ::testing::Test {
protected:
    TServerZone zone{"UTC"};
    TFreshGlobals globals;
    TPinnedClock clock{UnixUT(2026, 3, 10, 12, 0)};
    TTempFolder folder{"eph_site"};
    const std::string site = folder.str();

    void SetUp() override {
        std::filesystem::create_directories(folder / "cgi-bin");
        std::filesystem::create_directory_symlink(kEphe, folder / "cgi-bin" / "eph");
        ReadConfigIni(std::string(VIREON_SOURCE_DIR) + "/site/root/cgi-bin/config.ini", CGIConfig);
        SetEphePath(site + "/cgi-bin/eph");
        OutputFormat = 1;
        Language = 0;
        CGIConfig.P.PathTranslated = site;
        CGIConfig.P.ScriptPath = site + "/cgi-bin/";
        CGIConfig.P.PathInfo = "/site";
    }

    static TWebRequest Request(std::initializer_list<std::pair<const char*, std::string>> fields) {
        TWebRequest r;
        for (const auto& [name, value] : fields) r.QueryFields.Add(name, value);
        return r;
    }
};

// A day row of an ephemeris table: its colour and its cells' texts.
struct TDayRow {
    std::string attrs;
    std::vector<std::string> cells;
};

// The day rows of a page in order (rows whose attributes start with
// "bgcolor= ").
inline std::vector<TDayRow> DayRows(const std::string& html) {
    static const std::regex tr("<tr bgcolor= ([^>]*)>([\\s\\S]*?)</tr>");
    static const std::regex td("<td[^>]*>([\\s\\S]*?)</td>");
    std::vector<TDayRow> rows;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), tr); it != std::sregex_iterator(); ++it) {
        TDayRow row{(*it)[1].str(), {}};
        const std::string cells = (*it)[2].str();
        for (auto c = std::sregex_iterator(cells.begin(), cells.end(), td); c != std::sregex_iterator(); ++c)
            row.cells.push_back((*c)[1].str());
        rows.push_back(row);
    }
    return rows;
}

// The longitude a cell shows ("dd°mm" or "dd°mm ss" within the sign named
// in the cell), in degrees; -1 when the cell shows none.
inline double CellLongitude(const std::string& cell) {
    static const std::regex lon("(\\d\\d)°(\\d\\d)(?: (\\d\\d))?");
    std::smatch m;
    if (!std::regex_search(cell, m, lon)) return -1;
    double deg = std::stod(m[1]) + std::stod(m[2]) / 60 + (m[3].matched ? std::stod(m[3]) / 3600 : 0);
    for (int s = 1; s <= 12; ++s)
        if (Has(cell, std::string(">") + SignNames[0][s] + "</FONT>")) return (s - 1) * 30 + deg;
    return -1;
}

// A whole page against its golden file, the CPU time of the void-of-course
// block's credit line masked.
inline void ExpectGoldenPage(const std::string& file, const std::string& actual) {
    ExpectGolden(file, std::regex_replace(actual, std::regex("\\(CPU time [^)]*\\)"), "(CPU time *)"));
}
