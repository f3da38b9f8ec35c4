// Per-request set-up: site host, screen width, report number, language,
// site folders, black list, "config.ini" and the present moment.
#pragma once

#include <cstddef>
#include <string>

#include "calc/globals.h"
#include "platform/cgi.h"

// Fills CGIConfig and the request globals; err receives the collected
// error text (empty when all went well). skipRep sets RepNum to 99. A
// language, screen width or path information that cannot be taken is
// refused (ERefusedField); a product code that names no report gets the
// same error text as an unknown report code.
void InitCGIApplication(const TWebRequest& request, bool skipRep, std::string& err);
// The longest path information (PATH_INFO, in bytes) a request may bring.
inline constexpr std::size_t MaxPathInfo = 1024;

// The site folders from the server's CGI variables. The address prefixes
// (PathInfo and the "log" folders) are HTML-escaped, ready for a page; path
// information longer than MaxPathInfo is refused.
void InitPathes(TPathes& P, const TWebRequest& request);
// The host trimmed, lower-cased and without a leading "www.".
std::string StripWWW(const std::string& host);
// Whether the value is listed in the list file: it equals an entry, or the
// entry ends in "." and the value begins with it (a prefix such as
// "10.0.0."). ";" starts a comment, blanks around an entry are dropped and a
// line "*" is skipped. A missing file lists nobody.
bool IsListed(const std::string& fileName, const std::string& value);
