// Readers of request fields and of the birth-data cookies.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calc/types.h"
#include "platform/cgi.h"
#include "platform/errors.h"

// A decimal or hexadecimal integer of 32 bits, else def (as a conversion
// with a default reads it: a number beyond 32 bits is no number).
std::int32_t StrToInt32Def(std::string_view s, std::int32_t def);

// a when a is not blank, else b; a is returned untrimmed.
std::string Coalesce(const std::string& a, const std::string& b);
// The first non-blank value of the field among the query, the form content
// and the cookies, in that order, trimmed.
std::string GetField(const TWebRequest& request, std::string_view name);
std::string GetQueryField(const TWebRequest& request, std::string_view name, bool upper);
std::string GetContentField(const TWebRequest& request, std::string_view name, bool upper);
std::string GetCookieField(const TWebRequest& request, std::string_view name);

// Grows the array to n charts when it is shorter, then gives every chart
// its calculation defaults.
void InitCharts(TAstroChartA& charts, Byte n);
// A day of the month in the calendar its date is read in (Julian before
// 15 October 1582, Gregorian from it: 29 February 1500 exists, 5 to 14
// October 1582 do not); any other day is refused by name (ERefusedField
// naming the field and the days its month has).
Byte DayOfMonth(std::int32_t day, int month, int year, const TTwoLanguages& field);

// Reads one chart's birth data from the raw cookie header ("NAT_" or "RES_"
// prefix) and computes its JD. Without any cookie the chart stays as it is.
// Control characters of the header are dropped. A gender beyond 2 reads as
// the default 2, one that does not fit a byte is refused (ERefusedField). So
// are a date that does not exist in the calendar it is read in (a day beyond
// its month, 5 to 14 October 1582, a month outside 1..12), an hour beyond 23,
// a minute beyond 59, a year beyond +-100000000, a place field that is given
// but no number, and a place out of range (CheckPlace). A whole-number field
// that is no number reads as its default, an absent place field as 0.
void ReadChart(const TWebRequest& request, TAstroChart& chart, const std::string& prefix);

// The one check of a chart's place that every report relies on: a latitude
// beyond +-90 degrees, a longitude beyond +-180 degrees or a zone plus
// daylight saving beyond +-14 hours (or any of them not a number) is refused
// (ERefusedField naming the field of the chart of that prefix: the reports
// check their residence).
void CheckPlace(const TAstroChart& chart, const std::string& prefix = "RES_");
