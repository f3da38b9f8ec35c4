/*
 * Computes the planet ephemeris page month by month and provides the helpers the other ephemeris
 * pages share. PlanetEphemerisReport reads the date form, then EphemerisMonths calls
 * PlanetMonthBlock once per month. That block fixes the zone and ayanamsa in a TPlanetMonth, which
 * DailyTable, IngressTable and LunationTable all read, and joins their tables with the
 * void-of-course block. Day rows go through EphemerisDayRow, whose colour, day-cell and
 * sidereal-time helpers are exported. SignShown keeps a per-column memory that hides repeated sign
 * names.
 */
#include "reports/planet_ephemeris.h"

#include <swephexp.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/globals.h"
#include "calc/moon.h"
#include "calc/searches.h"
#include "calc/swelib.h"
#include "calc/textfmt.h"
#include "calc/vedic_captions.h"
#include "calc/zodiac.h"
#include "platform/clock.h"
#include "platform/numconv.h"
#include "platform/text.h"
#include "reports/month_limit.h"
#include "web/html.h"
#include "web/charts.h"
#include "web/numtable.h"
#include "web/pictures.h"
#include "web/vocpage.h"

namespace {

constexpr TColor clRed = 0x0000FF;
constexpr TColor clNavy = 0x800000;

// Bodies of the daily table, in column order.
const std::vector<Byte> GeocentricBodies = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, oLilith};
// The heliocentric list has its own set of bodies, so the column count depends on the Helio flag.
const std::vector<Byte> HeliocentricBodies = {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// The values a month of the page is computed with.
struct TPlanetMonth {
    // A reference to the caller's form, so the form must outlive every table built from this
    // struct.
    const TDateForm& form;
    double start;      // the month's start, local clock time
    double zone;       // hours
    double ayanValue;  // degrees subtracted from every longitude
    std::string ayanText;
};

std::string ZoneText(double zone) { return HoursToText("+hh:mm", zone); }

std::string SignNameHTML(Byte sign) { return FontTColorHTML(SignNames[Language][sign], ColPal[1].clZodi[sign - 1]); }

// The daily table; failing bodies are named, once each, in `errors`.
std::string DailyTable(const TPlanetMonth& m, std::string& errors) {
    const bool helio = m.form.Helio;
    const std::vector<Byte>& bodies = helio ? HeliocentricBodies : GeocentricBodies;
    std::vector<std::string> heads;
    // Heliocentric headings always use language row 0, whatever the page language.
    for (Byte id : bodies) heads.push_back(ObjNames[helio ? 0 : Language][id]);
    const std::string head = EphemerisHeadRow({"Day", "Sid.Time", "Moon age"}, heads);

    // One sign memory per column, starting at 0 so the first day always shows its sign.
    std::vector<Byte> memory(bodies.size(), 0);
    // emplace keeps the first error of a body; later days that fail for the same body do not
    // overwrite it.
    std::map<Byte, std::string> failed;
    const int days = DaysInMonthOfJD(m.start);
    std::string rows;
    for (int d = 1; d <= days; ++d) {
        // Each row is local midnight plus whole days; UT subtracts the zone, e.g. zone 3 gives ut
        // = moment - 0.125.
        const double moment = m.start + (d - 1), ut = moment - m.zone / 24;
        std::string cells = CellHTML(FormatFixed(MoonAge(JDToDateTime(ut)), 2), "align=center");
        for (std::size_t k = 0; k < bodies.size(); ++k) {
            std::string err;
            const TPlanet p = PlanetAt(bodies[k], ut, helio ? 0x10A : 0x102, nullptr, err);
            if (!err.empty()) {
                failed.emplace(bodies[k], err);
                // A failed body still gets a cell, so the columns stay aligned with the heads.
                cells += CellHTML("-", "");
                continue;
            }
            // ayanValue is 0 for tropical output, so the longitude passes through unchanged.
            const double lon = p.lon - m.ayanValue;
            // Only geocentric bodies 1 and 2 are shown to the second of arc.
            const bool fine = !helio && (p.pl == 1 || p.pl == 2);
            std::string text = FormatLongitude(fine ? "dd°mm ss" : "dd°mm", 0, lon);
            if (p.spd < 0) text += " <b>r</b>";
            const Byte sign = SignOf(lon);
            // d == days forces the sign to appear on the month's last row.
            if (SignShown(memory[k], sign, m.form.OmitZS, d == days)) text += "<br>" + SignNameHTML(sign);
            cells += CellHTML(text, "");
        }
        rows += EphemerisDayRow(d, moment, cells);
    }
    // One line per text of the library, naming the bodies it refused with it
    // in column order: a damaged file is named once, not once per body.
    std::vector<std::pair<std::string, std::string>> lines;  // text, bodies
    for (std::size_t k = 0; k < bodies.size(); ++k) {
        auto it = failed.find(bodies[k]);
        if (it == failed.end()) continue;
        std::string text = it->second;
        // Stripping the 12-character "CalcPlanet: " prefix lets bodies that failed for the same
        // reason share one line, e.g. "Pluto, Chiron: <text>".
        if (text.rfind("CalcPlanet: ", 0) == 0) text.erase(0, 12);
        auto line = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.first == text; });
        if (line == lines.end()) line = lines.insert(lines.end(), {text, ""});
        line->second += (line->second.empty() ? "" : ", ") + heads[k];
    }
    for (const auto& [text, names] : lines)
        errors += "<font color=red>" + names + ": " + LibraryTextHTML(text) + "</font><br>";
    // The head row is repeated below the rows so the captions are visible at both ends of a long
    // month.
    return TableHTML(head + rows + head, "", "class=Treb width=100% style=" + DQ + "font:size=13px" + DQ);
}

