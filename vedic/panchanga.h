// The panchanga of one civil month for one place: the nakshatra, tithi,
// karana and yoga periods, the lunar months of the year and, on request, the
// rising signs. A caller sets the moment (any moment of the month), the
// place and the tables wanted, sets the ayanamsa, calls Calculate and writes
// the HTML tables (panchanga_html.cpp).
#pragma once

#include <string>

#include "calc/types.h"
#include "vedic/lunar_months.h"
#include "vedic/panchanga_elements.h"

// Bits of TPanchangaPrefs::Tables.
enum : Word { ptPeriods = 1, ptLunarMonths = 2, ptRisingSigns = 4 };

struct TPanchangaPrefs {
    TPlace place;           // caption, coordinates, zone and daylight saving
    Word Tables = 0;        // ptPeriods | ptLunarMonths | ptRisingSigns
    bool UpperLimb = false;   // rise and set of the upper limb (else the disc centre)
    bool Refraction = false;  // rise and set with refraction
};

class TPanchanga {
public:
    double SOM = 0;  // 00:00 of the 1st of the month, set by Calculate
    double EOM = 0;  // SOM + the month's days
    TPeriodA tit, yog, kar, RS;
    TPanchangaPrefs pan;
    TNakshA nak;
    TLunarMonthA LM;

    double JD() const { return FJD; }
    // A different moment clears Calculated; the same one changes nothing.
    void SetJD(double value);
    const TAyanamsa& Ayan() const { return FAyan; }
    // Takes a copy of the record, moved to JD; clears Calculated.
    void SetAyan(const TAyanamsa& ayan);
    // Whether the lists were calculated, without error, for JD and Ayan.
    bool Calculated() const { return FCalculated; }

    // Computes the tables of pan.Tables from scratch; `err` is empty on
    // success, else the errors of the searches in the order nakshatras,
    // tithis and karanas, yogas (each failed list stays as far as it got).
    void Calculate(std::string& err);

    // The month panchanga and the lunar-month table (panchanga_html.cpp).
    void FormatPanchangaHTML(std::string& text);
    void FormatLunarMonthHTML(std::string& text);

private:
    double FJD = 2451544.5;  // 1 January 2000, 00:00
    TAyanamsa FAyan;
    bool FCalculated = false;
};
