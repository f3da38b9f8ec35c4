/*
 * Converts between calendar dates, Julian days and date-time values, takes JDs apart and puts them
 * back together, and formats them as text. JulDay and JDToCalendar are the two base conversions.
 * The part getters, setters and shifts take a JD apart through JDToCalendar and rebuild it through
 * JulDay, so all of them follow the same calendar switch. FormatJD replaces word tokens one after
 * another, while the Parts formatters pass whole-number fields to a small printf-like routine. The
 * server's zone is read through localtime_r, and every invalid input throws ERequestFatal.
 */
#include "calc/calendar.h"

#include <time.h>

#include <cmath>
#include <initializer_list>
#include <limits>

#include "calc/textfmt.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "platform/text.h"

const char* const MonthNames[3][13] = {
    {"", "January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
     "November", "December"},
    {"", "январь", "февраль", "март", "апрель", "май", "июнь", "июль", "август", "сентябрь", "октябрь",
     "ноябрь", "декабрь"},
    {"", "janvier", "fevrier", "mars", "avril", "mai", "juin", "juillet", "aout", "septembre", "octobre",
     "novembre", "decembre"},
};

// Only the Russian row differs from MonthNames; the English and French genitive forms are the
// nominative ones.
const char* const MonthNamesGen[3][13] = {
    {"", "January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
     "November", "December"},
    {"", "января", "февраля", "марта", "апреля", "мая", "июня", "июля", "августа", "сентября", "октября",
     "ноября", "декабря"},
    {"", "janvier", "fevrier", "mars", "avril", "mai", "juin", "juillet", "aout", "septembre", "octobre",
     "novembre", "decembre"},
};

const char* const MonthNamesShort[3][13] = {
    {"", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"", "янв", "фев", "мар", "апр", "май", "июн", "июл", "авг", "сен", "окт", "ноя", "дек"},
    {"", "jan", "fev", "mar", "avr", "mai", "jun", "jul", "aou", "sep", "oct", "nov", "dec"},
};

const char* const WeekdayNames[3][8] = {
    {"", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
    {"", "Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота", "Воскресенье"},
    {"", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"},
};

const char* const WeekdayNamesShort[3][8] = {
    {"", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"},
    {"", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"},
    {"", "lun", "mar", "mer", "jeu", "ven", "sam", "dim"},
};

// February has 28 here; LeapDayOfMonth adds the 29th.
const int MonthLengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

namespace {

// The format of fourteen digits YYYYMMDDhhmmss.
constexpr std::string_view Fourteen = "%.4d%.2d%.2d%.2d%.2d%.2d";

// printf-style formatting of integer placeholders only, as the date-time
// formats use them: "%[-][width][.prec]d" and "%%". Any other placeholder,
// or too few arguments, is a conversion error and ends the request.
std::string FormatIntegers(std::string_view fmt, std::initializer_list<std::int64_t> args) {
    std::string out;
    auto arg = args.begin();
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] != '%') {
            out += fmt[i];
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool left = j < fmt.size() && fmt[j] == '-';
        if (left) ++j;
        int width = 0, prec = 0;
        while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9' && width < 1000) width = width * 10 + (fmt[j++] - '0');
        if (j < fmt.size() && fmt[j] == '.') {
            ++j;
            while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9' && prec < 1000) prec = prec * 10 + (fmt[j++] - '0');
        }
        if (j >= fmt.size() || (fmt[j] != 'd' && fmt[j] != 'D') || arg == args.end())
            throw ERequestFatal("Format: invalid format or argument");
        // The precision goes to ZeroPad. The width then pads the result with blanks, on the right
        // when '-' is given.
        std::string v = ZeroPad(*arg++, prec);
        if (static_cast<int>(v.size()) < width) {
            std::string pad(width - v.size(), ' ');
            v = left ? v + pad : pad + v;
        }
        out += v;
        // Setting i to j lets the loop's ++i step past the conversion letter.
        i = j;
    }
    return out;
}

void CheckLanguage(Byte language) {
    // Only the name tables need this check, so numeric formats accept any language byte.
    if (language > 2) throw ERequestFatal("FormatJD: language index out of range");
}

// Days from 30 December 1899 to a date read as JulDay reads it (the
// date-time value's encoding); years 1..9999 only.
double EncodeDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, year))
        throw ERequestFatal("EncodeDate: invalid date");
    // 1 January 2000 gives JulDay 2451544.5, minus 2415018.5, which is 36526.
    return JDToDateTime(JulDay(day, month, year, 0));
}