// The Moon's ingresses around the month; the one whose interval holds the
// present moment is white.
std::string IngressTable(const TPlanetMonth& m, const TIngresA& ingresses) {
    const double z = m.zone / 24, now = NowJulianDayUT();
    const std::string month = FormatJD("MM yyyy", Language, false, m.start);
    const std::string caption =
        Language == 1 ? "<font color= white>Лунные ингрессии на " + month + " час.пояс= " + ZoneText(m.zone) + ". " +
                            m.ayanText + "</font>"
                      : "<font color= white>Moon ingresses for " + month + " TZ= " + ZoneText(m.zone) + ". " +
                            m.ayanText + "</font>";
    std::string rows = RowHTML(CellHTML(caption, "align= center colspan= 3 bgcolor= navy"), "");
    // The last ingress only closes the interval of the one before it, so it gets no row of its
    // own.
    for (std::size_t i = 0; i + 1 < ingresses.size(); ++i) {
        const TIngres& in = ingresses[i];
        std::string colour = i % 2 == 1 ? "#F0F0F0" : "";
        // The interval holding the present UT moment overrides the grey of odd rows with white.
        if (in.JD <= now && now < ingresses[i + 1].JD) colour = "#FFFFFF";
        // Ingress moments are in UT; adding the zone in days gives the local date and time shown.
        const double local = in.JD + z;
        const int weekday = WeekdayOfJD(0, local);
        std::string dayName = WeekdayNames[Language][weekday];
        if (weekday == 7) dayName = FontTColorHTML(BoldText(dayName), clRed);
        const Byte sign = static_cast<Byte>(in.zs);
        rows += RowHTML(CellHTML(FontTColorHTML(BoldText(SignNames[Language][sign]), ColPal[1].clZodi[sign - 1]), "") +
                            CellHTML(FormatJD("<b>dd</b> ", Language, false, local) + dayName, "") +
                            CellHTML(FormatJD("<b>hh:mm:ss</b>", Language, false, local), ""),
                        "valign= top bgcolor=" + colour);
    }
    return TableHTML(rows, "", "width=100%");
}

// One row of the month's Moon phases, each with its picture.
std::string LunationTable(const TPlanetMonth& m) {
    TLunations lunations;
    MonthLunations(true, lunations, m.start);
    std::string cells;
    for (std::size_t i = 0; i < lunations.size(); ++i) {
        const TLunation& l = lunations[i];
        const std::string name = MoonPhaseNames[Language][l.phase];
        // Phase times are shifted to local time by the month's zone.
        const std::string when = FormatJD("dd MM<br>hh:mm ", Language, false, l.JD + m.zone / 24);
        cells += CellHTML(FontTColorHTML(BoldText(when), clNavy) +
                              ImgHTML(RPicsPrefix() + "moon" + IntToStr(l.phase) + ".gif",
                                      "align= right alt=" + DQ + name + DQ) +
                              name,
                          std::string(" bgcolor= ") + (i % 2 == 0 ? "#F0F0F0" : "#FFFFFF"));
    }
    return TableHTML(RowHTML(cells, ""), "", BoxedTableAttributes);
}

