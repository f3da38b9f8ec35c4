/*
 * Builds the month's panchanga page and the lunar-month table from the lists a TPanchanga already
 * holds (nak, tit, kar, yog, LM) and its place settings. FormatPanchangaHTML walks the local days
 * of the month and turns each into a row. In each row, every period is clipped to that day through
 * FormatSpans, and the table is closed and reopened after each week. Rise and set times come from
 * DayRiseSet, and any error text from those searches replaces the whole page. FormatLunarMonthHTML
 * writes one row per lunar month with its start and end shifted by the zone and saving hours. Both
 * methods only read the object's lists and settings.
 */
#include "vedic/panchanga_html.h"

#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/globals.h"
#include "calc/searches.h"
#include "calc/swelib.h"
#include "calc/textfmt.h"
#include "calc/tzhistory.h"
#include "calc/vedic_captions.h"
#include "calc/zodiac.h"
#include "platform/codepage.h"
#include "platform/numconv.h"
#include "web/charts.h"
#include "web/html.h"
#include "web/pictures.h"

namespace {

// Column captions for the day rows, reached through PanchangaCaptions, and for the lunar-month
// table, reached through LunarMonthCaptions: seven and four entries.
constexpr const char* kPanchangaCaptions[7] = {"Day", "Sun", "Moon", "Nakshatra", "Tithi", "Karana", "Yoga"};
constexpr const char* kLunarMonthCaptions[4] = {"Masa", "Rasi", "Start", "End"};

const std::string TableStart = "<table class=Treb width=100%>";

// English date and time of a moment already on the local scale.
std::string LocalText(const char* format, double JD) { return FormatJD(format, 0, false, JD); }

std::string CaptionCell(const char* caption, const char* attributes) {
    return CellHTML("<font color= White>" + BoldText(caption), attributes);
}

// The header row of the day table, repeated at the start of every weekly table.
std::string PanchangaHeaderRow() {
    std::string cells;
    for (const char* caption : PanchangaCaptions) cells += CaptionCell(caption, "");
    return RowHTML(cells, "align= center bgcolor= Navy");
}

// A static picture of the site, right-aligned, with its alt text.
std::string SitePicture(const std::string& file, const std::string& alt) {
    return ImgHTML(RPicsPrefix() + file, "align= right alt=" + DQ + alt + DQ);
}

// "R hh:mm<br>S hh:mm": the body's rise and set on the local day that
// starts at D0 (UT), shown at UT + shift; an event after that day, or none
// (no moonrise that day, a polar day or night), shows "--:--".
std::string RiseSetCell(const TPanchangaPrefs& pan, Byte body, double D0, double shift, std::string& failed) {
    double rise, set;
    KeepFirstErrorOf(failed, [&](std::string& e) { DayRiseSet(pan, body, D0, rise, set, e); });
    // A zero time from DayRiseSet (no event in that day's window) prints as --:--; any other is
    // moved from UT by shift before formatting.
    auto shown = [&](double event) { return event > 0 ? LocalText("hh:mm", event + shift) : std::string("--:--"); };
    return "R " + shown(rise) + "<br>S " + shown(set);
}

// The nakshatras touching a day, in their nature's colour with the nature
// as tooltip; the nature's picture where it changes.
std::string NakshatraCell(const TNakshA& nak, double tz, double D0) {
    std::string cell, text;
    // Starts at 255, which NakshatraNature never returns, so the first shown nakshatra whose
    // nature has a symbol gets its picture.
    int lastNature = 255;
    for (const TNaksh& n : nak) {
        const Byte nature = NakshatraNature(n.num);
        const std::string name = NakshatraNamesVoid[Language][n.num];
        FormatSpans(ZeroPad(n.num, 2) + " " + name, text, n.SJD + tz, n.EJD + tz, D0 + tz);
        // FormatSpans leaves text empty for a nakshatra that does not overlap this local day, so
        // the month's whole list is filtered here; skipped records do not touch lastNature.
        if (text.empty()) continue;
        cell += "<a title=" + DQ + name + "-" + NatureCaptions[n.num] + ": " + NatureUsage[nature] + DQ +
                " style=" + DQ + "color:black;" + DQ + ">" + FontColorHTML(text, NatureColors[nature]) + "</a>";
        const std::string symbol = NatureSymbols[nature];
        if (!symbol.empty() && nature != lastNature) cell += SitePicture(symbol + ".gif", symbol);
        lastNature = nature;
    }
    return cell;
}

// The tithis touching a day; tithis 1, 7, 15 and 22 bring a Moon phase
// picture (new Moon, first quarter, full Moon, last quarter) from the 3rd
// on, at most one in three days: `lastPhaseDay` is the day of the last one.
std::string TithiCell(const TPeriodA& tit, double tz, double D0, int dd, int& lastPhaseDay) {
    std::string cell, text;
    for (const TPeriod& t : tit) {
        // Skips numbers outside 1..30, such as a trailing record whose num is 0.
        if (t.num < 1 || t.num > 30) continue;
        FormatSpans(ZeroPad(t.num, 2) + " " + TithiNames[t.num], text, t.SJD + tz, t.EJD + tz, D0 + tz);
        if (text.empty()) continue;
        cell += text;
        const int phase = t.num == 1 ? 0 : t.num == 7 ? 2 : t.num == 15 ? 4 : t.num == 22 ? 6 : -1;
        // Example: tithi 15 touching days 14 and 15 adds the picture only on the 14th, since 15 -
        // 14 = 1 is not above 2; lastPhaseDay starting at -10 lets the first phase day from the
        // 3rd on pass.
        if (phase >= 0 && dd >= 3 && dd - lastPhaseDay > 2) {
            cell += SitePicture("moon" + IntToStr(phase) + ".gif", PhaseNames[Language][phase]);
            lastPhaseDay = dd;
        }
    }
    return cell;
}

std::string KaranaCell(const TPeriodA& kar, double tz, double D0) {
    std::string cell, text;
    for (const TPeriod& k : kar) {
        if (k.num < 1 || k.num > 11) continue;
        FormatSpans(ZeroPad(k.num, 2) + " " + KaranaNames11[k.num], text, k.SJD + tz, k.EJD + tz, D0 + tz);
        cell += text;
    }
    return cell;
}

std::string YogaCell(const TPeriodA& yog, double tz, double D0) {
    std::string cell, text;
    for (const TPeriod& y : yog) {
        FormatSpans(ZeroPad(y.num, 2) + " " + YogaNames27[y.num], text, y.SJD + tz, y.EJD + tz, D0 + tz);
        // Yogas flagged in BadYogas are wrapped in colour #F00080; the others keep the default
        // colour.
        cell += !text.empty() && BadYogas[y.num] ? FontColorHTML(text, "#F00080") : text;
    }
    return cell;
}

}  // namespace

