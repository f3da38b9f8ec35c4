/*
 * Computes a 120-year dasa timeline from the natal Moon's longitude and renders it as an HTML
 * table. Calculate splits the longitude into a nakshatra number, its lord and the fraction already
 * passed, then lays nine main periods around nJD. Through SubPeriods it nests up to two further
 * levels into DP, one vector per level, each parent's nine children stored together in parent
 * order. DasaTableHTML reads DP after Calculate by index arithmetic that relies on that order, and
 * DasaRowHTML formats each row, dropping periods that ended before nJD.
 */
#include "vedic/dasa.h"

#include <cstdint>

#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/textfmt.h"
#include "calc/vedic_captions.h"
#include "calc/vedic_data.h"
#include "calc/zodiac.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "web/html.h"
#include "web/numtable.h"

const Byte DasaLordObject[10] = {0, oSNode, oVenus, oSun, oMoon, oMars, oNNode, oJupiter, oSaturn, oMercury};
// Entry 0 is unused. The years of lords 1..9 sum to 120, so nine consecutive periods fill one
// cycle and nine sub-periods exactly fill their parent.
const Byte DasaLordYears[10] = {0, 7, 20, 6, 10, 7, 18, 16, 19, 17};

const char* const DasaHeaderCaptions[2][4] = {
    {"Planet", "House", "Start date", "Age"},
    {"Планета", "Дома", "Начало", "Возраст натива - лет, мес."},
};

const char* const DasaAgeFormats[2] = {"Y y M m", "Y и M мес."};

namespace {

// The years of the 120-year cycle.
constexpr double CycleYears = 120;

// The lord after `lord` in the lord order: 9 is followed by 1.
Byte NextLord(Byte lord) { return lord % 9 + 1; }

// Throws ERequestFatal for a bad level or index instead of reading past DP or a level's periods.
const TDasaPeriod& PeriodAt(const TDasa& dasa, int level, int index) {
    if (level < 0 || level >= int(dasa.DP.size())) throw ERequestFatal("dasa level out of range");
    const TDasaPeriodA& periods = dasa.DP[std::size_t(level)];
    if (index < 0 || index >= int(periods.size())) throw ERequestFatal("dasa period out of range");
    return periods[std::size_t(index)];
}

// The sub-periods of one parent period at `level`: nine, starting with the
// parent's lord, each taking its years' share of the parent.
template <typename Each>
void SubPeriods(TDasa& dasa, int level, Byte lord, double sJD, double eJD, Each each) {
    // The parent's length per cycle year: a 20-year parent gives a step of 1/6 year, so a 6-year
    // lord's sub-period lasts one year.
    const double step = (eJD - sJD) / CycleYears;
    double t = sJD;
    for (int k = 0; k < 9; ++k) {
        const double s = t;
        t += DasaLordYears[lord] * step;
        dasa.AddDasaPeriod(level, lord, s, t);
        each(lord, s, t);
        lord = NextLord(lord);
    }
}

}  // namespace

TDasa::TDasa() : nJD(NowJD()) {}

void TDasa::Calculate(std::string& err) {
    if (Levels < 1 || Levels > 5) {
        err = "TDasa.Calculate() error. Levels= " + IntToStr(Levels);
        return;
    }
    DP.assign(Levels, TDasaPeriodA{});
    // The birth nakshatra, its lord and the part of it the Moon has passed,
    // both from one quotient, so that a Moon on a nakshatra's first degree
    // (120° exactly) is at its start, not at the end of the one before.
    const long double q = MoonLon / NakshatraSpan;
    // The truncated quotient is the 0-based nakshatra, and BNN is 1-based.
    const std::int64_t whole = Trunc(double(q));
    BNN = CheckedByte(whole + 1, "BNN");
    // Lords repeat every nine nakshatras: BNN 10 gives lord 1, and BNN 18 gives lord 9.
    SPN = BNN % 9 == 0 ? 9 : BNN % 9;
    BNB = double(q - whole);

    // The first period began before nJD by the passed share of its lord's years: BNB 0.25 with a
    // 20-year lord starts it 5 years before nJD.
    double t = nJD - DasaLordYears[SPN] * BNB * YearLen;
    Byte lord = SPN;
    for (int k = 0; k < 9; ++k) {
        const double s = t;
        t += DasaLordYears[lord] * YearLen;
        AddDasaPeriod(0, lord, s, t);
        // Sub-periods are added inside this loop, so each level's vector holds its periods in the
        // same order as their parents.
        if (Levels > 1) CalcBhuktis(lord, s, t);
        lord = NextLord(lord);
    }
    Calculated = true;
}

