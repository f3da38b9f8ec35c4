// Request fields the program does not take, through the real entry: status
// 400 and a short page in the request's language that names the field and
// the values it takes, never the value sent, with a link to the birth-data
// form. Values the program reads as its defaults, and product codes of no
// report, are answered with a page as before; dates that exist are served.
#include "platform/errors.h"
#include "tests/support/ephemeris.h"
#include "tests/support/real_entry.h"
#include "tests/support/text.h"

namespace {

struct TRefusal {
    std::string query;    // the report and its fields
    std::string cookie;   // the birth-data cookies
    const char* sent;     // the value sent, which the page must not show
    TTwoLanguages field;  // the field's name in English and Russian
    TTwoLanguages range;  // the values it takes
};

// The answer of the real program (status line, headers, page in UTF-8).
std::string Answer(const TDemoSite& site, const std::vector<std::string>& env) {
    return CodePageToUTF8(RunProgram(VIREON_EXE, site.Environment(env)));
}

}  // namespace

TEST(Refusals, EachRefusedFieldIsNamedInTheRequestsLanguage) {
    const TDemoSite site("vireon_refusals");
    fs::create_directory_symlink(kEphe, site.Script() / "eph");
    const TTwoLanguages zone = {"from -14 to 14 hours, daylight saving included",
                                "от -14 до 14 часов вместе с летним временем"};
    const TTwoLanguages whole = {"a whole number", "целое число"};
    const TTwoLanguages years = Between(-100000000, 100000000);
    const TTwoLanguages birthDay = {"day (birth data)", "день (данные рождения)"};
    const TTwoLanguages birthYear = {"year (birth data)", "год (данные рождения)"};
    const TRefusal refusals[] = {
        {"rep=natr", "NAT_LAT=95.4321", "95.4321", {"latitude (birth data)", "широта (данные рождения)"},
         Between(-90, 90)},
        {"rep=acal&per=1", "RES_LAT=-91.777", "91.777", {"latitude (residence)", "широта (место жительства)"},
         Between(-90, 90)},
        {"rep=relc", "NAT_LON=200.25", "200.25", {"longitude (birth data)", "долгота (данные рождения)"},
         Between(-180, 180)},
        {"rep=wedc", "RES_LON=-181.5", "181.5", {"longitude (residence)", "долгота (место жительства)"},
         Between(-180, 180)},
        {"rep=fcst", "NAT_TZ=15.75", "15.75", {"zone (birth data)", "часовой пояс (данные рождения)"}, zone},
        {"rep=gctc", "RES_TZ=13; RES_DST=1.625", "1.625", {"zone (residence)", "часовой пояс (место жительства)"},
         zone},
        // Place fields that are no number.
        {"rep=relc", "NAT_LAT=abc", "abc", {"latitude (birth data)", "широта (данные рождения)"}, Between(-90, 90)},
        {"rep=jcht", "RES_TZ=nan", "nan", {"zone (residence)", "часовой пояс (место жительства)"}, zone},
        {"rep=vfrt", "NAT_DST=inf", "inf", {"daylight saving (birth data)", "летнее время (данные рождения)"},
         {"from -14 to 14 hours, zone included", "от -14 до 14 часов вместе с часовым поясом"}},
        // Dates and times that do not exist, years beyond the charts' range.
        {"rep=natr", "NAT_DAY=4096", "4096", birthDay, Between(1, 31)},
        {"rep=natr", "NAT_DAY=31; NAT_MONTH=2; NAT_YEAR=1985", "31", birthDay, Between(1, 28)},
        {"rep=relc", "NAT_DAY=30; NAT_MONTH=2; NAT_YEAR=1500", "30", birthDay, Between(1, 29)},
        {"rep=fcst", "NAT_DAY=9; NAT_MONTH=10; NAT_YEAR=1582", "9", birthDay,
         {"from 1 to 4 or from 15 to 31", "от 1 до 4 или от 15 до 31"}},
        {"rep=natr", "NAT_MONTH=13", "13", {"month (birth data)", "месяц (данные рождения)"}, Between(1, 12)},
        {"rep=wedc", "NAT_HOUR=25", "25", {"hour (birth data)", "час (данные рождения)"}, Between(0, 23)},
        {"rep=mmon", "RES_MINUTE=-7", "-7", {"minute (residence)", "минута (место жительства)"}, Between(0, 59)},
        {"rep=natr", "NAT_YEAR=2147483647; NAT_MONTH=12; NAT_DAY=31; NAT_HOUR=23; NAT_TZ=-12", "2147483647",
         birthYear, years},
        {"rep=food", "NAT_YEAR=-2147483648; NAT_MONTH=1; NAT_DAY=1; NAT_HOUR=0; NAT_TZ=12", "2147483648", birthYear,
         years},
        {"rep=gemw", "RES_YEAR=2147483647; RES_MONTH=13", "2147483647", {"year (residence)", "год (место жительства)"},
         years},
        // The magnitude of the four ephemeris pages, also as a cookie.
        {"rep=seph&cmbMagn=3.75", "", "3.75", {"magnitude", "величина"}, whole},
        {"rep=peph", "cmbMagn=x7q", "x7q", {"magnitude", "величина"}, whole},
        {"rep=exot&cmbMagn=1e1", "", "1e1", {"magnitude", "величина"}, whole},
        {"rep=satl&cmbMagn=two", "", "two", {"magnitude", "величина"}, whole},
        // The form's lists: the indexes they offer, whatever the value.
        {"rep=peph&cmbTimeZone=75", "", "75", {"time zone", "часовой пояс"}, Between(0, 74)},
        {"rep=peph&cmbTimeZone=-1", "", "-1", {"time zone", "часовой пояс"}, Between(0, 74)},
        {"rep=seph&cmbTimeZone=256", "", "256", {"time zone", "часовой пояс"}, Between(0, 74)},
        {"rep=peph&cmbAyan=23", "", "23", {"ayanamsa", "аянамша"}, Between(0, 22)},
        {"rep=satl&cmbAyan=256", "", "256", {"ayanamsa", "аянамша"}, Between(0, 22)},
        // Byte and word fields whose other values read as a default.
        {"rep=seph&cmbDay=999", "", "999", {"day", "день"}, Between(0, 255)},
        {"rep=wine&per=777", "", "777", {"number of months", "число месяцев"}, Between(0, 255)},
        {"rep=sexx&wid=70001", "", "70001", {"screen width", "ширина экрана"}, Between(0, 65535)},
        {"rep=chld", "GENDER=300", "300", {"gender", "пол"}, Between(0, 255)},
    };
    for (const TRefusal& r : refusals)
        for (int lng : {0, 1}) {
            const std::string cookie = r.cookie + (r.cookie.empty() ? "" : "; ") + "LNG=" + std::to_string(lng);
            const std::string out = Answer(site, {"QUERY_STRING=" + r.query + "&NoCGILog=1", "HTTP_COOKIE=" + cookie});
            const std::string named = lng == 0 ? "\"" + r.field[0] + "\" was not accepted. Allowed: "
                                               : "«" + r.field[1] + "» не принято. Допустимо: ";
            EXPECT_EQ(StatusLine(out), "Status: 400 Bad Request") << r.query << " " << cookie;
            EXPECT_TRUE(Has(out, named + r.range[lng] + ".</p>")) << named << r.range[lng] << "\n" << out;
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

// The leap days of the calendar each date is read in (Julian in 1500) are
// served: the page's header writes the day that was entered.
TEST(Refusals, RealLeapDaysAreServed) {
    const TDemoSite site("vireon_leap_days");
    fs::create_directory_symlink(kEphe, site.Script() / "eph");
    for (const std::string year : {"1984", "1500"}) {
        const std::string out =
            Answer(site, {"QUERY_STRING=rep=natr&NoCGILog=1",
                          "HTTP_COOKIE=NAT_DAY=29; NAT_MONTH=2; NAT_YEAR=" + year + "; NAT_HOUR=12; NAT_MINUTE=0; "
                          "NAT_LAT=51.5; NAT_LON=-0.12; NAT_TZ=0; RES_LAT=51.5; RES_LON=-0.12"});
        EXPECT_EQ(StatusLine(out), "Status: 200 OK") << year;
        EXPECT_TRUE(Has(out, "<td >29 February " + year + " 12:00<BR> (12:00 UT)</td>")) << out;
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
