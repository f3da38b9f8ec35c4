// Two ephemeris pages on the frame of the planet ephemeris: the moons of
// Mars and Jupiter (report 92, "SATL") and seven distant minor planets
// (report 80, "EXOT"), day by day from the 1st of the form's month at the
// form's time, taken as UT.
#pragma once

#include <string>
#include <vector>

#include "platform/cgi.h"

// The pages (reports 92 and 80): the form's markers and "<!--#CONTENT-->"
// of the page filled.
void SatellitesReport(const TWebRequest& request, std::string& page);
void ExoticBodiesReport(const TWebRequest& request, std::string& page);

// A minor planet of the distant-bodies page: its number and its names
// (English, Russian).
struct TExoticBody {
    int number = 0;
    std::string names[2];
};

// Varuna, Ixion, Quaoar, Hermes, Sedna, Orcus and "UB313" (999001).
const std::vector<TExoticBody>& ExoticBodies();

// The distant-bodies page over any list of minor planets: each looked up
// by number + 10000 in the ephemeris folder of the script folder. A body
// the library cannot compute shows "-" and is named once, with its number
// and the library's text, under "Errors:" above the months.
void ExoticBodiesPage(const TWebRequest& request, std::string& page, const std::vector<TExoticBody>& bodies);
