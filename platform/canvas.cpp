/*
 * Draws onto GD palette images. TBitmap owns a gd image and creates a TBitmapCanvas the first time
 * it is asked for one. That canvas writes palette indices straight into the image's pixel rows and
 * maps each TColor through PaletteIndex. Filled shapes are painted row by row through ShapeRow and
 * Span, and text is set glyph by glyph from the font instance that matches the canvas font.
 * TRecordingCanvas draws nothing: it appends each call, with the pen, brush and font in effect, to
 * ops, and measures text with the fixed CharWidth and CharHeight.
 */
#include "platform/canvas.h"

#include <gd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "platform/fonts.h"

namespace {

// A palette image whose pixels all hold colour 0, white.
gdImagePtr NewWhiteImage(int w, int h) {
    gdImagePtr im = gdImageCreate(w, h);
    if (!im) throw std::bad_alloc();
    // In a gd palette image the new pixels hold index 0, so the first colour allocated here,
    // white, becomes the background.
    gdImageColorAllocate(im, 255, 255, 255);
    return im;
}

// The palette entry of a colour: the exact one, else a new one, else (all
// 256 taken) the closest.
int PaletteIndex(gdImagePtr im, TColor c) {
    // TColor keeps red in the lowest byte, so 0x0000FF gives r 255, g 0, b 0.
    const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    int i = gdImageColorExact(im, r, g, b);
    if (i < 0) i = gdImageColorAllocate(im, r, g, b);
    // Allocation returns -1 once all 256 entries are used, and the closest entry is taken instead.
    if (i < 0) i = gdImageColorClosest(im, r, g, b);
    return i;
}

// Pixel rows of a rectangle with elliptic corners of radii (rx, ry) in the
// continuous plane, where pixel i covers [i, i + 1): for row y, the pixels
// whose centres lie inside. Returns false when the row has none.
bool ShapeRow(double x1, double y1, double x2, double y2, double rx, double ry, int y, int& from, int& to) {
    // Each row is tested at its centre, y + 0.5. Inside a corner band the row is inset by rx·(1 -
    // sqrt(1 - (dy/ry)²)); with rx = ry = 10 and dy = 6, the sqrt is 0.8 and the inset is 2.
    const double py = y + 0.5;
    if (x2 <= x1 || y2 <= y1 || py < y1 || py > y2) return false;
    double inset = 0;
    if (ry > 0 && rx > 0) {
        double dy = 0;
        if (py < y1 + ry) dy = y1 + ry - py;
        else if (py > y2 - ry) dy = py - (y2 - ry);
        if (dy > 0) inset = rx - rx * std::sqrt(std::max(0.0, 1 - (dy / ry) * (dy / ry)));
    }
    // Pixel i is kept when its centre i + 0.5 lies within the inset bounds. For x1 = 0, x2 = 10
    // and no inset, this gives from 0 and to 9.
    from = int(std::ceil(x1 + inset - 0.5));
    to = int(std::floor(x2 - inset - 0.5));
    return from <= to;
}

class TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap& bmp) : bmp_(bmp) {}
    std::string ClassName() const override { return "TBitmapCanvas"; }

    void FillRect(const TRect& r) override {
        if (Brush.Style == bsClear) return;
        // Right and bottom are exclusive, so Span, which is inclusive, gets them minus one.
        Span(r.left, r.right - 1, r.top, r.bottom - 1, Brush.Color);
    }

    void Rectangle(int x1, int y1, int x2, int y2) override { Shape(x1, y1, x2, y2, 0, 0); }

    void RoundRect(int x1, int y1, int x2, int y2, int w, int h) override {
        // The corner ellipse's width and height are halved to give its radii.
        Shape(x1, y1, x2, y2, std::abs(w) / 2.0, std::abs(h) / 2.0);
    }

    void Ellipse(int x1, int y1, int x2, int y2) override {
        Shape(x1, y1, x2, y2, std::abs(x2 - x1) / 2.0, std::abs(y2 - y1) / 2.0);
    }

    void LineTo(int x, int y) override {
        gdImagePtr im = bmp_.Image();
        if (im && Pen.Style != psClear) {
            // A line one pixel wide goes through Bresenham, which leaves the end point unplotted.
            // Wider lines use gd with the thickness set for this call only and then put back to 1.
            if (Pen.Width <= 1) {
                Bresenham(PenX, PenY, x, y, PaletteIndex(im, Pen.Color));
            } else {
                gdImageSetThickness(im, Pen.Width);
                gdImageLine(im, PenX, PenY, x, y, PaletteIndex(im, Pen.Color));
                gdImageSetThickness(im, 1);
            }
        }
        // Moving the pen to the end point lets the next LineTo continue from here.
        MoveTo(x, y);
    }

    // With fsBorder, every connected pixel whose colour differs from color is filled. Otherwise,
    // the connected pixels of exactly that colour are filled. When color is not in the palette,
    // target is -1 and matches no pixel, so a border fill covers everything reachable and a
    // surface fill does nothing.
    void FloodFill(int x, int y, TColor color, TFillStyle style) override {
        gdImagePtr im = bmp_.Image();
        const int w = bmp_.Width(), h = bmp_.Height();
        if (!im || Brush.Style == bsClear || x < 0 || y < 0 || x >= w || y >= h) return;
        const int r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
        const int target = gdImageColorExact(im, r, g, b);  // -1: no pixel has it
        const auto paint = static_cast<unsigned char>(PaletteIndex(im, Brush.Color));
        const bool toBorder = style == fsBorder;
        // Pixels visited by this fill are marked, so pixels that already
        // have the paint colour are still passed through.
        const std::size_t rowWords = (std::size_t(w) + 63) / 64;
        visited_.assign(rowWords * h, 0);
        auto open = [target, toBorder](const unsigned char* row, const std::uint64_t* st, int i) {
            // A pixel is open when it is unvisited and its colour fits the fill mode.
            return !((st[i >> 6] >> (i & 63)) & 1) && ((row[i] != target) == toBorder);
        };
        if (!open(im->pixels[y], &visited_[rowWords * y], x)) return;
        // Span fill: each segment is a run of row y - dy already painted,
        // whose neighbours in row y are explored.
        using Seg = FillSeg;
        std::vector<Seg>& stack = fillStack_;
        stack.clear();
        auto push = [&](int sy, int xl, int xr, int dy) {
            if (sy + dy >= 0 && sy + dy < h) stack.push_back(Seg{sy, xl, xr, dy});
        };
        // A segment (y, xl, xr, dy) stands for row y + dy, to be scanned under xl..xr. The seed
        // that is popped first scans row y itself, and the other scans row y + 1 at x.
        push(y, x, x, 1);
        push(y + 1, x, x, -1);
        while (!stack.empty()) {
            const Seg sg = stack.back();
            stack.pop_back();
            const int sy = sg.y + sg.dy, x1 = sg.xl, x2 = sg.xr, dy = sg.dy;
            unsigned char* row = im->pixels[sy];
            std::uint64_t* st = &visited_[rowWords * sy];
            // Paints and marks the pixels a..b of the row.
            auto set = [&](int a, int b) {
                if (a > b) return;
                std::memset(row + a, paint, std::size_t(b - a + 1));
                for (int i = a; i <= b;) {
                    const int bit = i & 63, n = std::min(64 - bit, b - i + 1);
                    // Sets n bits starting at bit in one step. The n == 64 case avoids shifting 1
                    // by 64, which C++ leaves undefined. For i = 60 and b = 70, bits 60–63 of one
                    // word are set, then bits 0–6 of the next.
                    st[i >> 6] |= (n == 64 ? ~std::uint64_t(0) : ((std::uint64_t(1) << n) - 1)) << bit;
                    i += n;
                }
            };
            int cx = x1;
            while (cx >= 0 && open(row, st, cx)) --cx;
            set(cx + 1, x1);
            bool inRun = cx < x1;  // x1 was open: a run from l
            int l = cx + 1;
            // The pixels left of x1 lie outside the parent segment, so the row back toward the
            // parent must also be scanned below them.
            if (inRun && l < x1) push(sy, l, x1 - 1, -dy);
            cx = inRun ? x1 + 1 : x1;
            for (;;) {
                if (inRun) {
                    const int from = cx;
                    while (cx < w && open(row, st, cx)) ++cx;
                    set(from, cx - 1);
                    push(sy, l, cx - 1, dy);
                    // The same holds for a run that ran past the parent's right end, x2.
                    if (cx > x2 + 1) push(sy, x2 + 1, cx - 1, -dy);
                }
                // Skips closed pixels inside the parent's range to find where the next run starts;
                // pixels past x2 are reached only by extending a run.
                for (++cx; cx <= x2 && !open(row, st, cx); ++cx) {
                }
                if (cx > x2) break;
                l = cx;
                inRun = true;
            }
        }
    }

    // The width is the sum of glyph advances. A solid brush first fills width × line height, then
    // glyph pixels get the font colour from the baseline y + ascent, and any pixel off the bitmap
    // is dropped. The underline spans the full advance width.
    void TextOut(int x, int y, const std::string& text) override {
        TFontInstance& fi = Instance();
        TextCodePoints(text, Font.Charset, cps_);
        int width = 0;
        for (char32_t cp : cps_) width += fi.Glyph(cp).advance;
        if (Brush.Style == bsSolid) Span(x, x + width - 1, y, y + fi.Height() - 1, Brush.Color);
        gdImagePtr im = bmp_.Image();
        if (im) {
            const auto ink = static_cast<unsigned char>(PaletteIndex(im, Font.Color));
            const int baseline = y + fi.ascent;
            int pen = x;
            for (char32_t cp : cps_) {
                const TRenderedGlyph& g = fi.Glyph(cp);
                for (int row = 0; row < g.rows; ++row) {
                    const int py = baseline - g.top + row;
                    if (py < 0 || py >= bmp_.Height()) continue;
                    for (int col = 0; col < g.width; ++col) {
                        const int px = pen + g.left + col;
                        if (px >= 0 && px < bmp_.Width() && g.Pixel(col, row)) im->pixels[py][px] = ink;
                    }
                }
                pen += g.advance;
            }
            if (Font.Style & fsUnderline) {
                const int uy = baseline + fi.underlinePos;
                Span(x, x + width - 1, uy, uy + fi.underlineThickness - 1, Font.Color);
            }
        }
        // The pen moves to the end of the text, as with LineTo.
        MoveTo(x + width, y);
    }

    int TextWidth(const std::string& text) override {
        TFontInstance& fi = Instance();
        TextCodePoints(text, Font.Charset, cps_);
        int width = 0;
        for (char32_t cp : cps_) width += fi.Glyph(cp).advance;
        return width;
    }

    int TextHeight(const std::string&) override { return Instance().Height(); }

    // Returns the box of the inked glyph pixels relative to the text origin, widened by the
    // underline. Empty text gives all zeros.
    TRect TextInk(const std::string& text) override {
        TFontInstance& fi = Instance();
        TextCodePoints(text, Font.Charset, cps_);
        TRect ink{0, 0, 0, 0};
        bool any = false;
        int pen = 0;
        for (char32_t cp : cps_) {
            const TRenderedGlyph& g = fi.Glyph(cp);
            for (int row = 0; row < g.rows; ++row)
                for (int col = 0; col < g.width; ++col) {
                    if (!g.Pixel(col, row)) continue;
                    const int x = pen + g.left + col, y = fi.ascent - g.top + row;
                    ink = any ? TRect{std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                                      std::max(ink.bottom, y + 1)}
                              : TRect{x, y, x + 1, y + 1};
                    any = true;
                }
            pen += g.advance;
        }
        if ((Font.Style & fsUnderline) && pen > 0) {
            const int top = fi.ascent + fi.underlinePos;
            const TRect line{0, top, pen, top + fi.underlineThickness};
            ink = any ? TRect{std::min(ink.left, line.left), std::min(ink.top, line.top),
                              std::max(ink.right, line.right), std::max(ink.bottom, line.bottom)}
                      : line;
        }
        return ink;
    }

