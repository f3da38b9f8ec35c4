// Exact equivalents of the number conversions the program uses.
// Numbers are always written with "." as the decimal separator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Rounds to the nearest integer, halves to the even neighbour (142.5 -> 142).
// A value without an integer form (NaN, infinite, out of range) throws
// ERequestFatal, as Trunc does.
std::int64_t Round(double x);
// Cuts towards zero.
std::int64_t Trunc(double x);
// Fractional part with the sign of x.
double Frac(double x);

// 32-bit integer from text: optional blanks before, optional sign, decimal
// digits or hexadecimal with "$", "0x" or "x" prefix; nothing after the
// digits. Decimal values outside the 32-bit range fail; hexadecimal may use
// all 32 bits ("$FFFFFFFF" is -1). Anything else gives def.
std::int64_t StrToIntDef(std::string_view s, std::int64_t def);
// Like StrToIntDef, but a text that is not a number throws ERequestFatal.
std::int64_t StrToInt(std::string_view s);
// Floating number from text ("." separator, optional exponent); else def.
double StrToFloatDef(std::string_view s, double def);
// Like StrToFloatDef, but a text that is not a number throws ERequestFatal.
double StrToFloat(std::string_view s);

// Shortest general form with up to 15 significant digits ("1.5", "100", "1E20").
std::string FloatToStr(double x);
// Fixed decimals, as Format("%.Nf"): the value to 18 significant digits,
// rounded half away from zero at the last decimal (0.125 -> "0.13").
std::string FormatFixed(double x, int decimals);
// Integer text.
std::string IntToStr(std::int64_t v);
