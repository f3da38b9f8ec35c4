#include "reports/star_ephemeris.h"

#include <cstdio>
#include <vector>

#include "calc/aspect_times.h"
#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/globals.h"
#include "calc/textfmt.h"
#include "calc/utils.h"
#include "calc/zodiac.h"
#include "platform/numconv.h"
#include "platform/text.h"
#include "reports/planet_ephemeris.h"
#include "web/dateform.h"
#include "web/db.h"
#include "web/html.h"
#include "web/request.h"

namespace {

constexpr TColor clMaroon = 0x000080, clNavy = 0x800000, clRed = 0x0000FF;
// The place the horizon coordinates of the precession are computed for; the
// page shows none of them, so one fixed place serves: Greenwich.
constexpr double ObserverLat = 51.4769, ObserverLon = 0.0;

// Degrees, minutes and seconds: "dd°mm'ss"" with at least `width` digits of
// degrees and a leading "-" for a negative angle.
std::string AngleText(double angle, Byte width) { return AngleToDMS("dd°mm'ss\"", width, angle); }

// A latitude or declination, maroon when negative, navy otherwise.
std::string SignedAngleHTML(double angle) {
    return FontTColorHTML(AngleText(angle, 2), angle < 0 ? clMaroon : clNavy);
}

TColor SignColour(Byte sign) { return ColPal[1].clZodi[sign - 1]; }

std::string StarRow(const TStar& star, std::size_t i, const std::string& shade) {
    char number[16], magn[32];
    std::snprintf(number, sizeof number, "%.2d. ", static_cast<int>(i + 1));
    std::snprintf(magn, sizeof magn, "%5s ", FormatFixed(star.Magn, 2).c_str());
    const Byte sign = SignOf(star.lon);
    std::string constellation;
    ConstellationName(star.constel, constellation);
    const std::string cells =
        CellHTML(number + BoldText(star.name), "") + CellHTML(star.sysname, "align=center") +
        CellHTML(magn, "align=right") + CellHTML(SignedAngleHTML(star.lat), "align=right") +
        CellHTML(FontTColorHTML(SignNames[Language][sign], SignColour(sign)), "align=center") +
        CellHTML(FontTColorHTML(AngleText(DegInSign(star.lon), 2), SignColour(sign)), "align=right") +
        CellHTML(SignedAngleHTML(star.Decl), "align=right") +
        CellHTML(FontTColorHTML(AngleText(star.RA, 1), SignColour(SignOf(star.RA))), "align=right") +
        CellHTML(constellation, "align=center");
    return RowHTML(cells, i % 2 == 0 ? shade : "");
}

}  // namespace

double StarMagnitudeLimit(std::string_view text) {
    const double m = StrToFloatDef(text, 2);
    return m < -2 || m > 5 ? 1 : m;
}

void StarEphemeris(const TWebRequest& request, std::string& page) {
    const std::string shade = "bgcolor= " + EphemerisShade();
    FillDateForm(page, request);
    const double limit = StarMagnitudeLimit(GetField(request, "cmbMagn"));
    TDateForm form;
    ReadDateForm(page, form, &request);
    // A day its month does not have (31 February, or 5 to 14 October 1582,
    // which the calendar skipped) is refused rather than read as another day.
    DayOfMonth(form.Day, form.Month, form.Year, DateFormFieldName("cmbDay"));
    // The date as entered: Julian before 15 October 1582, as every date form
    // and every page reads it.
    const double JD = JulDayHMS(form.Day, form.Month, form.Year, form.Hour, form.Minute, 0);

    TStars stars;
    std::string err;
    ReadStars(CGIConfig.P.ScriptPath + StarCatalogueFile, stars, err, limit);
    if (!err.empty()) {
        ReplaceAll(page, "<!--#CONTENT-->", FontTColorHTML(err, clRed));
        return;
    }
    std::vector<std::string> heads;
    for (int c = 0; c <= 8; ++c) heads.push_back(StarTableHeaders[Language][c]);
    std::string rows = ColorRowHTML(heads, "white", "navy", "<b>");
    for (std::size_t i = 0; i < stars.size(); ++i) {
        PrecessCoordinates(stars[i], JD, ObserverLat, ObserverLon);
        rows += StarRow(stars[i], i, shade);
    }
    const std::string caption = TagHTML(FormatJD("dd MM yyyy", 0, false, JD) + ", JD=" + FloatToTextN(4, JD), "H3");
    ReplaceAll(page, "<!--#CONTENT-->", TableHTML(rows, caption, "class=Treb style=\"font-size:13px\""));
}
