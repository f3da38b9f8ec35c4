// Exact equivalents of the number conversions the program uses.
// Numbers are always written with "." as the decimal separator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Rounds to the nearest integer, halves to the even neighbour (142.5 -> 142).
std::int64_t Round(double x);
// Cuts towards zero.
std::int64_t Trunc(double x);
// Fractional part with the sign of x.
double Frac(double x);

// Integer from text: optional blanks before, optional sign, decimal digits or
// hexadecimal with "$", "0x" or "x" prefix; anything else gives def.
std::int64_t StrToIntDef(std::string_view s, std::int64_t def);
// Like StrToIntDef, but a text that is not a number throws ERequestFatal.
std::int64_t StrToInt(std::string_view s);
// Floating number from text ("." separator, optional exponent); else def.
double StrToFloatDef(std::string_view s, double def);
// Like StrToFloatDef, but a text that is not a number throws ERequestFatal.
double StrToFloat(std::string_view s);

// Shortest general form with up to 15 significant digits ("1.5", "100", "1E20").
std::string FloatToStr(double x);
// Fixed decimals, as Format("%.Nf"): FormatFixed(1.005, 2).
std::string FormatFixed(double x, int decimals);
// Integer text.
std::string IntToStr(std::int64_t v);
