// Small utilities shared by the web front and the wheels: the charset and
// first-name helpers the program also exports (calc/exports.h), the memory
// and version texts of the page footer, whether a file is there, the glyph
// font of a canvas, number lists of the configuration, constellation names,
// elapsed-time texts and the ayanamsa of a chart array.
#pragma once

#include <string>
#include <string_view>

#include "calc/types.h"

class TCanvas;
struct TFont;

// Code page names by language 0..4.
extern const char* const CodePageOfLanguage[5];

// One row of the constellation table: abbreviation in capitals, Latin name,
// English meaning.
struct TConstellation {
    const char* abbr;
    const char* name;
    const char* meaning;
};
constexpr int ConstellationCount = 95;
extern const TConstellation ConstellationTable[ConstellationCount];

// text := " charset= windows-" + code page of the language; a language
// above 4 ends the request.
void HTMLCharSet(int language, std::string& text);
// First names of charts 0 and 1 (cut before the first "," or else the first
// blank) into `first` for gen 1 and into `second` otherwise; fewer than two
// charts end the request.
void GetFirstNames(const TAstroChartA& charts, std::string& first, std::string& second);
// "Total memory: N MB, Available memory: M MB" from the kernel's memory
// information.
void MemoryInfo(std::string& text);
// Version text of the program file: the build's version for the running
// program, "GetLastError=1813" for a file without a version, the file name
// + " not found" for a missing file; withProduct appends the product version.
void FileVersion(const std::string& fileName, bool withProduct, std::string& text);
// True when the name (links followed) is a regular file.
bool FileExists(const std::string& fileName);
// 32 for a printer canvas (class name "TPrinterCanvas"), 16 for any other.
Byte CanvasKind(const TCanvas& canvas);
// The glyph font of the settings on the canvas (printer: the TrueType face
// and size; other canvases: the bitmap face, a size outside 7..21 points
// becomes 10), the symbol character set, and the pen width size div 300,
// at least 1 (the wheels pass their diameter).
void SetGlyphFont(TCanvas& canvas, Word size);
// Adds or removes the bold style; the other styles stay.
void SetFontBold(TFont& font, bool bold);
// Numbers separated by single blanks; a number that cannot be read throws
// ERequestFatal.
void SplitToDoubles(std::string_view text, TDoubleDynArray& values);
// Latin name of a constellation abbreviation (any letter case); "-" when
// the table has none.
void ConstellationName(std::string_view abbr, std::string& name);
// The value rounded to n decimals (-20..20; halves to even) in the shortest
// form: SecondsToText(1, text, 12.34) gives "12.3".
void SecondsToText(int decimals, std::string& text, double value);
// Seconds since a start (a local date-time value) as SecondsToText does.
void ElapsedText(int decimals, std::string& text, double start);
void SetChartAyanamsa(TAstroChart& chart, Byte type);
void SetChartsAyanamsa(TAstroChartA& charts, Byte type);
