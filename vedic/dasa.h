// Vimshottari dasa: the planetary periods of a native from the sidereal
// longitude of the natal Moon, at up to three levels (dasas, their bhuktis
// and the antaras of those), and the HTML table of them.
#pragma once

#include <string>
#include <vector>

#include "calc/globals.h"
#include "calc/types.h"

// One period: start and end (Julian days, UT), the lord's index 1..9 in the
// lord order and its object id.
struct TDasaPeriod {
    double sJD = 0;
    double eJD = 0;
    Byte PerNum = 0;
    Byte Ruler = 0;
};
using TDasaPeriodA = std::vector<TDasaPeriod>;

// Lords in lord order 1..9 (index 0 unused): object id and years.
extern const Byte DasaLordObject[10];
extern const Byte DasaLordYears[10];
// Captions over the columns label, lord, start date and age [language][0..3].
extern const char* const DasaHeaderCaptions[2][4];
// Age formats of DaysToAgeText by language.
extern const char* const DasaAgeFormats[2];

class TDasa {
public:
    bool Calculated = false;
    std::vector<TDasaPeriodA> DP;  // level 0 dasas, 1 bhuktis, 2 antaras
    Byte BNN = 0;                  // birth nakshatra 1..27
    Byte SPN = 0;                  // lord index 1..9 of the first dasa
    double BNB = 0;                // part of the birth nakshatra traversed, 0..1
    Byte Fmt = 0;
    Byte typ = 0;                  // 0 Vimshottari, the only system
    Byte Lng = 0;
    Byte Levels = 0;               // levels asked for, valid 1..5
    Byte FilterMode = 0;
    std::string Caption;
    double MoonLon = 0;            // sidereal longitude of the natal Moon
    double nJD = 0;                // birth moment, Julian day (UT)
    double YearLen = 0;            // days of one dasa year
    double FilterStart = 0, FilterEnd = 0;
    TColPal pal;

    // nJD is the present moment (local clock time as a Julian day).
    TDasa();

    // Builds the periods; on failure (Levels outside 1..5) err receives the
    // error text and nothing changes.
    void Calculate(std::string& err);
    void AddDasaPeriod(int level, Byte lord, double sJD, double eJD);
    void CalcBhuktis(Byte lord, double sJD, double eJD);
    void CalcAntaras(Byte lord, double sJD, double eJD);
};

// The row of period `index` of `level`, or empty for a period that ended
// before birth. A level or index beyond the periods ends the request.
std::string DasaRowHTML(const TDasa& dasa, int level, int index);
// The whole table of a calculated object, in the global Language (which
// becomes dasa.Lng).
std::string DasaTableHTML(TDasa& dasa);
