/*
 * Shortens texts to a width and finds free places for them by comparing rectangles. FitTextToWidth
 * counts and cuts whole UTF-8 characters through CharCount and PrefixBytes, so no multi-byte
 * character is split. PlaceText measures a text's ink and painted box once, then tests candidate
 * corners against Bounds and the Taken boxes with BoxesMeet: the asked place, a place pushed
 * inside Bounds, then a vertical search.
 */
#include "images/textfit.h"

#include <algorithm>

namespace {

// Byte length of the first n UTF-8 characters of s (all of s when shorter).
std::size_t PrefixBytes(const std::string& s, long n) {
    // Continuation bytes are 10xxxxxx; skipping them after each lead byte steps one character, so
    // a two-byte character with n = 1 gives 2.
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
    // Each round cuts one character more than the last, so lengths run L, L-1, L-3, L-6 and so on,
    // never below 0.
    do {
        len = len - n > 0 ? len - n : 0;
        T = S.substr(0, PrefixBytes(S, len));
        w = Canvas.TextWidth(T);
        ++n;
    } while (!(w < MaxWidth || n == 255));
    // Example: a 6-character "abcdef" first fits at 3 characters, giving "abc", then "a..". Below
    // 2 characters only ".." remains.
    if (T.size() < S.size()) T = T.substr(0, PrefixBytes(T, len - 2)) + "..";
    return T;
}

// With gap 0, boxes that only share an edge (p.left == q.right) do not meet; with gap 1 they do.
bool BoxesMeet(const std::vector<TRect>& a, const std::vector<TRect>& b, int gap) {
    for (const TRect& p : a)
        for (const TRect& q : b)
            if (p.left < q.right + gap && q.left < p.right + gap && p.top < q.bottom + gap && q.top < p.bottom + gap)
                return true;
    return false;
}

TRect TextBoxAt(TCanvas& Canvas, const std::string& Text, std::int32_t X, std::int32_t Y) {
    const TRect r = Canvas.Brush.Style == bsSolid ? TRect{0, 0, Canvas.TextWidth(Text), Canvas.TextHeight(Text)}
                                                  : Canvas.TextInk(Text);
    return TRect{X + r.left, Y + r.top, X + r.right, Y + r.bottom};
}

TTextPlace PlaceText(TCanvas& Canvas, const std::string& Text, TTextPlace At, const TRect& Bounds, std::int32_t Low,
                     std::int32_t High, const std::vector<TRect>& Taken, int Gap) {
    const TRect ink = Canvas.TextInk(Text), painted = TextBoxAt(Canvas, Text, 0, 0);
    if (ink.right <= ink.left || ink.bottom <= ink.top) return At;
    const auto at = [](const TRect& r, TTextPlace p) {
        return TRect{p.x + r.left, p.y + r.top, p.x + r.right, p.y + r.bottom};
    };
    const auto fits = [&](TTextPlace p) {
        const TRect b = at(ink, p);
        return b.left >= Bounds.left && b.top >= Bounds.top && b.right <= Bounds.right && b.bottom <= Bounds.bottom &&
               !BoxesMeet({b}, Taken, Gap) && !BoxesMeet({at(painted, p)}, Taken, 0);
    };
    if (fits(At)) return At;
    TTextPlace p = At;
    const TRect b = at(ink, p);
    // Each shift uses the ink box at At: Bounds.right 500, Gap 2 and ink right 510 move x left by
    // 12, so the ink ends at 498.
    if (b.right > Bounds.right) p.x -= b.right - (Bounds.right - Gap);
    if (b.left < Bounds.left) p.x += Bounds.left + Gap - b.left;
    if (b.bottom > Bounds.bottom) p.y -= b.bottom - (Bounds.bottom - Gap);
    if (b.top < Bounds.top) p.y += Bounds.top + Gap - b.top;
    if (fits(p)) return p;
    const std::int32_t reach = std::max(p.y - Low, High - p.y);
    // Trying p.y - d before p.y + d lets the upper of two equally near tops win; x keeps its
    // shifted value.
    for (std::int32_t d = 1; d <= reach; ++d)
        for (const std::int32_t y : {p.y - d, p.y + d})
            if (y >= Low && y <= High && fits(TTextPlace{p.x, y})) return TTextPlace{p.x, y};
    return At;
}
