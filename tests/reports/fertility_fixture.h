// A fixture for the fertility calendar and potential: the server's clock
// pinned in UTC at 20 March 2026 12:00 (so the periods are 20..28 February
// and 1..19 March), the demo site's settings, the picture folders in a
// temporary site folder, the symbol font registered, and a native born in
// Moscow on 15 June 1990 16:00 (12:00 UT), living in Moscow (zone +3).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "calc/globals.h"
#include "calc/swelib.h"
#include "calc/types.h"
#include "platform/fonts.h"
#include "tests/support/clock.h"
#include "tests/support/ephemeris.h"
#include "tests/support/globals.h"
#include "tests/support/persons.h"
#include "tests/support/temp_folder.h"
#include "web/config.h"

class FertilityTest : public ::testing::Test {
protected:
    TServerZone zone{"UTC"};
    TFreshGlobals globals;
    TPinnedClock clock{UnixUT(2026, 3, 20, 12, 0)};
    TTempFolder site{"fert_site"};
    TAstroChartA charts;

    void SetUp() override {
        ReadConfigIni(std::string(VIREON_SOURCE_DIR) + "/site/root/cgi-bin/config.ini", CGIConfig);
        SetEphePath(kEphe);
        EphMode = 1;
        OutputFormat = 1;
        Language = 0;
        CGIConfig.RepNum = 60;
        CGIConfig.ScrWid = 1024;
        CGIConfig.P.PathInfo = "";
        CGIConfig.P.PathTranslated = site.str();
        CGIConfig.P.fulTmpPath = site.str() + "/tmp/";
        CGIConfig.P.logTmpPath = "/tmp/";
        std::filesystem::create_directories(site / "tmp/pics");
        RegisterFontFace(Prefs.AstroFontNameBMP, DejaVuSansFile, DejaVuSansBoldFile);
        RegisterFontFace(Prefs.TextFontName, DejaVuSansCondensedFile, DejaVuSansCondensedFile);
        charts.assign(2, NewChart(0));
        TAstroChart& n = charts[0];
        PutInMoscow(n, "Anna Petrova", 2448058.0, 1, 2);  // 15 June 1990 12:00 UT
        PutInMoscow(charts[1], n.name, CGIConfig.JDNowUT = 2461120.0, 0, 2);
    }
    void TearDown() override {
        UnregisterFontFace(Prefs.AstroFontNameBMP);
        UnregisterFontFace(Prefs.TextFontName);
    }
};
