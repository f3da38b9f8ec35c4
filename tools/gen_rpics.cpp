// Generator of the static pictures the month calendars link from the site's
// "rpics" folder, drawn with the program's own canvas and GIF writer:
//   moon0.gif .. moon7.gif   the Moon phases, new Moon to waning crescent;
//   Sun.gif .. Plu.gif       the bodies Sun .. Pluto, by their picture stems;
//   Cnj.gif .. Sex.gif       the aspects conjunction .. sextile;
//   Ari.gif .. Pis.gif       the signs.
//
//   gen_rpics OUTDIR
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>

#include "calc/captions.h"
#include "images/gif.h"
#include "platform/canvas.h"
#include "platform/fonts.h"

namespace {

constexpr int MoonSize = 32;
constexpr int GlyphSize = 20;
constexpr int GlyphPoints = 12;
constexpr TColor Navy = 0x800000, DarkRed = 0x0000C0, Blue = 0xC00000;
constexpr TColor MoonLight = 0x80FFFF, MoonDark = 0x505050, MoonRim = 0x808080;

// Codes of the chart-symbol font: bodies Sun .. Pluto, aspects
// conjunction, opposition, square, trine, sextile, signs Aries .. Pisces.
constexpr Byte BodyGlyph(int id) { return static_cast<Byte>(0xCD + id - 1); }
constexpr Byte AspectGlyphs[5] = {142, 143, 145, 144, 146};
constexpr Byte SignGlyph(int sign) { return static_cast<Byte>(0xC0 + sign - 1); }
// Sign colours by element: fire, earth, air, water.
constexpr TColor ElementColour[4] = {0x0000C0, 0x006000, 0x008080, 0xC00000};

void Save(const std::filesystem::path& file, TBitmap& bmp) {
    std::string err;
    SaveBmpAsGIF(file.string(), &bmp, err);
    if (!err.empty()) {
        std::cerr << "gen_rpics: " << err << "\n";
        std::exit(1);
    }
}

// One symbol-font glyph, centred on a white square.
void GlyphPicture(const std::filesystem::path& file, Byte code, TColor colour) {
    TBitmap bmp(GlyphSize, GlyphSize);
    TCanvas& c = bmp.Canvas();
    c.Font.Name = "Zarnic";
    c.Font.Charset = SymbolCharset;
    c.Font.Size = GlyphPoints;
    c.Font.Color = colour;
    c.Brush.Style = bsClear;
    const std::string text(1, static_cast<char>(code));
    c.TextOut((GlyphSize - c.TextWidth(text)) / 2, (GlyphSize - c.TextHeight(text)) / 2, text);
    Save(file, bmp);
}

// The Moon's disc as seen at an elongation from the Sun (degrees): the lit
// part on the right while waxing, on the left while waning, the terminator
// half an ellipse.
void MoonPicture(const std::filesystem::path& file, double elongation) {
    TBitmap bmp(MoonSize, MoonSize);
    TCanvas& c = bmp.Canvas();
    const double r = MoonSize / 2.0 - 1, mid = MoonSize / 2.0;
    const bool waxing = elongation < 180;
    const double k = std::cos((waxing ? elongation : elongation - 180) * M_PI / 180);
    for (int y = 0; y < MoonSize; ++y) {
        const double dy = y + 0.5 - mid;
        if (std::fabs(dy) >= r) continue;
        const double w = std::sqrt(r * r - dy * dy);
        for (int x = 0; x < MoonSize; ++x) {
            const double dx = x + 0.5 - mid;
            if (std::fabs(dx) > w) continue;
            const bool lit = waxing ? dx >= w * k : dx <= w * k;
            c.Brush.Color = lit ? MoonLight : MoonDark;
            c.FillRect(TRect{x, y, x + 1, y + 1});
        }
    }
    c.Pen.Color = MoonRim;
    c.Brush.Style = bsClear;
    c.Ellipse(0, 0, MoonSize, MoonSize);
    Save(file, bmp);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: gen_rpics OUTDIR\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    RegisterFontFace("Zarnic", DejaVuSansFile, DejaVuSansBoldFile);
    for (int phase = 0; phase < 8; ++phase) MoonPicture(out / ("moon" + std::to_string(phase) + ".gif"), phase * 45.0);
    for (int id = 1; id <= 10; ++id)
        GlyphPicture(out / (std::string(ObjFileStems[id]) + ".gif"), BodyGlyph(id), Navy);
    for (int typ = 0; typ < 5; ++typ)
        GlyphPicture(out / (std::string(AspFileStems[typ]) + ".gif"), AspectGlyphs[typ], typ < 3 ? DarkRed : Blue);
    for (int sign = 1; sign <= 12; ++sign)
        GlyphPicture(out / (std::string(SignAbbr3[sign]) + ".gif"), SignGlyph(sign), ElementColour[(sign - 1) % 4]);
    std::cerr << "gen_rpics: 35 pictures in " << out.string() << "\n";
    return 0;
}
