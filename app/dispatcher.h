// The request dispatcher, the web module's one action: it sets the request
// up, reads the charts from the cookies, calls the report's generator from
// the case table and frames the page.
#pragma once

#include <istream>
#include <string>

#include "calc/types.h"
#include "platform/cgi.h"

// The User-Agent (trimmed, upper-cased) that is answered with its own text.
inline constexpr const char* EchoAgent = "VIREONPROBE";

// The page parts "menu2.htm", "top2.htm" and "foot.htm" of the site.
struct TPageParts {
    std::string menu, top, foot;
};

// Replaces the frame markers of a report's page: the top and menu, the
// residence warning (when the residence lies at latitude or longitude 0),
// the content (except for the reports that fill the page themselves) and
// the footer.
void FillFrameMarkers(std::string& page, int repNum, const TAstroChart& residence, const std::string& content,
                      const TPageParts& parts, const std::string& footer);

void WModWebActionItem1Action(const TWebRequest& Request, TWebResponse& Response);

// The answer to one CGI request read from the environment and `body`: the
// dispatcher's page; a refused request field gets status 400 and the page
// that names it (RefusalResponse); any other failure the fixed status-500
// page, which shows no exception text.
TWebResponse AnswerCGIRequest(const TEnvReader& env, std::istream& body);