private:
    TBitmap& bmp_;
    std::u32string cps_;
    struct FillSeg {
        int y, xl, xr, dy;
    };
    std::vector<FillSeg> fillStack_;
    std::vector<std::uint64_t> visited_;  // one bit per pixel

    // The font instance is chosen by name, size, bold, charset and italic.
    TFontInstance& Instance() {
        return FontInstance(Font.Name, Font.Size, Font.Style & fsBold, Font.Charset, Font.Style & fsItalic);
    }

    // Paints the pixels x1..x2, y1..y2 (inclusive), clipped.
    void Span(int x1, int x2, int y1, int y2, TColor c) {
        gdImagePtr im = bmp_.Image();
        if (!im) return;
        x1 = std::max(x1, 0);
        y1 = std::max(y1, 0);
        x2 = std::min(x2, bmp_.Width() - 1);
        y2 = std::min(y2, bmp_.Height() - 1);
        // Only x is checked here; an empty y range simply runs the loop zero times.
        if (x1 > x2) return;
        const int index = PaletteIndex(im, c);
        for (int y = y1; y <= y2; ++y) std::memset(im->pixels[y] + x1, index, std::size_t(x2 - x1 + 1));
    }

    void Bresenham(int x0, int y0, int x1, int y1, int color) {
        gdImagePtr im = bmp_.Image();
        // dy is stored negative, so err = dx + dy. Each step compares twice the error against both
        // deltas to move in x, in y or in both, and points off the bitmap are skipped one by one.
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        while (x0 != x1 || y0 != y1) {
            if (x0 >= 0 && y0 >= 0 && x0 < bmp_.Width() && y0 < bmp_.Height())
                im->pixels[y0][x0] = static_cast<unsigned char>(color);
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }

    // A rectangle with elliptic corners (an ellipse when the radii are half
    // the sides): inside painted with a solid brush, then the outline of pen
    // width drawn inside the bounds.
    void Shape(int x1, int y1, int x2, int y2, double rx, double ry) {
        if (!bmp_.Image()) return;
        if (x2 < x1) std::swap(x1, x2);
        if (y2 < y1) std::swap(y1, y2);
        // pw is the outline thickness, 0 when the pen is clear.
        const int pw = Pen.Style == psClear ? 0 : std::max(Pen.Width, 1);
        // The inner shape is inset by pw on each side, with radii shrunk by pw; the pen paints the
        // row pixels between the outer and inner spans. For x1 = 0, x2 = 10 and pw = 1, the outer
        // pixels are 0..9, the inner 1..8, and the pen covers 0 and 9.
        const double ix1 = x1 + pw, iy1 = y1 + pw, ix2 = x2 - pw, iy2 = y2 - pw;
        const double irx = std::max(0.0, rx - pw), iry = std::max(0.0, ry - pw);
        // The rows run from y1 to y2 - 1, clipped to the bitmap.
        for (int y = std::max(y1, 0); y < std::min(y2, bmp_.Height()); ++y) {
            int of, ot;
            if (!ShapeRow(x1, y1, x2, y2, rx, ry, y, of, ot)) continue;
            int inf = 0, intto = -1;
            const bool inner = ShapeRow(ix1, iy1, ix2, iy2, irx, iry, y, inf, intto);
            if (Brush.Style == bsSolid) Span(of, ot, y, y, Brush.Color);
            if (pw == 0) continue;
            if (!inner) {
                Span(of, ot, y, y, Pen.Color);
            } else {
                Span(of, inf - 1, y, y, Pen.Color);
                Span(intto + 1, ot, y, y, Pen.Color);
            }
        }
    }
};

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) { SetSize(width, height); }

