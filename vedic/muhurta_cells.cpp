/*
 * Builds the HTML lines of a calendar day cell. SpanText clips a period to the day [D0, D0 + 1)
 * and writes its clock span; TaraBalaCell, ChandraBalaCell and PanchangaSpanCell put a count or
 * name before it and wrap it in a colour. TaraBalaLines and ChandraBalaLines run one day over a
 * whole list of nakshatra periods or Moon sign ingresses and join the non-empty cells.
 * CalendarIngresses widens the month's ingress list with NeighbourIngress searches so that every
 * local day of the month lies between two ingresses.
 */
#include "vedic/muhurta_cells.h"

#include "calc/calendar.h"
#include "calc/globals.h"
#include "calc/swelib.h"
#include "calc/textfmt.h"
#include "calc/vedic_captions.h"
#include "platform/numconv.h"
#include "web/html.h"

namespace {

// Adjacent string literals join at compile time, so each English entry stays a constant expression
// and the table can be constexpr.
#define TARA_LINK(tooltip, name) "<a title=\"" tooltip "\"><u>" name "</u></a>"
// Rows by language, entries in tara order; TaraNames below serves them by the tara number 1..9.
constexpr const char* kTaraNames[2][9] = {
    {TARA_LINK("Ideas, but lacking in the proper actions required for success", "Janma"),
     TARA_LINK("Receptivity and ability to enjoy what is avilable", "Sampat"),
     TARA_LINK("Frustration due to things are not manifesting in the manner you think they should and inability to "
               "resolve conflicts",
               "Vipat"),
     TARA_LINK("Experience of security and well-being which allows you to operate at your best", "Kshema"),
     TARA_LINK("Experience of lack and limited fulfillment that prompts the need to move towards something more",
               "Partyak"),
     TARA_LINK("Recognition of the worth and value of the activity which propmts productivity and desire of perfection",
               "Sadhaka"),
     TARA_LINK("Inability to welcome a happiness or fulfillment due to a feeling of separation and loss", "Vadha"),
     TARA_LINK("Feeling of benevolence and kindness that brings a proper care of activity and experience of joy",
               "Maitra"),
     TARA_LINK("Similar but greater than Maitra. Peace of mind", "Parama Maitra")},
    {"Отсутсвие нужных для успеха действий", "Благополучие и процветание", "Опасность, потеря", "Успех",
     "Препятствия", "Удовлетворение амбиций", "Опасность", "Удача", "Большая удача"},
};
#undef TARA_LINK

constexpr const char* kTaraPrefixes[2] = {"TB", "ТБ"};
constexpr const char* kChandraPrefixes[2] = {"CB", "ЧБ"};
constexpr const char* kWholeDayTexts[2] = {"whole day", "весь день"};
// constinit makes these lists constant-initialised, so no other static initialiser can see them
// unset.
constinit const TCaptionList<0, 1> TaraPrefix{kTaraPrefixes, "TaraPrefix"};
constinit const TCaptionList<0, 1> ChandraPrefix{kChandraPrefixes, "ChandraPrefix"};
constinit const TCaptionList<0, 1> WholeDayText{kWholeDayTexts, "WholeDayText"};

std::string Clock(const char* format, double JD) { return FormatJD(format, 0, false, JD); }

// The part of the day [D0, D0 + 1) a period covers: the whole day, or its
// start and end joined by `dash`, midnight written 00:00 and 24:00; `gap`
// stands before an end time of the period itself.
std::string SpanText(double S, double E, double D0, Byte language, const char* dash, const char* gap) {
    // An Apart period gives the empty string, which every cell writer takes as "no line for this
    // day". Example: S = D0 - 0.1 and E = D0 + 0.5 give EndsWithin, written from 00:00 to the
    // clock time of E.
    switch (SpanInDay(S, E, D0, D0 + 1)) {
        case TSpanInDay::WholeDay: return WholeDayText[language];
        case TSpanInDay::Within: return Clock("hh:mm", S) + dash + gap + Clock("hh:mm", E);
        case TSpanInDay::EndsWithin: return std::string("00:00") + dash + gap + Clock("hh:mm", E);
        case TSpanInDay::StartsWithin: return Clock("hh:mm", S) + dash + "24:00";
        case TSpanInDay::Apart: break;
    }
    return "";
}

// Searches for a neighbouring ingress start an hour clear of the known one, so that the first sign
// change they meet is a new ingress.
constexpr double OneHour = 1.0 / 24;

// The Moon's sign ingress next to the moment t, after it (dir 1) or before
// it (dir -1): quarter-day steps (the Moon moves less than 4° in one) to
// the first change of sign within four days, then the crossing in that step.
// False, with the library's text in `err`, when a position cannot be
// computed.
bool NeighbourIngress(double t, int dir, TAyanamsa& ayan, TIngres& in, std::string& err) {
    double lon = _CalcPLon(t, oMoon, &ayan, err);
    const Byte sign = SignOf(lon);
    for (int step = 0; step < 16 && err.empty(); ++step) {
        const double t2 = t + dir * 0.25, lon2 = _CalcPLon(t2, oMoon, &ayan, err);
        if (!err.empty()) break;
        if (SignOf(lon2) != sign) {
            // Both bounds and their longitudes go in time order whatever the direction, and the
            // entered sign is the one at the later moment.
            const double lo = dir > 0 ? t : t2, hi = dir > 0 ? t2 : t;
            const double loLon = dir > 0 ? lon : lon2, hiLon = dir > 0 ? lon2 : lon;
            const Byte entered = SignOf(hiLon);
            in = TIngres{oMoon, entered,
                         MoonIngressTime(entered, lo, hi, BoundaryDistance(loLon, entered),
                                         BoundaryDistance(hiLon, entered), &ayan, err)};
            // The record is filled even when MoonIngressTime fails; the false result tells the
            // caller not to use it.
            return err.empty();
        }
        t = t2;
        lon = lon2;
    }
    // Also reached with no failure when no sign change falls within the 16 steps; err then stays
    // empty.
    return false;
}

std::string Coloured(const char* colour, const std::string& text) {
    // The colour value stands unquoted in the attribute.
    return std::string("<font color= ") + colour + ">" + text + "</font>";
}

}  // namespace

