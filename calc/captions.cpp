/*
 * Throws the caption range error and defines the zero-filled printing preferences.
 */
#include "calc/captions.h"

#include <string>

#include "platform/errors.h"

void CaptionRangeError(const char* table, int index) {
    throw ERequestFatal(std::string("Range check error: ") + table + "[" + std::to_string(index) + "]");
}

const TPrinterPreferences PrinterPrefs{};