double EncodeTime(int hour, int minute, int second) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw ERequestFatal("EncodeTime: invalid time");
    // 12:00:00 gives 43200 / 86400 = 0.5.
    return (hour * 3600 + minute * 60 + second) / 86400.0;
}

// The server's offset from UT at a Unix moment, seconds, and its saving flag.
long LocalOffsetAt(time_t t, bool& dst) {
    tm lt{};
    localtime_r(&t, &lt);
    dst = lt.tm_isdst > 0;
    // tm_gmtoff counts seconds east of UT, for example 10800 for UT+3.
    return lt.tm_gmtoff;
}

// Integer division and remainder rounding down, also for negative numbers.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a - b * FloorDiv(a, b); }

// The calendar date and hours of a JD, as JDToCalendar gives them.
struct TCalendarDate {
    int day = 0, month = 0, year = 0;
    double hours = 0;
};

// A JD less than half a second before midnight is 0:00 of the next day, as
// its time of day rounds to 86400 seconds; any other JD stays.
double CarriedMidnight(double JD) {
    // JD 2451545.4999999 is 86399.99 seconds into its day, which rounds to 86400, so the result is
    // 2451545.5.
    if (Round((JD + 0.5 - std::floor(JD + 0.5)) * 86400.0) >= 86400) return std::floor(JD + 0.5) + 0.5;
    return JD;
}

TCalendarDate CalendarOfJD(double JD) {
    TCalendarDate c;
    JDToCalendar(JD, false, c.day, c.month, c.year, c.hours);
    return c;
}

}  // namespace

double JulDay(int day, int month, int year, double hours) {
    // Months counted from March of year -4800 (negative before it, so the
    // divisions round down).
    std::int64_t m = (static_cast<std::int64_t>(year) + 4800) * 12 + month - 3;
    // Day number of the date read in the Julian calendar.
    std::int64_t j = FloorDiv(2 * FloorMod(m, 12) + 7 + 365 * m, 12) + day + FloorDiv(m, 48) - 32083;
    // m / 4800 and m / 1200 truncate, which equals rounding down because m is positive this late.
    // Example: 1 January 2000 has m 81598 and a Julian reading of 2451558. Adding 16 - 67 + 38
    // gives 2451545, and the result is 2451544.5.
    if (j >= 2299171) j = j + m / 4800 - m / 1200 + 38;  // from 15 October 1582: Gregorian
    // j is the day number at noon, so subtracting 0.5 moves it to that day's 0:00.
    return static_cast<double>(j) + hours / 24.0 - 0.5;
}

double JulDayHMS(int day, int month, int year, int hour, int minute, int second) {
    return JulDay(day, month, year, hour + minute / 60.0 + second / 3600.0);
}

void JDToCalendar(double JD, bool julian, int& day, int& month, int& year, double& hours) {
    // Every day whose year fits an int is converted, as a birth year may be
    // any 32-bit number; the day numbers below stay whole in a double (the
    // time of day, millions of years away, to a few seconds).
    if (!(std::fabs(JD) < 1.0e12)) throw ERequestFatal("JDToCalendar: Julian day out of range");
    JD = CarriedMidnight(JD);
    // s holds whole seconds since 0:00. After the carry it is 0..86399.
    std::int64_t s = Round((JD + 0.5 - std::floor(JD + 0.5)) * 86400.0);
    double Z = JD + 32082.5;
    // The calendar is chosen after the carry, so that a moment a hair before
    // 15 October 1582 00:00 that rounds to it is written as that Gregorian day.
    if (!julian && JD >= GregorianSwitchJD) {
        double A = Z + std::floor(Z / 36525) - std::floor(Z / 146100) - 38;
        if (JD >= 1830691.5) A += 1;
        Z = Z + std::floor(A / 36525) - std::floor(A / 146100) - 38;
    }
    // Trace for JD 2451544.5: Z is 2483627 and becomes 2483640 after the Gregorian step. B is
    // 2483763, C is 6799, D is 14, so the result is day 1, month 1, year 1 + 6799 - 4800 = 2000.
    double B = std::floor(Z + 123);
    double C = std::floor((B - 122.2) / 365.25);
    double D = std::floor((B - std::floor(365.25 * C)) / 30.6001);
    month = static_cast<int>(D) - 1;
    // D of 14 and 15 gives January and February. The year term floor((D - 2) / 12) counts these
    // months in the following year.
    if (month > 12) month -= 12;
    day = static_cast<int>(B - std::floor(365.25 * C) - std::floor(30.6001 * D));
    const double y = std::floor((D - 2) / 12) + C - 4800;
    if (!(y >= std::numeric_limits<int>::min() && y <= std::numeric_limits<int>::max()))
        throw ERequestFatal("JDToCalendar: year out of range");
    year = static_cast<int>(y);
    std::int64_t h = s / 3600, r = s - 3600 * h;
    // The hours are built from whole seconds, so they carry no fraction below a second.
    hours = h + (r / 60) / 60.0 + (r % 60) / 3600.0;
}

