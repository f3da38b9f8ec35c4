#include "platform/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace {

std::string& CodePageName() {
    static std::string name = "windows-1251";
    return name;
}

bool IsUTF8Name(const std::string& name) {
    return name == "UTF-8" || name == "utf-8" || name == "UTF8" || name == "utf8";
}

// One converter per direction, opened on first use and kept for the process.
struct TConverter {
    iconv_t cd = reinterpret_cast<iconv_t>(-1);
    std::string from, to;

    iconv_t Get(const std::string& f, const std::string& t) {
        if (cd != reinterpret_cast<iconv_t>(-1) && f == from && t == to) return cd;
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
        cd = iconv_open(t.c_str(), f.c_str());
        from = f;
        to = t;
        return cd;
    }
};

TConverter& ToUTF8() {
    static TConverter c;
    return c;
}
TConverter& FromUTF8() {
    static TConverter c;
    return c;
}

// Length of the UTF-8 sequence starting at s[i] and its code point; 0 when
// the bytes there are not a well-formed sequence.
std::size_t DecodeUTF8(std::string_view s, std::size_t i, std::uint32_t& cp) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    std::size_t n;
    if (c < 0x80) { cp = c; return 1; }
    if (c >= 0xC2 && c <= 0xDF) { n = 2; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { n = 3; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { n = 4; cp = c & 0x07; }
    else return 0;
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        return 0;
    return n;
}

// Converts `in` piece by piece; `onBad` receives the offset of a sequence the
// target lacks (or the source does not define) and returns how many input
// bytes it consumed after appending its substitute to `out`.
template <typename OnBad>
std::string Convert(iconv_t cd, std::string_view in, OnBad onBad) {
    std::string out;
    out.reserve(in.size() * 2);
    char buf[4096];
    std::size_t pos = 0;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (pos < in.size()) {
        char* src = const_cast<char*>(in.data() + pos);
        std::size_t srcLeft = in.size() - pos;
        char* dst = buf;
        std::size_t dstLeft = sizeof buf;
        std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, static_cast<std::size_t>(dst - buf));
        pos = in.size() - srcLeft;
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
            pos += onBad(pos, out);
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

}  // namespace

const std::string& SiteCodePage() { return CodePageName(); }

void SetSiteCodePage(const std::string& name) { CodePageName() = name; }

std::string CodePageToUTF8(std::string_view bytes) {
    if (IsUTF8Name(SiteCodePage())) return std::string(bytes);
    // The site's code pages are ASCII supersets: ASCII text is UTF-8 as it is.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(bytes);
    iconv_t cd = ToUTF8().Get(SiteCodePage(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(bytes);
    // A byte the code page leaves undefined becomes U+FFFD.
    return Convert(cd, bytes, [](std::size_t, std::string& out) {
        out += "\xEF\xBF\xBD";
        return std::size_t{1};
    });
}

std::string UTF8ToCodePage(std::string_view utf8) {
    if (IsUTF8Name(SiteCodePage())) return std::string(utf8);
    iconv_t cd = FromUTF8().Get("UTF-8", SiteCodePage());
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(utf8);
    // A character the code page lacks becomes a numeric character reference;
    // a malformed byte becomes "?".
    return Convert(cd, utf8, [utf8](std::size_t pos, std::string& out) {
        std::uint32_t cp = 0;
        std::size_t n = DecodeUTF8(utf8, pos, cp);
        if (n == 0) {
            out += '?';
            return std::size_t{1};
        }
        out += "&#" + std::to_string(cp) + ";";
        return n;
    });
}

bool IsValidUTF8(std::string_view s) {
    std::uint32_t cp;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = DecodeUTF8(s, i, cp);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string CutUTF8(std::string_view s, std::size_t maxChars) {
    std::size_t i = 0, chars = 0;
    while (i < s.size() && chars < maxChars) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        ++chars;
    }
    return std::string(s.substr(0, i));
}

std::string HtmlEscape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}
