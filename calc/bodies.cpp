#include "calc/bodies.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "calc/angles.h"
#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/globals.h"
#include "calc/swelib.h"
#include "calc/utils.h"
#include "platform/codepage.h"
#include "swephexp.h"

namespace {

constexpr std::size_t ShortStringMax = 255;

std::string CurrentFolder() {
    std::error_code ec;
    std::string cwd = std::filesystem::current_path(ec).string();
    if (cwd.empty() || cwd.back() != '/') cwd += '/';
    return cwd;
}

std::string EpheFolder() {
    std::string path;
    _get_ephe_path(path);
    return path;
}

std::string FileOfYear(const char* stemAD, const char* stemBC, int year) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%.2d.se1", year >= 1 ? stemAD : stemBC, EphFileNumber(year));
    return buf;
}

// One line of the failure report: the library's text, a separator so that
// the text does not run into the moment (a blank after a text that ends a
// sentence, else "; "), the moment and the body's caption, cut to the
// library's buffer size.
std::string FailureLine(const std::string& err, double JD, int id) {
    std::string text = err;
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n')) text.pop_back();
    text += !text.empty() && text.back() == '.' ? " " : "; ";
    return CutUTF8(text + FormatJD("oo-dd-yyyy hh:mm", 0, false, JD) + " : " + ObjNames[Language][id] + "\r\n",
                   ShortStringMax);
}

void StoreDeclination(TAstroChart& c, int id, double eps) {
    double lat = c.plat[id], lon = c.plon[id];
    EclipticToEquatorial(lat, lon, eps);
    c.decl[id] = lat;
}

// The longitude of a point that the library gives only tropically (nodes,
// Lilith), made sidereal by the chart's ayanamsa.
bool CalcTropicalPoint(TAstroChart& c, int body, std::int32_t iflag, double& lon, std::string& err) {
    double xx[6];
    char serr[256] = "";
    if (swe_calc_ut(c.JD, body, iflag, xx, serr) < 0) {
        err = SweMessage(serr);
        return false;
    }
    lon = xx[0];
    if (c.Ayan.typ > 0) lon = Norm360(lon - c.Ayan.ValOnJD);
    return true;
}

}  // namespace

int EphFileNumber(int year) {
    // Division cuts towards zero, so for a year below 1 the file number is
    // 6 * (|year| / 600 + 1), written without negating the lowest int.
    return year >= 1 ? 6 * (year / 600) : 6 * (1 - year / 600);
}

std::string PlanetFileName(int year) { return FileOfYear("sepl_", "seplm", year); }
std::string MoonFileName(int year) { return FileOfYear("semo_", "semom", year); }
std::string AsteroidFileName(int year) { return FileOfYear("seas_", "seasm", year); }

bool EphFilesExist(double JD) {
    const int y = YearOfJD(JD);
    const std::string ephe = EpheFolder(), cur = CurrentFolder();
    auto present = [&](const std::string& name) { return FileExists(ephe + name) || FileExists(cur + name); };
    return present(PlanetFileName(y)) && present(MoonFileName(y));
}

bool AsteroidFileExists(double JD) {
    return FileExists(EpheFolder() + AsteroidFileName(YearOfJD(JD)));
}

std::int32_t ChartBodyFlags(const TAstroChart& chart, Byte ephUsed) {
    std::int32_t iflag = ephUsed == 3 ? 0x102 : 0x104;
    if (chart.ocen == 1) iflag += 8;
    if (chart.csys == 1) iflag += 0x800;
    return iflag;
}

void CalcPlanetsEph(TAstroChart& chart, Byte ephUsed, std::string& messages) {
    const bool asteroidFiles = AsteroidFileExists(chart.JD);
    const std::int32_t iflag = ChartBodyFlags(chart, ephUsed);
    const double eps = SweEpsiln(chart.JD) * 180 / M_PI;

    std::string report;
    for (int id = 0; id <= 40; ++id) {
        // The house cusps (ids 21..32) are placed by the house system; the
        // library has no position for them and must not overwrite them.
        if (id >= oAsc && id <= oAsc + 11) continue;
        if (id == oChiron && (chart.JD < ChironFirstJD || chart.JD > ChironLastJD)) chart.pton[oChiron] = false;
        if (id >= oChiron && id <= oVesta && ephUsed != 3 && !asteroidFiles) chart.pton[id] = false;
        if (!chart.pton[id]) {
            chart.plon[id] = chart.plat[id] = chart.splon[id] = 0;
            continue;
        }
        std::string err;
        const TPlanet p = PlanetAt(id, chart.JD, iflag, &chart.Ayan, err);
        if (!err.empty()) {
            report += FailureLine(err, chart.JD, id);
            continue;
        }
        chart.plon[id] = p.lon;
        chart.plat[id] = p.lat;
        chart.splon[id] = p.spd;
        if (chart.csys == 0) StoreDeclination(chart, id, eps);
    }

    double lon = 0;
    std::string err;
    if (chart.pton[oLilith]) {
        if (CalcTropicalPoint(chart, SweMeanApogee, iflag, lon, err)) chart.plon[oLilith] = lon;
        else report += FailureLine(err, chart.JD, oLilith);
    }
    if (CalcTropicalPoint(chart, chart.TrueNode ? SweTrueNode : SweMeanNode, iflag, lon, err)) {
        chart.plon[oNNode] = lon;
        chart.plon[oSNode] = Norm360(lon + 180);
    } else {
        report += FailureLine(err, chart.JD, oNNode);
    }
    messages = report;
}

void CalcSatellitesList(TAstroChart& chart, const std::string& dataFile, std::string& messages) {
    // The moons without a data file, or a moment the files do not cover, are
    // named in the message and come back as 0; the others are kept.
    double values[25] = {};
    std::string err;
    _CalcSatellites(err, dataFile, chart.JD, values);
    for (int k = 0; k <= 24; ++k) chart.plon[oPhobos + k] = values[k];
    messages = err;
}

double Poly3(double a0, double a1, double a2, double a3, double t) {
    return a0 + t * (a1 + t * (a2 + t * a3));
}
