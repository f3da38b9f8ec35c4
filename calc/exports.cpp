/*
 * C-linkage entry points that turn pointer and buffer arguments into calls on the program's own
 * C++ overloads. Text results are copied into caller buffers by CopyOut, which truncates and
 * always terminates them.
 */
#include "calc/exports.h"

#include <cstring>
#include <string>

#include "calc/utils.h"

namespace {

// Copies a text into a caller's buffer of `size` bytes, always terminated.
void CopyOut(const std::string& s, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return;
    // Example: "abcdef" into a buffer of size 4 copies 3 bytes and then the zero, giving "abc".
    std::size_t n = s.size() < static_cast<std::size_t>(size) ? s.size() : static_cast<std::size_t>(size) - 1;
    std::memcpy(buffer, s.data(), n);
    buffer[n] = '\0';
}

}  // namespace

extern "C" void CoorXform(double* lon, double* lat, double eps) {
    if (lon == nullptr || lat == nullptr) return;
    CoorXform(*lon, *lat, eps);
}

extern "C" int HTMLCharSet(int language, char* text, int size) {
    if (language < 0 || language > 4) return -1;
    std::string s;
    HTMLCharSet(language, s);
    CopyOut(s, text, size);
    // The full length is returned, so a caller can detect truncation when it is at least size.
    return static_cast<int>(s.size());
}

extern "C" int GetFirstNames(const TAstroChart* charts, int count, char* first, int firstSize, char* second,
                             int secondSize) {
    if (charts == nullptr || count < 2) return -1;
    TAstroChartA pair(charts, charts + 2);
    std::string a, b;
    bool haveFirst = false, haveSecond = false;
    // Records whether any of the two charts has gen 1 and whether any has another value, so that a
    // buffer is written only when a chart of its group exists.
    for (const TAstroChart& c : pair) (c.gen == 1 ? haveFirst : haveSecond) = true;
    GetFirstNames(pair, a, b);
    if (haveFirst) CopyOut(a, first, firstSize);
    if (haveSecond) CopyOut(b, second, secondSize);
    return 0;
}
