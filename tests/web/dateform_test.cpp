// The date form of the ephemeris pages: defaults, calendar corrections,
// hostile request values, and the incomplete-data warning.
#include <gtest/gtest.h>

#include <string>

#include "calc/globals.h"
#include "platform/errors.h"
#include "tests/support/clock.h"
#include "tests/support/globals.h"
#include "web/dateform.h"

namespace {

// Each placeholder sits between labelled "|" separators, so a test can find the filled value of
// one field, such as the day list between "|D=" and "|H=".
const std::string kTemplate =
    "Y=<#YEAR>|M=<#MONTH_LIST>|D=<#DAY_LIST>|H=<#HOUR_LIST>|MI=<#MINUTE_LIST>|P=<#PERIODS_LIST>|"
    "A=<#AYAN_LIST>|Z=<#TIMEZONE_LIST>|O=<#OMIT_SIGN>|HE=<#HELIO>|MV=<#MAGN_VALUE>|ML=<#MAGN_LIST>|";

class DateForm : public ::testing::Test {
protected:
    TFreshGlobals globals;
    // ReadDateForm takes its default year and month from this pinned moment, 2026 and 6 in the
    // tests below.
    TPinnedClock clock{1781524800};  // 15 June 2026 12:00 UT

    // Only query fields are filled, which is how the form's fields arrive in these tests.
    TWebRequest Request(std::initializer_list<std::pair<const char*, const char*>> fields) {
        TWebRequest r;
        for (const auto& [name, value] : fields) r.QueryFields.Add(name, value);
        return r;
    }
    // Both steps on the template, as the ephemeris generators run them.
    std::string Page(const TWebRequest& r, TDateForm& form) {
        std::string page = kTemplate;
        FillDateForm(page, r);
        // FillDateForm runs first, so its lists replace the placeholders before ReadDateForm reads
        // the page.
        ReadDateForm(page, form, &r);
        return page;
    }
    static bool Has(const std::string& page, const std::string& piece) {
        return page.find(piece) != std::string::npos;
    }
    // The day list of the page.
    static std::string Days(const std::string& page) {
        // Assumes both markers exist, which kTemplate guarantees.
        const std::size_t b = page.find("|D="), e = page.find("|H=");
        return page.substr(b, e - b);
    }
};

TEST_F(DateForm, DefaultsWithoutFields) {
    TDateForm form;
    form.TZ = 7;
    form.Ayan = 3;
    std::string page = kTemplate;
    // With no request at all, the date comes from the clock with day 1, and the zone and ayanamsa
    // set by the caller stay.
    ReadDateForm(page, form, nullptr);
    EXPECT_EQ(form.Year, 2026);
    EXPECT_EQ(form.Month, 6);
    EXPECT_EQ(form.Day, 1);
    EXPECT_EQ(form.TZ, 7);  // kept without a request
    EXPECT_EQ(form.Ayan, 3);

    const TWebRequest none;
    // An empty request is different from no request: it resets the zone and ayanamsa to 0 and the
    // periods to 1.
    page = Page(none, form);
    EXPECT_EQ(form.Year, 2026);
    EXPECT_EQ(form.Month, 6);
    EXPECT_EQ(form.Day, 1);
    EXPECT_EQ(form.Hour, 0);
    EXPECT_EQ(form.Minute, 0);
    EXPECT_EQ(form.Periods, 1);
    EXPECT_EQ(form.Ayan, 0);
    EXPECT_EQ(form.TZ, 0);
    EXPECT_FALSE(form.OmitZS);
    EXPECT_FALSE(form.Helio);
    EXPECT_TRUE(Has(page, "Y=2026|"));
    // FillDateForm's lists win: its month list is numbered.
    EXPECT_TRUE(Has(page, "<option value=\"06\"  selected>06. June</option><br>\r\n"));
    // June has 30 days, so the day list ends at 30.
    EXPECT_TRUE(Days(page).ends_with("<option value= 30>30</option><br>\r\n"));
    EXPECT_TRUE(Has(Days(page), "<option value= 1 selected>01</option>"));
    EXPECT_TRUE(Has(page, "<option value= 0 selected>00</option>"));
    EXPECT_TRUE(Has(page, "<OPTION value= 0 SELECTED>"));
    // Both checkboxes are unchecked, and the magnitude defaults to 2.
    EXPECT_TRUE(Has(page, "O=|HE=|MV=2|"));
    EXPECT_TRUE(Has(page, "<option value=\"02\"  selected>2nd magnitude and brighter</option>"));
    EXPECT_FALSE(Has(page, "<#"));
}

TEST_F(DateForm, CalendarCorrections) {
    TDateForm form;
    // Each value lies inside 0..255 but outside the calendar. The form falls back to the clock's
    // year and month, day 1, and hour and minute 0. Periods keeps its 200.
    std::string page = Page(Request({{"edYear", "2101"}, {"cmbMonth", "13"}, {"cmbDay", "40"}, {"cmbHour", "24"},
                                      {"cmbMinute", "60"}, {"cmbPeriods", "200"}, {"cbOmitZS", "1"},
                                      {"cbHelio", "2"}}),
                            form);
    EXPECT_EQ(form.Year, 2026);
    EXPECT_TRUE(Has(page, "Y=2101|"));  // the year as typed
    EXPECT_EQ(form.Month, 6);
    EXPECT_EQ(form.Day, 1);
    EXPECT_EQ(form.Hour, 0);
    EXPECT_EQ(form.Minute, 0);
    EXPECT_EQ(form.Periods, 200);
    // "1" checks OmitZS, while "2" leaves Helio off.
    EXPECT_TRUE(form.OmitZS);
    EXPECT_FALSE(form.Helio);
    EXPECT_TRUE(Has(page, "O= checked |HE=|"));

    // February of a leap year: 29 days listed, a day of 31 kept.
    page = Page(Request({{"edYear", "2024"}, {"cmbMonth", "2"}, {"cmbDay", "31"}, {"cmbMagn", "3"}}), form);
    // The form keeps day 31 even though the February 2024 list stops at 29.
    EXPECT_EQ(form.Day, 31);
    EXPECT_TRUE(Days(page).ends_with("<option value= 29>29</option><br>\r\n"));
    EXPECT_TRUE(Has(page, "MV=3|"));
    EXPECT_FALSE(Has(page, "selected>1st") || Has(page, "selected>2nd") || Has(page, "selected>5th"));

    // A year beyond 32 bits is no number.
    Page(Request({{"edYear", "99999999999"}}), form);
    // The year then falls back to the clock's year, as it did for 2101.
    EXPECT_EQ(form.Year, 2026);
}

TEST_F(DateForm, EchoedValuesAreEscaped) {
    TDateForm form;
    const std::string page =
        Page(Request({{"edYear", "<script>alert(\"x\")</script><#YEAR>"}, {"cmbHour", "'\"><b>"}}), form);
    EXPECT_FALSE(Has(page, "<script>"));
    // The placeholder inside the typed year is escaped too, so the page is not filled a second
    // time.
    EXPECT_TRUE(Has(page, "Y=&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;&lt;#YEAR&gt;|"));
    // Both hostile values fail to parse as numbers, and the form falls back to the clock's year
    // and to hour 0.
    EXPECT_EQ(form.Year, 2026);
    EXPECT_EQ(form.Hour, 0);
    EXPECT_FALSE(Has(page, "<b>"));
}

// The name of the field that a call refuses and the values it names; empty
// when it refuses none.
template <typename Call>
std::pair<TTwoLanguages, TTwoLanguages> Refusal(Call call) {
    // Runs the call and returns the field name and range carried by ERefusedField. A call that
    // throws nothing returns an empty pair, which fails any comparison with a real refusal.
    try {
        call();
    } catch (const ERefusedField& e) {
        return {e.field, e.range};
    }
    return {};
}

TEST_F(DateForm, ValuesBeyondTheirFieldsAreRefusedByName) {
    struct Case {
        const char* field;
        const char* value;
        TTwoLanguages range;
    };
    const TTwoLanguages whole = {"a whole number", "целое число"};
    // FillDateForm: month above 65535, ayanamsa or zone beyond its list, magnitude not a whole number.
    for (const Case& c : {Case{"cmbMonth", "65536", Between(0, 65535)}, Case{"cmbAyan", "256", Between(0, 22)},
                          Case{"cmbAyan", "23", Between(0, 22)}, Case{"cmbTimeZone", "-1", Between(0, 74)},
                          Case{"cmbTimeZone", "75", Between(0, 74)}, Case{"cmbMagn", "2\"><script>", whole},
                          Case{"cmbMagn", "2.5", whole}}) {
        std::string page = kTemplate;
        // Each case calls FillDateForm on a fresh copy of the template with a request holding only
        // the one field.
        EXPECT_EQ(Refusal([&] { FillDateForm(page, Request({{c.field, c.value}})); }),
                  std::pair(DateFormFieldName(c.field), c.range))
            << c.field << c.value;
    }
    // ReadDateForm: byte fields outside 0..255 (their other values are
    // corrected), the lists' indexes beyond the list.
    for (const Case& c : {Case{"cmbMonth", "300", Between(0, 255)}, Case{"cmbDay", "256", Between(0, 255)},
                          Case{"cmbDay", "-1", Between(0, 255)}, Case{"cmbHour", "1000", Between(0, 255)},
                          Case{"cmbMinute", "-5", Between(0, 255)}, Case{"cmbPeriods", "256", Between(0, 255)},
                          Case{"cmbAyan", "999", Between(0, 22)}, Case{"cmbAyan", "23", Between(0, 22)},
                          Case{"cmbTimeZone", "70000", Between(0, 74)}, Case{"cmbTimeZone", "75", Between(0, 74)},
                          Case{"cmbTimeZone", "-3", Between(0, 74)}}) {
        std::string page = kTemplate;
        TDateForm form;
        const TWebRequest r = Request({{c.field, c.value}});
        // Only ReadDateForm runs here, so these refusals do not depend on FillDateForm.
        EXPECT_EQ(Refusal([&] { ReadDateForm(page, form, &r); }), std::pair(DateFormFieldName(c.field), c.range))
            << c.field << c.value;
    }
    // The field names come in English and Russian.
    EXPECT_EQ(DateFormFieldName("cmbMagn"), (TTwoLanguages{"magnitude", "величина"}));
    EXPECT_EQ(DateFormFieldName("cmbTimeZone"), (TTwoLanguages{"time zone", "часовой пояс"}));
}

TEST_F(DateForm, RussianLists) {
    Language = 1;
    TDateForm form;
    const std::string page = Page(Request({{"cmbMonth", "3"}, {"cmbMagn", "5"}}), form);
    // The month option keeps its number prefix in Russian as in English.
    EXPECT_TRUE(Has(page, " selected>03. март</option>"));
    EXPECT_TRUE(Has(page, "<option value=\"05\"  selected>5-й величины и ярче</option>"));
    // March has 31 days, and the request gives no year, so the clock's year is used.
    EXPECT_TRUE(Days(page).ends_with("<option value= 31>31</option><br>\r\n"));
}

TEST_F(DateForm, CheckChartData) {
    struct Case {
        const char* place;
        double lat, lon, jd;
        bool incomplete;
    };
    // A place called Greenwich, in any letter case, may have longitude 0. Any other zero
    // longitude, any zero latitude, or the default moment makes the data incomplete.
    const Case cases[] = {
        {"London", 51.5, -0.12, 2451545.0, false},
        {"Old Greenwich Park", 51.48, 0, 2451545.0, false},  // any letter case of Greenwich
        {"greenwich", 51.48, 0, 2451545.0, false},
        {"Accra", 5.6, 0, 2451545.0, true},
        {"Greenwich", 0, 0, 2451545.0, true},
        {"Quito", 0, -78.5, 2451545.0, true},
        {"London", 51.5, -0.12, 2444240.0, true},  // the cookie default moment
    };
    for (const Case& c : cases) {
        // A plain chart, not from NewChart. CheckChartData only reads these four fields here.
        TAstroChart chart;
        chart.place = c.place;
        chart.lat = c.lat;
        chart.lon = c.lon;
        chart.JD = c.jd;
        // Starts as "old", so a complete chart shows that the call empties the message rather than
        // leaving it unchanged.
        std::string msg = "old";
        CheckChartData(chart, msg);
        EXPECT_EQ(!msg.empty(), c.incomplete) << c.place << " " << c.lat;
        if (c.incomplete) {
            // Each incomplete case gets the same warning text, whichever field caused it.
            EXPECT_NE(msg.find("birth data are incorrect or incomplete"), std::string::npos);
        }
    }
}

}  // namespace
