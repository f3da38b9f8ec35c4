// The HTML of the panchanga: one row per day of the month with sunrise and
// sunset, moonrise and moonset and the nakshatra, tithi, karana and yoga
// periods that touch the day (TPanchanga::FormatPanchangaHTML), and the table
// of the lunar months (TPanchanga::FormatLunarMonthHTML). Times are local:
// UT + (zon + dst) / 24 of the place; dates use English names.
#pragma once

#include <string>

#include "calc/captions.h"
#include "vedic/panchanga.h"

extern const TCaptionList<0, 6> PanchangaCaptions;   // "Day", "Sun", "Moon", ...
extern const TCaptionList<0, 3> LunarMonthCaptions;  // "Masa", "Rasi", "Start", "End"

// The text of the period [S, E) (given either way round) as seen from the
// day [dayStart, dayStart + 1) (all three on one time scale), clipped to the
// day (SpanInDay): label + ": " + "whole day", "hh:mm-hh:mm", "00:00-hh:mm"
// or "hh:mm-24:00" + "<br>"; empty when the period does not overlap the
// day. DbgMode shows the day and the seconds ("dd_hh:mm:ss").
void FormatSpans(const std::string& label, std::string& text, double S, double E, double dayStart);

// The rising and setting (UT) of the body (1 Sun, 2 Moon) at the place on
// the local day [D0, D0 + 1) (UT; InDayWindow), by the disc and refraction
// settings of `pan`; 0 for an event that does not happen that day (the Moon rises
// about once in 25 hours; polar days and nights). `err` is emptied, or
// receives the library's text of a search that failed (both times 0).
void DayRiseSet(const TPanchangaPrefs& pan, Byte body, double D0, double& rise, double& set, std::string& err);
