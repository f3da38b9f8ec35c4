/*
 * TPanchanga holds its moment and ayanamsa privately, so that any change clears the calculated
 * flag. Calculate runs the searches of the table bits asked for, gathers their error texts into
 * one string, each distinct text once, and sets the flag only when that string stays empty.
 */
#include "vedic/panchanga.h"

#include "calc/calendar.h"
#include "platform/errors.h"
#include "platform/numconv.h"

void TPanchanga::SetJD(double value) {
    // The same moment keeps the lists, and their flag, as they are.
    if (value == FJD) return;
    FJD = value;
    FCalculated = false;
}

void TPanchanga::SetAyan(const TAyanamsa& ayan) {
    FAyan = ayan;
    // The copy takes the moment set at this call; a later SetJD does not move it.
    FAyan.JD = FJD;
    FCalculated = false;
}

namespace {

// The searches of one month meet the same failure of the library: its text
// is added once.
void AddOnce(std::string& err, const std::string& part) {
    if (err.find(part) == std::string::npos) err += part;
}

}  // namespace

void TPanchanga::Calculate(std::string& err) {
    FCalculated = false;
    err.clear();
    SOM = MonthStartOfJD(FJD);
    EOM = SOM + DaysInMonthOfJD(SOM + 1);
    pan.place.JD = SOM;
    if (pan.Tables & ptPeriods) {
        IngMoonNaksh(FAyan, nak, err, FJD, TNakshCaller::Panchanga);
        std::string part;
        try {
            CalcTitiKaranaNew(FAyan, tit, kar, FJD, part);
        } catch (const ERequestFatal&) {
            // A failed tithi search costs its table, not the page.
            part = "CalcTitiKaranaNew error. JD=" + FormatJD("oo-dd-yyyy hh:mm", 0, false, FJD) +
                   ", Ayan.JD= " + FormatJD("oo-dd-yyyy hh:mm", 0, false, FAyan.JD) +
                   ", Ayan.typ=" + IntToStr(FAyan.typ);
        }
        // An empty part adds nothing, and neither does a text already gathered.
        AddOnce(err, part);
        CalcYoga(FAyan, yog, part, FJD);
        AddOnce(err, part);
    }
    if (pan.Tables & ptLunarMonths) {
        std::string part;
        CalcLunarMonths(LM, FAyan, FJD, part);
        AddOnce(err, part);
    }
    // The rising signs report no error and do not affect Calculated.
    if (pan.Tables & ptRisingSigns) RS = CalcRisingSigns(&FAyan, SOM, EOM, pan.place.lat, pan.place.lon);
    FCalculated = err.empty();
}