void TDasa::AddDasaPeriod(int level, Byte lord, double sJD, double eJD) {
    DP.at(std::size_t(level)).push_back(TDasaPeriod{sJD, eJD, lord, DasaLordObject[lord]});
}

void TDasa::CalcBhuktis(Byte lord, double sJD, double eJD) {
    SubPeriods(*this, 1, lord, sJD, eJD, [this](Byte l, double s, double e) {
        if (Levels > 2) CalcAntaras(l, s, e);
    });
}

void TDasa::CalcAntaras(Byte lord, double sJD, double eJD) {
    SubPeriods(*this, 2, lord, sJD, eJD, [](Byte, double, double) {});
}

std::string DasaRowHTML(const TDasa& dasa, int level, int index) {
    const TDasaPeriod& p = PeriodAt(dasa, level, index);
    // Periods already over at nJD yield an empty string, so the table begins with the period
    // running at nJD.
    if (p.eJD < dasa.nJD) return "";
    std::string label = std::string(DasaLevelNames[dasa.Lng][dasa.typ][level]) + " " + IntToStr(p.PerNum);
    std::string lord = ObjNames[dasa.Lng][p.Ruler];
    if (level <= 1) {
        const TColor colour = dasa.pal.clPlanet[p.Ruler];
        if (colour < 0) throw ERequestFatal("dasa lord colour is a system colour");
        lord = FontTColorHTML(lord, colour);
    }
    std::string date = FormatJD("yyyy, MM dd", dasa.Lng, false, p.sJD);
    std::string indent;
    if (level == 0) {
        label = BoldText(label);
        lord = BoldText(lord);
        date = BoldText(date);
    } else {
        // Sub-rows are indented by non-breaking spaces, three for level 1 and eight for level 2.
        for (int k = 0; k < (level == 1 ? 3 : 8); ++k) indent += "&nbsp;";
    }
    // The span is sJD - nJD, which is negative for the period already running at nJD.
    const std::string age = BoldText(DaysToAgeText(DasaAgeFormats[dasa.Lng], p.sJD - dasa.nJD));
    return RowHTML(CellHTML(indent + label, "") + CellHTML(indent + lord, "") + CellHTML(indent + date, "") +
                       CellHTML(age, "align= right"),
                   "align=left");
}

std::string DasaTableHTML(TDasa& dasa) {
    dasa.Lng = Language;
    if (dasa.Lng > 1) throw ERequestFatal("dasa language out of range");
    const std::vector<std::string> captions(DasaHeaderCaptions[dasa.Lng], DasaHeaderCaptions[dasa.Lng] + 4);
    const std::string header = ColorRowHTML(captions, "white", "navy", "<b>");
    std::string content = header;
    const std::size_t levels = dasa.DP.size();
    for (int k = 0; k < 9; ++k) {
        std::string r = DasaRowHTML(dasa, 0, k);
        if (levels > 1) {
            // Main period k's children sit at 9k..9k+8, and child b's own children sit at
            // 9b..9b+8, because SubPeriods appends nine per parent in parent order.
            for (int b = 9 * k; b < 9 * k + 9; ++b) {
                r += DasaRowHTML(dasa, 1, b);
                if (levels > 2)
                    for (int a = 9 * b; a < 9 * b + 9; ++a) r += DasaRowHTML(dasa, 2, a);
            }
            // When sub-levels exist, the header is repeated after each main period's block of
            // rows.
            r += header;
        }
        content += r;
    }
    const std::string lon = FormatLongitude("dd° za mm", dasa.Lng, dasa.MoonLon);
    // The balance is shown as a percent truncated to two decimals: a BNB of 0.123456 becomes 1234,
    // then 12.34.
    const std::string pct = FloatToStr(double(Trunc(dasa.BNB * 10000)) / 100);
    const std::string name = NakshatraNamesVoid[dasa.Lng][dasa.BNN];
    const std::string caption =
        dasa.Lng == 1 ? "Натальная Луна= " + lon + ". Накшатра #" + IntToStr(dasa.BNN) + ", " + name + ". Баланс " +
                            pct + "%"
                      : "Natal Moon= " + lon + ". Nakshatra #" + IntToStr(dasa.BNN) + ", " + name + ". Balance " +
                            pct + "%. ";
    return TableHTML(content, caption, BoxedTableAttributes);
}
