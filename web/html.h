// HTML fragment writers. Every page is assembled from these builders, so the
// exact bytes they write (blanks inside tags, letter case, which fragment ends
// with CR LF) are part of every page.
//
// The builders wrap markup and never escape what they are given: a request
// value must be escaped (HtmlEscape) where it is inserted, before it reaches
// a builder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/types.h"

// The double-quote character, for attribute values written in pieces.
inline const std::string DQ = "\"";

// "<" + tag + ">" + text + "</" + tag + ">".
std::string TagHTML(std::string_view text, std::string_view tag);
// By OutputFormat: 1 "<b>text</b>", 2 "\b text\b0 ", else the text.
std::string BoldText(std::string_view text);
// By OutputFormat: 1 "<CENTER>text</CENTER>", 2 "\qc text", else the text.
std::string CenterText(std::string_view text);
// "<i>text</i>" whatever the output format.
std::string ItalicHTML(std::string_view text);
// <font color= "colour">text</font>, the colour text as given ("navy", "#FF0000").
std::string FontColorHTML(std::string_view text, std::string_view colour);
// <FONT COLOR= "#RRGGBB">text</FONT> from a palette colour (red in the low byte).
std::string FontTColorHTML(std::string_view text, TColor colour);
// "<table attrs>" [+ "<caption>..</caption>"] + CR LF + content + "</table>" CR LF CR LF.
std::string TableHTML(std::string_view content, std::string_view caption, std::string_view attributes);
// "<tr attrs>" + cells + "</tr>" CR LF.
std::string RowHTML(std::string_view cells, std::string_view attributes);
// "<td attrs>" + text + "</td>" CR LF.
std::string CellHTML(std::string_view text, std::string_view attributes);
// One centred row of the texts first..last, each cell "<font color= F>" +
// prefix + text (the font tag left open), the row "align= center bgcolor= B".
// A first index beyond the list becomes 0, a last one the last text; the
// indexes are bytes, and an empty list ends the request.
std::string ColorRowRangeHTML(const std::vector<std::string>& texts, int first, int last,
                              std::string_view fontColour, std::string_view backColour,
                              std::string_view prefix);
// ColorRowRangeHTML over the whole list (1 to 256 texts).
std::string ColorRowHTML(const std::vector<std::string>& texts, std::string_view fontColour,
                         std::string_view backColour, std::string_view prefix);
// "<img src=" DQ source DQ + attributes + ">": the attributes bring their own
// leading blank (" align=right").
std::string ImgHTML(std::string_view source, std::string_view attributes);
// A bold, centred notice on a yellow background.
std::string Highlight(std::string_view text);
// A palette colour in RGB order (lowest and third bytes exchanged, highest
// byte dropped). Both directions of the flag do the same exchange.
std::int32_t TColorToRGB(TColor colour, bool toRGB);
// Six upper-case hex digits of TColorToRGB; a negative (system) colour ends
// the request.
std::string TColorToHex(TColor colour);
