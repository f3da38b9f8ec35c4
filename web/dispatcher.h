// The web module's default action: the request dispatcher, which answers
// every request.
#pragma once

#include "platform/cgi.h"

// The User-Agent (trimmed, upper-cased) that is answered with its own text.
inline constexpr const char* EchoAgent = "VIREONPROBE";

void WModWebActionItem1Action(const TWebRequest& Request, TWebResponse& Response);