std::string PlanetMonthBlock(const TDateForm& form, double start) {
    // The zone comes from the form's index into TimeZoneOffsets; with no ayanamsa the offset stays
    // 0 and the text stays empty.
    TPlanetMonth m{form, start, TimeZoneOffsets[form.TZ], 0, ""};
    TAyanamsa ayan;
    ayan.typ = form.Ayan;
    ayan.JD = start;
    if (form.Ayan > 0) {
        m.ayanValue = _GetAyanVal(ayan);
        m.ayanText = "Ayanamsa " + std::string(AyanamsaNames[Language][form.Ayan]) + " " +
                     AngleToDMS("dd°mm'ss" + DQ, 2, m.ayanValue);
    }
    TVOC voc;
    voc.yea = YearOfJD(start);
    voc.mon = MonthOfJD(start);
    voc.atyp = form.Ayan;
    voc.zon = m.zone;
    voc.fmt = "<font color=blue>dd</font>-oo-yyyy <b>hh:mm</b> dow";
    voc.cap = true;
    std::string vocBlock;
    VOCMoonPageHTML(voc, vocBlock);
    TIngresA ingresses;
    std::string ingressErr;
    // The ayanamsa is passed only for a sidereal choice; a null pointer asks for tropical
    // ingresses.
    CalcIngresses(ingresses, form.Ayan > 0 ? &ayan : nullptr, start, ingressErr);

    const std::string title = "<h4>" + FormatJD("MM yyyy, hh:mm", Language, false, start) + " local time, TZ= " +
                              ZoneText(m.zone) + ". " + m.ayanText + " " + (form.Helio ? "Heliocentric" : "") +
                              "</h4>";
    std::string errors;
    const std::string daily = DailyTable(m, errors);
    // Ingresses the library could not find: its text in the table's place.
    const std::string ingressBlock =
        ingressErr.empty() ? IngressTable(m, ingresses) : "<font color=red>" + LibraryTextHTML(ingressErr) + "</font>";
    const std::string layout =
        TableHTML(RowHTML(CellHTML(ingressBlock, "") + CellHTML(vocBlock, ""), "valign= top") +
                      RowHTML(CellHTML(LunationTable(m), "colspan=2"), ""),
                  "", "class=Treb width=100%");
    // Errors of failed bodies come before the daily table they refer to.
    return title + errors + daily + "<br>" + layout;
}

}  // namespace

TDateForm EphemerisForm(const TWebRequest& request, std::string& page) {
    TDateForm form;
    // The markers are filled first, as typed, and only then is the form record read.
    FillDateForm(page, request);
    ReadDateForm(page, form, &request);
    form.Day = 1;
    return form;
}

std::string EphemerisMonths(int periods, double start, const std::function<std::string(double)>& month) {
    std::string blocks = MonthCountNotice(periods);
    // A non-empty notice, shown when there are too many months, replaces every block.
    if (!blocks.empty()) return blocks;
    for (int k = 0; k < periods; ++k) {
        blocks += month(start);
        // Moves the start forward one calendar month for the next block.
        ShiftJDVar(start, 0, 0, 1, 0);
    }
    return blocks;
}

// OR-ing 0x080808 raises each channel a little, e.g. 0xF0F0F0 becomes 0xF8F8F8.
std::string EphemerisShade() { return std::string("#").append(TColorToHex(ColPal[1].clHTMTable | 0x080808)); }

std::string EphemerisRowColour(int day, int weekday) {
    // Sunday is tested first, so it takes precedence over the odd and even shading.
    if (weekday == 7) return "#FFF4F8";
    if (day % 2 == 1) return "";
    return EphemerisShade();
}

std::string EphemerisDayCell(int day, int weekday) {
    char number[24];
    // %.2d pads to two digits, so day 5 reads "05".
    std::snprintf(number, sizeof number, "<b>%.2d</b> ", day);
    std::string text = number + std::string(WeekdayNamesShort[Language][weekday]);
    if (weekday == 7) text = BoldText(FontTColorHTML(text, clRed));
    return CellHTML(text, "");
}

std::string SiderealTimeCell(double JD) { return CellHTML(HoursToText("hh:mm:ss", swe_sidtime(JD)), ""); }

std::string EphemerisDayRow(int day, double moment, const std::string& cells) {
    const int weekday = WeekdayOfJD(0, moment);
    return RowHTML(EphemerisDayCell(day, weekday) + SiderealTimeCell(moment) + cells,
                   "bgcolor= " + EphemerisRowColour(day, weekday));
}

std::string EphemerisHeadRow(const std::vector<std::string>& first, const std::vector<std::string>& others) {
    std::string cells;
    for (const std::string& c : first) cells += CellHTML(BoldText("<font color= yellow>" + c), "");
    for (const std::string& c : others) cells += CellHTML(BoldText("<font color= white>" + c), "");
    return RowHTML(cells, "align= center bgcolor= Navy");
}

bool SignShown(Byte& memory, Byte sign, bool omit, bool lastDay) {
    // With omit on, memory 0, signs 3, 3, 4 over three days show on days 1 and 3; memory is left
    // unchanged when omit is off.
    const bool shown = !omit || sign != memory || lastDay;
    if (omit) memory = sign;
    return shown;
}

void PlanetEphemerisReport(const TWebRequest& request, std::string& page, std::string& copy) {
    const TDateForm form = EphemerisForm(request, page);
    // The month starts on the 1st at the form's hour and minute, in local clock time.
    const double start = JulDayHMS(1, form.Month, form.Year, form.Hour, form.Minute, 0);
    const std::string content =
        EphemerisMonths(form.Periods, start, [&](double monthStart) { return PlanetMonthBlock(form, monthStart); });
    ReplaceAll(page, "<!--#CONTENT-->", content);
    // The copy is taken after every marker is filled.
    copy = page;
}
