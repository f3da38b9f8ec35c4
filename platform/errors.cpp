#include "platform/errors.h"

std::uint8_t CheckedByte(std::int64_t v, const char* what) {
    if (v < 0 || v > 255) throw ERequestFatal(std::string("range check: ") + what);
    return static_cast<std::uint8_t>(v);
}

std::uint16_t CheckedWord(std::int64_t v, const char* what) {
    if (v < 0 || v > 65535) throw ERequestFatal(std::string("range check: ") + what);
    return static_cast<std::uint16_t>(v);
}
