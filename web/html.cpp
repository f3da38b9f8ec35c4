/*
 * Builds HTML fragments, or RTF control words where OutputFormat is 2, by concatenating strings
 * through Join. The writers nest: CellHTML output feeds RowHTML, and RowHTML output feeds
 * TableHTML. Palette colours pass through TColorToRGB and SixHexDigits. Bad indexes and colours
 * throw ERequestFatal before any fragment is returned.
 */
#include "web/html.h"

#include <cstdio>

#include "calc/globals.h"
#include "platform/errors.h"

namespace {

const char* const CRLF = "\r\n";

// Sums the part sizes first, so the result is allocated once. The views must stay valid during the
// call, which holds for temporaries in the caller's full expression.
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string s;
    std::size_t n = 0;
    for (auto p : parts) n += p.size();
    s.reserve(n);
    for (auto p : parts) s.append(p);
    return s;
}

// Prints exactly six digits while the value fits in 24 bits, as TColorToRGB results do. For
// example, 0xFF0000 gives "FF0000".
std::string SixHexDigits(std::int32_t rgb) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(rgb));
    return buf;
}

}  // namespace

std::string TagHTML(std::string_view text, std::string_view tag) {
    return Join({"<", tag, ">", text, "</", tag, ">"});
}

std::string BoldText(std::string_view text) {
    // In format 2 the blank after \b and \b0 ends the RTF control word and is not shown as text.
    switch (OutputFormat) {
        case 1: return TagHTML(text, "b");
        case 2: return Join({"\\b ", text, "\\b0 "});
        default: return std::string(text);
    }
}

std::string CenterText(std::string_view text) {
    switch (OutputFormat) {
        case 1: return Join({"<CENTER>", text, "</CENTER>"});
        case 2: return Join({"\\qc ", text});
        default: return std::string(text);
    }
}

std::string ItalicHTML(std::string_view text) { return Join({"<i>", text, "</i>"}); }

std::string FontColorHTML(std::string_view text, std::string_view colour) {
    return Join({"<font color= \"", colour, "\">", text, "</font>"});
}

std::string FontTColorHTML(std::string_view text, TColor colour) {
    return Join({"<FONT COLOR= \"#", SixHexDigits(TColorToRGB(colour, true)), "\">", text, "</FONT>"});
}

std::string TableHTML(std::string_view content, std::string_view caption, std::string_view attributes) {
    std::string s = Join({"<table ", attributes, ">"});
    if (!caption.empty()) s += Join({"<caption>", caption, "</caption>"});
    s += CRLF;
    s += content;
    s += "</table>\r\n\r\n";
    return s;
}

std::string RowHTML(std::string_view cells, std::string_view attributes) {
    return Join({"<tr ", attributes, ">", cells, "</tr>", CRLF});
}

std::string CellHTML(std::string_view text, std::string_view attributes) {
    return Join({"<td ", attributes, ">", text, "</td>", CRLF});
}

std::string ColorRowRangeHTML(const std::vector<std::string>& texts, int first, int last,
                              std::string_view fontColour, std::string_view backColour,
                              std::string_view prefix) {
    // Checked before lastIndex is used, because with no texts lastIndex would be -1.
    if (texts.empty()) throw ERequestFatal("ColorRowRangeHTML: empty list");
    const int lastIndex = static_cast<int>(texts.size()) - 1;
    int from = CheckedByte(first, "ColorRowRangeHTML first");
    int to = CheckedByte(last, "ColorRowRangeHTML last");
    // With three texts, first 5 and last 9 give from 0 and to 2, so all three cells are written.
    // First 2 and last 1 give a row with no cells.
    if (from > lastIndex) from = 0;
    if (to > lastIndex) to = lastIndex;
    std::string cells;
    for (int i = from; i <= to; ++i)
        cells += CellHTML(Join({"<font color= ", fontColour, ">", prefix, texts[i]}), "");
    return RowHTML(cells, Join({"align= center bgcolor= ", backColour}));
}

std::string ColorRowHTML(const std::vector<std::string>& texts, std::string_view fontColour,
                         std::string_view backColour, std::string_view prefix) {
    // The last index is a byte: more than 256 texts, or none, end the request.
    const auto n = static_cast<std::int64_t>(texts.size());
    return ColorRowRangeHTML(texts, 0, CheckedByte(n - 1, "ColorRowHTML last"), fontColour,
                             backColour, prefix);
}

std::string ImgHTML(std::string_view source, std::string_view attributes) {
    return Join({"<img src=\"", source, "\"", attributes, ">"});
}

std::string Highlight(std::string_view text) {
    // CenterText runs inside BoldText, so format 1 gives <b><CENTER>…</CENTER></b>. The span
    // markup is HTML in every format.
    return BoldText(CenterText(Join({"<span style=\"background-color: #FFFF00\"><font color= black>&nbsp;",
                                     text, "&nbsp;</font></span><br>"})));
}

std::int32_t TColorToRGB(TColor colour, bool /*toRGB*/) {
    const auto c = static_cast<std::uint32_t>(colour);
    // 0x00123456 gives 0x563412. The mask applied after the right shift drops the highest byte.
    return static_cast<std::int32_t>(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
}

std::string TColorToHex(TColor colour) {
    // Checked here so that a negative value never reaches the unsigned cast in SixHexDigits.
    if (colour < 0) throw ERequestFatal("TColorToHex: system colour");
    return SixHexDigits(TColorToRGB(colour, true));
}
