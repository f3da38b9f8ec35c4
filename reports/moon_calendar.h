// The Moon calendar page (report 53, "MMON"): the present month's Moon
// passages through the tropical signs, each row with the moment the Moon
// enters the sign and a prepared text about the Moon in that sign, and on
// Russian pages a second table of the month's Moon phases with a picture,
// the phase's name and a prepared text. The texts are section files of the
// script folder's "dat" folder; the page needs no birth data, only the
// client's time zone (CGIConfig.cli_zon + cli_dst).
#pragma once

#include <string>

#include "calc/types.h"

// "Period starts at:" in the page's languages.
extern const char* const PeriodStartCaption[2];

// The page content for the month of the present moment in UT; a Days of 1
// or less gives an empty content. The dispatcher passes 31.
void MoonCalendarReport(Word Days, std::string& Content);
// The sign table of the month of t (a UT date-time), times shifted by Z
// hours: one row per ingress from the one before the month's first day up
// to the second-last found, the row whose period holds t marked. A missing
// signs file or no ingress gives one line instead.
void MoonIngressesTable(TDateTime t, double Z, std::string& Html);
// The phase table of the month of t: one row per phase of the UT month for
// which the phases file has a section, the row whose period holds t marked.
// A missing phases file gives one line instead.
void MoonPhasesTable(TDateTime t, double Z, std::string& Html);
