// The percentage gauge: a small horizontal bar picture that weighs a "bad"
// score against a "good" one, stored as a GIF file.
#pragma once

#include <string>

#include "calc/types.h"
#include "platform/canvas.h"

// Captions at the gauge's left and right ends, by language 0..1.
extern const char* const GaugeBadCaption[2];
extern const char* const GaugeGoodCaption[2];

// Draws a W x (W div 9) gauge on a common scale 0..|Range| (at most 100):
// white inside a black frame, a red bar from the centre to the left for Bad
// and a lime bar to the right for Good (each at most the range), a yellow
// centre line, the captions of the language in navy and the net value
// Good - Bad with one decimal and " %", its ink TextGap pixels right of the
// centre line (clear of the line and of the red bar); then stores it as
// FileName through SaveBmpAsGIF. Text is not read.
// False when Range is 0 or not a number (nothing drawn or stored) or when
// the picture could not be stored, so that a caller links only a picture
// that was written.
// A language above 1 ends the request.
bool CreateGauge(Word W, Byte Lang, const std::string& FileName, double Bad, double Good, double Range,
                 const std::string& Text);

// Draws the gauge of CreateGauge on a W x (W div 9) canvas; Range is the
// usable range (above 0, at most 100) and Bad and Good are already lowered
// to it.
void DrawGauge(TCanvas& c, Word W, Byte Lang, double Bad, double Good, double Range);