void JDToDateTimeParts(double JD, bool julian, int& year, int& month, int& day, int& hour, int& minute,
                       int& second) {
    double hours;
    JDToCalendar(JD, julian, day, month, year, hours);
    double a = std::fabs(hours);
    hour = static_cast<int>(Trunc(a));
    std::int64_t s = Round((a - hour) * 3600);
    minute = static_cast<int>(s / 60);
    second = static_cast<int>(s - 60 * minute);
}

// 36526 gives 2451544.5.
double DateTimeToJD(double dateTime) { return dateTime + DateTimeJDOffset; }

double JDToDateTime(double JD) { return JD - DateTimeJDOffset; }

double NowJD() {
    double unix = NowUnixSeconds();
    bool dst;
    long offset = LocalOffsetAt(static_cast<time_t>(std::floor(unix)), dst);
    // 2440587.5 is the JD of the Unix epoch. Adding the offset makes the result local clock time
    // instead of UT.
    return (unix + offset) / 86400.0 + 2440587.5;
}

void SplitCompactDateTime(std::string_view text, int& year, int& month, int& day, int& hour, int& minute,
                          int& second) {
    std::string_view rest = text;
    // Each call takes the last two characters, or whatever is left when fewer remain. In "514" the
    // seconds are 14 and the minutes 5.
    auto takePair = [&rest](int def) {
        std::string_view part = rest.size() >= 2 ? rest.substr(rest.size() - 2) : rest;
        rest.remove_suffix(part.size());
        return static_cast<int>(StrToIntDef(part, def));
    };
    second = takePair(0);
    minute = takePair(0);
    hour = takePair(12);
    day = takePair(1);
    month = takePair(1);
    // The year takes every digit that is left, so it may have any length.
    year = static_cast<int>(StrToIntDef(rest, 2000));
}

double CompactToDateTime(std::string_view text) {
    int year, month, day, hour, minute, second;
    SplitCompactDateTime(text, year, month, day, hour, minute, second);
    // Years outside 1..9999 throw here as well.
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second);
}

Byte DayOfJD(double JD) {
    TCalendarDate c = CalendarOfJD(JD);
    return static_cast<Byte>(c.day);
}

Byte MonthOfJD(double JD) {
    TCalendarDate c = CalendarOfJD(JD);
    return static_cast<Byte>(c.month);
}

int YearOfJD(double JD) {
    TCalendarDate c = CalendarOfJD(JD);
    return c.year;
}

double HourOfJD(double JD) {
    TCalendarDate c = CalendarOfJD(JD);
    return c.hours;
}

Byte DaysInMonthOfJD(double JD) {
    // From the first of the month to the first of the next, as JulDay reads
    // both: 21 days in October 1582.
    TCalendarDate c = CalendarOfJD(JD);
    // Month 13 equals January of the next year in JulDay's month count, so December needs no
    // special case.
    return static_cast<Byte>(JulDay(1, c.month + 1, c.year, 0) - JulDay(1, c.month, c.year, 0));
}

int WeekdayOfJD(Byte mode, double JD) {
    // Whole days since 2 January 1950 00:00, a Monday.
    std::int64_t n = static_cast<std::int64_t>(std::floor(JD - 2433282 - 1.5));
    // Adding 7 before the second modulo keeps w in 0..6 for days before 1950, where n is negative.
    int w = static_cast<int>(((n % 7) + 7) % 7);  // 0 Monday .. 6 Sunday
    if (mode == 0) return (w + 1) % 7 == 0 ? 7 : (w + 1) % 7;
    if (mode == 1) return (w + 2) % 7 == 0 ? 7 : (w + 2) % 7;
    return w;
}

bool IsLeapYear(int year) {
    // A negative year such as -4, and year 0, also give a remainder of 0, so they are leap. The
    // year 1582 itself uses the Gregorian rule.
    if (year < 1582) return year % 4 == 0;  // the Julian calendar's rule
    return (year % 100 != 0 && year % 4 == 0) || year % 400 == 0;
}

int LeapDayOfMonth(int month, int year) { return month == 2 && IsLeapYear(year) ? 1 : 0; }

