/*
 * Checks how ReadConfigIni fills CGIConfig and the other globals from ini text. Each read resets
 * the globals and writes the text to its own file in a shared temporary folder. After the read it
 * checks defaults, how values are parsed, where duplicate keys and sections fall, and the byte
 * order marks and code pages. Values out of range or empty lists must end the request with
 * ERequestFatal.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "calc/globals.h"
#include "platform/errors.h"
#include "tests/support/temp_folder.h"
#include "web/config.h"

namespace {

// Writes the text as an ini file of the test program's temporary folder,
// which is removed when the program ends.
std::string WriteIni(const std::string& text) {
    // Static, so every test shares one folder that lasts until the program ends.
    static const TTempFolder folder("vireon_config");
    // UniqueName gives each call a new file, so a leftover file never changes a later read.
    std::string fn = (folder / UniqueName("config.ini")).string();
    // Binary mode keeps the CRLFs, byte order marks and zero bytes exactly as the test wrote them.
    std::ofstream(fn, std::ios::binary) << text;
    return fn;
}

void Read(const std::string& text) {
    // Without a reset, a value read by an earlier test could pass for a default.
    ResetGlobals();
    std::string fn = WriteIni(text);
    ReadConfigIni(fn, CGIConfig);
    std::filesystem::remove(fn);
}

}  // namespace

TEST(ConfigIni, EmptyFileGivesEveryDefault) {
    Read("");
    EXPECT_FALSE(CGIConfig.FullData);
    EXPECT_EQ(CGIConfig.ProfPerPage, 10);
    EXPECT_EQ(CGIConfig.MaxPhotoFileSize, 70000);
    EXPECT_EQ(CGIConfig.SortFieldName, "last_update");
    // Even with no key, ElementPoints has 31 entries. Index 11 defaults to 0 while indexes 1, 21
    // and 30 default to 1.
    ASSERT_EQ(ElementPoints.size(), 31u);
    EXPECT_EQ(ElementPoints[1], 1.0);
    EXPECT_EQ(ElementPoints[11], 0.0);
    EXPECT_EQ(ElementPoints[21], 1.0);
    EXPECT_EQ(ElementPoints[30], 1.0);
    EXPECT_EQ(Prefs.AstroFontNameBMP, "Vornask");
    EXPECT_EQ(Prefs.TextFontName, "Cyrillic Condensed");
    EXPECT_EQ(SMTPPort, 587);
    EXPECT_EQ(VOCLink, "VOC");
    EXPECT_EQ(SiteURL, "https://vireon.example/");
    EXPECT_EQ(SiteName, "Vireon Software");
    EXPECT_TRUE(Prefs.PlanPosInWheel && Prefs.AspInWheel && Prefs.CuspInWheel);
    EXPECT_EQ(Prefs.ColPatt, 1);
    EXPECT_EQ(DefaultHouseSystem, 1);
    EXPECT_EQ(Prefs.DefaultAyan, 3);
    EXPECT_EQ(Prefs.AngleShift, 10);
    EXPECT_TRUE(Prefs.vl.AshtVargaInChart);
    ASSERT_EQ(CGIConfig.AspOrbs.size(), 3u);
    for (int row = 0; row < 3; ++row) ASSERT_EQ(CGIConfig.AspOrbs[row].size(), 24u);
    EXPECT_EQ(CGIConfig.AspOrbs[0][23], 5.0);
    EXPECT_EQ(CGIConfig.AspOrbs[2][0], 1.0);
    EXPECT_EQ(EphMode, 1);
    EXPECT_EQ(ColPal[1].clBack, 0xCAD2C8);
    // House colours follow the background when nothing else is read.
    EXPECT_EQ(ColPal[1].clHouse[2], 0xCAD2C8);
    EXPECT_EQ(ColPal[1].clHTMTable, 0xFFFFFF);
    EXPECT_EQ(ColPal[1].clPlanet[99], 0xFF);
    EXPECT_EQ(ColPal[1].clZodi[11], 0xFF0000);
    EXPECT_EQ(ColPal[1].clElem[6], 0xFFFF);
    EXPECT_EQ(Prefs.vl.SarvaBelow, 24);
    EXPECT_DOUBLE_EQ(Prefs.vl.DasaYearLength, 365.242199074074);
    EXPECT_EQ(lbNoAstro, "<font size=-2>no label</font>");
    EXPECT_NE(LogoText.find("2001-"), std::string::npos);
    EXPECT_EQ(ColPal[0].clBack, 0);  // only palette 1 is configured
}

TEST(ConfigIni, ValuesAsTheProfileFunctionsReadThem) {
    // Among these lines, "0x" and "$" both read as hex prefixes. "7=not a number" leaves planet 7
    // at its default. "true" is not accepted for FullData. A decimal comma is not read.
    // ProfPerPage appears twice, and a second [CGI] section comes after [Label].
    Read("; comment\r\n[colors1]\r\nbackground = $FFFFFF\r\nHTMTable=$0000FF\r\nAries=0xFF0000\r\nTaurus=$FF0000\r\n"
         "CPl=255\r\n7=not a number\r\n"
         "[Main]\r\nElementPoints=5 5\r\nAspOrbs1=8 8 8\r\nTextFontName=\r\nVOCLink=\"Void \"\r\nSiteName=Astro Corner\r\n"
         "[CGI]\r\nFullData=true\r\nProfPerPage=12\r\nProfPerPage=99\r\n"
         "[Velkarin]\r\nDasaYearLength=365,25\r\nSarvaAbove=30\r\n"
         "[Label]\r\nlbNoAstro0=none\r\n[CGI]\r\nMaxPhotoDim=5\r\n");
    EXPECT_EQ(ColPal[1].clBack, 0xFFFFFF);
    EXPECT_EQ(ColPal[1].clHouse[0], 0xFFFFFF);  // houses follow the background read
    EXPECT_EQ(ColPal[1].clHTMTable, 0xFF0000);  // stored red-green-blue
    // Aries is written with "0x" and Taurus with "$", and both give the same colour.
    EXPECT_EQ(ColPal[1].clZodi[0], ColPal[1].clZodi[1]);
    EXPECT_EQ(ColPal[1].clAspect[23], 255);
    EXPECT_EQ(ColPal[1].clPlanet[7], 0xFF);
    ASSERT_EQ(ElementPoints.size(), 31u);
    EXPECT_EQ(ElementPoints[0], 0.0);  // the Earth never counts
    EXPECT_EQ(ElementPoints[1], 5.0);
    EXPECT_EQ(ElementPoints[2], 0.0);
    EXPECT_EQ(CGIConfig.AspOrbs[1].size(), 3u);
    EXPECT_EQ(CGIConfig.AspOrbs[0].size(), 24u);
    // An empty value is kept as empty and does not fall back to the default font name.
    EXPECT_EQ(Prefs.TextFontName, "");
    // The quotes around the value are removed and the trailing space inside them is kept.
    EXPECT_EQ(VOCLink, "Void ");
    EXPECT_EQ(SiteName, "Astro Corner");
    EXPECT_FALSE(CGIConfig.FullData);
    EXPECT_EQ(CGIConfig.ProfPerPage, 12);  // the first of two equal keys
    EXPECT_EQ(CGIConfig.MaxPhotoDim, 100);  // only the first of two equal sections is searched
    // "365,25" is not read as a number, so the default year length stays.
    EXPECT_DOUBLE_EQ(Prefs.vl.DasaYearLength, 365.242199074074);
    EXPECT_EQ(Prefs.vl.SarvaAbove, 30);
    EXPECT_EQ(lbNoAstro, "<font size=-2>none</font>");
}

TEST(ConfigIni, ByteOrderMarkOrTheSiteCodePage) {
    // The bytes carry no mark, so they are read in the site's code page and compared with the
    // UTF-8 text.
    Read("[Label]\r\nlbNoData0=\xCD\xE5\xF2\r\n");  // windows-1251 without a mark
    EXPECT_EQ(lbNoData, "Нет");
    Read("\xEF\xBB\xBF[Label]\r\nlbNoData0=Нет\r\n");
    EXPECT_EQ(lbNoData, "Нет");
    std::string utf16 = "\xFF\xFE";
    // UTF-16 little-endian: the FF FE mark, then each ASCII character followed by a zero byte.
    for (char c : std::string("[CGI]\r\nProfPerPage=12\r\n")) utf16 += std::string{c, '\0'};
    Read(utf16);
    EXPECT_EQ(CGIConfig.ProfPerPage, 12);
    std::string long1251(3000, '\xC6');  // a value is cut at 2047 characters
    Read("[Main]\r\nVOCLink=" + long1251 + "\r\n");
    // The 3000 one-byte characters are cut to 2047. Each one takes two bytes in UTF-8, giving 4094
    // bytes.
    EXPECT_EQ(VOCLink.size(), 2 * 2047u);
}

TEST(ConfigIni, OutOfRangeValuesAndEmptyListsEndTheRequest) {
    // Each text has one fault: a value beyond its type's range, a negative number, an empty list
    // or a list item that is not a number. These files use bare "\n" line ends.
    for (const char* text : {"[Main]\nColPatt=256", "[Main]\nDefaultAyan=65536", "[Main]\nEphToUse=-1",
                             "[Colors1]\nHTMTable=-5", "[Main]\nElementPoints=", "[Main]\nAspOrbs0=1 2 x",
                             "[Velkarin]\nDasaLevel=300"}) {
        ResetGlobals();
        EXPECT_THROW(ReadConfigIni(WriteIni(text), CGIConfig), ERequestFatal) << text;
    }
    // Leaves the defaults in place for the tests that run after this one.
    ResetGlobals();
}
