// Ready-made blocks of the report pages: the header tables that say whose
// chart a page is about and for when, the planet and birth-data tables, a
// planet-in-sign phrase and the glyph pictures. The ayanamsa caption the
// blocks write is AyanamsaCaption of calc/zodiac.h.
//
// Names and places come from the birth-data cookies: they are HTML-escaped
// where a block inserts them. Titles and attributes come from the program.
#pragma once

#include <string>

#include "calc/globals.h"
#include "calc/types.h"
#include "web/numtable.h"

// Positions of the objects of props.pon (only Title and pon are read), one
// column per chart. `extra` is not read.
std::string PlanetTableHTML(const TAstroChartA& charts, const TColPal& pal, const THTMTableProps& props,
                            const std::string& extra);

// One row per chart: every chart when `which` is 255 or beyond the array.
std::string BirthDataHTML(const TAstroChartA& charts, Byte which, const std::string& attrs);

// Object name, " в ", degrees in the sign, the sign's name (genitive), coloured.
std::string PlanetInSignHTML(Byte body, Byte lang, double lon);

// The highlighted notice that the birth data are incorrect or incomplete,
// in the request's language.
std::string IncompleteDataWarning();

// Header of the personal calendars: the incomplete-data warning when a
// coordinate of chart 0 or 1 is zero, then the title row and, for mode 0
// or 1, the birth, birth-place and residence rows and optionally the
// correction buttons. startDT and endDT are date-time values (days from
// 30 December 1899); both 0 name the month of chart 1 instead.
std::string ChartHeaderHTML(const TAstroChartA& charts, const std::string& title, Byte mode,
                            bool buttons, double startDT, double endDT, const std::string& attrs);

// Header of the place calendars, about chart 1. An empty place of chart 1
// becomes "No place defined" in the array itself. `flag` is not read.
std::string CalendarHeaderHTML(TAstroChartA& charts, Byte flag, const std::string& title,
                               const std::string& attrs);

// Header of a natal reading ("No Name" for an empty name; the caller's
// chart keeps its own).
std::string NatalHeaderHTML(TAstroChart chart, const std::string& title);

// Image tags of an object's or an aspect's glyph picture; a missing aspect
// picture gives the aspect's angle text + "°".
std::string PlanetGlyphImg(const std::string& prefix, Byte id, const std::string& attrs);
std::string AspectGlyphImg(const std::string& prefix, Byte aspect, const std::string& attrs);
