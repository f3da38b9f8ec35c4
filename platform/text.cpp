/*
 * Byte-level helpers for UTF-8 text: ASCII-only case mapping and comparison, trimming,
 * control-character removal, character counting, splitting, and three ways of replacing a pattern.
 * All functions work on bytes; the only UTF-8 awareness is IsUtf8Continuation, which marks bytes
 * 10xxxxxx. TrimView underlies TrimBlanks and SplitText. Utf8Length sets ReplaceAll's cap, and
 * Utf8CharBytes sets SplitText's step. The replace functions edit the string in place and return
 * at once on an empty pattern.
 */
#include "platform/text.h"

namespace {

// A byte 10xxxxxx continues a multi-byte UTF-8 character; any other byte starts one.
bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string UpperAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string LowerCaseAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// Bytes are compared as they are and only then lowered, so non-ASCII bytes must match exactly:
// "Ab" and "aB" agree, "Ä" and "ä" do not.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && LowerChar(a[i]) != LowerChar(b[i])) return false;
    return true;
}

// Any byte up to 0x20 counts as blank. UTF-8 bytes are all 0x80 or above, so non-ASCII characters
// at the ends are kept. An all-blank text gives an empty view.
std::string_view TrimView(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

std::string TrimBlanks(std::string_view s) { return std::string(TrimView(s)); }

std::string DropControls(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The tab is the only C0 byte kept.
        if ((c < 0x20 && c != '\t') || c == 0x7F) continue;
        // U+0080..U+009F are C2 80..C2 9F.
        if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) <= 0x9F &&
            static_cast<unsigned char>(s[i + 1]) >= 0x80) {
            // The C2 lead byte and its continuation byte are both skipped, so no half character is
            // left behind.
            ++i;
            continue;
        }
        out += s[i];
    }
    return out;
}

// Each byte that is not a continuation counts as one character, so malformed text is counted byte
// by byte.
std::size_t Utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if (!IsUtf8Continuation(c)) ++n;
    return n;
}

std::size_t Utf8CharBytes(std::string_view text, std::size_t i) {
    std::size_t n = 1;
    while (i + n < text.size() && IsUtf8Continuation(text[i + n])) ++n;
    return n;
}

std::vector<std::string> SplitText(std::string_view text, std::string_view delimiter) {
    std::vector<std::string> parts;
    std::string_view rest = TrimView(text);
    if (rest.empty()) return parts;
    if (!delimiter.empty()) {
        // The search steps past only the delimiter's first character, and the rest goes only if
        // trimming removes it. For example, "a, b" split by ", " gives "a", then the rest " b",
        // trimmed to "b".
        const std::size_t skip = Utf8CharBytes(delimiter, 0);  // the delimiter's first character
        std::size_t p;
        while ((p = rest.find(delimiter)) != std::string_view::npos) {
            parts.emplace_back(TrimView(rest.substr(0, p)));
            rest = rest.substr(p + skip);
        }
    }
    // The tail after the last delimiter is always a part, so "a;" split by ";" gives "a" and an
    // empty part.
    parts.emplace_back(TrimView(rest));
    return parts;
}

void ReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement) {
    if (pattern.empty()) return;
    // The length is counted in characters, so a two-byte pattern such as "д" still gets the cap of
    // 1.
    const int cap = Utf8Length(pattern) == 1 ? 1 : 13;
    std::size_t from = 0;
    for (int count = 0; count < cap; ++count) {
        // With pattern "ab" found at p = 5, the next search starts at 4, the first place where an
        // "ab" could run into the replacement. When p + 1 is smaller than the pattern, the
        // subtraction would underflow, so the search starts at 0.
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

void ReplaceFirst(std::string& text, std::string_view pattern, std::string_view replacement) {
    if (pattern.empty()) return;
    const auto pos = text.find(pattern);
    // An absent pattern leaves the text unchanged.
    if (pos != std::string::npos) text.replace(pos, pattern.size(), replacement);
}
