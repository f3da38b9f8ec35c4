/*
 * Tests the CGI set-up. It covers the host and black-list helpers, then InitCGIApplication run in
 * a temporary site folder that holds an empty cgi-bin/config.ini. The fixture builds requests with
 * a fixed host, document root and client address, and Init returns the set-up's error text, seeded
 * with "old" so that a cleared text shows. RefusedField returns the field of an ERefusedField
 * instead. Each case then checks the globals the set-up fills: CGIConfig's report number, folders
 * and clock values, Language and the ephemeris path.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "calc/globals.h"
#include "calc/swelib.h"
#include "platform/errors.h"
#include "tests/support/clock.h"
#include "tests/support/globals.h"
#include "tests/support/temp_folder.h"
#include "web/setup.h"

namespace fs = std::filesystem;

namespace {

// A site folder with an empty "config.ini".
struct SiteFixture : ::testing::Test {
    TFreshGlobals globals;
    TTempFolder folder{"vireon_site"};
    const fs::path& site = folder.path();
    void SetUp() override {
        // The config file must exist for the set-up to go on; BlockedClientAndMissingConfig
        // removes it to show the refusal.
        fs::create_directories(site / "cgi-bin");
        std::ofstream(site / "cgi-bin" / "config.ini");
    }
    TWebRequest Request() const {
        TWebRequest r;
        r.Host = "example.org";
        r.DocumentRoot = site.string();
        r.RemoteAddr = "10.9.8.7";
        return r;
    }
    std::string Init(const TWebRequest& r) {
        std::string err = "old";
        InitCGIApplication(r, false, err);
        return err;
    }
    // The field the set-up refuses; empty when it refuses none.
    TTwoLanguages RefusedField(const TWebRequest& r) {
        try {
            Init(r);
        } catch (const ERefusedField& e) {
            return e.field;
        }
        // An empty pair when Init finishes without refusing any field.
        return {};
    }
};

}  // namespace

TEST(SetUp, StripWWW) {
    EXPECT_EQ(StripWWW(" WWW.Example.ORG \t"), "example.org");
    EXPECT_EQ(StripWWW("www."), "");
    EXPECT_EQ(StripWWW(""), "");
    EXPECT_EQ(StripWWW("wwwexample.org"), "wwwexample.org");
}

TEST(SetUp, BlackListRefusesWholeAddressesAndPrefixesEndingInADot) {
    const TTempFolder folder("vireon_black_list");
    const fs::path fn = folder / "black_list.txt";
    // Each line is an address, a ";" and a comment, with CRLF ends and blanks around the address
    // allowed. An entry ending in "." matches as a prefix, and any other entry only as a whole
    // address. The "*" line and a comment-only line match nothing.
    std::ofstream(fn, std::ios::binary) << "*\r\n203.0.113.66;documentation\r\n10.0.0.;a network\r\n"
                                           " 10.1.2.3 ; office\n;only a comment\n";
    struct { const char* addr; bool listed; } cases[] = {
        {"203.0.113.66", true}, {"3.0.113.66", false}, {"203.0.113.6", false}, {"203.0.113.660", false},
        {"10.0.0.5", true}, {"10.0.0.55", true}, {"110.0.0.5", false}, {"10.0.0", false},
        {"10.1.2.3", true}, {"10.1.2.30", false}, {"110.1.2.34", false}, {"10.1.2", false},
        {"*", false}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsListed(fn.string(), c.addr), c.listed) << c.addr;
    // A missing list file lists nobody.
    EXPECT_FALSE(IsListed((folder / "no_such_list.txt").string(), "10.1.2.3"));
}

TEST_F(SiteFixture, ReportNumberFromCodeAliasOrProductField) {
    // The rep code matches without regard to case and through aliases, and merchant_product_id
    // "FERT-12" also gives 60. An unknown code leaves RepNum 0 and yields the failure text.
    struct { const char* field; const char* value; int repNum; bool message; } cases[] = {
        {"rep", "fert", 60, false}, {"rep", "FERT", 60, false}, {"rep", "ovulation-calculator", 60, false},
        {"rep", "Ovulation-Calculator", 60, false}, {"rep", "cmpt", 50, false}, {"rep", "books", 89, false},
        {"merchant_product_id", "FERT-12", 60, false}, {"item_number", "QT5", 0, true},
        {"item_number1", "korv-1", 0, true}, {"item_number", "XYZW", 0, true}, {"rep", "nothing", 0, true},
    };
    for (const auto& c : cases) {
        TWebRequest r = Request();
        r.QueryFields.Add(c.field, c.value);
        std::string err = Init(r);
        EXPECT_EQ(CGIConfig.RepNum, c.repNum) << c.value;
        EXPECT_EQ(err.find("InitCGIApplication fails: ") == 0, c.message) << c.value << ": " << err;
    }
}

TEST_F(SiteFixture, UnknownCodeMessageEscapesTheEchoedValues) {
    TWebRequest r = Request();
    r.QueryFields.Add("item_number", "<b>x");
    r.Query = "item_number=<b>x&a=\"1\"";
    // The unknown code is echoed upper-cased and escaped, and the raw query is escaped with &lt;,
    // &amp; and &quot;.
    EXPECT_EQ(Init(r),
              "InitCGIApplication fails: rep / merchant_product_id / item_number \"<b>&lt;B&gt;X</b>\" not found in "
              "RepTextID or MerchantProductID(SEO) list<br>Query:<br>\"item_number=&lt;b&gt;x&amp;a=&quot;1&quot;\"<br>");
    TWebRequest cyrillic = Request();
    cyrillic.QueryFields.Add("item_number", "ЖЖЖЖЖ");  // the code is its first four characters
    EXPECT_NE(Init(cyrillic).find("\"<b>ЖЖЖЖ</b>\""), std::string::npos);
}

TEST_F(SiteFixture, LanguageFromQueryThenFormThenCookie) {
    // Query Lng wins, then form hdLng, then cookie LNG, and a blank form value falls through to
    // the cookie. "7" and "x" give 0, while "300" is refused.
    struct { const char* query; const char* form; const char* cookie; int language; } cases[] = {
        {"1", "0", "0", 1}, {"", "1", "0", 1}, {"", "", "1", 1}, {"", " ", "1", 1}, {"7", "", "", 0}, {"x", "", "", 0},
    };
    for (const auto& c : cases) {
        TWebRequest r = Request();
        r.QueryFields.Add("rep", "acal");
        r.QueryFields.Add("Lng", c.query);
        r.ContentFields.Add("hdLng", c.form);
        r.CookieFields.Add("LNG", c.cookie);
        Init(r);
        EXPECT_EQ(Language, c.language) << c.query << "/" << c.form << "/" << c.cookie;
    }
    TWebRequest r = Request();
    r.QueryFields.Add("Lng", "300");
    EXPECT_EQ(RefusedField(r), (TTwoLanguages{"language", "язык"}));
}

TEST_F(SiteFixture, FoldersFromServerVariablesNeverFromHost) {
    TWebRequest r = Request();
    r.QueryFields.Add("rep", "acal");
    r.Host = "localhost";
    // An empty text means success. The folders come from DocumentRoot, whatever the Host says.
    EXPECT_EQ(Init(r), "");
    EXPECT_EQ(CGIConfig.P.PathTranslated, site.string());
    EXPECT_EQ(CGIConfig.P.ScriptPath, site.string() + "/cgi-bin/");
    EXPECT_EQ(CGIConfig.P.logTmpPath, "/tmp/");
    EXPECT_EQ(CGIConfig.P.fulPhoto, site.string() + "/photo0/");
    // The library's ephemeris folder, where the choice of ephemeris looks
    // for the files too.
    std::string ephe;
    _get_ephe_path(ephe);
    EXPECT_EQ(ephe, site.string() + "/cgi-bin/eph/");

    // PathTranslated replaces the document root, and each logical folder is prefixed with
    // PathInfo.
    r.PathInfo = "/astro";
    r.PathTranslated = "/srv/www/astro";
    r.Host = "";
    Init(r);
    EXPECT_EQ(CGIConfig.P.PathTranslated, "/srv/www/astro");
    EXPECT_EQ(CGIConfig.P.TemplatePath, "/srv/www/astro/templ/");
    EXPECT_EQ(CGIConfig.P.logRepPath, "/astro/rep/");

    // The path information reaches pages only in addresses: escaped once,
    // and refused when long.
    r.PathInfo = "/a\"b'<c>&";
    Init(r);
    EXPECT_EQ(CGIConfig.P.PathInfo, "/a&quot;b&#39;&lt;c&gt;&amp;");
    EXPECT_EQ(CGIConfig.P.logTmpPath, "/a&quot;b&#39;&lt;c&gt;&amp;/tmp/");
    // A path of exactly MaxPathInfo characters is kept; one more is refused.
    r.PathInfo = "/" + std::string(MaxPathInfo - 1, 'a');
    Init(r);
    EXPECT_EQ(CGIConfig.P.PathInfo.size(), MaxPathInfo);
    r.PathInfo += "a";
    EXPECT_EQ(RefusedField(r), (TTwoLanguages{"path information", "путь в адресе"}));
}

TEST_F(SiteFixture, BlockedClientAndMissingConfig) {
    std::ofstream(site / "cgi-bin" / "black_list.txt") << "10.9.8.7\n";
    TWebRequest r = Request();
    r.QueryFields.Add("rep", "acal");
    // A listed RemoteAddr stops the set-up before the clock is read.
    EXPECT_EQ(Init(r), "<p style=\"background-color: red\" align= center><b><font color=white> You are not authorized "
                       "to use this service </font></b></p>");
    EXPECT_EQ(CGIConfig.JDNowUT, 0.0);  // nothing further is read
    fs::remove(site / "cgi-bin" / "black_list.txt");
    fs::remove(site / "cgi-bin" / "config.ini");
    // Without config.ini, Init returns this text and AspOrbs stays empty.
    EXPECT_EQ(Init(r), "File cgi-bin/config.ini not found<br>");  // no server folder
    EXPECT_TRUE(CGIConfig.AspOrbs.empty());  // no defaults without the file
}

TEST_F(SiteFixture, PresentMomentIsUniversalTimeWhateverTheServerZone) {
    // 15 July 2024 12:00 UT; Berlin observes summer time then (UT+2).
    TPinnedClock clock(1721044800.0);
    TServerZone zone("Europe/Berlin");
    TWebRequest r = Request();
    r.QueryFields.Add("rep", "acal");
    Init(r);
    EXPECT_NEAR(CGIConfig.JDNowUT, 2460507.0, 1e-9);
    EXPECT_DOUBLE_EQ(CGIConfig.srv_dst, 1.0);
    EXPECT_DOUBLE_EQ(CGIConfig.JDCorr, 1.0 / 24);
    EXPECT_EQ(ServerTimeZone.Bias, -60);
    // tzset makes the second Init see the new zone.
    setenv("TZ", "Asia/Tokyo", 1);  // no saving
    tzset();
    Init(r);
    EXPECT_DOUBLE_EQ(CGIConfig.srv_dst, 0.0);
    EXPECT_DOUBLE_EQ(CGIConfig.JDCorr, 9.0 / 24);
}

// The refusal is answered in the request's language, which is read first.
TEST_F(SiteFixture, ScreenWidthMustFitAWord) {
    // The language is read before the width of 70000 is refused, so Language stays 1 afterwards.
    TWebRequest r = Request();
    r.QueryFields.Add("rep", "acal");
    r.QueryFields.Add("Lng", "1");
    r.QueryFields.Add("wid", "70000");
    EXPECT_EQ(RefusedField(r), (TTwoLanguages{"screen width", "ширина экрана"}));
    EXPECT_EQ(Language, 1);
}
