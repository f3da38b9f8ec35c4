// Generator of the static pictures the month calendars link from the site's
// "rpics" folder, drawn with the program's own canvas and GIF writer:
//   moon0.gif .. moon7.gif   the Moon phases, new Moon to waning crescent;
//   Sun.gif .. Plu.gif       the bodies Sun .. Pluto, by their picture stems;
//   Cnj.gif .. Sex.gif       the aspects conjunction .. sextile;
//   Ari.gif .. Pis.gif       the signs;
//   friendly-nakshatra.gif, temple.gif, car.gif, butterfly.gif, knife.gif,
//   skull.gif, flower.gif    the nakshatra natures of the panchanga;
//   gudi-padwa.jpg           the flag of the new year, beside the month Chaitra;
//   gem_Sun.gif .. gem_Sat.gif  a cut stone in the colour of each planet's
//                            gem, for the Gem Wizard;
//   coitus.gif               two linked rings, the fertility calendar's mark
//                            of the days to conceive;
//   star_ani.gif             the star that marks a transit the native's
//                            chart holds too (the guide, the horoscope);
//   stop.gif, run.gif, moo.gif  the wedding calendar's warning and go-ahead
//                            signs and its Moon (the Moon's glyph, lower-case name);
//   scissors.gif, no-scissors.gif  open scissors, and the same crossed out,
//                            for the hair-cut days of the Beauty calendar;
//   grape.jpg, wine-glass.gif   the marks of the wine and Bacchus calendars;
//   seal-rate-protection.gif, stop-sign-40px.gif  good and bad days for
//                            contracts in the realtor calendar.
//
//   gen_rpics OUTDIR
#include <gd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "calc/captions.h"
#include "images/gif.h"
#include "platform/canvas.h"
#include "platform/files.h"
#include "platform/fonts.h"

