/*
 * Builds and reads the date form of the ephemeris pages. FillDateForm copies request fields into
 * the page's markers with little checking. ReadDateForm first fills a TDateForm from defaults of
 * the current date, then from the request, correcting values outside calendar ranges, and writes
 * the markers from the record. Both refuse out-of-range list indexes, naming the field as
 * DateFormFieldName gives it. CheckChartData flags charts whose data look like defaults.
 */
#include "web/dateform.h"

#include <limits>
#include <utility>
#include <vector>

#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/globals.h"
#include "calc/vedic_captions.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "platform/text.h"
#include "web/html.h"
#include "web/options.h"
#include "web/blocks.h"
#include "web/request.h"


namespace {

// Option values shown beside the captions of StarMagnitudeNames, in that order.
const std::vector<int> MagnitudeValues = {1, 2, 5};
const char* const Checked = " checked ";
// The moment that the birth-data cookies' defaults give: 1 January 1980 12:00 UT.
constexpr double DefaultBirthJD = 2444240.0;

int CurrentYear() { return YearOfJD(NowJD()); }
int CurrentMonth() { return MonthOfJD(NowJD()); }

std::int64_t NumberField(const TWebRequest& request, const char* name, std::int64_t def) {
    // StrToIntDef gives def for text it cannot parse.
    return StrToIntDef(GetField(request, name), def);
}

Byte ByteField(const TWebRequest& request, const char* name, std::int64_t def) {
    // The number goes to FieldByte together with the field's readable name.
    return FieldByte(NumberField(request, name, def), DateFormFieldName(name));
}

// The index of a list the form offers (default 0): a value beyond the
// captions of the list is refused, naming the indexes of the list.
template <typename Table>
Byte ListField(const TWebRequest& request, const char* name, const Table&) {
    // The last index is the High of the table's row type, so v=-1 or v=last+1 is refused and
    // v=0..last is accepted.
    constexpr int last = Table::Row::High;
    const std::int64_t v = NumberField(request, name, 0);
    if (v < 0 || v > last) throw ERefusedField(DateFormFieldName(name), Between(0, last));
    return static_cast<Byte>(v);
}

// The magnitude's text as a whole number; any other text is refused.
int MagnitudeValue(const std::string& text) {
    constexpr std::int64_t none = std::numeric_limits<std::int64_t>::min();
    // The lowest int64 marks text that does not parse, since any ordinary magnitude number is a
    // valid result.
    const std::int64_t v = StrToIntDef(text, none);
    if (v == none) throw ERefusedField(DateFormFieldName("cmbMagn"), {"a whole number", "целое число"});
    return int(v);
}

std::vector<std::string> MonthCaptions() {
    if (Language > 2) throw ERequestFatal("month names: language out of range");
    // Rows are indexed 1..12 by month, so the pointer range from 1 to 13 copies the twelve names.
    return std::vector<std::string>(MonthNames[Language] + 1, MonthNames[Language] + 13);
}

template <typename Row>
std::vector<std::string> Captions(const Row& row) {
    return std::vector<std::string>(row.begin(), row.end());
}

// The attribute text marks a checkbox as checked; off gives nothing.
std::string Switch(bool on) { return on ? Checked : ""; }

// A value outside lo..hi becomes def.
template <typename T>
T InRange(T value, int lo, int hi, T def) {
    // InRange(13, 1, 12, m) returns m; 12 passes unchanged.
    return (value < lo || value > hi) ? def : value;
}

}  // namespace

TTwoLanguages DateFormFieldName(std::string_view field) {
    static const std::pair<const char*, TTwoLanguages> names[] = {
        {"cmbMonth", {"month", "месяц"}},
        {"cmbDay", {"day", "день"}},
        {"cmbHour", {"hour", "час"}},
        {"cmbMinute", {"minute", "минута"}},
        {"cmbPeriods", {"number of months", "число месяцев"}},
        {"cmbAyan", {"ayanamsa", "аянамша"}},
        {"cmbTimeZone", {"time zone", "часовой пояс"}},
        {"cmbMagn", {"magnitude", "величина"}},
    };
    // A linear search over the eight known fields.
    for (const auto& [name, shown] : names)
        if (field == name) return shown;
    return {std::string(field), std::string(field)};
}

