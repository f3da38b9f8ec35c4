// The star ephemeris page (report 56, "SEPH"): the fixed stars of the star
// catalogue brighter than the form's magnitude limit, brightest first, with
// their ecliptic and equatorial places at the form's moment (taken as UT).
#pragma once

#include <string>
#include <string_view>

#include "platform/cgi.h"

// The catalogue in the script folder that the page reads.
inline constexpr const char* StarCatalogueFile = "stars.sqlite";

// The magnitude limit of the request's "cmbMagn" (already checked to be a
// whole number, when given, by the date form): 2 when it is missing, 1 when
// it lies outside -2..5.
double StarMagnitudeLimit(std::string_view text);

// The page (report 56): the form's markers and "<!--#CONTENT-->" of the
// page filled.
void StarEphemeris(const TWebRequest& request, std::string& page);
