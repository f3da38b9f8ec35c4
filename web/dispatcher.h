// The web module's default action: answers every request.
#pragma once

#include "platform/cgi.h"

void WModWebActionItem1Action(const TWebRequest& Request, TWebResponse& Response);
