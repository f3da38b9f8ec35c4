// The small value types every layer shares: sized integers under the names
// the records use, palette colours, rectangles and date-time values.
#pragma once

#include <cstdint>

using Byte = std::uint8_t;
using Word = std::uint16_t;
using ShortInt = std::int8_t;

// A palette colour: red in the lowest byte, green in the second, blue in the
// third; a negative value names a system colour.
using TColor = std::int32_t;

// A rectangle in pixels; right and bottom are exclusive.
struct TRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// A date-time value: days since 1899-12-30 00:00 (Julian day - 2415018.5).
using TDateTime = double;
