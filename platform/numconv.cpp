#include "platform/numconv.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

#include "platform/errors.h"

// Round and Trunc of a value that has no integer form (NaN, infinite, beyond
// the 64-bit range) end the request, as the invalid operation they are.
namespace {
double CheckedIntegral(double v) {
    if (!std::isfinite(v) || v >= 9223372036854775808.0 || v < -9223372036854775808.0)
        throw ERequestFatal("invalid floating point operation");
    return v;
}
}  // namespace

std::int64_t Round(double x) { return static_cast<std::int64_t>(CheckedIntegral(std::nearbyint(x))); }

std::int64_t Trunc(double x) { return static_cast<std::int64_t>(CheckedIntegral(std::trunc(x))); }

double Frac(double x) { return x - std::trunc(x); }

namespace {

// Integer text as the system reads it into a 32-bit Integer: blanks before,
// an optional sign, then decimal digits, or hexadecimal digits after "$",
// "x" or "0x". Decimal values must fit the 32-bit range; hexadecimal ones may
// use all 32 bits ("$FFFFFFFF" is -1). Nothing may follow the digits.
bool ParseInt(std::string_view s, std::int64_t& out) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    int base = 10;
    if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= s.size()) return false;
    std::uint64_t v = 0;
    for (; i < s.size(); ++i) {
        int d;
        char c = s[i];
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        v = v * base + d;
        if (v > 0xFFFFFFFFULL) return false;
    }
    std::int64_t r;
    if (base == 16) {
        r = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        if (neg) r = static_cast<std::int32_t>(-static_cast<std::uint32_t>(v));
    } else {
        if (v > (neg ? 2147483648ULL : 2147483647ULL)) return false;
        r = neg ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
    }
    out = r;
    return true;
}

bool ParseFloat(std::string_view s, double& out) {
    std::string t(s);
    std::size_t b = t.find_first_not_of(" \t");
    std::size_t e = t.find_last_not_of(" \t");
    if (b == std::string::npos) return false;
    t = t.substr(b, e - b + 1);
    for (char c : t)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(t.c_str(), &end);
    // An overflow fails; an underflow reads as the tiny or zero value it is.
    if (end != t.c_str() + t.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

std::int64_t StrToIntDef(std::string_view s, std::int64_t def) {
    std::int64_t v;
    return ParseInt(s, v) ? v : def;
}

std::int64_t StrToInt(std::string_view s) {
    std::int64_t v;
    if (!ParseInt(s, v)) throw ERequestFatal("not an integer");
    return v;
}

double StrToFloatDef(std::string_view s, double def) {
    double v;
    return ParseFloat(s, v) ? v : def;
}

double StrToFloat(std::string_view s) {
    double v;
    if (!ParseFloat(s, v)) throw ERequestFatal("not a number");
    return v;
}

std::string FloatToStr(double x) {
    if (x == 0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15G", x);
    std::string s(buf);
    // Split mantissa and exponent; strip trailing zeros of the mantissa.
    std::string mant = s, ex;
    std::size_t epos = s.find('E');
    if (epos != std::string::npos) {
        mant = s.substr(0, epos);
        ex = s.substr(epos + 1);
    }
    if (mant.find('.') != std::string::npos) {
        while (!mant.empty() && mant.back() == '0') mant.pop_back();
        if (!mant.empty() && mant.back() == '.') mant.pop_back();
    }
    if (ex.empty()) return mant;
    // "E+20" -> "E20", "E-05" -> "E-5"
    bool neg = ex[0] == '-';
    std::size_t k = (ex[0] == '+' || ex[0] == '-') ? 1 : 0;
    while (k + 1 < ex.size() && ex[k] == '0') ++k;
    return mant + "E" + (neg ? "-" : "") + ex.substr(k);
}

// The value is taken to 18 significant decimal digits, as the system's
// extended-precision conversion does, and that decimal text is rounded half
// away from zero at the requested place (0.125 gives "0.13", 2.5 gives "3").
// A value that rounds to zero is written without a minus sign.
std::string FormatFixed(double x, int decimals) {
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
    if (decimals < 0) decimals = 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17e", std::fabs(x));
    std::string digits;  // 18 significant digits d0 d1 ... d17
    for (const char* p = buf; *p && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    int exp10 = std::atoi(std::strchr(buf, 'e') + 1);
    // Digits before the decimal point: exp10 + 1; keep that many plus the decimals.
    int keep = exp10 + 1 + decimals;
    std::string kept;  // the kept digits, most significant first
    int intDigits = exp10 + 1;
    if (keep < 0) {
        kept = "";
    } else {
        kept = digits.substr(0, std::min<std::size_t>(keep, digits.size()));
        while (static_cast<int>(kept.size()) < keep) kept += '0';
        if (keep < static_cast<int>(digits.size()) && digits[keep] >= '5') {
            int k = keep - 1;
            while (k >= 0 && kept[k] == '9') kept[k--] = '0';
            if (k >= 0) {
                ++kept[k];
            } else {
                kept.insert(kept.begin(), '1');
                ++intDigits;
            }
        }
    }
    // Left-pad so that there is at least one integer digit and all decimals.
    int need = std::max(intDigits, 1) + decimals;
    if (static_cast<int>(kept.size()) < need) kept.insert(0, need - kept.size(), '0');
    std::string intPart = kept.substr(0, kept.size() - decimals);
    std::size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
    std::string out = intPart;
    if (decimals > 0) {
        out += '.';
        out.append(kept, kept.size() - decimals, std::string::npos);
    }
    bool zero = kept.find_first_not_of('0') == std::string::npos;
    if (x < 0 && !zero) out.insert(out.begin(), '-');
    return out;
}

std::string IntToStr(std::int64_t v) { return std::to_string(v); }
