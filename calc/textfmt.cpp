/*
 * Formats angles, hours, ages and numbers as text by filling the tokens of a format string, and
 * also strips, cleans or shortens texts. The angle and hour formatters split a value into whole
 * units, minutes and seconds, and round the smallest unit shown. They then pass the parts through
 * CarryDMS or CarryHMS, so that a rounded 60 moves up a place before ZeroPad fills the tokens.
 * Values out of range end the request with ERequestFatal.
 */
#include "calc/textfmt.h"

#include <cmath>

#include "platform/errors.h"
#include "platform/numconv.h"
#include "platform/text.h"

namespace {

bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

}  // namespace

// Pads the magnitude and then puts the sign in front, so ZeroPad(-5, 3) is "-005"; a number longer
// than digits is not cut.
std::string ZeroPad(std::int64_t v, int digits) {
    std::string s = std::to_string(v < 0 ? -v : v);
    if (static_cast<int>(s.size()) < digits) s.insert(0, digits - s.size(), '0');
    return v < 0 ? "-" + s : s;
}

// Carries on the magnitude of whole and then puts its sign back, so -12 with 60 minutes becomes
// -13 with 0 minutes.
void CarryDMS(int& whole, int& minutes, int& seconds) {
    bool negative = whole < 0;
    int w = negative ? -whole : whole;
    if (seconds >= 60) {
        minutes += seconds / 60;
        seconds %= 60;
    }
    if (minutes >= 60) {
        w += minutes / 60;
        minutes %= 60;
    }
    whole = negative ? -w : w;
}

void CarryHMS(Byte& hour, Byte& minute, Byte& second) {
    int h = hour, m = minute, s = second;
    if (s >= 60) {
        m += s / 60;
        s %= 60;
    }
    if (m >= 60) {
        h += m / 60;
        m %= 60;
    }
    // Hours wrap once past a day, so 23:59:60 becomes 00:00:00.
    if (h >= 24) h -= 24;
    hour = static_cast<Byte>(h);
    minute = static_cast<Byte>(m);
    second = static_cast<Byte>(s);
}

// Tokens are matched after uppercasing the format. DD is degrees padded to width, MM and SS are
// minutes and seconds, and NS, EW or NO replace the leading minus with a hemisphere letter or a
// blank.
std::string AngleToDMS(std::string_view format, Byte width, double angle) {
    std::string S = UpperAscii(format);
    std::string sign, NS = "N", EW = "E";
    if (angle < 0) {
        sign = "-";
        NS = "S";
        EW = "W";
    }
    double a = std::fabs(angle);
    // With no minutes in the format the angle is shown in whole degrees, so it is rounded here.
    if (!Contains(S, "MM")) a = std::nearbyint(a);
    // The negated test also rejects NaN.
    if (!(a < 2147483647.0)) throw ERequestFatal("AngleToDMS: angle out of range");
    int d = 0, m = 0, s = 0;
    if (a >= 1.0e-8) {
        d = static_cast<int>(Trunc(a));
        if (Contains(S, "SS")) {
            // Seconds are rounded over the whole fraction: 12.99999° gives 3600 s, so m is 60
            // until CarryDMS turns the result into 13°00'00.
            int t = static_cast<int>(Round(Frac(a) * 3600));
            m = t / 60;
            s = t % 60;
        } else {
            m = static_cast<int>(Round((a - d) * 60));
        }
        CarryDMS(d, m, s);
    }
    ReplaceAll(S, "DD", ZeroPad(d, width));
    ReplaceAll(S, "MM", ZeroPad(m, 2));
    ReplaceAll(S, "SS", ZeroPad(s, 2));
    if (Contains(S, "NS")) {
        ReplaceAll(S, "NS", NS);
        sign.clear();
    }
    if (Contains(S, "EW")) {
        ReplaceAll(S, "EW", EW);
        sign.clear();
    }
    if (Contains(S, "NO")) {
        ReplaceAll(S, "NO", " ");
        sign.clear();
    }
    return sign + S;
}

std::string LatLonToText(double lat, double lon) {
    // AngleToDMS gets magnitudes, so the hemisphere letter comes from the sign here; 0 counts as N
    // or E.
    return AngleToDMS("dd°mm'", 2, std::fabs(lat)) + (lat >= 0 ? " N" : " S") + ", " +
           AngleToDMS("dd°mm'", 2, std::fabs(lon)) + (lon >= 0 ? " E" : " W");
}