int DaysInMonth(int month, int year) {
    // EncodeDate then rejects any day, because no day is at most 0.
    if (month < 1 || month > 12) return 0;
    return MonthLengths[month] + LeapDayOfMonth(month, year);
}

void NextMonth(int& year, int& month) {
    if (++month > 12) {
        month = 1;
        ++year;
    }
}

void NormalizeMonth(int& month, int& year) {
    if (month >= 1 && month <= 12) return;
    // Month 14 of 2000 gives years 1, so the result is February 2001. Month 0 gives years -1, so
    // the result is December of the year before.
    int years = static_cast<int>(std::floor((month - 1) / 12.0));
    year += years;
    month = (month - 1) - 12 * years + 1;
}

void NormalizeDay(int& day, int& month, int& year) {
    NormalizeMonth(month, year);
    int length = DaysInMonth(month, year);
    // Only one month length is subtracted: day 31 of April becomes 1 May.
    if (day > length) {
        day -= length;
        ++month;
        NormalizeMonth(month, year);
    }
}

void ShiftJDVar(double& JD, int hours, int days, int months, int years) {
    int day, month, year;
    double h;
    JDToCalendar(JD, false, day, month, year, h);
    year += years;
    month += months;
    // 31 January 2001 plus one month is 31 February, which becomes 3 March. The days are then
    // added to that date.
    NormalizeDay(day, month, year);
    day += days;
    NormalizeDay(day, month, year);
    // The hours are added to the time of day in any amount, since JulDay adds hours / 24 to the
    // day number.
    JD = JulDay(day, month, year, h + hours);
}

double ShiftJD(int hours, int days, int months, int years, double JD) {
    ShiftJDVar(JD, hours, days, months, years);
    return JD;
}

double SetDayOfJD(int day, double JD) {
    TCalendarDate c = CalendarOfJD(JD);
    // JulDay adds the day number directly, so day 32 of January gives 1 February.
    return JulDay(day, c.month, c.year, c.hours);
}

double SetHourOfJD(double JD, double hours) {
    TCalendarDate c = CalendarOfJD(JD);
    return JulDay(c.day, c.month, c.year, hours);
}

double SetDayMonthOfJD(int day, int month, double JD) {
    TCalendarDate c = CalendarOfJD(JD);
    return JulDay(day, month, c.year, c.hours);
}

void DateReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement) {
    ReplaceAll(text, pattern, replacement);
}

std::string FormatJD(std::string_view format, Byte language, bool julian, double JD) {
    auto has = [](std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; };
    std::string S(format);
    std::size_t b = S.find_first_not_of(' ');
    // b is used only to detect an all-blank format.
    if (b == std::string::npos) return "Empty format string";
    int year, month, day, hour, minute, second;
    JDToDateTimeParts(JD, julian, year, month, day, hour, minute, second);
    // The weekday of the day the date parts name, also when the time of day
    // carried into the next day.
    int weekday = WeekdayOfJD(0, CarriedMidnight(JD));

    // AP is replaced first and in lower case, so the later upper-case M replacement leaves the am
    // or pm alone.
    bool twelveHour = has(S, "AP");
    if (twelveHour) DateReplaceAll(S, "AP", hour < 12 ? "am" : "pm");
    DateReplaceAll(S, "oo", ZeroPad(month, 2));
    std::string yearText = ZeroPad(year, 4);
    // yyyy must go before yy, which would otherwise take half of it.
    DateReplaceAll(S, "yyyy", yearText);
    DateReplaceAll(S, "yy", yearText.substr(yearText.size() - 2));
    // MM and MG are looked for in the format as given, while a single M is looked for in the
    // partly replaced text.
    if (has(format, "MM")) {
        CheckLanguage(language);
        DateReplaceAll(S, "MM", MonthNames[language][month]);
    } else if (has(format, "MG")) {
        CheckLanguage(language);
        DateReplaceAll(S, "MG", MonthNamesGen[language][month]);
    } else if (has(S, "M")) {
        // No single M is replaced while the text holds MON in any letter case.
        if (!has(UpperAscii(S), "MON")) {
            CheckLanguage(language);
            DateReplaceAll(S, "M", MonthNamesShort[language][month]);
        }
    }
    // dowf is tested before dow because dow is its prefix.
    if (has(format, "dowf")) {
        CheckLanguage(language);
        DateReplaceAll(S, "dowf", WeekdayNames[language][weekday]);
    } else if (has(format, "dow")) {
        CheckLanguage(language);
        DateReplaceAll(S, "dow", WeekdayNamesShort[language][weekday]);
    } else if (has(format, "DOW")) {
        CheckLanguage(language);
        DateReplaceAll(S, "DOW", WeekdayNames[language][weekday]);
    }
    if (has(format, "dd"))
        DateReplaceAll(S, "dd", ZeroPad(day, 2));
    else if (format != "DOW")
        DateReplaceAll(S, "d", std::to_string(day));
    int shownHour = hour;
    if (twelveHour) {
        shownHour = hour % 12;
        // At 18:05, "hh:mm AP" becomes "06:05 pm".
        if (shownHour == 0) shownHour = 12;
    }
    DateReplaceAll(S, "hh", ZeroPad(shownHour, 2));
    DateReplaceAll(S, "mm", ZeroPad(minute, 2));
    DateReplaceAll(S, "ss", ZeroPad(second, 2));
    return S;
}

