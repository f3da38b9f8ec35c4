// A recording canvas that measures texts with the fonts a bitmap draws with,
// for tests of where texts stand and what they cover.
#pragma once

#include <string>

#include "platform/canvas.h"

// Records the calls and measures texts with the fonts a bitmap draws with;
// each recorded text box is the measured cell.
class TMeasuringCanvas : public TRecordingCanvas {
public:
    int TextWidth(const std::string& t) override {
        probe_.Canvas().Font = Font;
        return probe_.Canvas().TextWidth(t);
    }
    int TextHeight(const std::string& t) override {
        probe_.Canvas().Font = Font;
        return probe_.Canvas().TextHeight(t);
    }
    TRect TextInk(const std::string& t) override {
        probe_.Canvas().Font = Font;
        return probe_.Canvas().TextInk(t);
    }
    void TextOut(int x, int y, const std::string& t) override {
        TRecordingCanvas::TextOut(x, y, t);
        ops.back().y2 = y + TextHeight(t);
    }
    // The box of the pixels a recorded text paints.
    TRect InkOf(const TCanvasOp& op) {
        probe_.Canvas().Font = op.font;
        const TRect r = probe_.Canvas().TextInk(op.text);
        return TRect{op.x1 + r.left, op.y1 + r.top, op.x1 + r.right, op.y1 + r.bottom};
    }
    // What a recorded text covers: its whole cell on a solid brush, else its
    // ink.
    TRect PaintedBy(const TCanvasOp& op) {
        return op.brush.Style == bsSolid ? TRect{op.x1, op.y1, op.x2, op.y2} : InkOf(op);
    }

private:
    TBitmap probe_{1, 1};
};
