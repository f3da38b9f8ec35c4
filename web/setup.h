// Per-request set-up: site host, screen width, report number, language,
// site folders, black list, "config.ini" and the present moment.
#pragma once

#include <string>

#include "calc/globals.h"
#include "platform/cgi.h"

// Fills CGIConfig and the request globals; err receives the collected
// error text (empty when all went well). skipRep sets RepNum to 99.
void InitCGIApplication(const TWebRequest& request, bool skipRep, std::string& err);
// The site folders from the server's CGI variables.
void InitPathes(TPathes& P, const TWebRequest& request);
// The host trimmed, lower-cased and without a leading "www.".
std::string StripWWW(const std::string& host);
// Whether the value matches an entry of the list file (substring either
// way; ";" starts a comment; a line "*" is skipped). A missing file lists
// nobody.
bool IsListed(const std::string& fileName, const std::string& value);
