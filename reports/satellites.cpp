#include "reports/satellites.h"

#include <swephexp.h>

#include "calc/bodies.h"
#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/globals.h"
#include "calc/swelib.h"
#include "calc/zodiac.h"
#include "platform/codepage.h"
#include "platform/numconv.h"
#include "platform/text.h"
#include "reports/planet_ephemeris.h"
#include "web/charts.h"
#include "web/html.h"

namespace {

const char* const FirstHeads[2][2] = {{"Day", "Sid.Time"}, {"День", "Зв.время"}};
// The moons of the page: object ids 41..48, two of Mars and six of Jupiter.
constexpr int MoonCount = 8;
const std::string GroupRow =
    "<tr align=center><td colspan=2></td><td colspan=2><b>Mars</td><td colspan=6><b>Jupiter</td></tr>";

std::string MonthTitle(double start) { return "<h3>" + FormatJD("MM yyyy, hh:mm", Language, false, start) + " GMT </h3>"; }

std::string FirstHeadRow(const std::vector<std::string>& bodies) {
    return EphemerisHeadRow({FirstHeads[Language][0], FirstHeads[Language][1]}, bodies);
}

// The line before a month's title that names the moons without a file,
// shown as "-".
std::string MissingMoonsLine(const std::string& names) {
    if (names.empty()) return "";
    if (Language == 1)
        return "<font color=red>Нет положения (\"-\") для " + names +
               ": нет файла эфемерид или день вне его.</font><br>";
    return "<font color=red>No position (\"-\") of " + names + ": no ephemeris file, or the day lies outside it.</font><br>";
}

std::string SatelliteMonth(const TDateForm& form, double start) {
    std::vector<std::string> heads;
    for (int k = 0; k < MoonCount; ++k) heads.push_back(PlanetMoonNames[Language][k]);
    const std::string head = FirstHeadRow(heads);
    Byte memory[MoonCount] = {};
    bool missing[MoonCount] = {};
    TAstroChart chart{};
    // refused: the library's text of the first day on which it refused a
    // moon that has a file.
    std::string messages, refused, rows;
    const int days = DaysInMonthOfJD(start);
    for (int d = 1; d <= days; ++d) {
        chart.JD = start + (d - 1);
        CalcSatellitesList(chart, CGIConfig.P.ScriptPath + "BIN.000", messages);
        int computed = 0;
        for (int k = 0; k < MoonCount; ++k) {
            const bool has = chart.plon[oPhobos + k] != 0;
            computed += has;
            if (!has && SatelliteHasFile(k)) KeepFirstError(refused, messages);
        }
        // The rows end on a day that none of the moons has.
        if (computed == 0) {
            for (bool& m : missing) m = true;
            break;
        }
        std::string cells;
        for (int k = 0; k < MoonCount; ++k) {
            const double lon = chart.plon[oPhobos + k];
            if (lon == 0) {
                missing[k] = true;
                cells += CellHTML("-", "");
                continue;
            }
            std::string text = FormatLongitude("dd°mm", 0, lon);
            const Byte sign = SignOf(lon);
            if (SignShown(memory[k], sign, form.OmitZS, d == days))
                text += "<BR>" + BoldText(FontTColorHTML(SignNames[Language][sign], ColPal[1].clZodi[sign - 1]));
            cells += CellHTML(text, "");
        }
        rows += EphemerisDayRow(d, chart.JD, cells);
    }
    std::string names;
    for (int k = 0; k < MoonCount; ++k)
        if (missing[k] && !SatelliteHasFile(k)) names += (names.empty() ? "" : ", ") + heads[k];
    // The moons the library refused are named by its text; a month of which
    // it gave no moon at all shows the text in the table's place.
    const std::string libraryLine =
        refused.empty() ? "" : "<font color=red>" + LibraryTextHTML(refused) + "</font><br>";
    if (!refused.empty() && rows.empty()) return MissingMoonsLine(names) + MonthTitle(start) + libraryLine + "<br>";
    return MissingMoonsLine(names) + libraryLine + MonthTitle(start) +
           TableHTML(GroupRow + head + rows + head + GroupRow, "", "class=Treb width=100% align=center") + "<br>";
}

// One month of the minor planets; the first failure of each body is kept in
// `errors` (one entry per body, empty while it has none).
std::string ExoticMonth(const TDateForm& form, double start, const std::vector<TExoticBody>& bodies,
                        std::vector<std::string>& errors) {
    std::vector<std::string> heads;
    for (const TExoticBody& b : bodies) heads.push_back(b.names[Language]);
    const std::string head = FirstHeadRow(heads);
    std::vector<Byte> memory(bodies.size(), 0);
    std::string rows;
    const int days = DaysInMonthOfJD(start);
    for (int d = 1; d <= days; ++d) {
        const double moment = start + (d - 1);
        std::string cells;
        for (std::size_t k = 0; k < bodies.size(); ++k) {
            double xx[6] = {};
            char serr[AS_MAXCH] = "";
            // The moment is UT; the library reads it as its own time scale,
            // which differs by about a minute: invisible at dd°mm.
            if (swe_calc(moment, bodies[k].number + SE_AST_OFFSET, SEFLG_SWIEPH | SEFLG_SPEED, xx, serr) < 0) {
                if (errors[k].empty()) errors[k] = SweMessage(serr);
                cells += CellHTML("-", "");
                continue;
            }
            std::string text = FormatLongitude("dd°mm", 0, xx[0]);
            if (xx[3] < 0) text += " <b>r</b>";
            const Byte sign = SignOf(xx[0]);
            if (SignShown(memory[k], sign, form.OmitZS, d == days))
                text.append(" ").append(FontTColorHTML(SignNames[Language][sign], ColPal[1].clZodi[sign - 1]));
            cells += CellHTML(text, "");
        }
        rows += EphemerisDayRow(d, moment, cells);
    }
    return MonthTitle(start) + TableHTML(head + rows + head, "", "class=Treb width=100%") + "<br>";
}

double MonthStartUT(const TDateForm& form) { return JulDayHMS(1, form.Month, form.Year, form.Hour, form.Minute, 0); }

}  // namespace

