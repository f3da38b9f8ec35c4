// The planet ephemeris page (report 55, "PEPH") and the frame that the
// ephemeris pages of the planets, the planetary moons and the distant minor
// planets share: the date form, the month loop, the day rows' colour, day
// cell and sidereal time, the head row and the sign shown in a column.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "calc/types.h"
#include "platform/cgi.h"
#include "web/dateform.h"

// The form's markers of the page filled from the request (as typed first,
// then from the record), and the record; the day is always the 1st.
TDateForm EphemerisForm(const TWebRequest& request, std::string& page);

// The blocks of `periods` months joined, the first starting at `start`
// (a Julian day on the 1st), each next one a calendar month later; nothing
// for 0, and for more than MaxMonths only the notice that says so.
std::string EphemerisMonths(int periods, double start, const std::function<std::string(double)>& month);

// The shade of the ephemeris pages' alternate rows: the palette's table
// colour lightened, "#rrggbb".
std::string EphemerisShade();
// The colour of day d's row: none on odd days, the shade on even days,
// "#FFF4F8" on a Sunday (weekday 7).
std::string EphemerisRowColour(int day, int weekday);
// "<b>dd</b> " and the short weekday name; a Sunday all red and bold.
std::string EphemerisDayCell(int day, int weekday);
// The sidereal time of the moment JD read as UT, "hh:mm:ss".
std::string SiderealTimeCell(double JD);
// One day row: the day cell, the sidereal time of `moment` and the further
// cells, coloured by day and weekday.
std::string EphemerisDayRow(int day, double moment, const std::string& cells);
// The navy head row: the first captions in yellow, the others in white.
std::string EphemerisHeadRow(const std::vector<std::string>& first, const std::vector<std::string>& others);

// Whether a column shows the sign of the day: always with omit off; with
// omit on when the sign differs from the one last shown (kept in memory,
// 0 at the start of a month) and on the month's last day.
bool SignShown(Byte& memory, Byte sign, bool omit, bool lastDay);

// The page (report 55): the form's markers and "<!--#CONTENT-->" of the
// page filled; `copy` receives the filled page as well. A time-zone index
// beyond 74 or an ayanamsa beyond 22 is refused (ERefusedField).
void PlanetEphemerisReport(const TWebRequest& request, std::string& page, std::string& copy);
