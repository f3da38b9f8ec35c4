#include "calc/textfmt.h"

#include <cmath>

#include "calc/calendar.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/numconv.h"

namespace {

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte length of the UTF-8 character that starts at text[i].
std::size_t CharBytes(std::string_view text, std::size_t i) {
    std::size_t n = 1;
    while (i + n < text.size() && IsUtf8Continuation(text[i + n])) ++n;
    return n;
}


bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

}  // namespace

std::string UpperAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if (!IsUtf8Continuation(c)) ++n;
    return n;
}

std::string ZeroPad(std::int64_t v, int digits) {
    std::string s = std::to_string(v < 0 ? -v : v);
    if (static_cast<int>(s.size()) < digits) s.insert(0, digits - s.size(), '0');
    return v < 0 ? "-" + s : s;
}

void ReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement) {
    if (pattern.empty()) return;
    const int cap = Utf8Length(pattern) == 1 ? 1 : 13;
    std::size_t from = 0;
    for (int count = 0; count < cap; ++count) {
        std::size_t p = text.find(pattern, from);
        if (p == std::string::npos) return;
        text.replace(p, pattern.size(), replacement);
        // Searching again from the start finds nothing that ends before the
        // replacement: that text is unchanged and held no occurrence. So the
        // search resumes where an occurrence overlapping the replacement
        // could begin, and a replacement holding the pattern is found again.
        from = p + 1 >= pattern.size() ? p + 1 - pattern.size() : 0;
    }
}

void ReplaceEvery(std::string& text, std::string_view pattern, std::string_view replacement) {
    if (pattern.empty()) return;
    std::size_t from = 0;
    while ((from = text.find(pattern, from)) != std::string::npos) {
        text.replace(from, pattern.size(), replacement);
        from += replacement.size();  // inserted text is not searched again
    }
}

std::string AngleToDMS(std::string_view format, Byte width, double angle) {
    std::string S = UpperAscii(format);
    std::string sign, NS = "N", EW = "E";
    if (angle < 0) {
        sign = "-";
        NS = "S";
        EW = "W";
    }
    double a = std::fabs(angle);
    if (!Contains(S, "MM")) a = std::nearbyint(a);
    if (!(a < 2147483647.0)) throw ERequestFatal("AngleToDMS: angle out of range");
    int d = 0, m = 0, s = 0;
    if (a >= 1.0e-8) {
        d = static_cast<int>(Trunc(a));
        if (Contains(S, "SS")) {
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
    return AngleToDMS("dd°mm'", 2, std::fabs(lat)) + (lat >= 0 ? " N" : " S") + ", " +
           AngleToDMS("dd°mm'", 2, std::fabs(lon)) + (lon >= 0 ? " E" : " W");
}

std::string HoursToText(std::string_view format, double hours) {
    std::string S(format);
    std::string sign = hours < 0 ? "-" : (hours > 0 ? "+" : " ");
    if (!Contains(S, "+")) sign.clear();
    ReplaceAll(S, "+", "");  // the first "+" only
    double a = std::fabs(hours);
    if (!(a < 256)) throw ERequestFatal("HoursToText: hours out of range");
    int h = static_cast<int>(Trunc(a));
    std::int64_t t = Round((a - h) * 3600);
    int m = static_cast<int>(t / 60);
    int s = static_cast<int>(Round(static_cast<double>(t - 60 * m)));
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
    std::int64_t Y = Trunc(d / YearLength);
    std::int64_t M = Trunc(Frac(d / YearLength) * YearLength / MonthLength);
    std::int64_t D = Round(d - YearLength * Y - MonthLength * M);
    std::string S(format);
    ReplaceAll(S, "M", TwoDigits(static_cast<int>(M)));
    ReplaceAll(S, "D", TwoDigits(static_cast<int>(D)));
    ReplaceAll(S, "Y", std::to_string(Y));
    if (Y + M + D == 0) return "";
    return sign + S;
}

void TruncateText(std::string& text, Word maxLength, bool mark) {
    std::size_t length = Utf8Length(text);
    if (maxLength > length) return;
    std::size_t pos = 0;  // character position, from 1
    for (std::size_t i = 0; i < text.size(); i += CharBytes(text, i)) {
        ++pos;
        char c = text[i];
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

std::vector<std::string> SplitText(std::string_view text, std::string_view delimiter) {
    std::vector<std::string> parts;
    std::string_view rest = TrimView(text);
    if (rest.empty()) return parts;
    if (!delimiter.empty()) {
        const std::size_t skip = CharBytes(delimiter, 0);  // the delimiter's first character
        std::size_t p;
        while ((p = rest.find(delimiter)) != std::string_view::npos) {
            parts.emplace_back(TrimView(rest.substr(0, p)));
            rest = rest.substr(p + skip);
        }
    }
    parts.emplace_back(TrimView(rest));
    return parts;
}

std::string StripChars(std::string_view text, std::string_view set) {
    if (TrimView(text).empty()) return std::string(text);
    if (set.empty()) set = ".&, \"\\/|?*+:,@<>";
    std::string r;
    r.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = CharBytes(text, i);
        std::string_view ch = text.substr(i, n);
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

std::string TwoDigits(int n) { return n < 10 ? ZeroPad(n, 2) : std::to_string(n); }
