// Shortening a text to a width on a canvas.
#pragma once

#include <string>

#include "platform/canvas.h"

// Cuts S from its end, in rounds that remove one more character each, until
// its width in the canvas's font is below MaxWidth (at most 255 rounds);
// when anything was cut, the last two characters become "..". An empty S or
// a negative MaxWidth gives S unchanged. Characters are UTF-8 characters.
std::string FitTextToWidth(const std::string& S, TCanvas& Canvas, int MaxWidth);
