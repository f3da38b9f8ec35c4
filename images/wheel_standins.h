// Routines of other modules that the wheel drawing uses, kept file-local
// here until those modules are on the main line.
#pragma once

#include "calc/globals.h"
#include "platform/canvas.h"

namespace {

// stand-in until calc/utils lands
[[maybe_unused]] Byte CanvasKind(const TCanvas& Canvas) { return Canvas.ClassName() == "TPrinterCanvas" ? 32 : 16; }
// stand-in until calc/utils lands
[[maybe_unused]] void SetFontBold(TFont& Font, bool Bold) {
    if (Bold) Font.Style |= fsBold;
    else Font.Style &= Byte(~fsBold);
}
// stand-in until calc/utils lands
[[maybe_unused]] void SetGlyphFont(TCanvas& Canvas, Word Size) {
    if (CanvasKind(Canvas) == 32) {
        Canvas.Font.Name = Prefs.AstroFontNameTTF;
        Canvas.Font.Size = Prefs.AstroFontSizeTTF;
    } else {
        Canvas.Font.Name = Prefs.AstroFontNameBMP;
        if (Canvas.Font.Size < 7 || Canvas.Font.Size > 21) Canvas.Font.Size = 10;
    }
    Canvas.Font.Charset = 2;
    Canvas.Pen.Width = Size / 300 < 1 ? 1 : Size / 300;
}

}  // namespace
