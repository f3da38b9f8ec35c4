// The site's settings file "config.ini": every key with its compiled
// default, read into the request configuration, the settings record, the
// palette ColPal[1] and a few globals.
#pragma once

#include <cstdint>
#include <string>

#include "calc/globals.h"

// Globals filled from "config.ini" that no request reads further.
extern std::int32_t SMTPPort;
extern std::string lbContact, lbCompatibility, lbNoEMail, lbNoData, lbNoAstro;
// The operator's web address and site name, which the daily horoscope's
// footer links (section "Main", keys "SiteURL" and "SiteName").
extern std::string SiteURL, SiteName;

// Reads the file into `config` and the globals. Out-of-range values and
// unreadable number lists end the request (ERequestFatal).
void ReadConfigIni(const std::string& fileName, TCGIConfig& config);