std::string HoursToText(std::string_view format, double hours) {
    std::string S(format);
    // Zero gets a blank in place of a sign.
    std::string sign = hours < 0 ? "-" : (hours > 0 ? "+" : " ");
    if (!Contains(S, "+")) sign.clear();
    ReplaceAll(S, "+", "");  // the first "+" only
    double a = std::fabs(hours);
    // This test also rejects NaN, and below 256 the whole hours fit a Byte.
    if (!(a < 256)) throw ERequestFatal("HoursToText: hours out of range");
    int h = static_cast<int>(Trunc(a));
    std::int64_t t = Round((a - h) * 3600);
    int m = static_cast<int>(t / 60);
    int s = static_cast<int>(Round(static_cast<double>(t - 60 * m)));
    // With no seconds in the format, 30 s or more rounds the minute up: 1.5083 h gives t = 1830, m
    // = 30 and s = 30, hence 01:31. A minute of 60 is then carried by CarryHMS.
    if (!Contains(format, "ss") && s > 29) ++m;
    Byte hb = static_cast<Byte>(h), mb = static_cast<Byte>(m), sb = static_cast<Byte>(s);
    CarryHMS(hb, mb, sb);
    ReplaceAll(S, "hh", ZeroPad(hb, 2));
    ReplaceAll(S, "mm", ZeroPad(mb, 2));
    ReplaceAll(S, "ss", ZeroPad(sb, 2));
    return sign + S;
}

std::string DaysToAgeText(std::string_view format, double days) {
    constexpr double YearLength = 365.25;
    constexpr double MonthLength = 30.438033333333333;  // 365.2564 / 12
    if (format == ".") return FormatFixed(days / YearLength, 2);
    std::string sign = days < 0 ? "-" : "";
    double d = std::fabs(days);
    // Takes whole years, then the whole months of the year's remainder, then the rounded days
    // left: 400 days give Y 1, M 1 (34.75 / 30.44) and D 4.
    std::int64_t Y = Trunc(d / YearLength);
    std::int64_t M = Trunc(Frac(d / YearLength) * YearLength / MonthLength);
    std::int64_t D = Round(d - YearLength * Y - MonthLength * M);
    std::string S(format);
    ReplaceAll(S, "M", TwoDigits(static_cast<int>(M)));
    ReplaceAll(S, "D", TwoDigits(static_cast<int>(D)));
    ReplaceAll(S, "Y", std::to_string(Y));
    // An age that rounds to nothing, such as under half a day, comes back empty.
    if (Y + M + D == 0) return "";
    return sign + S;
}

void TruncateText(std::string& text, Word maxLength, bool mark) {
    std::size_t length = Utf8Length(text);
    // Only a text of at least maxLength characters is changed.
    if (maxLength > length) return;
    std::size_t pos = 0;  // character position, from 1
    for (std::size_t i = 0; i < text.size(); i += Utf8CharBytes(text, i)) {
        ++pos;
        char c = text[i];
        // Cuts after the first break character beyond maxLength and keeps that character. When
        // none follows, the text stays whole, yet the mark below is still added with the original
        // length.
        if (pos > maxLength && (c == ' ' || c == ',' || c == '-' || c == '.')) {
            text.resize(i + 1);
            text += "...";
            break;
        }
    }
    if (mark) {
        text += '[';
        text += std::to_string(length);
        text += " truncated]<br>";
    }
}

std::string OrdinalText(int n) {
    std::string s = std::to_string(n);
    if (n < 1 || n > 255) return s;
    // English ordinals: 1st 2nd 3rd, but 11th 12th 13th, then 21st 22nd 23rd.
    int lastTwo = n % 100, last = n % 10;
    if (lastTwo >= 11 && lastTwo <= 13) return s + "th";
    if (last == 1) return s + "st";
    if (last == 2) return s + "nd";
    if (last == 3) return s + "rd";
    return s + "th";
}

std::string StripChars(std::string_view text, std::string_view set) {
    // A blank text is returned as it is.
    if (TrimView(text).empty()) return std::string(text);
    if (set.empty()) set = ".&, \"\\/|?*+:,@<>";
    // A character of the set shows in the text as one of the set's bytes:
    // without any, the text stays as it is and is not walked.
    if (text.find_first_of(set) == std::string_view::npos) return std::string(text);
    std::string r;
    r.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = Utf8CharBytes(text, i);
        std::string_view ch = text.substr(i, n);
        // A multi-byte character is dropped when its bytes occur together in the set.
        if (!Contains(set, ch)) r += ch;
        i += n;
    }
    return r;
}

std::string CleanFileName(std::string_view text) { return StripChars(text, ":?\\/\""); }

std::string DeleteSpaces(std::string_view text) {
    std::string r;
    for (char c : text)
        if (c != ' ') r += c;
    return r;
}

std::string RemoveSpaces(std::string_view text, bool zeroIfEmpty) {
    std::string r = DeleteSpaces(text);
    if (r.empty() && zeroIfEmpty) r.push_back('0');
    return r;
}

std::string FloatToTextN(int decimals, double value) { return FormatFixed(value, decimals < 0 ? 0 : decimals); }

std::string IntToAnsi(std::int64_t n) { return std::to_string(n); }

// Negative numbers are padded as well, so -5 gives "-05".
std::string TwoDigits(int n) { return n < 10 ? ZeroPad(n, 2) : std::to_string(n); }
