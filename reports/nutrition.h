// The nutrition report (DIET) and the food mood page (FOOD).
//
// DIET: the element balance of the native's chart (fire, earth, air, water
// with their planets, the dominant and the missing element) and a fasting
// calendar of one month: each day the transiting Moon's sign, degree and
// age; days of Moon age 4 to 5 and days on which the transiting Moon meets
// the native's Mars, Jupiter or Saturn are shaded.
//
// FOOD: the eating habits of the native's Moon sign from the site's
// nutrition table "db/nutrition.dbf", a picture of well-known people with
// the same Moon sign when the site has one, the birth data and the natal
// wheel with its position table and aspect grid.
//
// Both fill the markers of their template themselves; the page is the answer.
#pragma once

#include <string>
#include <vector>

#include "calc/types.h"

// One entry of the element list: an element (0 fire, 1 earth, 2 air,
// 3 water) and its score.
struct TElementItem {
    Byte id = 0;
    double value = 0;
};
using TElementList = std::vector<TElementItem>;

// Captions of the element table's columns, English and Russian.
extern const char* const ElementTableCaptions[2][3];

// The cell attribute of a fasting day.
inline constexpr const char* FastingShade = " bgcolor= E0C0C0";

// Fills "<!--#DIET-->" with the element table of chart 0 and "<!--#FASTING-->"
// with the fasting calendar of the month of the residence chart's moment
// (charts[1].JD, in the residence's local time), and copies the page into
// PageCopy. Months below 1 count as 1; more than the month limit get the
// limit's notice instead of a calendar. A residence zone beyond 14 hours
// ends the request.
void DietReport(TAstroChartA& charts, std::string& Page, int Months, std::string& PageCopy);

// The element table of one chart from its Elem balance: per element the
// score and the planets counted in it, then the dominant and the missing
// element. The sentence and the caption are Russian on every page.
void ElementBalanceHTML(const TAstroChart& chart, std::string& Html);

// Sorts the list by value, ascending, by exchanging entries i < j whenever
// entry i is greater (equal values keep their order).
void SortElements(TElementList& List);
void SwapElements(TElementList& List, int i, int j);

// The header and the grid of one fasting month starting at StartDate (the
// 1st at 12:00, residence local time); Res is replaced. Each cell is the
// sky at local noon of its day; cells of other months stay empty. The
// residence chart ends with JD = DateTimeToJD(StartDate).
void FastingMonthHTML(TAstroChartA& charts, Byte MonthNum, TDateTime StartDate, std::string& Res);

// Fills "<#FOOD>", "<#CELEBS>", "<#NAT_DATA>" and "<#NAT_CHART>" from the
// native's chart (element 0 of charts, calculated as a copy). Content
// receives the error texts followed by the page. A table that cannot be
// read puts its error at "<#FOOD>" and empties the other markers.
void FoodMoodReport(TAstroChartA& charts, std::string& Page, std::string& Content);