std::string FormatDateTimeJD(std::string_view format, Byte language, double dateTime) {
    return FormatJD(format, language, false, DateTimeToJD(dateTime));
}

std::string FormatJDParts(std::string_view format, double JD) {
    int year, month, day, hour, minute, second;
    JDToDateTimeParts(JD, false, year, month, day, hour, minute, second);
    return FormatIntegers(format, {year, month, day, hour, minute, second});
}

std::string FormatDateTimeParts(std::string_view format, double dateTime) {
    // Whole milliseconds, rounded, carried into the date: a moment a hair
    // before midnight is written as the next day's 00:00:00.
    constexpr std::int64_t MsPerDay = 86400000;
    // The bound keeps dateTime * 86400000 well inside a 64-bit integer.
    if (!(std::fabs(dateTime) < 1.0e9)) throw ERequestFatal("FormatDateTimeParts: value out of range");
    std::int64_t total = Round(dateTime * MsPerDay);
    std::int64_t dayNumber = total / MsPerDay, ms = total % MsPerDay;
    // Example: -0.25 gives total -21600000, dayNumber 0 and ms -21600000. The correction makes
    // these ms 64800000 and dayNumber -1, which is 29 December 1899 18:00.
    if (ms < 0) {
        ms += MsPerDay;
        --dayNumber;
    }
    int year, month, day;
    double hours;
    JDToCalendar(DateTimeToJD(static_cast<double>(dayNumber)), false, day, month, year, hours);
    // The seventh field is the millisecond. A format with fewer placeholders ignores it.
    return FormatIntegers(format, {year, month, day, ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000});
}

// Fourteen has six placeholders, which match the six fields.
std::string JDDigits(double JD) { return FormatJDParts(Fourteen, JD); }

std::string DateTimeDigits(double dateTime) { return FormatDateTimeParts(Fourteen, dateTime); }

TServerTimeZone ReadServerTimeZone() {
    // tzset makes localtime_r use the current zone setting.
    tzset();
    time_t now = static_cast<time_t>(std::floor(NowUnixSeconds()));
    bool inDaylight;
    long offset = LocalOffsetAt(now, inDaylight);
    // The standard and daylight offsets of the zone: probe a year of moments
    // around now, one a month.
    long standard = offset, daylight = offset;
    bool haveStandard = !inDaylight, haveDaylight = inDaylight;
    // The loop probes 30-day steps up to six months on each side of now. It stops as soon as both
    // a standard and a saving offset have been seen.
    for (int k = -6; k <= 6 && !(haveStandard && haveDaylight); ++k) {
        bool dst;
        long o = LocalOffsetAt(now + static_cast<time_t>(k) * 30 * 86400, dst);
        if (dst && !haveDaylight) {
            daylight = o;
            haveDaylight = true;
        } else if (!dst && !haveStandard) {
            standard = o;
            haveStandard = true;
        }
    }
    if (!haveStandard) standard = daylight;  // a zone in saving all year: no shift to report
    TServerTimeZone tz;
    // A standard offset of 10800 seconds east gives a Bias of -180.
    tz.Bias = static_cast<std::int32_t>(-standard / 60);
    // Standard 3600 and daylight 7200 give a DaylightBias of -60.
    tz.DaylightBias = haveDaylight ? static_cast<std::int32_t>(-(daylight - standard) / 60) : 0;
    tz.InDaylight = inDaylight;
    return tz;
}

double LocalDSTOffset() {
    TServerTimeZone tz = ReadServerTimeZone();
    // A DaylightBias of -60 gives 1 hour.
    return tz.InDaylight ? -tz.DaylightBias / 60.0 : 0.0;
}
