// The one exception type that ends a request. The program's entry catches
// it and answers status 500 with a fixed short page (no exception text).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

class ERequestFatal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Checked narrowing: a value that does not fit the byte or word it is stored
// in ends the request.
std::uint8_t CheckedByte(std::int64_t v, const char* what);
std::uint16_t CheckedWord(std::int64_t v, const char* what);
