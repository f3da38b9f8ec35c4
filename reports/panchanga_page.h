// Two pages of the residence place for the present month, without a birth
// chart: the panchanga (report 63, "PANC": the month panchanga and the lunar
// months of the year, sidereal by Lahiri) and the rising signs (report 94,
// "RSGN": per day the moments at which each tropical sign begins to rise).
#pragma once

#include <string>

#include "calc/types.h"
#include "platform/cgi.h"

// Fills "<!--#PANCHANGA-->" and "<!--#LUNAR_MONTH-->" of the page for the
// month of residence.JD (the server's local clock as a Julian day); when a
// search fails, its error text takes the panchanga's place and the lunar
// months' marker stays. The request is not read.
void PanchangaReport(const TWebRequest& request, std::string& page, const TAstroChart& residence);
// Fills "<!--#CONTENT-->" of the page with the rising signs at the residence
// (chart 1, whose JD becomes the 1st of the present month) from 00:00 UT of
// the 1st to the month's end, grouped by local day. The request and `extra`
// are not read.
void RisingSignReport(const TWebRequest& request, std::string& page, TAstroChartA& charts, std::string& extra);
