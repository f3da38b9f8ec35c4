/*
 * Writes the option lines of HTML select lists from caption tables, number ranges or caption
 * vectors. IndexOptionsHTML writes upper-case tags valued by position. The other lists start with
 * "<br>" and CR LF, and each of their options ends with "<br>" and CR LF. A selected value that
 * matches no option leaves none marked.
 */
#include "web/options.h"

#include <cstdio>

#include "calc/captions.h"
#include "calc/vedic_captions.h"
#include "platform/errors.h"
#include "platform/numconv.h"

namespace {

const char* const CRLF = "\r\n";

void CheckLanguage(Byte lang) {
    // Only 0 and 1 pass, since lang is used as a row index of the caption tables.
    if (lang > 1) throw ERequestFatal("option list language out of range");
}

// Upper-case options, one per caption of the row, value = index.
template <typename Row>
std::string IndexOptionsHTML(const Row& captions, int selected) {
    std::string s;
    int v = 0;
    for (const char* caption : captions) {
        s += std::string("<OPTION") + " value= " + IntToStr(v) + " " + (v == selected ? "SELECTED>" : ">") +
             caption + "</OPTION>" + CRLF;
        ++v;
    }
    return s;
}

// v with at least `digits` digits, zero-padded.
std::string Padded(int v, int digits) {
    char buf[32];
    // The precision of %d sets a minimum digit count: 7 with 2 digits gives "07", and 123 stays
    // "123".
    std::snprintf(buf, sizeof buf, "%.*d", digits, v);
    return buf;
}

std::string CaptionOption(const std::string& caption, int v, int selected, bool numbered) {
    std::string t = Padded(v, 2);
    // The value is quoted and padded to two digits, so base 1 gives "01", "02". With numbered set,
    // the same text prefixes the caption, as in "01. caption".
    return "<option value=\"" + t + "\" " + (v == selected ? " selected>" : ">") +
           (numbered ? t + ". " : std::string()) + caption + "</option>" + "<br>" + CRLF;
}

}  // namespace

std::string AyanamsaOptionsHTML(Byte lang, int selected) {
    CheckLanguage(lang);
    return IndexOptionsHTML(AyanamsaNames[lang], selected);
}

std::string TimeZoneOptionsHTML(Byte lang, int selected) {
    CheckLanguage(lang);
    return IndexOptionsHTML(TimeZoneCaptions[lang], selected);
}

std::string NumberOptionsHTML(int first, int last, int selected, int digits) {
    std::string s = std::string("<br>") + CRLF;
    for (int n = first; n <= last; ++n)
        s += "<option value= " + IntToStr(n) + (n == selected ? " selected>" : ">") + Padded(n, digits) +
             "</option>" + "<br>" + CRLF;
    return s;
}

std::string ListOptionsHTML(const std::vector<std::string>& captions, int selected, int base,
                            bool numbered) {
    std::string s = std::string("<br>") + CRLF;
    for (std::size_t i = 0; i < captions.size(); ++i)
        s += CaptionOption(captions[i], base + int(i), selected, numbered);
    return s;
}

std::string ValueOptionsHTML(const std::vector<std::string>& captions, const std::vector<int>& values,
                             int selected, bool numbered) {
    // Values beyond the number of captions are ignored.
    if (values.size() < captions.size()) throw ERequestFatal("option value list too short");
    std::string s = std::string("<br>") + CRLF;
    for (std::size_t i = 0; i < captions.size(); ++i)
        s += CaptionOption(captions[i], values[i], selected, numbered);
    return s;
}