const std::vector<TExoticBody>& ExoticBodies() {
    static const std::vector<TExoticBody> bodies = [] {
        const int numbers[7] = {20000, 28978, 50000, 69230, 90377, 90482, 999001};
        std::vector<TExoticBody> list;
        for (int k = 0; k < 7; ++k) list.push_back({numbers[k], {MinorBodyNames[0][k], MinorBodyNames[1][k]}});
        return list;
    }();
    return bodies;
}

void ExoticBodiesPage(const TWebRequest& request, std::string& page, const std::vector<TExoticBody>& bodies) {
    const TDateForm form = EphemerisForm(request, page);
    // The minor planets' files lie in the script folder's "eph"; the path is
    // set once for all the months, as setting it closes the open files.
    SetEphePath(CGIConfig.P.ScriptPath + "eph");
    std::vector<std::string> errors(bodies.size());
    const std::string blocks = EphemerisMonths(form.Periods, MonthStartUT(form), [&](double start) {
        return ExoticMonth(form, start, bodies, errors);
    });
    std::string list;
    for (std::size_t k = 0; k < bodies.size(); ++k)
        if (!errors[k].empty())
            list += bodies[k].names[Language] + " (" + IntToStr(bodies[k].number) + "): " + LibraryTextHTML(errors[k]) +
                    "<br>";
    ReplaceAll(page, "<!--#CONTENT-->", (list.empty() ? "" : "Errors:<br>" + list) + blocks);
}

void ExoticBodiesReport(const TWebRequest& request, std::string& page) {
    ExoticBodiesPage(request, page, ExoticBodies());
}

void SatellitesReport(const TWebRequest& request, std::string& page) {
    const TDateForm form = EphemerisForm(request, page);
    ReplaceAll(page, "<!--#CONTENT-->", EphemerisMonths(form.Periods, MonthStartUT(form), [&](double start) {
                   return SatelliteMonth(form, start);
               }));
}
