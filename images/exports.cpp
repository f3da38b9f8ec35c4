/*
 * Gives C callers the C++ CreateGauge, with a null Text read as empty and any std::exception
 * turned into false.
 */
#include "images/exports.h"

#include <exception>

#include "images/gauge.h"

extern "C" bool CreateGauge(unsigned short W, unsigned char Lang, const char* FileName, double Bad, double Good,
                            double Range, const char* Text) {
    // The C++ form throws for a language above 1, so such a language is refused here first.
    if (FileName == nullptr || Lang > 1) return false;
    try {
        return CreateGauge(Word(W), Byte(Lang), std::string(FileName), Bad, Good, Range,
                           std::string(Text == nullptr ? "" : Text));
    } catch (const std::exception&) {
        return false;  // no exception crosses the C boundary
    }
}
