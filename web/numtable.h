// The aspect grid as a square HTML table, and the attributes of the boxed
// tables that several pages share.
#pragma once

#include <bitset>
#include <string>

#include "calc/globals.h"
#include "calc/types.h"

// Options of a table of objects.
struct THTMTableProps {
    std::string Title;     // caption; empty: no caption element
    std::string HeaderBG;  // attributes of the header cells
    Byte First = 0;        // not read by the table writers
    Byte Last = 0;         // not read by the table writers
    Byte decim = 0;        // decimals 0..3 (above 3: 0)
    std::bitset<256> off;  // not read by the table writers
    std::bitset<256> pon;  // object ids shown, as rows and as columns
};

// align= center width= 100% BORDER="1" CELLPADDING="3" STYLE= "border-collapse: collapse" BORDER COLOR="#C0C0C0"
extern const char* const BoxedTableAttributes;

// One row and one column per object of props.pon; each cell holds the
// angular distance of the pair (grid value [column][row]) in the colour of
// its aspect. The charts are not read. An object id above 87, an aspect
// number above 23 or a negative palette colour ends the request.
std::string NumTableHTML(const TAstroChartA& charts, const TAspects& grid, const TColPal& pal,
                         const THTMTableProps& props);