constinit const TCaptionList<0, 6> PanchangaCaptions{kPanchangaCaptions, "PanchangaCaptions"};
constinit const TCaptionList<0, 3> LunarMonthCaptions{kLunarMonthCaptions, "LunarMonthCaptions"};

void FormatSpans(const std::string& label, std::string& text, double S, double E, double dayStart) {
    text.clear();
    // Swapping lets callers pass the ends in either order.
    if (S > E) std::swap(S, E);
    const double D0 = dayStart, D1 = D0 + 1;
    const char* from = DbgMode ? "dd_hh:mm:ss-" : "hh:mm-";
    const char* to = DbgMode ? "dd_hh:mm:ss" : "hh:mm";
    std::string part;
    // Example: a period from 22:10 to 03:40 the next day gives 22:10-24:00 on the first day and
    // 00:00-03:40 on the second; StartsWithin prints its start with the short format even in
    // DbgMode.
    switch (SpanInDay(S, E, D0, D1)) {
        case TSpanInDay::WholeDay: part = "whole day"; break;
        case TSpanInDay::Within: part = LocalText(from, S) + LocalText(to, E); break;
        case TSpanInDay::EndsWithin: part = "00:00-" + LocalText(to, E); break;
        case TSpanInDay::StartsWithin: part = LocalText(to, S) + "-24:00"; break;
        case TSpanInDay::Apart: break;
    }
    if (!part.empty()) text = label + ": " + part + "<br>";
}

void DayRiseSet(const TPanchangaPrefs& pan, Byte body, double D0, double& rise, double& set, std::string& err) {
    RiseSetTimes(pan.UpperLimb, pan.Refraction, body, pan.place.lat, pan.place.lon, D0, rise, set, err);
    // Times the search returns outside [D0, D0 + 1) are set to 0, which RiseSetCell prints as
    // --:--.
    if (!InDayWindow(rise, D0, D0 + 1)) rise = 0;
    if (!InDayWindow(set, D0, D0 + 1)) set = 0;
}

