// The Vedic chart page (report JCHT): the natal and the residence chart in
// the South-Indian layout side by side, the Vimshottari dasa table and the
// sarvashtakavarga table, on the page's own template.
#pragma once

#include <string>

#include "calc/types.h"

// Prepares the charts (InitVedicCGISettings), draws and stores the picture
// "vedc_" + birth moment (UT digits) + "_" + digest of what it draws + ".gif"
// (TPictureName) in the temporary folder, and fills the template "Vedic" +
// language + ".htm" into page. The preparation's and the drawing's error
// texts stand before the picture, a failed save's text after it.
void VedicReportHTML(TAstroChartA& charts, std::string& page);
// The dasa table of the chart with the Vedic settings' year length and
// level count; the calculation's error text in its place when it fails.
std::string VimshottariDasaHTML(const TAstroChart& chart);
// The sarvashtakavarga table of chart 0; charts without an ayanamsa first
// get the default one and are calculated again.
std::string AshtakavargaHTML(TAstroChartA& charts);
