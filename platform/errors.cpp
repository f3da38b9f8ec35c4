/*
 * Builds range texts in both languages and narrows 64-bit values to bytes and words, throwing when
 * a value does not fit. Checked* end the request as a program fault, while Field* refuse the
 * request field and name its full range, so FieldByte(300, f) refuses with "from 0 to 255".
 */
#include "platform/errors.h"

TTwoLanguages Between(std::int64_t lo, std::int64_t hi) {
    const std::string l = std::to_string(lo), h = std::to_string(hi);
    return {"from " + l + " to " + h, "от " + l + " до " + h};
}

std::uint8_t CheckedByte(std::int64_t v, const char* what) {
    if (v < 0 || v > 255) throw ERequestFatal(std::string("range check: ") + what);
    return static_cast<std::uint8_t>(v);
}

std::uint16_t CheckedWord(std::int64_t v, const char* what) {
    if (v < 0 || v > 65535) throw ERequestFatal(std::string("range check: ") + what);
    return static_cast<std::uint16_t>(v);
}

std::uint8_t FieldByte(std::int64_t v, const TTwoLanguages& field) {
    if (v < 0 || v > 255) throw ERefusedField(field, Between(0, 255));
    return static_cast<std::uint8_t>(v);
}

std::uint16_t FieldWord(std::int64_t v, const TTwoLanguages& field) {
    if (v < 0 || v > 65535) throw ERefusedField(field, Between(0, 65535));
    return static_cast<std::uint16_t>(v);
}