constinit const TCaptionTable<2, 1, 9> TaraNames{kTaraNames, "TaraNames"};

void TaraBalaCell(Byte nakshatra, Byte natalNakshatra, Byte language, double S, double E, double D0,
                  std::string& text) {
    // Cleared first, so a period outside the day leaves an empty cell.
    text.clear();
    const std::string span = SpanText(S, E, D0, language, " - ", " ");
    if (span.empty()) return;
    std::string line = std::string(NakshatraNames27[language][nakshatra]) + " " + span + "<br>";
    // Counts 10..18 and 19..27 repeat the nine taras; the count 0 (the
    // nakshatra before the natal one) is the 27th.
    int tara = TaraNumber(natalNakshatra, nakshatra);
    // The order of the two steps matters: counts 9, 18 and 27 fall to 0 here and are set back to 9
    // below. Example: natal nakshatra 5 and nakshatra 3 give a count of 26, which becomes 26 % 9 =
    // 8.
    if (tara > 9) tara %= 9;
    if (tara < 1) tara = 9;
    // Only the nakshatra line is bolded, before the prefix and the centred tara name are added.
    if (tara == 2 || tara == 9) line = BoldText(line);
    const bool bad = tara == 1 || tara == 3 || tara == 5 || tara == 7;
    text = Coloured(bad ? "#D00000" : "blue",
                    TaraPrefix[language] + IntToStr(tara) + " " + line + CenterText(TaraNames[language][tara]));
}

