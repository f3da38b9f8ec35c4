// Two ready-made HTML writers: the page of the void-of-course periods of the
// Moon in one month, and the Sarvashtakavarga table of a Vedic chart.
#pragma once

#include <string>

#include "calc/types.h"

#include "calc/searches.h"

// A small complete page: the periods of voc.mon of voc.yea (found here with
// CalcVOCMoon), each with its start, the last aspect that opens it and its
// end, in zone voc.zon; the library's text instead of the table when the
// search fails. The credit line links the site's own home page.
void VOCMoonPageHTML(TVOC voc, std::string& result);
// The table of that page for the periods already in voc.per; voc's empty
// format and colours take their defaults.
std::string VOCMoonTableHTML(TVOC& voc);

// Signs, the house of each sign, the bindus of the Sun .. Saturn per sign
// and the Sarva total per sign, low and high totals coloured.
void SarvashtakavargaHTML(TAstroChart chart, std::string& result);