void FillDateForm(std::string& page, const TWebRequest& request) {
    ReplaceAll(page, "<#YEAR>", HtmlEscape(Coalesce(GetField(request, "edYear"), IntToStr(CurrentYear()))));
    const Word month = FieldWord(NumberField(request, "cmbMonth", CurrentMonth()), DateFormFieldName("cmbMonth"));
    ReplaceAll(page, "<#MONTH_LIST>", ListOptionsHTML(MonthCaptions(), month, 1, true));
    // Hour and minute pass through as numbers and are not checked against 0..23 and 0..59 here.
    ReplaceAll(page, "<#HOUR_LIST>", NumberOptionsHTML(0, 23, int(NumberField(request, "cmbHour", 0)), 2));
    ReplaceAll(page, "<#MINUTE_LIST>", NumberOptionsHTML(0, 59, int(NumberField(request, "cmbMinute", 0)), 2));
    ReplaceAll(page, "<#AYAN_LIST>", AyanamsaOptionsHTML(Language, ListField(request, "cmbAyan", AyanamsaNames)));
    ReplaceAll(page, "<#TIMEZONE_LIST>",
               TimeZoneOptionsHTML(Language, ListField(request, "cmbTimeZone", TimeZoneCaptions)));
    ReplaceAll(page, "<#PERIODS_LIST>", NumberOptionsHTML(1, 12, int(NumberField(request, "cmbPeriods", 1)), 2));
    ReplaceAll(page, "<#OMIT_SIGN>", Switch(NumberField(request, "cbOmitZS", 0) == 1));
    ReplaceAll(page, "<#HELIO>", Switch(NumberField(request, "cbHelio", 0) == 1));
    // The "2" default must parse as a whole number, because MagnitudeValue refuses anything else
    // with ERefusedField.
    const std::string magn = Coalesce(GetField(request, "cmbMagn"), "2");
    ReplaceAll(page, "<#MAGN_VALUE>", HtmlEscape(magn));
    ReplaceAll(page, "<#MAGN_LIST>", ValueOptionsHTML(Captions(StarMagnitudeNames[Language]), MagnitudeValues,
                                                      MagnitudeValue(magn), false));
}

void ReadDateForm(std::string& page, TDateForm& form, const TWebRequest* request) {
    // The record gets its defaults first, so with a null request it holds the current year and
    // month, day 1, 00:00, one period and both switches off; Ayan and TZ keep whatever the record
    // held.
    const int year = CurrentYear(), month = CurrentMonth();
    form.Year = year;
    form.Month = static_cast<Byte>(month);
    form.Day = 1;
    form.Hour = 0;
    form.Minute = 0;
    form.Periods = 1;
    form.OmitZS = false;
    form.Helio = false;
    if (request) {
        const TWebRequest& r = *request;
        // ByteField refuses values above 255 before InRange corrects: cmbDay 300 is refused, 40
        // becomes 1, and a year of 2200 becomes the current year.
        form.Year = InRange(std::int32_t(NumberField(r, "edYear", form.Year)), 1, 2100, std::int32_t(year));
        form.Month = InRange(ByteField(r, "cmbMonth", month), 1, 12, Byte(month));
        form.Day = InRange(ByteField(r, "cmbDay", 1), 1, 31, Byte(1));
        form.Hour = InRange(ByteField(r, "cmbHour", 0), 0, 23, Byte(0));
        form.Minute = InRange(ByteField(r, "cmbMinute", 0), 0, 59, Byte(0));
        // Periods is bounded only by the byte range, not by the 1..12 list.
        form.Periods = ByteField(r, "cmbPeriods", 1);
        form.Ayan = ListField(r, "cmbAyan", AyanamsaNames);
        form.TZ = ListField(r, "cmbTimeZone", TimeZoneCaptions);
        form.OmitZS = NumberField(r, "cbOmitZS", 0) == 1;
        form.Helio = NumberField(r, "cbHelio", 0) == 1;
    }
    ReplaceAll(page, "<#YEAR>", IntToStr(form.Year));
    ReplaceAll(page, "<#MONTH_LIST>", ListOptionsHTML(MonthCaptions(), form.Month, 1, false));
    // The day list ends at the chosen month's length, e.g. 28 for February 2023, while form.Day
    // may still hold 31.
    ReplaceAll(page, "<#DAY_LIST>", NumberOptionsHTML(1, DaysInMonth(form.Month, form.Year), form.Day, 2));
    ReplaceAll(page, "<#HOUR_LIST>", NumberOptionsHTML(0, 23, form.Hour, 2));
    ReplaceAll(page, "<#MINUTE_LIST>", NumberOptionsHTML(0, 59, form.Minute, 2));
    ReplaceAll(page, "<#PERIODS_LIST>", NumberOptionsHTML(1, 12, form.Periods, 2));
    ReplaceAll(page, "<#AYAN_LIST>", ListOptionsHTML(Captions(AyanamsaNames[Language]), form.Ayan, 0, false));
    // TZ is an int32 and passes FieldWord before it reaches the list.
    ReplaceAll(page, "<#TIMEZONE_LIST>", ListOptionsHTML(Captions(TimeZoneCaptions[Language]),
                                                         FieldWord(form.TZ, DateFormFieldName("cmbTimeZone")),
                                                         0, false));
    ReplaceAll(page, "<#OMIT_SIGN>", Switch(form.OmitZS));
    ReplaceAll(page, "<#HELIO>", Switch(form.Helio));
}

void CheckChartData(const TAstroChart& chart, std::string& msg) {
    // Zero longitude counts as missing except at a place whose name contains GREENWICH in any
    // case; zero latitude or the cookie default moment always counts. For example, "Greenwich"
    // with lon 0 and lat 51.5 is complete.
    const bool incomplete = (UpperAscii(chart.place).find("GREENWICH") == std::string::npos && chart.lon == 0) || chart.lat == 0 ||
                            chart.JD == DefaultBirthJD;
    if (!incomplete) {
        msg.clear();
        return;
    }
    msg = IncompleteDataWarning();
}
