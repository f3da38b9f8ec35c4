#include "calc/swelib.h"

#include <swephexp.h>

#include <cmath>

#include "calc/globals.h"

namespace {

// Where the ephemeris data packages install their files; libswe's own
// default folder.
const char* const DefaultEphePath = "/usr/share/libswe/ephe/";

std::string& EphePathSet() {
    static std::string path;
    return path;
}

// Sidereal flag for `ayan`, after setting the library's sidereal mode for it
// (the mode is process state, so it is set on every call). False with an
// error text for a zodiac number the library does not know.
bool SiderealFlag(const TAyanamsa* ayan, std::int32_t& flag, std::string& err) {
    flag = 0;
    if (!ayan || ayan->typ <= 0) return true;
    // 1, and the library's own code 255, name the user-defined ayanamsa.
    if (ayan->typ == 1 || ayan->typ == SE_SIDM_USER) {
        swe_set_sid_mode(SE_SIDM_USER, ayan->T0, ayan->ValOnT0);
    } else if (ayan->typ - 2 < SE_NSIDM_PREDEF) {
        swe_set_sid_mode(ayan->typ - 2, 0, 0);
    } else {
        err = "CalcPlanet: unknown ayanamsa " + std::to_string(ayan->typ);
        return false;
    }
    flag = SEFLG_SIDEREAL;
    return true;
}

// libswe numbers of the planetary moons, object ids 41..65 in order; 0 for
// the moons that have no file in libswe's planetary-moon data.
struct TMoonBody {
    int body;
    const char* name;
};
const TMoonBody MoonBodies[25] = {
    {9401, "Phobos"},  {9402, "Deimos"},   {9501, "Io"},      {9502, "Europa"},    {9503, "Ganymede"},
    {9504, "Callisto"}, {0, "Amalthea"},   {0, "Himalia"},    {9601, "Mimas"},     {9602, "Enceladus"},
    {9603, "Tethys"},  {9605, "Rhea"},     {9604, "Dione"},   {9606, "Titan"},     {9607, "Hyperion"},
    {9608, "Iapetus"}, {0, "Phoebe"},      {9701, "Ariel"},   {9702, "Umbriel"},   {9703, "Titania"},
    {9704, "Oberon"},  {9705, "Miranda"},  {9801, "Triton"},  {9802, "Nereid"},    {9901, "Charon"},
};

void ResetSweLib() {
    swe_close();
    EphePathSet().clear();
}
const bool registered = RegisterGlobalReset(ResetSweLib);

}  // namespace

std::string SweMessage(std::string_view serr) {
    std::string s(serr);
    std::size_t at = s.find(" in PATH");
    if (at != std::string::npos) s.erase(at);
    return WithoutServerFolders(s);
}

std::string WithoutServerFolders(std::string_view text) {
    std::string s(text);
    // Below the ephemeris folder a file keeps its subfolder ("ast20/se20000s.se1").
    for (const std::string& folder : {EphePathSet(), std::string(DefaultEphePath)})
        for (std::size_t p; !folder.empty() && (p = s.find(folder)) != std::string::npos;) s.erase(p, folder.size());
    // Any other absolute path keeps its last part only.
    const std::string_view before = " '\"(=", ends = " '\"):,;";
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '/' && (i == 0 || before.find(s[i - 1]) != std::string_view::npos)) {
            std::size_t end = s.find_first_of(ends, i);
            if (end == std::string::npos) end = s.size();
            i = s.rfind('/', end - 1);
            continue;
        }
        out += s[i];
    }
    return out;
}

void _CalcPlanet(std::string& err, TPlanet& p, TAyanamsa* ayan) {
    err.clear();
    p.lon = p.lat = p.spd = 0;
    if (p.pl > 40 && p.pl != oLilith) {
        err = "CalcPlanet: object id " + std::to_string(p.pl) + " out of range";
        return;
    }
    // Nodes, lots, points and cusps are computed by the chart itself; only the
    // north node (16) has a body here.
    if (p.pl > 16 && p.pl <= 32) return;
    // Lilith is the mean lunar apogee, as in the chart.
    int body = p.pl == oLilith ? SE_MEAN_APOG : SweBodyOfObject[p.pl];
    std::int32_t sid;
    if (!SiderealFlag(ayan, sid, err)) return;
    double xx[6] = {};
    char serr[AS_MAXCH] = "";
    // A non-negative result is success, even when libswe wrote a warning
    // (for example that it fell back to the analytical ephemeris).
    if (swe_calc_ut(p.JD, body, p.iflag | sid, xx, serr) < 0) {
        err = "CalcPlanet: " + SweMessage(serr);
        return;
    }
    p.lon = xx[0];
    p.lat = xx[1];
    p.spd = xx[3];
}

