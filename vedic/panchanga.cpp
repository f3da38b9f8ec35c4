#include "vedic/panchanga.h"

#include "calc/calendar.h"
#include "platform/errors.h"
#include "platform/numconv.h"

void TPanchanga::SetJD(double value) {
    if (value == FJD) return;
    FJD = value;
    FCalculated = false;
}

void TPanchanga::SetAyan(const TAyanamsa& ayan) {
    FAyan = ayan;
    FAyan.JD = FJD;
    FCalculated = false;
}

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
        err += part;
        CalcYoga(FAyan, yog, part, FJD);
        err += part;
    }
    if (pan.Tables & ptLunarMonths) CalcLunarMonths(LM, FAyan, FJD);
    if (pan.Tables & ptRisingSigns) RS = CalcRisingSigns(&FAyan, SOM, EOM, pan.place.lat, pan.place.lon);
    FCalculated = err.empty();
}
