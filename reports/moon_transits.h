// What the personal guide and the daily horoscope share: the Moon's aspects
// to the planets over a period that begins on a given day, read from the
// transit-event database, each with its interpretation from the forecast
// database; the Moon phases and void-of-course periods of the period; the
// mark of a transit whose aspect the native's own chart holds; the date
// texts of a day.
//
// Periods are date-time values (days since 1899-12-30 00:00), local time of
// the client; the phases hold UT Julian days; the void-of-course periods are
// kept as local Julian days; z is the client's zone shift in days.
#pragma once

#include <string>
#include <vector>

#include "calc/moon.h"
#include "calc/searches.h"
#include "calc/types.h"
#include "reports/month_grid.h"

class TADOTable;

// The forecast database under the site folder: "db/forecast.sqlite", table
// "moon_transit" with the fields "rule" and "text0".
std::string ForecastFileName();
inline constexpr const char* ForecastTable = "moon_transit";

// The address prefix of the static pictures these pages link: "../rpics/"
// for a request to the local host, else the site's prefix.
std::string MoonTransitPicsPrefix();

// The rule key of a row: "Moo 120 Jup" for the Moon trine Jupiter.
std::string MoonTransitKey(const TTransitRow& row);

// An interpretation as the pages show it: the number, ". " and the text, its
// first line bold in the aspect's colour followed by the time; a text
// without a line break is all plain, the colour tag, the closing tags and
// the time standing before the number.
std::string MoonTransitText(int n, const std::string& text, const std::string& time, int typ);

// The indented lines of the texts (CR LF TAB) as line breaks followed by
// five blanks; at most 13 of them are replaced.
std::string IndentTransitLines(std::string list);

// The weekday name in the page's language, red on Saturday and Sunday.
std::string WeekdayText(int weekday);

// One day of the period.
struct TMoonTransitDay {
    TDateTime mid = 0;        // the day's noon, local time
    TDateTime t0 = 0, t1 = 0;  // the local day's 00:00:00 and the next day's, in UT
    int weekday = 0;          // 1 Monday .. 7 Sunday
};

// The data of one period: from the day of the start moment to the same day
// of the next month.
class TMoonTransits {
public:
    TDateTime d0 = 0;   // the first day at 00:00:00
    TDateTime end = 0;  // the same day one calendar month later, 00:00:00: the end of the last day
    int days = 0;       // the days examined, whole days from d0 to end
    double z = 0;       // the client's zone shift, days
    std::vector<TVOCPeriod> voc;  // the void-of-course periods on the days shown, local Julian days
    std::string vocErr;           // the library's text when they could not be found
    TLunations phases;  // the phases of the period (UT), in time order
    std::string transitFile;
    TTransitQuery query;
    // The failure of the charts' calculation as the page names it (empty
    // when they were calculated); a page with a failure shows it in place
    // of the period, whose natal marks would be read from zeros.
    std::string chartFailure;

    // The period from the day of start; its void-of-course periods (of the
    // first day only, or of every day) and phases; the request's charts
    // calculated (EphMode 2) and the native's aspects kept.
    void Prepare(TAstroChartA& charts, TDateTime start, bool firstDayOnly = false);
    bool TransitFileExists() const;
    // Reads the period's rows into query; false, with SQLite's reason in
    // query.failure, when the file cannot be read.
    bool OpenQuery();

    // Day index 1 .. days.
    TMoonTransitDay Day(int index) const;
    // The day's aspects of the Moon (p0 2) to the Sun .. Pluto (p1 1..10)
    // of the five major types, in time order.
    std::vector<TTransitRow> MoonRows(const TMoonTransitDay& day) const;
    // The interpretations of the rows, numbered from 1, each followed by
    // "<br><br>": only rows whose rule the forecast table holds with a text.
    // timeFormat writes the local moment; a transit whose aspect the
    // native's chart holds gets the star picture in front, and star is set.
    std::string TransitList(const std::vector<TTransitRow>& rows, TADOTable& forecast, const std::string& timeFormat,
                            const std::string& starPicture, bool& star) const;
    // The first phase of the local day [t0, t1), or none.
    const TLunation* FirstPhase(const TMoonTransitDay& day) const;
    // The void-of-course lines of the day, one for every period that
    // overlaps its local window [00:00, next 00:00), clipped to it: label +
    // the start + " - hh:mm" + "</font>" for a period that ends within the
    // day, its start written by inDayStart ("00:00" when it began before);
    // label + "hh:mm - 24:00" for one that ends at the day's end or later.
    std::vector<std::string> VOCLines(const TMoonTransitDay& day, const std::string& label,
                                      const char* inDayStart) const;

private:
    ShortInt natal_[100][100] = {};
    bool NatalResonance(const TTransitRow& row) const;
};