TPlanet PlanetAt(int id, double JD, std::int32_t iflag, TAyanamsa* ayan, std::string& err) {
    TPlanet p;
    p.pl = static_cast<Byte>(id);
    p.JD = JD;
    p.iflag = iflag;
    _CalcPlanet(err, p, ayan);
    return p;
}

double _CalcPLon(double JD, int id, TAyanamsa* ayan) {
    std::string err;
    return _CalcPLon(JD, id, ayan, err);
}

double _CalcPLon(double JD, int id, TAyanamsa* ayan, std::string& err) {
    err.clear();
    if (id < 0 || id > 40) return 0;
    return PlanetAt(id, JD, SEFLG_SWIEPH, ayan, err).lon;
}

double _GetAyanVal(TAyanamsa& ayan) {
    std::int32_t sid;
    std::string err;
    double v = 0;
    // The true ayanamsa (with nutation): tropical apparent longitude minus this
    // value is the sidereal longitude that _CalcPlanet gives.
    char serr[AS_MAXCH] = "";
    if (ayan.typ > 0 && SiderealFlag(&ayan, sid, err) &&
        swe_get_ayanamsa_ex_ut(ayan.JD, SEFLG_SWIEPH, &v, serr) < 0)
        v = 0;
    ayan.ValOnJD = v;
    return v;
}

void _get_ephe_path(std::string& path) {
    path = EphePathSet().empty() ? std::string(DefaultEphePath) : EphePathSet();
}

void SetEphePath(const std::string& folder) {
    swe_set_ephe_path(folder.c_str());
    std::string& kept = EphePathSet();
    kept = folder;
    if (!kept.empty() && kept.back() != '/') kept += '/';
}

bool SatelliteHasFile(int k) { return k >= 0 && k < 25 && MoonBodies[k].body != 0; }

void _CalcSatellites(std::string& err, const std::string& dataFile, double JD, double values[25]) {
    err.clear();
    // The moons the library refused, and its text for the first of them.
    std::string noFile, failed, text;
    auto join = [](std::string& list, const char* name) { list += (list.empty() ? "" : ", ") + std::string(name); };
    for (int k = 0; k < 25; ++k) {
        values[k] = 0;
        double xx[6] = {};
        char serr[AS_MAXCH] = "";
        if (!SatelliteHasFile(k)) {
            join(noFile, MoonBodies[k].name);
            continue;
        }
        if (swe_calc_ut(JD, MoonBodies[k].body, SEFLG_SWIEPH, xx, serr) < 0) {
            join(failed, MoonBodies[k].name);
            if (text.empty()) text = SweMessage(serr);
            continue;
        }
        values[k] = xx[0];
    }
    if (!noFile.empty()) err = "CalcSatellites: no ephemeris file for " + noFile;
    if (!failed.empty())
        err += (err.empty() ? "CalcSatellites: " : "; ") + std::string("no position of ") + failed +
               " at this moment (" + text + ")";
}

double _Angle(double x, double y) { return std::atan2(y, x); }

double _sweJulToDMYT(double JD, int gregflag, int& day, int& month, int& year, Byte& hour, Byte& minute,
                     Byte& second) {
    double dayStart = std::floor(JD + 0.5) - 0.5;
    long secs = std::lround((JD - dayStart) * 86400.0);
    if (secs >= 86400) {
        dayStart += 1;
        secs -= 86400;
    }
    double h;
    swe_revjul(dayStart + 0.25, gregflag, &year, &month, &day, &h);
    hour = static_cast<Byte>(secs / 3600);
    minute = static_cast<Byte>(secs / 60 % 60);
    second = static_cast<Byte>(secs % 60);
    return hour + minute / 60.0 + second / 3600.0;
}

double _sweDMYTToJul(int year, int month, int day, int hour, int minute, int second, int gregflag) {
    return swe_julday(year, month, day, hour + minute / 60.0 + second / 3600.0, gregflag);
}

double SweEpsiln(double JD) {
    // libswe's "ecliptic and nutation" body: xx[1] is the mean obliquity.
    double xx[6] = {};
    char serr[AS_MAXCH] = "";
    swe_calc(JD, SE_ECL_NUT, 0, xx, serr);
    return xx[1] * M_PI / 180.0;
}
