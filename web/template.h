// The coordinate check of the reports that need places, and the loader of
// page templates and page parts.
#pragma once

#include <string>
#include <string_view>

#include "calc/types.h"

// Tells whether the charts carry the places a report needs. kind "2": both
// charts; "3": chart 0 and either its second place or chart 1; "9": chart 0.
// A coordinate counts as set when its absolute value exceeds 0.01 degree.
// err is replaced: empty on success, else an HTML text in the request's
// language listing names, places and coordinates. Any other kind gives
// "CheckCoordinates Error. ch[0].ctyp= " and the chart type. A chart array
// with fewer charts than the check reads ends the request.
void CheckCoordinates(const TAstroChartA& charts, char kind, std::string& err);

// The text with every line, ended by CR LF, CR or LF or by the end of the
// text, ended by CR LF: "a\nb" and "a\r\nb\r\n" both give "a\r\nb\r\n".
std::string NormaliseLineEnds(std::string_view s);

// Reads a whole text file into text as UTF-8. A byte-order mark selects
// UTF-8 or UTF-16; without one the file is in the site's code page. Every
// line comes back ended by CR LF, whatever ended it in the file (CR LF, CR
// or LF). A missing file gives the line: File "<name>" not found, the name
// from the site folder down (SiteFileName). A file that exists but cannot be
// read ends the request.
void LoadTextFile(const std::string& fileName, std::string& text);

// A file of the site as error texts name it: from the site folder down
// ("cgi-bin/dat/KnowThyself.txt"), so that no server folder reaches a page.
// A file outside the site folder is named by its last part alone.
std::string SiteFileName(const std::string& fileName);
