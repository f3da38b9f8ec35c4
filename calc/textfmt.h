// Text and number formatting: the capped marker replacement every page is
// built with, degree, clock and age texts, and small cleaners and splitters.
// Lengths and "one character" count UTF-8 characters, not bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/types.h"

// Replaces the first occurrence of the pattern, searching again from the
// start each time: a one-character pattern is replaced once only, a longer
// one at most 13 times. An empty pattern replaces nothing.
void ReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement);
// Replaces every occurrence; an empty replacement deletes.
void ReplaceEvery(std::string& text, std::string_view pattern, std::string_view replacement);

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
// Trimmed parts of the trimmed text between delimiters.
std::vector<std::string> SplitText(std::string_view text, std::string_view delimiter);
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

// Number of UTF-8 characters of a text.
std::size_t Utf8Length(std::string_view text);
// ASCII letters upper-cased, other bytes unchanged.
std::string UpperAscii(std::string_view s);
// At least `digits` digits, zero-padded after the sign, as "%.Nd".
std::string ZeroPad(std::int64_t v, int digits);
