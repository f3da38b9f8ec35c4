/*
 * Checks that charts carry the coordinates a report needs, loads text files into UTF-8 with
 * uniform line ends, and names site files for error texts. CheckCoordinates picks the places to
 * test by report kind and, on failure, builds an HTML listing of both charts' names, places and
 * coordinates. LoadTextFile decodes the raw bytes, then passes them through NormaliseLineEnds, and
 * uses SiteFileName for its missing-file line. SiteFileName reads the shared
 * CGIConfig.P.PathTranslated, so it depends on the request set-up having filled it.
 */
#include "web/template.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "calc/captions.h"
#include "calc/globals.h"
#include "calc/textfiles.h"
#include "calc/textfmt.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "platform/text.h"

namespace {

// A coordinate of 0.005 counts as unset; -0.02 counts as set, since only the absolute value is
// compared.
bool IsSet(double coordinate) { return std::fabs(coordinate) > 0.01; }

const TAstroChart& ChartAt(const TAstroChartA& charts, std::size_t i) {
    // A short chart array raises a request-ending error instead of being read past its end.
    if (i >= charts.size()) throw ERequestFatal("CheckCoordinates: chart index");
    return charts[i];
}

// Names and places come from the request's cookies: escaped for the page.
std::string Shown(const std::string& s) { return HtmlEscape(TrimBlanks(s)); }

std::string Coordinate(double v) { return AngleToDMS("dd°mm'", 2, v); }

std::string ChartLine(const TAstroChart& c, const char* n) {
    return std::string("Name") + n + "= «" + Shown(c.name) + "», Place" + n + "= \"" + Shown(c.place) +
           "\" lat" + n + ": " + Coordinate(c.lat) + " lon" + n + ": " + Coordinate(c.lon) + "<br>";
}

}  // namespace

void CheckCoordinates(const TAstroChartA& charts, char kind, std::string& err) {
    const TAstroChart& c0 = ChartAt(charts, 0);
    const auto placeSet = [](const TAstroChart& c) { return IsSet(c.lat) && IsSet(c.lon); };
    bool ok;
    switch (kind) {
        // Case '2' needs chart 1, so the array must hold at least two charts.
        case '2': ok = placeSet(c0) && placeSet(ChartAt(charts, 1)); break;
        case '3':
            // Chart 0's second place counts only when both lat2 and lon2 are set; otherwise chart
            // 1's place must be set.
            ok = placeSet(c0) && ((IsSet(c0.lat2) && IsSet(c0.lon2)) || placeSet(ChartAt(charts, 1)));
            break;
        case '9': ok = placeSet(c0); break;
        // An unknown kind replaces err and returns before any coordinate is judged.
        default: err = "CheckCoordinates Error. ch[0].ctyp= " + IntToStr(c0.ctyp); return;
    }
    if (ok) {
        err.clear();
        return;
    }
    // The failure text always lists chart 1, so even kind '9' needs a second chart once its check
    // fails.
    const TAstroChart& c1 = ChartAt(charts, 1);
    err = std::string(ZeroCoordMsg[Language]) + "<p>" + ChartLine(c0, "0") + ChartLine(c1, "1") +
          "Place02= \"" + Shown(c0.place2) + "\", lat02: " + Coordinate(c0.lat2) +
          " lon02: " + Coordinate(c0.lon2) + "<br>";
}

std::string NormaliseLineEnds(std::string_view s) {
    std::string out;
    // The extra room covers the bytes added when lone CR or LF become CR LF.
    out.reserve(s.size() + s.size() / 16 + 2);
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t e = s.find_first_of("\r\n", i);
        if (e == std::string_view::npos) {
            out.append(s.substr(i));
            out += "\r\n";
            break;
        }
        out.append(s.substr(i, e - i));
        out += "\r\n";
        // CR LF is consumed as one break, but a lone CR or LF is one break each: "a\r\rb" gives
        // "a\r\n\r\nb\r\n". Empty input gives an empty result.
        i = e + ((s[e] == '\r' && e + 1 < s.size() && s[e + 1] == '\n') ? 2 : 1);
    }
    return out;
}

void LoadTextFile(const std::string& fileName, std::string& text) {
    std::error_code ec;
    const auto status = std::filesystem::status(fileName, ec);
    // A failed status query or a directory is reported like a missing file, as text rather than as
    // an error.
    if (ec || !std::filesystem::exists(status) || std::filesystem::is_directory(status)) {
        text = "File \"" + SiteFileName(fileName) + "\" not found\r\n";
        return;
    }
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw ERequestFatal("LoadTextFile: cannot open " + fileName);
    // The file is read in binary, so the decoder sees any byte-order mark unchanged.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw ERequestFatal("LoadTextFile: cannot read " + fileName);
    text = NormaliseLineEnds(DecodeTextBytes(bytes));
}

std::string SiteFileName(const std::string& fileName) {
    std::string site = CGIConfig.P.PathTranslated;
    // The trailing slash keeps the prefix match at a folder boundary: with "/srv/site",
    // "/srv/site/cgi-bin/dat/x.txt" gives "cgi-bin/dat/x.txt".
    if (!site.empty() && site.back() != '/') site += '/';
    if (!site.empty() && fileName.starts_with(site)) return fileName.substr(site.size());
    // With an empty site folder or a file outside it, only the last part, such as "x.txt", is
    // returned.
    return std::filesystem::path(fileName).filename().string();
}
