// The common first step of the chart-based reports: every chart of the
// request's array becomes a natal chart with one fixed set of bodies, is
// calculated, and then the aspect grids between the charts are filled.
#pragma once

#include <string>

#include "calc/dynarray.h"
#include "calc/types.h"

// Bodies calculated: ids 1..32 and Lilith (70); shown: 1..10, the nodes and
// Lilith. Aspects 0..4 are switched on. msg receives the error text: the
// message of the last chart that failed followed by "<br>" (the grids are
// then not computed), or the aspect grid's message, or nothing. An orbSet
// without a configured orb row ends the request.
void CalcCharts(TAstroChartA& charts, TAspectsA& grids, Byte calcFlag, Byte orbSet, std::string& msg);
// One chart as CalcCharts calculates it, without the aspect grids: for a
// page that reads a chart's positions again and again and no aspect. msg
// receives the chart's own message, empty on success.
void CalcReportChart(TAstroChart& chart, Byte calcFlag, std::string& msg);
// The orb row orbSet of the configuration ("AspOrbs" + orbSet); a row that
// is not configured ends the request.
const TDoubleDynArray& ReportOrbs(Byte orbSet);

// The library's texts as every page writes them (the error text of
// CalcCharts, of a search, of a database that cannot be read): each line
// of msg (split at "<br>" and line ends) without server folders
// (WithoutServerFolders) and HTML-escaped, one line break between them.
std::string LibraryTextHTML(const std::string& msg);
// The same highlighted, as the pages that highlight them show them.
std::string CalcErrorHTML(const std::string& msg);
// Whether a report may read the request's charts: empty when msg, the
// message of their calculation (CalcCharts, CalcReportChart or the Vedic
// preparation), is empty, as every chart and the aspect grids were then
// calculated. Otherwise the message as CalcErrorHTML writes it: the report
// shows it where its content would stand and lists or draws nothing from the
// charts, whose positions are not the sky's (zeros, or a grid that reads
// every pair as a conjunction).
std::string ChartFailureHTML(const std::string& msg);
