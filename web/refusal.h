// The answer to a request whose field the program refused.
#pragma once

#include "platform/cgi.h"
#include "platform/errors.h"

// Status 400 and a short page in the request's language (English for any
// language but Russian) that names the refused field and the values it
// takes, with a link to the birth-data form. The value sent is not shown.
TWebResponse RefusalResponse(const ERefusedField& refusal);
