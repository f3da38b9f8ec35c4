// Fonts for drawing: a registry from the face names the program asks for to
// font files, FreeType faces opened once per process, rendered glyphs kept
// for the process, and the map from the chart-symbol font's glyph codes to
// the symbols of the font really used.
//
// Sizes are in points and turned into pixels at 96 dots per inch, the
// resolution the chart layouts are measured in. Rendering is monochrome (no
// anti-aliasing), so fills seal and picture colours stay exact.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The character set that marks the chart-symbol font: its texts are
// sequences of glyph codes 0..255, not UTF-8.
constexpr std::uint8_t SymbolCharset = 2;

// Font files of the Debian packages the registry maps to.
extern const char* const DejaVuSansFile;
extern const char* const DejaVuSansBoldFile;
extern const char* const DejaVuSansCondensedFile;
extern const char* const DejaVuSansCondensedBoldFile;
extern const char* const LiberationSansFile;
extern const char* const LiberationSansBoldFile;
// Their italic (oblique) forms.
extern const char* const DejaVuSansObliqueFile;
extern const char* const DejaVuSansBoldObliqueFile;
extern const char* const DejaVuSansCondensedObliqueFile;
extern const char* const DejaVuSansCondensedBoldObliqueFile;
extern const char* const LiberationSansItalicFile;
extern const char* const LiberationSansBoldItalicFile;

// The text (UTF-8) that stands for one glyph code of the chart-symbol font:
// a Unicode symbol the symbol face has, or a short letter stand-in.
const std::string& GlyphCodeText(std::uint8_t code);
// Text for the chart-symbol font from UTF-8 helper output (degree texts):
// the degree sign becomes its glyph code 176, ASCII stays, every other
// character is dropped.
std::string GlyphText(std::string_view utf8);

// Registers a face name with its regular and bold files for the process
// (what private font registration was). A later registration of the same
// name replaces the earlier one.
void RegisterFontFace(const std::string& face, const std::string& regularFile,
                      const std::string& boldFile);
// Removes a registration made by RegisterFontFace.
void UnregisterFontFace(const std::string& face);
// The font file drawn for a face: registered faces first, then "Arial"
// (Liberation Sans) and "Cyrillic Condensed" (DejaVu Sans Condensed); the
// symbol character set always takes the symbol face (DejaVu Sans); any other
// name falls back to DejaVu Sans. Italic takes the italic (oblique) file of
// the same family; a registered face has none and stays upright.
std::string FontFileOfFace(const std::string& face, bool bold, std::uint8_t charset, bool italic = false);

// One glyph rendered in one bit per pixel.
struct TRenderedGlyph {
    int left = 0;     // from the pen position to the first column
    int top = 0;      // from the baseline up to the first row
    int width = 0, rows = 0, pitch = 0;
    int advance = 0;  // whole pixels the pen moves on
    std::vector<std::uint8_t> bits;
    bool Pixel(int x, int y) const { return bits[y * pitch + (x >> 3)] & (0x80 >> (x & 7)); }
};

// A face at one pixel size.
class TFontInstance {
public:
    TFontInstance() = default;
    ~TFontInstance();
    TFontInstance(const TFontInstance&) = delete;
    TFontInstance& operator=(const TFontInstance&) = delete;
    int ascent = 0, descent = 0;  // whole pixels above and below the baseline
    int underlinePos = 0;         // rows below the baseline
    int underlineThickness = 1;
    int Height() const { return ascent + descent; }
    // The glyph of a code point, rendered on first use and kept.
    const TRenderedGlyph& Glyph(char32_t cp);

    struct Impl;
    Impl* impl = nullptr;
};

// The instance for a face name, size in points, boldness, character set and
// slant.
// Faces are opened once per process; throws ERequestFatal when the font file
// cannot be opened.
TFontInstance& FontInstance(const std::string& face, int sizePt, bool bold, std::uint8_t charset,
                            bool italic = false);

// Pixel height of a size in points at 96 dots per inch: size * 96 / 72,
// halves rounded up, at least 1.
int PointsToPixels(int sizePt);

// The code points drawn for a text: glyph codes mapped through
// GlyphCodeText for the symbol character set, else UTF-8 decoded (a byte
// that is not valid UTF-8 stands for itself as a Latin-1 character).
void TextCodePoints(std::string_view text, std::uint8_t charset, std::u32string& out);