void TPanchanga::FormatPanchangaHTML(std::string& text) {
    OutputFormat = 1;
    const int today = DayOfJD(NowJD());
    const int days = DaysInMonthOfJD(FJD);
    // Day boundaries by the place's offset, shown times by its zone and saving.
    const double tz = PlaceUTOffset(pan.place);
    const double shift = (pan.place.zon + pan.place.dst) / 24;
    // D0 is the UT start of the place's local day 1: 00:00 of the 1st minus tz. Example: tz =
    // 5.5/24 (0.229 day) puts D0 at 18:30 UT on the last day of the previous month.
    double D0 = SetDayOfJD(1, SetHourOfJD(FJD, 0)) - tz;
    const std::string heading = "<h1>Panchanga for " + LocalText("MM yyyy", FJD) + ", " +
                                AyanamsaCaption(FAyan, false) + ". " + HtmlEscape(pan.place.nam) + ", " +
                                HoursToText("+hh:mm", pan.place.zon) + HoursToText("+hh:mm", pan.place.dst) +
                                "</h1>";
    const std::string header = PanchangaHeaderRow();
    std::string tables = TableStart + header, failed;
    int lastPhaseDay = -10;
    for (int d = 1; d <= days; ++d, D0 += 1) {
        const double t = D0 + 0.5 + shift;  // local noon, on the local scale
        // dd is the local calendar day of that noon; it drives the row colour, the today match and
        // the Moon phase pictures.
        const int dd = DayOfJD(t);
        const std::string cells =
            CellHTML(LocalText("d dow", t), "") + CellHTML(RiseSetCell(pan, oSun, D0, shift, failed), "") +
            CellHTML(RiseSetCell(pan, oMoon, D0, shift, failed), "") + CellHTML(NakshatraCell(nak, tz, D0), "") +
            CellHTML(TithiCell(tit, tz, D0, dd, lastPhaseDay), "") + CellHTML(KaranaCell(kar, tz, D0), "") +
            CellHTML(YogaCell(yog, tz, D0), "");
        // Highlights the row whose local day number equals today's day number; otherwise even days
        // get grey and odd days no colour.
        const char* attributes = dd == today ? "bgcolor= #FFFFE0" : dd % 2 == 0 ? "bgcolor= #E0E2E8" : "";
        tables += RowHTML(cells, attributes);
        // Each table runs from Monday to Sunday.
        if (WeekdayOfJD(1, t) == 1) tables += "</table><br>" + TableStart + header;
    }
    // A rising or setting the library could not find costs the table.
    text = failed.empty() ? heading + tables + "</table>" : CalcErrorHTML(failed);
}

void TPanchanga::FormatLunarMonthHTML(std::string& text) {
    const int month = MonthOfJD(NowJD());
    // Here the lunar-month bounds are shifted by the zone and saving hours, not by PlaceUTOffset,
    // and shown on that scale.
    const double tz = (pan.place.zon + pan.place.dst) / 24;
    std::string rows;
    // The Start and End captions each span two columns, over the "yyyy MM" and "dd dow, hh:mm"
    // cells below them.
    for (int c = 0; c <= 3; ++c) rows += CaptionCell(LunarMonthCaptions[c], c >= 2 ? "colspan= 2" : "");
    rows = RowHTML(rows, "align= center bgcolor= Navy");
    for (std::size_t i = 0; i < LM.size(); ++i) {
        const TLunarMonth& m = LM[i];
        const double s = m.sJD + tz, e = m.eJD + tz;
        // A month whose local midpoint falls in the current calendar month is highlighted; other
        // odd-indexed rows are grey.
        const char* attributes = MonthOfJD((s + e) / 2) == month ? "bgcolor= #FFFFE0" : i % 2 == 1 ? "bgcolor= #E0E2E8" : "";
        // Only MoonSign 12 brings the gudi-padwa picture, placed before its masa name.
        const std::string picture = m.MoonSign == 12 ? SitePicture("gudi-padwa.jpg", "gudi-padwa") : "";
        rows += RowHTML(CellHTML(picture + MasaNames[m.MoonSign], "") + CellHTML(SignNames[Language][m.MoonSign], "") +
                            CellHTML(LocalText("yyyy MM", s), "") + CellHTML(LocalText("dd dow, hh:mm", s), "") +
                            CellHTML(LocalText("yyyy MM", e), "") + CellHTML(LocalText("dd dow, hh:mm", e), ""),
                        attributes);
    }
    text = "<h2>Lunar months for " + LocalText("yyyy", FJD) + "</h2>" + TableHTML(rows, "", "class=Treb width=100%");
}