void ChandraBalaCell(Byte sign, Byte natalSign, std::string& text, double S, double E, double D0) {
    text.clear();
    // Takes the global Language, unlike TaraBalaCell, which is given its language.
    const std::string span = SpanText(S, E, D0, Language, "-", "");
    if (span.empty()) return;
    const int house = SignCount(natalSign, sign, 1);
    const bool bad = house == 6 || house == 8 || house == 12;
    text = Coloured(bad ? "#D00000" : "#404040", ChandraPrefix[Language] + IntToStr(house) + " " +
                                                     SignNames[Language][sign] + " " + span + "<br>");
}

void PanchangaSpanCell(const std::string& name, Byte kind, std::string& text, double S, double E, double D0) {
    text.clear();
    const std::string span = SpanText(S, E, D0, Language, "-", "");
    if (span.empty()) return;
    text = Coloured(kind == 0 ? "#D00000" : kind == 2 ? "#007000" : "#404040", name + " " + span + "<br>");
}

TIngresA CalendarIngresses(TAyanamsa ayan, double JD, std::string& err) {
    TIngresA list;
    CalcIngresses(list, &ayan, JD, err);
    const double SOM = MonthStartOfJD(JD), end = SOM + DaysInMonthOfJD(SOM);
    // The local midnights of the month lie from SOM - 14 h to end + 12 h;
    // one more ingress on a side is enough for each month, two at most.
    TIngres in;
    // While the first ingress falls after the earliest local midnight (SOM - 14 h), the ingress
    // before it is searched backwards and put in front; an empty list gets no neighbours.
    for (int n = 0; n < 2 && err.empty() && !list.empty() && list.front().JD > SOM - 14.0 / 24; ++n)
        if (NeighbourIngress(list.front().JD - OneHour, -1, ayan, in, err)) list.insert(list.begin(), in);
    // The same at the end: while the last ingress falls before the latest local midnight (end + 12
    // h), the ingress after it is appended.
    for (int n = 0; n < 2 && err.empty() && !list.empty() && list.back().JD < end + 12.0 / 24; ++n)
        if (NeighbourIngress(list.back().JD + OneHour, 1, ayan, in, err)) list.push_back(in);
    // Nothing of a search that met a failure is kept.
    if (!err.empty()) list.clear();
    return list;
}

std::string TaraBalaLines(const TNakshA& naksh, Byte natalNakshatra, double z, double D0) {
    std::string lines, line;
    for (const TNaksh& n : naksh) {
        // Adding z moves each UT period onto the local time scale of D0.
        TaraBalaCell(n.num, natalNakshatra, Language, n.SJD + z, n.EJD + z, D0, line);
        lines += line;
    }
    return lines;
}

std::string ChandraBalaLines(const TIngresA& ingresses, Byte natalSign, double z, double D0) {
    std::string lines, line;
    // Each period runs from ingress k to ingress k + 1, in the sign entered at k; the last ingress
    // opens no period.
    for (std::size_t k = 0; k + 1 < ingresses.size(); ++k) {
        ChandraBalaCell(static_cast<Byte>(ingresses[k].zs), natalSign, line, ingresses[k].JD + z,
                        ingresses[k + 1].JD + z, D0);
        lines += line;
    }
    return lines;
}

std::string DayHeadHTML(int day) { return BoldText("<font size= +1>" + ZeroPad(day, 2) + "</font><br>"); }

std::string NatalMoonNote(double moon, const TAyanamsa& ayan, bool russian, bool quoted) {
    // Nakshatra number 1..27 of the longitude.
    const Byte N = NakshatraOf(moon);
    const std::string position = FormatLongitude("dd°mm zs", Language, moon);
    const std::string name = NakshatraNamesVoid[Language][N];
    const std::string caption = AyanamsaCaption(ayan, false);
    if (russian)
        return "Ваша Луна рождения находится в " + position + " звездного (индийского) Зодиака в накшатре " +
               (quoted ? "«" + name + "»" : name) + " (#" + IntToAnsi(N) + "), использована " + caption;
    return "Your birth Moon is located in " + position + " of sidereal (Hindu) zodiac in  #" + IntToAnsi(N) +
           " nakshatra (" + name + "), " + caption;
}
