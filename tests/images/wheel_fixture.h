// A natal chart and its aspect grid for the wheel tests and the benchmark,
// and the settings and palette the sample wheels use.
#pragma once

#include <swephexp.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "calc/globals.h"
#include "calc/swelib.h"
#include "calc/types.h"
#include "images/gif.h"
#include "images/wheel.h"
#include "tests/support/ephemeris.h"
#include "tests/support/gif_picture.h"
#include "tests/support/measuring_canvas.h"
#include "web/charts.h"

namespace wheelfixture {

// Settings as an empty "config.ini" and the dispatcher leave them.
inline void DefaultWheelSettings() {
    Prefs.AngleShift = 10;
    Prefs.ColPatt = 1;
    Prefs.TextFontName = "Cyrillic Condensed";
    Prefs.TextFontSize = 9;
    Prefs.AstroFontNameBMP = "Vornask";
    Prefs.AstroFontSizeBMP = 9;
    Prefs.PlanPosInWheel = true;
    Prefs.AspInWheel = true;
    Prefs.CuspInWheel = true;
    Prefs.PlanPosTransp = true;
    CGIConfig.FullData = true;
    LogoText = "Vireon chart service 2026";
    TColPal& p = ColPal[1];
    p.clBack = 0xCAD2C8;
    p.clText = 0;
    p.clCircle = 0x808080;
    p.clLabel = 0x400000;
    p.clElem[0] = 0xC8C8FF;  // fire
    p.clElem[1] = 0xC0E8C0;  // earth
    p.clElem[2] = 0xC0FFFF;  // air
    p.clElem[3] = 0xFFE0C0;  // water
    p.clHouse[0] = 0xE0F0FF;
    for (auto& c : p.clPlanet) c = 0x000080;
    for (auto& c : p.clZodi) c = 0x800000;
    for (int i = 0; i < 24; ++i) p.clAspect[i] = i == 1 || i == 2 ? 0x0000D0 : i == 3 || i == 4 ? 0xC00000 : 0x008000;
    p.clPlanet[9] = 0x800000;
}

// Every aspect grid without aspects.
inline void NoAspects() {
    for (auto& g : AspGrid)
        for (auto& row : g.typ)
            for (auto& t : row) t = -1;
}

inline double Norm(double x) {
    x = std::fmod(x, 360.0);
    return x < 0 ? x + 360.0 : x;
}

// A natal chart at a UT moment and place, calculated as the reports do it
// (CalcCharts, orbs of 5 degrees), with its aspects in grid 0 of AspGrid.
// Shown are the report's bodies (the planets, the nodes, Lilith) and also
// Chiron, the asteroids, Fortune, Vertex, Ascendant and Midheaven, so that
// the wheel holds every body it can show.
inline TAstroChartA NatalChart(int y, int m, int d, double hourUT, double lat, double lon, double zon, double dst,
                               const std::string& name, const std::string& place) {
    EphePath = std::string(kEphe) + "/";
    SetEphePath(EphePath);
    EphMode = 1;
    CGIConfig.AspOrbs.SetLength(3);
    for (std::size_t r = 0; r < 3; ++r) {
        CGIConfig.AspOrbs[r].SetLength(24);
        for (std::size_t k = 0; k < 24; ++k) CGIConfig.AspOrbs[r][k] = 5;
    }
    TAstroChart c = NewChart(0);
    c.name = name;
    c.place = place;
    c.lat = lat;
    c.lon = lon;
    c.zon = zon;
    c.dst = dst;
    c.JD = swe_julday(y, m, d, hourUT, SE_GREG_CAL);
    TAstroChartA charts{c};
    std::string msg;
    CalcCharts(charts, AspGrid, 0, 0, msg);
    for (int id : {11, 12, 13, 14, 15, 18, 19, 21, 30}) charts[0].pvis[id] = true;
    return charts;
}

// The charts of the sample wheels: a natal chart (style and palette 1, glyph
// size 3 as the dispatcher sets it), then for n > 1 a transit chart of the
// same place, then for n > 2 the natal chart of a second person. The aspect
// grid is the natal chart's.
inline TAstroChartA SampleCharts(std::size_t n, Byte style, bool russian) {
    TAstroChartA third = NatalChart(1979, 11, 3, 6.2, 59.94, 30.31, 3, 0, russian ? "Борис Орлов" : "Boris Orlov",
                                    russian ? "Санкт-Петербург" : "St Petersburg");
    TAstroChartA transit =
        NatalChart(2026, 3, 1, 9, 55.75, 37.62, 3, 0, russian ? "Транзит" : "Transit", russian ? "Москва" : "Moscow");
    transit[0].ctyp = 6;
    TAstroChartA ch = NatalChart(1985, 6, 14, 12.5, 55.75, 37.62, 3, 1, russian ? "Анна Петрова" : "Anna Petrova",
                                 russian ? "Москва, Россия" : "Moscow, Russia");
    ch[0].style = style;
    ch[0].pli = 1;
    ch[0].fsi = 3;
    if (n > 1) ch.push_back(transit[0]);
    if (n > 2) ch.push_back(third[0]);
    return ch;
}

// The recorded calls of one kind, and the first text call of a text.
inline std::vector<TCanvasOp> OpsOf(const TRecordingCanvas& c, const std::string& kind) {
    std::vector<TCanvasOp> r;
    for (const auto& op : c.ops)
        if (op.kind == kind) r.push_back(op);
    return r;
}

inline const TCanvasOp* TextOp(const TRecordingCanvas& c, const std::string& text) {
    for (const auto& op : c.ops)
        if (op.kind == "TextOut" && op.text == text) return &op;
    return nullptr;
}

using ::TMeasuringCanvas;

// A glyph code of the symbol font as a text.
inline std::string Glyph(Byte code) { return std::string(1, char(code)); }

// Draws the charts as DrawChart does for the reports (a square bitmap,
// palette 1) and stores the picture as a GIF file; the writer's error text.
inline std::string DrawAndStore(TAstroChartA& ch, int size, const std::string& file) {
    TBitmap bmp(size, size);
    TRect out{};
    DrawChart(ch, AspGrid, 0, TRect{0, 0, size, size}, bmp.Canvas(), PrinterPrefs, true, 0, -1, out);
    std::string err = "old";
    SaveBmpAsGIF(file, &bmp, err);
    return err;
}

// A bitmap stored as a GIF file and read back: the colours of its pixels as
// a reader of the file sees them. `error` holds what went wrong, if anything.
class TStoredGif {
public:
    TStoredGif(TBitmap& bmp, const std::string& file) {
        SaveBmpAsGIF(file, &bmp, error);
        if (!error.empty()) return;
        picture_ = std::make_unique<TGifPicture>(file);
        if (!picture_->im) error = "cannot read " + file;
    }
    TColor Pixel(int x, int y) const { return picture_->Colour(x, y); }
    std::string error;

private:
    std::unique_ptr<TGifPicture> picture_;
};

}  // namespace wheelfixture
