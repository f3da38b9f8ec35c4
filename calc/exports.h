// The functions the program exports by name, with C linkage, for other
// programs: CosD, SinD, SextToDec, DecToSext and WhatHouseIn (declared in
// calc/angles.h), and C forms of CoorXform, HTMLCharSet and GetFirstNames.
//
// The executable exports them; the same functions are built as the shared
// library libvireonexports.so, since a position-independent executable
// cannot be loaded with dlopen.
#pragma once

#include "calc/angles.h"
#include "calc/types.h"

extern "C" {
// Rotates the spherical position (*lon, *lat), radians, about the x axis.
void CoorXform(double* lon, double* lat, double eps);
// Writes " charset= windows-<code page>" of the language 0..4 into text
// (at most size - 1 bytes and a terminating zero) and returns the length of
// the whole text; -1 for another language, leaving text untouched.
int HTMLCharSet(int language, char* text, int size);
// First names of charts[0] and charts[1] into first (gen 1) and second
// (other genders), each written like HTMLCharSet's text; a name that goes
// nowhere leaves its buffer untouched. Returns 0, or -1 for fewer than two
// charts.
int GetFirstNames(const TAstroChart* charts, int count, char* first, int firstSize, char* second,
                  int secondSize);
}
