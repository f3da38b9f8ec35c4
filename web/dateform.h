// The date form of the ephemeris pages: the year, month, day, time, number of
// periods, ayanamsa, time zone and two switches that the user submits back to
// the same report, and the incomplete-data warning of the natal readings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calc/types.h"
#include "platform/cgi.h"
#include "platform/errors.h"

struct TDateForm {
    std::int32_t Year = 0;
    std::int32_t TZ = 0;  // index of the form's time-zone list
    Byte Month = 0, Day = 0, Hour = 0, Minute = 0, Periods = 0, Ayan = 0;
    bool OmitZS = false;  // omit the zodiac signs
    bool Helio = false;   // heliocentric positions
};

// The name a visitor reads of a field of the form ("cmbMonth": "month",
// "месяц"); a field the form does not have is named as it is.
TTwoLanguages DateFormFieldName(std::string_view field);

// Fills the form's markers straight from the request fields, with defaults
// from the present date. The year and the magnitude are echoed as typed,
// HTML-escaped. A "cmbMonth" above 65535, a "cmbAyan" or "cmbTimeZone"
// beyond its list (0..22, 0..74) or a "cmbMagn" that is not a whole number is
// refused (ERefusedField).
void FillDateForm(std::string& page, const TWebRequest& request);

// Fills the record from the request (from the defaults alone when there is
// none) and then the markers still in the page. A byte field given a value
// outside 0..255, or an ayanamsa or time-zone index beyond its list, is
// refused (ERefusedField); values outside the calendar's ranges are corrected
// silently.
void ReadDateForm(std::string& page, TDateForm& form, const TWebRequest* request);

// msg := the highlighted incomplete-data notice when the chart's latitude is
// 0, its longitude is 0 at a place not named Greenwich, or its moment is the
// cookie default (1 January 1980 12:00 UT); else empty.
void CheckChartData(const TAstroChart& chart, std::string& msg);
