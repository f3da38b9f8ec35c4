// Lines of the muhurta and Vedic fertility calendars' day cells: the Tara
// bala line (the Moon's nakshatra counted from the natal Moon's nakshatra),
// the Chandra bala line (the Moon's sign counted from the natal Moon's sign)
// and a named period coloured by its kind, each with the part of the day
// the period covers.
//
// The writers take a period [S, E) and the day's start D0 on one time scale
// (the calendars pass local time); the day is [D0, D0 + 1). A period that
// does not overlap the day gives an empty text; one that does is clipped to
// it (SpanInDay): a start at D0 or before is written 00:00, an end at
// D0 + 1 or after 24:00.
#pragma once

#include <string>

#include "calc/captions.h"
#include "calc/types.h"
#include "calc/zodiac.h"
#include "vedic/panchanga_elements.h"

// The nine taras by language: English names are links whose title explains
// the tara, Russian entries are the explanations alone.
extern const TCaptionTable<2, 1, 9> TaraNames;

// "TB" + tara + the nakshatra's name and span, then the tara's name centred;
// red for taras 1, 3, 5 and 7, blue for the others, taras 2 and 9 in bold.
void TaraBalaCell(Byte nakshatra, Byte natalNakshatra, Byte language, double S, double E, double D0,
                  std::string& text);
// "CB" + the sign's house counted from the natal Moon's sign (1 for the same
// sign) + the sign's name and span; red for houses 6, 8 and 12. Both signs
// lie in 1..12; the language is the request's.
void ChandraBalaCell(Byte sign, Byte natalSign, std::string& text, double S, double E, double D0);
// Kinds of a named period: 0 unfavourable (red), 2 favourable (green), any
// other neutral (grey).
void PanchangaSpanCell(const std::string& name, Byte kind, std::string& text, double S, double E, double D0);

// The Moon's sign ingresses (UT) of the month of JD for the Chandra bala
// lines: CalcIngresses, joined by those of the neighbouring months where
// its list does not reach past every local midnight of the month in any
// zone (-12 .. +14 hours), so that each local day lies between two
// ingresses. Sidereal by ayan. `err` is emptied, or receives the library's
// text when a position cannot be computed; the list is then empty.
TIngresA CalendarIngresses(TAyanamsa ayan, double JD, std::string& err);

// The Tara bala lines of the day starting at D0 (local) from the nakshatra
// periods (UT, moved by z days), joined.
std::string TaraBalaLines(const TNakshA& naksh, Byte natalNakshatra, double z, double D0);
// The Chandra bala lines of the day from the Moon's sign ingresses (UT):
// one period per pair of consecutive ingresses, joined.
std::string ChandraBalaLines(const TIngresA& ingresses, Byte natalSign, double z, double D0);

// The day number that heads a day cell: two digits, large and bold.
std::string DayHeadHTML(int day);

// Where the natal Moon stands in the sidereal zodiac, for the calendars'
// notes: its position, its nakshatra by name and number, and the ayanamsa.
// `russian` picks the wording; the names inside follow the request's
// language; `quoted` sets the nakshatra's name in «».
std::string NatalMoonNote(double moon, const TAyanamsa& ayan, bool russian, bool quoted);
