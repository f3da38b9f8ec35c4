// Text and number formatting: degree, clock and age texts, and small
// cleaners. Lengths count UTF-8 characters, not bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/types.h"

// Carries 60 seconds into a minute and 60 minutes into the whole degrees
// (keeping their sign) or hours (24 hours wrap to 0).
void CarryDMS(int& whole, int& minutes, int& seconds);
void CarryHMS(Byte& hour, Byte& minute, Byte& second);

// Degree text by tokens DD, MM, SS, NS, EW, NO (the format is upper-cased):
// AngleToDMS("ddNSmm", 2, -33.8688) gives "33S52".
std::string AngleToDMS(std::string_view format, Byte width, double angle);
// "55°45' N, 37°37' E".
std::string LatLonToText(double lat, double lon);
// Clock text by tokens +, hh, mm, ss: HoursToText("+hh:mm", 5.5) gives "+05:30".
std::string HoursToText(std::string_view format, double hours);
// Age text by tokens Y, M, D (first occurrence each), or "." for years.
std::string DaysToAgeText(std::string_view format, double days);
// Cuts the text after the first break character (blank , - .) beyond
// maxLength and appends "..."; mark appends "[n truncated]<br>".
void TruncateText(std::string& text, Word maxLength, bool mark);
// "1st", "2nd", "3rd", "4th", "11th", "21st" for 1..255; other numbers bare.
std::string OrdinalText(int n);
// The text without the characters of the set (empty set: the default set);
// a blank text comes back unchanged.
std::string StripChars(std::string_view text, std::string_view set);
// The text without : ? \ / and double quotes.
std::string CleanFileName(std::string_view text);
std::string DeleteSpaces(std::string_view text);
std::string RemoveSpaces(std::string_view text, bool zeroIfEmpty);
// Fixed decimals ("%.Nf"); negative decimals count as 0.
std::string FloatToTextN(int decimals, double value);
std::string IntToAnsi(std::int64_t n);
// "05" for 5, "123" for 123.
std::string TwoDigits(int n);

// At least `digits` digits, zero-padded after the sign, as "%.Nd".
std::string ZeroPad(std::int64_t v, int digits);