namespace {

constexpr int MoonSize = 32;
constexpr int GlyphSize = 20;
constexpr int GlyphPoints = 12;
constexpr TColor Navy = 0x800000, DarkRed = 0x0000C0, Blue = 0xC00000;
constexpr TColor MoonLight = 0x80FFFF, MoonDark = 0x505050, MoonRim = 0x808080;
constexpr int StarSize = 20;
constexpr TColor StarGold = 0x00C8FF, StarRim = 0x0060C0;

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

// The panchanga's pictures: small symbols painted pixel by pixel from
// shapes given by their pixel centres (x, y in pixels from the top left).
using TShape = std::function<bool(double x, double y)>;

bool InDisc(double x, double y, double cx, double cy, double r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}
bool InEllipse(double x, double y, double cx, double cy, double rx, double ry) {
    return (x - cx) * (x - cx) / (rx * rx) + (y - cy) * (y - cy) / (ry * ry) <= 1;
}
bool InBox(double x, double y, double x1, double y1, double x2, double y2) {
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}
// Within half a width of the segment (x1, y1)-(x2, y2).
bool OnSegment(double x, double y, double x1, double y1, double x2, double y2, double width) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double t = std::clamp(((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    const double px = x1 + t * dx - x, py = y1 + t * dy - y;
    return px * px + py * py <= width * width / 4;
}

void Paint(TBitmap& bmp, TColor colour, const TShape& shape) {
    TCanvas& c = bmp.Canvas();
    c.Brush.Style = bsSolid;
    c.Brush.Color = colour;
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            if (shape(x + 0.5, y + 0.5)) c.FillRect(TRect{x, y, x + 1, y + 1});
}

constexpr int NatureSize = 24;

// One nature symbol: a list of shapes painted in order on white.
void NaturePicture(const std::filesystem::path& file, const std::vector<std::pair<TColor, TShape>>& layers) {
    TBitmap bmp(NatureSize, NatureSize);
    for (const auto& [colour, shape] : layers) Paint(bmp, colour, shape);
    Save(file, bmp);
}

void NaturePictures(const std::filesystem::path& out) {
    constexpr TColor Blue = 0xE00000, Green = 0x008000, Dark = 0x303030, White = 0xFFFFFF, Yellow = 0x00D0FF,
                     Magenta = 0x8000E0, Red = 0x0000F0, Orange = 0x0080F0, Pink = 0xA040E0,
                     Steel = 0xA0A0A0, Glass = 0xF0D0A0;
    // Friendly: a smiling face.
    NaturePicture(out / "friendly-nakshatra.gif",
                  {{Blue, [](double x, double y) { return InDisc(x, y, 12, 12, 11) && !InDisc(x, y, 12, 12, 9.5); }},
                   {Blue, [](double x, double y) { return InDisc(x, y, 8.5, 9, 1.6) || InDisc(x, y, 15.5, 9, 1.6); }},
                   {Blue, [](double x, double y) {
                        return y > 13 && InDisc(x, y, 12, 11, 6.3) && !InDisc(x, y, 12, 11, 4.9);
                    }}});
    // Fixed: a temple with roof, beam, three pillars and a step.
    NaturePicture(out / "temple.gif",
                  {{Green, [](double x, double y) { return y >= 2 && y <= 8 && std::fabs(x - 12) <= (y - 2) * 10 / 6.0; }},
                   {Green, [](double x, double y) { return InBox(x, y, 3, 9, 21, 10.5); }},
                   {Green, [](double x, double y) {
                        return y >= 11 && y <= 19 && (InBox(x, y, 4.5, 11, 7, 19) || InBox(x, y, 10.8, 11, 13.2, 19) ||
                                                      InBox(x, y, 17, 11, 19.5, 19));
                    }},
                   {Green, [](double x, double y) { return InBox(x, y, 1.5, 19.5, 22.5, 22); }}});
    // Movable: a car with its windows and wheels.
    NaturePicture(out / "car.gif",
                  {{Blue, [](double x, double y) { return InBox(x, y, 1.5, 11, 22.5, 17.5); }},
                   {Blue, [](double x, double y) { return y >= 5.5 && y <= 11 && x >= 6 - (y - 5.5) * 0.6 && x <= 17 + (y - 5.5) * 0.6; }},
                   {Glass, [](double x, double y) { return InBox(x, y, 7, 7, 11.3, 10.5) || InBox(x, y, 12.7, 7, 17, 10.5); }},
                   {Dark, [](double x, double y) { return InDisc(x, y, 7, 18, 3.2) || InDisc(x, y, 17, 18, 3.2); }},
                   {Steel, [](double x, double y) { return InDisc(x, y, 7, 18, 1.3) || InDisc(x, y, 17, 18, 1.3); }}});
    // Swift: a butterfly.
    NaturePicture(out / "butterfly.gif",
                  {{Orange, [](double x, double y) {
                        return InEllipse(x, y, 7, 8, 5, 5.5) || InEllipse(x, y, 17, 8, 5, 5.5) ||
                               InEllipse(x, y, 8, 16.5, 3.8, 4) || InEllipse(x, y, 16, 16.5, 3.8, 4);
                    }},
                   {Yellow, [](double x, double y) { return InDisc(x, y, 6.5, 8, 1.8) || InDisc(x, y, 17.5, 8, 1.8); }},
                   {Dark, [](double x, double y) {
                        return InEllipse(x, y, 12, 13, 1.3, 7) || OnSegment(x, y, 12, 6.5, 9, 2, 1) ||
                               OnSegment(x, y, 12, 6.5, 15, 2, 1);
                    }}});
    // Sharp: a knife, blade and handle.
    NaturePicture(out / "knife.gif",
                  {{Steel, [](double x, double y) {
                        // Straight back, the edge curving up to the point.
                        return x >= 3 && x <= 14.5 && y >= 9 && y <= 9 + 5 * std::sqrt(std::min(1.0, (x - 3) / 6));
                    }},
                   {Magenta, [](double x, double y) { return InBox(x, y, 14, 8.5, 22.5, 14); }},
                   {White, [](double x, double y) { return InDisc(x, y, 17, 11.25, 0.9) || InDisc(x, y, 20, 11.25, 0.9); }}});
    // Fierce: a skull.
    NaturePicture(out / "skull.gif",
                  {{Red, [](double x, double y) { return InDisc(x, y, 12, 10, 8.5) || InBox(x, y, 7.5, 14, 16.5, 21); }},
                   {White, [](double x, double y) {
                        return InDisc(x, y, 8.8, 10.5, 2.2) || InDisc(x, y, 15.2, 10.5, 2.2) ||
                               (y >= 13.5 && y <= 16 && std::fabs(x - 12) <= (y - 13.5) * 0.6) ||
                               (InBox(x, y, 9, 18, 15, 21) && static_cast<int>(x) % 2 == 0);
                    }}});
    // Mixed: a flower on its stem.
    NaturePicture(out / "flower.gif",
                  {{Green, [](double x, double y) { return InBox(x, y, 11.3, 12, 12.7, 23.5) || InEllipse(x, y, 16, 19, 3.5, 1.6); }},
                   {Pink, [](double x, double y) {
                        for (int k = 0; k < 5; ++k) {
                            const double a = k * 2 * M_PI / 5 - M_PI / 2;
                            if (InDisc(x, y, 12 + 5 * std::cos(a), 9 + 5 * std::sin(a), 3.3)) return true;
                        }
                        return false;
                    }},
                   {Yellow, [](double x, double y) { return InDisc(x, y, 12, 9, 2.8); }}});
}

// A picture written as a JPEG through a temporary file renamed into place.
void SaveJpeg(const std::filesystem::path& file, TBitmap& bmp) {
    int size = 0;
    void* bytes = gdImageJpegPtr(bmp.Image(), &size, 90);
    const bool written =
        bytes && WriteFileInPlace(file.string(), std::string_view(static_cast<const char*>(bytes), std::size_t(size)))
                     .empty();
    gdFree(bytes);
    if (!written) {
        std::cerr << "gen_rpics: cannot write " << file.string() << "\n";
        std::exit(1);
    }
}

// The gudi of the new year (the month Chaitra): a pole with a silk cloth, a
// garland and neem leaves, crowned by an upturned copper pot, under the sky.
void GudiPadwaPicture(const std::filesystem::path& file) {
    constexpr int W = 48, H = 72;
    TBitmap bmp(W, H);
    constexpr TColor Sky = 0xF8E8C8, Ground = 0x3A6A8A, Pole = 0x1E4A7A, Copper = 0x3070C8, Shine = 0x70B0F0,
                     Silk = 0x10B0F8, Border = 0x2020C0, Garland = 0x1070F0, Neem = 0x208030;
    Paint(bmp, Sky, [](double, double) { return true; });
    Paint(bmp, Ground, [](double, double y) { return y > 64; });
    Paint(bmp, Pole, [](double x, double y) { return InBox(x, y, 22.5, 12, 25.5, 66); });
    // The cloth hangs from under the pot and widens downwards.
    Paint(bmp, Silk, [](double x, double y) { return y >= 15 && y <= 40 && std::fabs(x - 24) <= 3 + (y - 15) * 0.5; });
    Paint(bmp, Border, [](double x, double y) { return y >= 37 && y <= 40 && std::fabs(x - 24) <= 3 + (y - 15) * 0.5; });
    Paint(bmp, Neem, [](double x, double y) {
        return InEllipse(x, y, 17, 15, 4.5, 1.8) || InEllipse(x, y, 31, 15, 4.5, 1.8) || InEllipse(x, y, 15, 19, 4, 1.6) ||
               InEllipse(x, y, 33, 19, 4, 1.6);
    });
    Paint(bmp, Garland, [](double x, double y) {
        for (int k = 0; k <= 6; ++k)
            if (InDisc(x, y, 18 + k * 2, 17 + 2.5 * std::sin(k * M_PI / 6), 1.4)) return true;
        return false;
    });
    Paint(bmp, Copper, [](double x, double y) { return y <= 12 && InEllipse(x, y, 24, 8, 7, 6.5); });
    Paint(bmp, Copper, [](double x, double y) { return InBox(x, y, 20, 12, 28, 14); });
    Paint(bmp, Shine, [](double x, double y) { return InEllipse(x, y, 21.5, 6.5, 1.2, 2.5); });

    SaveJpeg(file, bmp);
}

// A colour with each of its parts moved towards white (f > 0) or black
// (f < 0) by the fraction |f|.
TColor Shade(TColor c, double f) {
    TColor out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const double v = (c >> shift) & 0xFF;
        const double w = f > 0 ? v + (255 - v) * f : v * (1 + f);
        out |= TColor(std::lround(w)) << shift;
    }
    return out;
}

// A brilliant-cut stone seen from the side: the crown with its table and
// two facets above the girdle, the pavilion below it, each facet a shade of
// the stone's colour inside a dark outline.
void GemPicture(const std::filesystem::path& file, TColor colour) {
    constexpr int size = 48;
    constexpr TColor outline = 0x404040;
    TBitmap bmp(size, size);
    TCanvas& c = bmp.Canvas();
    c.Pen.Color = outline;
    const int lines[][4] = {
        {14, 8, 34, 8},  {34, 8, 44, 18},  {44, 18, 24, 42}, {24, 42, 4, 18},  {4, 18, 14, 8},  // outline
        {4, 18, 44, 18},                                                                      // girdle
        {14, 8, 18, 18}, {34, 8, 30, 18},                                                     // crown facets
        {18, 18, 24, 42}, {30, 18, 24, 42},                                                   // pavilion facets
    };
    for (const auto& l : lines) {
        c.MoveTo(l[0], l[1]);
        c.LineTo(l[2], l[3]);
        c.FillRect(TRect{l[2], l[3], l[2] + 1, l[3] + 1});  // the end point LineTo leaves out
    }
    // A seed inside each facet with its shade.
    const struct {
        int x, y;
        double shade;
    } facets[] = {{24, 13, 0.55}, {10, 15, 0.2}, {38, 15, -0.15}, {12, 21, 0.1}, {24, 30, -0.05}, {33, 22, -0.35}};
    for (const auto& f : facets) {
        c.Brush.Color = Shade(colour, f.shade);
        c.FloodFill(f.x, f.y, outline, fsBorder);
    }
    Save(file, bmp);
}

// The gems of the planets Sun .. Saturn: ruby, pearl, emerald, diamond, red
// coral, yellow sapphire, blue sapphire.
void GemPictures(const std::filesystem::path& out) {
    const TColor gems[8] = {0, 0x3010D0, 0xE0E8F0, 0x40A020, 0xF8E8D0, 0x3060F0, 0x20D0F0, 0xC04010};
    for (int id = 1; id <= 7; ++id) GemPicture(out / ("gem_" + std::string(ObjFileStems[id]) + ".gif"), gems[id]);
    std::cerr << "gen_rpics: 7 gem pictures in " << out.string() << "\n";
}

// Two linked rings side by side.
void RingsPicture(const std::filesystem::path& file) {
    constexpr int Width = 26, Height = 18, Ring = 16;
    constexpr TColor Rose = 0x6030C0, Plum = 0x803060;
    TBitmap bmp(Width, Height);
    TCanvas& c = bmp.Canvas();
    c.Brush.Style = bsClear;
    c.Pen.Width = 2;
    c.Pen.Color = Rose;
    c.Ellipse(1, 1, 1 + Ring, 1 + Ring);
    c.Pen.Color = Plum;
    c.Ellipse(Width - 1 - Ring, 1, Width - 1, 1 + Ring);
    Save(file, bmp);
}

// A gold five-pointed star, point up, with a darker rim: the pixels of the
// star with a neighbour outside it.
void StarPicture(const std::filesystem::path& file) {
    double pts[10][2];
    const double mid = StarSize / 2.0, outer = StarSize / 2.0 - 0.5, inner = outer * 0.42;
    for (int k = 0; k < 10; ++k) {
        const double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 == 0 ? outer : inner;
        pts[k][0] = mid + r * std::cos(a);
        pts[k][1] = mid + 0.6 + r * std::sin(a);
    }
    // Inside the outline, by the even-odd rule.
    const auto inside = [&pts](double x, double y) {
        bool in = false;
        for (int i = 0, j = 9; i < 10; j = i++)
            if ((pts[i][1] > y) != (pts[j][1] > y) &&
                x < (pts[j][0] - pts[i][0]) * (y - pts[i][1]) / (pts[j][1] - pts[i][1]) + pts[i][0])
                in = !in;
        return in;
    };
    TBitmap bmp(StarSize, StarSize);
    Paint(bmp, StarRim, inside);
    Paint(bmp, StarGold, [&inside](double x, double y) {
        return inside(x, y) && inside(x - 1, y) && inside(x + 1, y) && inside(x, y - 1) && inside(x, y + 1);
    });
    Save(file, bmp);
}

// The wedding calendar's pictures: a red octagon with a white bar (a hard
// aspect of the day's Moon: better not), a green disc with a white arrow (a
// trine to Venus or Jupiter: go ahead), and the Moon's glyph as "moo.gif".
void WeddingPictures(const std::filesystem::path& out) {
    constexpr TColor Red = 0x0000D0, Green = 0x00A000, White = 0xFFFFFF;
    constexpr double Mid = GlyphSize / 2.0;
    TBitmap stop(GlyphSize, GlyphSize);
    Paint(stop, Red, [](double x, double y) {
        const double dx = std::fabs(x - Mid), dy = std::fabs(y - Mid);
        return dx <= 9 && dy <= 9 && dx + dy <= 13;
    });
    Paint(stop, White, [](double x, double y) { return InBox(x, y, 4, 8.5, 16, 11.5); });
    Save(out / "stop.gif", stop);
    TBitmap run(GlyphSize, GlyphSize);
    Paint(run, Green, [](double x, double y) { return InDisc(x, y, Mid, Mid, 9.5); });
    Paint(run, White, [](double x, double y) {
        return InBox(x, y, 4, 8.5, 11, 11.5) || (x >= 10.5 && x <= 16 && std::fabs(y - Mid) <= (16 - x) * 0.9);
    });
    Save(out / "run.gif", run);
    GlyphPicture(out / "moo.gif", BodyGlyph(2), Navy);
    std::cerr << "gen_rpics: 3 wedding calendar pictures in " << out.string() << "\n";
}

// Open scissors, the handles on the left and the blades crossing at the
// pivot; the crossed-out picture adds a red ring with a slash over them.
void ScissorsPicture(const std::filesystem::path& file, bool crossed) {
    constexpr int size = 24;
    constexpr TColor Handle = 0xA03010, Blade = 0x707070, Pivot = 0x303030, Cross = 0x0000E0;
    TBitmap bmp(size, size);
    Paint(bmp, Handle, [](double x, double y) {
        return (InDisc(x, y, 5.5, 6.5, 4) && !InDisc(x, y, 5.5, 6.5, 2.2)) ||
               (InDisc(x, y, 5.5, 17.5, 4) && !InDisc(x, y, 5.5, 17.5, 2.2));
    });
    Paint(bmp, Blade, [](double x, double y) {
        return OnSegment(x, y, 8.5, 8.5, 22, 16.5, 2.4) || OnSegment(x, y, 8.5, 15.5, 22, 7.5, 2.4);
    });
    Paint(bmp, Pivot, [](double x, double y) { return InDisc(x, y, 14, 12, 1.3); });
    if (crossed)
        Paint(bmp, Cross, [](double x, double y) {
            return (InDisc(x, y, 12, 12, 11.5) && !InDisc(x, y, 12, 12, 9.5)) || OnSegment(x, y, 4.5, 4.5, 19.5, 19.5, 2);
        });
    Save(file, bmp);
}

void ScissorsPictures(const std::filesystem::path& out) {
    ScissorsPicture(out / "scissors.gif", false);
    ScissorsPicture(out / "no-scissors.gif", true);
    std::cerr << "gen_rpics: 2 scissors pictures in " << out.string() << "\n";
}

// The marks of the wine, Bacchus and realtor calendars.
// A bunch of grapes with its stalk and a leaf, as a JPEG.
void GrapePicture(const std::filesystem::path& file) {
    constexpr int W = 40, H = 48;
    constexpr TColor Stalk = 0x204070, Leaf = 0x30A040, Skin = 0x602050, Grape = 0x902870, Shine = 0xD0A0D0;
    TBitmap bmp(W, H);
    Paint(bmp, Stalk, [](double x, double y) { return OnSegment(x, y, 20, 2, 20, 11, 2.5); });
    Paint(bmp, Leaf, [](double x, double y) { return InEllipse(x, y, 28, 7, 7, 3.5); });
    // Rows of four, three, two and one grape.
    static const double centres[][2] = {{8, 15}, {16, 15}, {24, 15}, {32, 15}, {12, 23}, {20, 23},
                                        {28, 23}, {16, 31}, {24, 31}, {20, 39}};
    for (const auto& c : centres) {
        const double cx = c[0], cy = c[1];
        Paint(bmp, Skin, [=](double x, double y) { return InDisc(x, y, cx, cy, 4.6); });
        Paint(bmp, Grape, [=](double x, double y) { return InDisc(x, y, cx, cy, 3.7); });
        Paint(bmp, Shine, [=](double x, double y) { return InDisc(x, y, cx - 1.5, cy - 1.5, 1.1); });
    }
    SaveJpeg(file, bmp);
}

// A glass of red wine: the bowl, filled from its middle, on a stem and foot.
void WineGlassPicture(const std::filesystem::path& file) {
    constexpr TColor Rim = 0x808080, Glass = 0xF8F0E8, Wine = 0x2010A0;
    TBitmap bmp(24, 32);
    const auto bowl = [](double x, double y, double shrink) {
        return y >= 2 && InEllipse(x, y, 12, 2, 8.5 - shrink, 14 - shrink);
    };
    Paint(bmp, Rim, [&](double x, double y) { return bowl(x, y, 0) || InBox(x, y, 11, 15, 13, 27) ||
                                                      InEllipse(x, y, 12, 28, 7, 2.5); });
    Paint(bmp, Glass, [&](double x, double y) { return y >= 3 && bowl(x, y, 1); });
    Paint(bmp, Wine, [&](double x, double y) { return y >= 7 && bowl(x, y, 1); });
    Save(file, bmp);
}

// A golden seal with a check mark and two ribbons: a good time for contracts.
void SealPicture(const std::filesystem::path& file) {
    constexpr TColor Ribbon = 0x2020C0, Gold = 0x20B8E8, Inner = 0x1090C8, Mark = 0xFFFFFF;
    TBitmap bmp(40, 40);
    Paint(bmp, Ribbon, [](double x, double y) {
        return OnSegment(x, y, 16, 22, 10, 37, 6) || OnSegment(x, y, 24, 22, 30, 37, 6);
    });
    Paint(bmp, Gold, [](double x, double y) {
        const double a = std::atan2(y - 17, x - 20);
        return InDisc(x, y, 20, 17, 14 + 1.5 * std::cos(16 * a));
    });
    Paint(bmp, Inner, [](double x, double y) { return InDisc(x, y, 20, 17, 10); });
    Paint(bmp, Mark, [](double x, double y) {
        return OnSegment(x, y, 14, 17, 18, 21, 2.5) || OnSegment(x, y, 18, 21, 26, 12, 2.5);
    });
    Save(file, bmp);
}

// A red octagonal stop sign with a white border and "STOP": avoid contracts.
void StopSignPicture(const std::filesystem::path& file) {
    constexpr TColor Edge = 0x000090, Border = 0xFFFFFF, Red = 0x0000D8;
    TBitmap bmp(40, 40);
    // Distance from the centre in the octagon's measure (its apothem).
    const auto octagon = [](double x, double y) {
        const double dx = std::fabs(x - 20), dy = std::fabs(y - 20);
        return std::max({dx, dy, (dx + dy) / std::sqrt(2.0)});
    };
    Paint(bmp, Edge, [&](double x, double y) { return octagon(x, y) <= 19.5; });
    Paint(bmp, Border, [&](double x, double y) { return octagon(x, y) <= 18; });
    Paint(bmp, Red, [&](double x, double y) { return octagon(x, y) <= 16.5; });
    TCanvas& c = bmp.Canvas();
    c.Font.Name = "Arial";
    c.Font.Size = 7;
    c.Font.Style = fsBold;
    c.Font.Color = Border;
    c.Brush.Style = bsClear;
    const std::string text = "STOP";
    c.TextOut((40 - c.TextWidth(text)) / 2, (40 - c.TextHeight(text)) / 2, text);
    Save(file, bmp);
}

void CalendarMarkPictures(const std::filesystem::path& out) {
    GrapePicture(out / "grape.jpg");
    WineGlassPicture(out / "wine-glass.gif");
    SealPicture(out / "seal-rate-protection.gif");
    StopSignPicture(out / "stop-sign-40px.gif");
    std::cerr << "gen_rpics: 4 calendar marks in " << out.string() << "\n";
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
    NaturePictures(out);
    GudiPadwaPicture(out / "gudi-padwa.jpg");
    RingsPicture(out / "coitus.gif");
    StarPicture(out / "star_ani.gif");
    std::cerr << "gen_rpics: 45 pictures in " << out.string() << "\n";
    GemPictures(out);
    WeddingPictures(out);
    ScissorsPictures(out);
    CalendarMarkPictures(out);
    return 0;
}
