// Request fields the program does not take, through the real entry: status
// 400 and a short page in the request's language that names the field and
// the values it takes, never the value sent, with a link to the birth-data
// form. Values the program reads as its defaults, and product codes of no
// report, are answered with a page as before.
#include "tests/support/ephemeris.h"
#include "tests/support/real_entry.h"
#include "tests/support/text.h"

namespace {

struct TRefusal {
    std::string query;   // the report and its fields
    std::string cookie;  // the birth-data cookies
    const char* sent;    // the value sent, which the page must not show
    const char* en;      // the field's English name
    const char* ru;      // and its Russian name
};

// The answer of the real program (status line, headers, page in UTF-8).
std::string Answer(const TDemoSite& site, const std::vector<std::string>& env) {
    return CodePageToUTF8(RunProgram(VIREON_EXE, site.Environment(env)));
}

}  // namespace

TEST(Refusals, EachRefusedFieldIsNamedInTheRequestsLanguage) {
    const TDemoSite site("vireon_refusals");
    fs::create_directory_symlink(kEphe, site.Script() / "eph");
    const TRefusal refusals[] = {
        {"rep=natr", "NAT_LAT=95.4321", "95.4321", "latitude (birth data)", "широта (данные рождения)"},
        {"rep=acal&per=1", "RES_LAT=-91.777", "91.777", "latitude (residence)", "широта (место жительства)"},
        {"rep=relc", "NAT_LON=200.25", "200.25", "longitude (birth data)", "долгота (данные рождения)"},
        {"rep=wedc", "RES_LON=-181.5", "181.5", "longitude (residence)", "долгота (место жительства)"},
        {"rep=fcst", "NAT_TZ=15.75", "15.75", "zone (birth data)", "часовой пояс (данные рождения)"},
        {"rep=gctc", "RES_TZ=13; RES_DST=1.625", "1.625", "zone (residence)", "часовой пояс (место жительства)"},
        // The magnitude of the four ephemeris pages, also as a cookie.
        {"rep=seph&cmbMagn=3.75", "", "3.75", "magnitude", "величина"},
        {"rep=peph", "cmbMagn=x7q", "x7q", "magnitude", "величина"},
        {"rep=exot&cmbMagn=1e1", "", "1e1", "magnitude", "величина"},
        {"rep=satl&cmbMagn=two", "", "two", "magnitude", "величина"},
        {"rep=peph&cmbTimeZone=75", "", "75", "time zone", "часовой пояс"},
        {"rep=peph&cmbAyan=23", "", "23", "ayanamsa", "аянамша"},
        {"rep=seph&cmbDay=999", "", "999", "day", "день"},
        // Byte and word fields.
        {"rep=wine&per=777", "", "777", "number of months", "число месяцев"},
        {"rep=sexx&wid=70001", "", "70001", "screen width", "ширина экрана"},
        {"rep=chld", "GENDER=300", "300", "gender", "пол"},
        {"rep=natr", "NAT_DAY=4096", "4096", "day (birth data)", "день (данные рождения)"},
        {"rep=mmon", "RES_MINUTE=-7", "-7", "minute (residence)", "минута (место жительства)"},
    };
    for (const TRefusal& r : refusals)
        for (int lng : {0, 1}) {
            const std::string cookie = r.cookie + (r.cookie.empty() ? "" : "; ") + "LNG=" + std::to_string(lng);
            const std::string out = Answer(site, {"QUERY_STRING=" + r.query + "&NoCGILog=1", "HTTP_COOKIE=" + cookie});
            const std::string named = lng == 0 ? std::string("\"") + r.en + "\"" : std::string("«") + r.ru + "»";
            EXPECT_EQ(StatusLine(out), "Status: 400 Bad Request") << r.query << " " << cookie;
            EXPECT_TRUE(Has(out, named)) << named << "\n" << out;
            EXPECT_TRUE(Has(out, "<a href=\"../forms/prefs" + std::to_string(lng) + ".asp\">")) << out;
            EXPECT_FALSE(Has(Body(out), r.sent)) << r.sent << "\n" << out;
        }
    // Refused before the language is known, or the language itself: English.
    const std::string longPath = "PATH_INFO=/" + std::string(2000, 'q');
    for (const auto& [env, named] :
         {std::pair{std::vector<std::string>{"QUERY_STRING=rep=sexx&Lng=256&NoCGILog=1"}, "\"language\""},
          {{"QUERY_STRING=rep=sexx&NoCGILog=1", longPath}, "\"path information\""}}) {
        const std::string out = Answer(site, env);
        EXPECT_EQ(StatusLine(out), "Status: 400 Bad Request") << named;
        EXPECT_TRUE(Has(out, named + std::string(" was not accepted. Allowed: "))) << out;
        EXPECT_FALSE(Has(out, "256") || Has(out, "qqq")) << out;
    }
}

// A gender beyond 2 reads as the default on every report, the two that
// refused it before included: the page is the default's page.
TEST(Refusals, GenderBeyondTwoGivesTheDefaultsPage) {
    const TDemoSite site("vireon_gender");
    fs::create_directory_symlink(kEphe, site.Script() / "eph");
    const std::string birth = "NAT_NAME=Anna; NAT_DAY=3; NAT_MONTH=3; NAT_YEAR=1990; NAT_HOUR=14; NAT_MINUTE=45; "
                              "NAT_LAT=59.93; NAT_LON=30.33; NAT_TZ=3; RES_LAT=59.93; RES_LON=30.33; RES_TZ=3; GENDER=";
    for (const char* rep : {"relc", "food"}) {
        const std::string query = std::string("QUERY_STRING=rep=") + rep + "&NoCGILog=1";
        const std::string standard = Answer(site, {query, "HTTP_COOKIE=" + birth + "2"});
        EXPECT_EQ(StatusLine(standard), "Status: 200 OK") << rep;
        for (const char* gender : {"3", "255"})
            EXPECT_EQ(GeneratedPart(Answer(site, {query, "HTTP_COOKIE=" + birth + gender})), GeneratedPart(standard))
                << rep << " " << gender;
    }
}

// Product codes of no report are answered as an unknown report code is.
TEST(Refusals, ProductCodeOfNoReportIsAnUnknownCode) {
    const TDemoSite site("vireon_product");
    for (const auto& [field, code] : {std::pair{"merchant_product_id=KORV1", "KORV"}, {"item_number=QT5", "QT5"}}) {
        const std::string out = Answer(site, {std::string("QUERY_STRING=") + field});
        EXPECT_EQ(StatusLine(out), "Status: 200 OK") << field;
        EXPECT_EQ(Body(out), "InitCGIApplication fails: rep / merchant_product_id / item_number \"<b>" +
                                 std::string(code) + "</b>\" not found in RepTextID or MerchantProductID(SEO) "
                                 "list<br>Query:<br>\"" + field + "\"<br>")
            << field;
    }
}
