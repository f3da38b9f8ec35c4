// The report table: one entry per report number 50..99, indexed by
// RepNum - 50.
#pragma once

#include <string>

constexpr int FirstRepNum = 50;
constexpr int RepCount = 50;

// Report codes (four capitals or digits; BOOKS has five).
extern const char* const RepTextID[RepCount];
// URL aliases; a report without one holds its code.
extern const char* const MerchantProductID[RepCount];
// Titles [language][RepNum - 50], English and Russian.
extern const char* const RepTitles[2][RepCount];

// The code of a report number; throws ERequestFatal outside 50..99.
std::string RepCode(int repNum);
