// Calendar and date-format helpers. Every date travels as a Julian day (JD);
// a calendar day begins at JD n + 0.5. Both ways follow one calendar switch:
// converting a calendar date to a JD reads dates up to 14 October 1582 as
// Julian-calendar dates and from 15 October 1582 as Gregorian, and
// converting a JD to a date gives the Julian-calendar date before
// GregorianSwitchJD and the Gregorian date from it, so that a date is
// written back as it was entered (4 October 1582 is followed by 15 October).
// The Julian flag gives the Julian-calendar date of any JD. Years are
// astronomical: the year before 1 is 0, and before that -1.
//
// A date-time value counts days since 30 December 1899 00:00:
// JD = date-time + 2415018.5.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calc/globals.h"
#include "calc/types.h"

// The date-time value of 1 January 2000 (the J2000 epoch of the VSOP87
// series) and the offset between date-time values and Julian days.
constexpr double J2000DateTime = 36526.0;
constexpr double DateTimeJDOffset = 2451544.5 - J2000DateTime;  // 2415018.5
// The first day of the Gregorian calendar, 15 October 1582 00:00.
constexpr double GregorianSwitchJD = 2299160.5;

// Name tables [language 0 English, 1 Russian, 2 French][1..12 or 1..7];
// index 0 is empty. Weekdays run Monday = 1 .. Sunday = 7.
extern const char* const MonthNames[3][13];
extern const char* const MonthNamesGen[3][13];
extern const char* const MonthNamesShort[3][13];
extern const char* const WeekdayNames[3][8];
extern const char* const WeekdayNamesShort[3][8];
extern const int MonthLengths[13];

// Conversions.
double JulDay(int day, int month, int year, double hours);
double JulDayHMS(int day, int month, int year, int hour, int minute, int second);
void JDToCalendar(double JD, bool julian, int& day, int& month, int& year, double& hours);
void JDToDateTimeParts(double JD, bool julian, int& year, int& month, int& day, int& hour, int& minute,
                       int& second);
double DateTimeToJD(double dateTime);
double JDToDateTime(double JD);
// The server's present local clock time (not UT) as a JD.
double NowJD();
// Digits read from the right in pairs: seconds, minutes, hour, day, month,
// then the year ("20220405143000"); missing parts take 0, 0, 12, 1, 1, 2000.
void SplitCompactDateTime(std::string_view text, int& year, int& month, int& day, int& hour, int& minute,
                          int& second);
// The date-time value of such a text; an impossible date or time throws
// ERequestFatal.
double CompactToDateTime(std::string_view text);

// Parts of a JD (in the calendar of its moment, as JDToCalendar gives them).
Byte DayOfJD(double JD);
Byte MonthOfJD(double JD);
int YearOfJD(double JD);
double HourOfJD(double JD);
Byte DaysInMonthOfJD(double JD);
// Mode 0: Monday 1 .. Sunday 7; mode 1: Sunday 1 .. Saturday 7; other
// modes: Monday 0 .. Sunday 6.
int WeekdayOfJD(Byte mode, double JD);

// Calendar arithmetic. Leap years follow the Julian rule (every fourth
// year) before 1582 and the Gregorian rule from 1582 on.
bool IsLeapYear(int year);
int LeapDayOfMonth(int month, int year);
int DaysInMonth(int month, int year);
void NextMonth(int& year, int& month);
void NormalizeMonth(int& month, int& year);
void NormalizeDay(int& day, int& month, int& year);
void ShiftJDVar(double& JD, int hours, int days, int months, int years);
double ShiftJD(int hours, int days, int months, int years, double JD);
double SetDayOfJD(int day, double JD);
double SetHourOfJD(double JD, double hours);
double SetDayMonthOfJD(int day, int month, double JD);

// Every day that a page lists events, phases or risings on is the window
// [local 00:00:00, next local 00:00:00): a moment at a local midnight
// belongs to the day it begins and not to the day it ends, so that it is
// listed once. Moments are compared in one scale: Julian days, date-time
// values or 14-digit numbers.
template <typename T>
constexpr bool InDayWindow(T t, T from, T to) {
    return from <= t && t < to;
}

// How a period [from, to) lies in a day window [t0, t1) of the same scale.
// A period is on every day it overlaps: the day it begins (a period of no
// length too) and every later day it reaches past its midnight; one that
// ends exactly at a midnight ends on the day before it.
struct TPeriodInDay {
    bool shown = false;      // the period is on this day
    bool fromStart = false;  // it began before the day: shown from 00:00
    bool toEnd = false;      // it ends at the day's end or later: shown to 24:00
    bool runsOn = false;     // it goes on into the next day
};
constexpr TPeriodInDay PeriodInDay(double from, double to, double t0, double t1) {
    TPeriodInDay part;
    part.shown = InDayWindow(from, t0, t1) || (from < t0 && to > t0);
    part.fromStart = from < t0;
    part.toEnd = to >= t1;
    part.runsOn = to > t1;
    return part;
}

// Formatting. FormatJD tokens: AP oo yyyy yy MM MG M dowf dow DOW dd d hh mm
// ss ("M dd, yyyy hh:mm" gives "Jan 01, 2000 18:00"); a blank format gives
// "Empty format string".
std::string FormatJD(std::string_view format, Byte language, bool julian, double JD);
std::string FormatDateTimeJD(std::string_view format, Byte language, double dateTime);
// printf-style integer placeholders filled with year, month, day, hour,
// minute, second ("%.4d%.2d%.2d%.2d%.2d%.2d" gives 14 digits).
std::string FormatJDParts(std::string_view format, double JD);
// The same with a seventh integer, the millisecond, of a date-time value.
std::string FormatDateTimeParts(std::string_view format, double dateTime);
// The 14 digits YYYYMMDDhhmmss of a Julian day (UT) and of a date-time value:
// the moment part of picture names and the transit tables' keys.
std::string JDDigits(double JD);
std::string DateTimeDigits(double dateTime);
// The capped replacement of ReplaceAll.
void DateReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement);

// Zones (the offset of a place from UT, PlaceUTOffset, is in calc/tzhistory.h).
// The daylight-saving shift of the server's zone now, in hours (0 outside
// daylight saving and in zones without it).
double LocalDSTOffset();
// The server's zone now, read from the C library, counted as TServerTimeZone
// counts it: Bias minutes west of UT (standard time), DaylightBias the
// negative extra minutes of daylight saving, InDaylight whether saving is in
// force now.
TServerTimeZone ReadServerTimeZone();