TBitmap::~TBitmap() {
    delete canvas_;
    if (image_) gdImageDestroy(image_);
}

// Negative sizes count as zero, and a zero side leaves no image. The top-left part that old and
// new sizes share is copied over, and the rest stays white.
void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;
    gdImagePtr fresh = width > 0 && height > 0 ? NewWhiteImage(width, height) : nullptr;
    if (fresh && image_) gdImageCopy(fresh, image_, 0, 0, 0, 0, std::min(width, width_), std::min(height, height_));
    if (image_) gdImageDestroy(image_);
    image_ = fresh;
    width_ = width;
    height_ = height;
}

TCanvas& TBitmap::Canvas() {
    // The canvas is made on first use, keeps a reference to this bitmap, and is deleted with it.
    if (!canvas_) canvas_ = new TBitmapCanvas(*this);
    return *canvas_;
}

TColor TBitmap::Pixel(int x, int y) const {
    // Returns -1 when there is no image or the point is outside it. Otherwise the colour is packed
    // the same way as TColor.
    if (!image_ || x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
    const int i = image_->pixels[y][x];
    return TColor(gdImageRed(image_, i) | (gdImageGreen(image_, i) << 8) | (gdImageBlue(image_, i) << 16));
}

// The pen, brush and font are stored as they are at this call, so each op carries its own drawing
// state.
void TRecordingCanvas::Record(const char* kind, int x1, int y1, int x2, int y2, const std::string& text, TColor c) {
    TCanvasOp op;
    op.kind = kind;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.text = text;
    op.color = c;
    op.pen = Pen;
    op.brush = Brush;
    op.font = Font;
    ops.push_back(std::move(op));
}

void TRecordingCanvas::FillRect(const TRect& r) { Record("FillRect", r.left, r.top, r.right, r.bottom); }
void TRecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) { Record("Rectangle", x1, y1, x2, y2); }
// The corner sizes are not recorded.
void TRecordingCanvas::RoundRect(int x1, int y1, int x2, int y2, int, int) { Record("RoundRect", x1, y1, x2, y2); }
void TRecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) { Record("Ellipse", x1, y1, x2, y2); }
void TRecordingCanvas::LineTo(int x, int y) {
    Record("Line", PenX, PenY, x, y);
    MoveTo(x, y);
}
void TRecordingCanvas::FloodFill(int x, int y, TColor color, TFillStyle) { Record("FloodFill", x, y, x, y, "", color); }
void TRecordingCanvas::TextOut(int x, int y, const std::string& text) {
    // The box comes from the fixed metrics: CharWidth for each code point and CharHeight tall.
    Record("TextOut", x, y, x + TextWidth(text), y + CharHeight, text);
    MoveTo(x + TextWidth(text), y);
}
int TRecordingCanvas::TextWidth(const std::string& text) {
    std::u32string cps;
    TextCodePoints(text, Font.Charset, cps);
    // For 5 code points with a CharWidth of 6, the width is 30.
    return CharWidth * int(cps.size());
}
int TRecordingCanvas::TextHeight(const std::string&) { return CharHeight; }
