#include "platform/numconv.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/errors.h"

std::int64_t Round(double x) { return static_cast<std::int64_t>(std::nearbyint(x)); }

std::int64_t Trunc(double x) { return static_cast<std::int64_t>(std::trunc(x)); }

double Frac(double x) { return x - std::trunc(x); }

namespace {

bool ParseInt(std::string_view s, std::int64_t& out) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    } else if (i < s.size() && (s[i] == 'x' || s[i] == 'X')) {
        base = 16;
        ++i;
    }
    if (i >= s.size()) return false;
    unsigned long long v = 0;
    for (; i < s.size(); ++i) {
        int d;
        char c = s[i];
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        v = v * base + d;
        if (v > 0x7fffffffffffffffULL) return false;
    }
    out = neg ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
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
    if (end != t.c_str() + t.size() || errno == ERANGE || !std::isfinite(v)) return false;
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

std::string FormatFixed(double x, int decimals) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
    return buf;
}

std::string IntToStr(std::int64_t v) { return std::to_string(v); }
