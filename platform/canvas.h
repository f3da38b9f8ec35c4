// Off-screen drawing with the semantics the chart drawings rely on: pen,
// brush and font state; right and bottom edges of rectangles and ellipses
// exclusive; flood fill to a border colour; text cells opaque on a solid
// brush and transparent on a clear one; text measured exactly as drawn.
//
// `TBitmap` keeps its pixels in a libgd palette image of up to 256 exact
// colours (a further colour is drawn as the closest one: the program's
// pictures use a few dozen); a new bitmap starts white and a zero-sized
// bitmap is allowed. `TRecordingCanvas`
// records the calls with fixed glyph metrics, for geometry tests.
//
// Colours are `TColor` values: red in the lowest byte, blue in the third.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/basetypes.h"

struct gdImageStruct;

enum TPenStyle : Byte { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TBrushStyle : Byte { bsSolid, bsClear };
enum TFillStyle : Byte { fsSurface, fsBorder };
// Font style bits.
enum : Byte { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

struct TFont {
    std::string Name = "Arial";
    int Size = 8;  // points
    TColor Color = clBlack;
    Byte Style = 0;    // fsBold | fsItalic | fsUnderline | fsStrikeOut
    Byte Charset = 1;  // 2 is the symbol character set: texts are glyph codes
};

class TCanvas {
public:
    TPen Pen;
    TBrush Brush;
    TFont Font;
    int PenX = 0, PenY = 0;

    virtual ~TCanvas() = default;
    // "TPrinterCanvas" for a printer, another name for every other canvas.
    virtual std::string ClassName() const = 0;

    // Paints the rectangle with the brush; an empty or inverted rectangle,
    // or a clear brush, paints nothing.
    virtual void FillRect(const TRect& r) = 0;
    // Outline with the pen, inside with the brush (when solid).
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void RoundRect(int x1, int y1, int x2, int y2, int w, int h) = 0;
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    void MoveTo(int x, int y) {
        PenX = x;
        PenY = y;
    }
    // A line from the pen position to (x, y), the end point excluded.
    virtual void LineTo(int x, int y) = 0;
    // fsBorder: paints with the brush every pixel 4-connected to (x, y) that
    // is not of colour `color`; fsSurface: those that are of colour `color`.
    // A seed outside the picture does nothing.
    virtual void FloodFill(int x, int y, TColor color, TFillStyle style) = 0;
    // Text with its cell's top-left corner at (x, y).
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    virtual int TextWidth(const std::string& text) = 0;
    virtual int TextHeight(const std::string& text) = 0;
    // The box of the pixels the text paints, its underline included,
    // relative to its cell's top-left corner (empty for a text without
    // ink); the whole cell where the canvas paints no pixels of its own.
    virtual TRect TextInk(const std::string& text) { return TRect{0, 0, TextWidth(text), TextHeight(text)}; }
};

class TBitmap {
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Keeps the pixels that still fit; new pixels are white.
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, height_); }
    void SetHeight(int height) { SetSize(width_, height); }
    TCanvas& Canvas();
    // The colour of a pixel, or -1 outside the picture.
    TColor Pixel(int x, int y) const;
    // The libgd palette image; null while the bitmap is empty.
    gdImageStruct* Image() const { return image_; }

private:
    int width_ = 0, height_ = 0;
    gdImageStruct* image_ = nullptr;
    TCanvas* canvas_ = nullptr;
};

// One recorded drawing call.
struct TCanvasOp {
    std::string kind;  // "FillRect", "Rectangle", "RoundRect", "Ellipse", "Line", "FloodFill", "TextOut"
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string text;
    TColor color = 0;  // border colour of a flood fill
    TPen pen;
    TBrush brush;
    TFont font;
};

// Records every call; each code point of a text is CharWidth pixels wide
// and every text CharHeight pixels high.
class TRecordingCanvas : public TCanvas {
public:
    int CharWidth = 8, CharHeight = 14;
    std::vector<TCanvasOp> ops;
    std::string Name = "TRecordingCanvas";

    std::string ClassName() const override { return Name; }
    void FillRect(const TRect& r) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void RoundRect(int x1, int y1, int x2, int y2, int w, int h) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void LineTo(int x, int y) override;
    void FloodFill(int x, int y, TColor color, TFillStyle style) override;
    void TextOut(int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;

private:
    void Record(const char* kind, int x1, int y1, int x2, int y2, const std::string& text = "", TColor c = 0);
};
