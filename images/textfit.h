// Fitting texts into a picture: shortening a text to a width, and finding a
// text a place inside the picture clear of what is already drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

// Cuts S from its end, in rounds that remove one more character each, until
// its width in the canvas's font is below MaxWidth (at most 255 rounds);
// when anything was cut, the last two characters become "..". An empty S or
// a negative MaxWidth gives S unchanged. Characters are UTF-8 characters.
std::string FitTextToWidth(const std::string& S, TCanvas& Canvas, int MaxWidth);

// Empty pixels kept between the ink of neighbouring texts of a picture, so
// that they never run together.
constexpr int TextGap = 2;

// Whether a box of one list overlaps a box of the other or comes closer to
// it than `gap` pixels.
bool BoxesMeet(const std::vector<TRect>& a, const std::vector<TRect>& b, int gap);

// The box of the pixels Text paints in the canvas's current font and brush
// when its cell's top-left corner is at (X, Y): the whole cell on a solid
// brush, else the ink of its characters (nothing for a text without ink).
TRect TextBoxAt(TCanvas& Canvas, const std::string& Text, std::int32_t X, std::int32_t Y);

// The top-left corner of a text's cell.
struct TTextPlace {
    std::int32_t x = 0, y = 0;
};

// Where Text, asked for at At, is written so that its ink lies inside Bounds
// and keeps Gap pixels from every box of Taken, and the box it paints (see
// TextBoxAt) covers none of them:
// - at At, when it does so there;
// - else moved in first: left until its ink ends Gap pixels inside the right
//   edge when it passes that edge, right, down or up likewise for the others;
// - then, when it still meets a box of Taken, moved straight up or down to
//   the nearest top within Low..High (the upper of two as near) at which it
//   lies inside Bounds and clear;
// - when there is no such top, at At after all: a text that cannot be
//   placed clear is left as asked rather than moved over another.
// A text that paints nothing stays at At.
TTextPlace PlaceText(TCanvas& Canvas, const std::string& Text, TTextPlace At, const TRect& Bounds, std::int32_t Low,
                     std::int32_t High, const std::vector<TRect>& Taken, int Gap);
