// The Sun and the Moon without the calculation library: apparent positions,
// the Moon's age, the times of its phases and the phase events of a month.
// Times are used as they come: no difference between dynamical and
// universal time is applied.
#pragma once

#include <vector>

#include "calc/types.h"
#include "platform/errors.h"

// Date-time serial to Julian day: JulianOffset = 2451544.5 - serial(2000-01-01).
extern const double JulianOffset;
// The date-time serial of 2000-01-01 (36526).
extern const double Date2000;

// A geocentric apparent position: lon degrees [0, 360), lat degrees, dist km.
struct TSkyPosition {
    double lon = 0;
    double lat = 0;
    double dist = 0;
};

enum TMoonPhase : unsigned char {
    mpNewMoon = 0, mpWaxingCrescrent = 1, mpFirstQuarter = 2, mpWaxingGibbous = 3,
    mpFullMoon = 4, mpWaningGibbous = 5, mpLastQuarter = 6, mpWaningCrescent = 7,
};

enum TEclipseType : unsigned char {
    EclNone, EclPartial, EclNonCentral, EclCircular, EclCircularTotal, EclTotal, EclHalfShadow,
};

struct TLunation {
    double JD = 0;      // moment of the phase, Julian day
    double lon = 0;     // the Moon's longitude at that moment
    TMoonPhase phase = mpNewMoon;
    TEclipseType ecl = EclNone;
};
using TLunations = std::vector<TLunation>;

// A request outside the range an algorithm handles.
class E_OutOfAlgorithmRange : public ERequestFatal {
public:
    using ERequestFatal::ERequestFatal;
};

double DateTimeToJulian(TDateTime dt);
TDateTime JulianToDateTime(double JD);
// Julian day of 0h of a date; bad input throws ERequestFatal ("Invalid year",
// "Invalid month", "Invalid day", "Date invalid due to calendar change").
double JulianCalendarToJD(Word year, Word month, Word day);
double GregorianCalendarToJD(Word year, Word month, Word day);
double CalendarToJD(Word year, Word month, Word day, double switchJD);
double CalendarToJulian(Word year, Word month, Word day);
TDateTime CalendarToDateTime(Word year, Word month, Word day);

// Nutation in longitude, degrees.
double Nutation(TDateTime dt);
void ApparentPosition(TSkyPosition& pos, TDateTime dt);
TSkyPosition SunPosition(TDateTime dt);
TSkyPosition MoonPosition(TDateTime dt);
// Days since the last new Moon, [0, 29.530589).
double MoonAge(TDateTime dt);

void PhaseArguments(TMoonPhase phase, TDateTime dt, double& k, double& JDE, double& M, double& Mp,
                    double& F, double& Omega, double& E);
// Time of a main phase (0, 2, 4, 6) of the lunation counted from dt.
TDateTime MainPhaseTime(TMoonPhase phase, TDateTime dt);
// Time of any phase by iteration on the Moon's age.
TDateTime IntermediatePhaseTime(TMoonPhase phase, TDateTime dt);
// Julian day of a phase near JD; a phase above 7 gives 0.
double NearestPhaseTime(Byte phase, double JD);

void SwapLunations(TLunations& list, int i, int j);
void SortLunations(TLunations& list, bool ascending);
// The phase events of the span [from, to) (Julian days), in time order;
// each phase is searched once.
void LunationsBetween(TLunations& list, double from, double to);
// The phase events of the calendar month that starts at 0h UT of the date of JD.
void MonthLunations(bool sort, TLunations& list, double JD);
