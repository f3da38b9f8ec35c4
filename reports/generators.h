// The report generators still to be written, with the signatures the
// dispatcher's case table (app/dispatcher.cpp) calls them by, and a flag
// that is false while a generator does not exist: such a report answers
// with the notice that the service is unavailable in this module.
//
// A new generator is a file pair of its own in reports/ (the Vedic page in
// vedic/); its declaration and flag leave this file, and its row in the case
// table calls it with the flag true, the dispatcher including its header.
#pragma once

#include <string>

#include "calc/types.h"
#include "platform/cgi.h"

