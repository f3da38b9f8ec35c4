// The angle helpers that call the Swiss Ephemeris. They stand apart from
// calc/angles.cpp so that the exported helpers (calc/exports.h) can be built
// into a shared library without the library, which is not position
// independent.
#include <swephexp.h>

#include <cmath>

#include "calc/angles.h"

void EclipticToEquatorial(double& lat, double& lon, double eps) {
    double xpo[3] = {lon, lat, 1.0};
    double xpn[3] = {0, 0, 0};
    swe_cotrans(xpo, xpn, -std::fabs(eps));
    lat = xpn[1];
    lon = xpn[0];
}

void AzAlt(double& lat, double& lon, Byte equatorial, double geoLat, double geoLon, double JD) {
    double geopos[3] = {geoLon, geoLat, 0.0};
    double xin[3] = {lon, lat, 0.0};
    double xaz[3] = {0, 0, 0};
    swe_azalt(JD, equatorial == 1 ? SE_EQU2HOR : SE_ECL2HOR, geopos, 0.0, 0.0, xin, xaz);
    lat = xaz[1];  // true altitude
    // The library counts the azimuth from the south through the west; here
    // east is 0, north 90, west 180 and south 270.
    lon = Norm360(360.0 - xaz[0] - 90.0);
}

void AzAltOfEcliptic(double& lat, double& lon, double geoLat, double geoLon, double JD) {
    AzAlt(lat, lon, 0, geoLat, geoLon, JD);
}
