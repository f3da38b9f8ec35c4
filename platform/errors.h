// The exceptions that end a request. The program's entry catches them:
// ERefusedField answers status 400 with a page naming the refused request
// field; ERequestFatal (a fault of the server or of the program) answers
// status 500 with a fixed short page (no exception text).
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

class ERequestFatal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One text in English ([0]) and in Russian ([1]), indexed by the language.
using TTwoLanguages = std::array<std::string, 2>;

// A request field whose value the program does not take. It carries the
// field's name and the values the field takes, never the value sent.
class ERefusedField : public std::runtime_error {
public:
    ERefusedField(TTwoLanguages field, TTwoLanguages range)
        : std::runtime_error("refused field: " + field[0]), field(std::move(field)), range(std::move(range)) {}
    const TTwoLanguages field;
    const TTwoLanguages range;
};

// "from lo to hi" in both languages.
TTwoLanguages Between(std::int64_t lo, std::int64_t hi);

// Checked narrowing: a value that does not fit the byte or word it is stored
// in ends the request.
std::uint8_t CheckedByte(std::int64_t v, const char* what);
std::uint16_t CheckedWord(std::int64_t v, const char* what);
// The same for a request field: a value that does not fit is refused
// (ERefusedField naming the field).
std::uint8_t FieldByte(std::int64_t v, const TTwoLanguages& field);
std::uint16_t FieldWord(std::int64_t v, const TTwoLanguages& field);
