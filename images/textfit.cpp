#include "images/textfit.h"

namespace {

// Byte length of the first n UTF-8 characters of s (all of s when shorter).
std::size_t PrefixBytes(const std::string& s, long n) {
    std::size_t i = 0;
    for (long k = 0; k < n && i < s.size(); ++k) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

long CharCount(const std::string& s) {
    long n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

std::string FitTextToWidth(const std::string& S, TCanvas& Canvas, int MaxWidth) {
    if (S.empty() || MaxWidth < 0) return S;
    std::string T = S;
    long len = CharCount(S);
    int n = 0;
    int w;
    do {
        len = len - n > 0 ? len - n : 0;
        T = S.substr(0, PrefixBytes(S, len));
        w = Canvas.TextWidth(T);
        ++n;
    } while (!(w < MaxWidth || n == 255));
    if (T.size() < S.size()) T = T.substr(0, PrefixBytes(T, len - 2)) + "..";
    return T;
}
