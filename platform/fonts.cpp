/*
 * Maps face names, sizes and styles to font files and FreeType faces, and renders monochrome
 * glyphs for drawing. FontFileOfFace picks a file, FontInstance keeps one instance per file and
 * pixel size, and each instance renders glyphs on first use and keeps them. Instances of one file
 * share a single open face in a process-wide map, so the face's pixel size is set again before
 * every rendering. TextCodePoints turns a text into code points, through GlyphCodeText's table for
 * the symbol character set and by UTF-8 decoding otherwise.
 */
#include "platform/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/errors.h"
#include "platform/text.h"

const char* const DejaVuSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const DejaVuSansBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const DejaVuSansCondensedFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";
const char* const DejaVuSansCondensedBoldFile =
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
const char* const LiberationSansFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
const char* const LiberationSansBoldFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
const char* const DejaVuSansObliqueFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";
const char* const DejaVuSansBoldObliqueFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf";
const char* const DejaVuSansCondensedObliqueFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Oblique.ttf";
const char* const DejaVuSansCondensedBoldObliqueFile =
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-BoldOblique.ttf";
const char* const LiberationSansItalicFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf";
const char* const LiberationSansBoldItalicFile =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf";

namespace {

// Glyph codes of the chart-symbol font. Codes below 128 are the ASCII
// characters themselves (digits, letters, "*", blank); 176 is the degree
// sign of the 8-bit code page. Where Unicode (or the symbol face) has no
// symbol, a short letter stand-in is drawn. One-letter texts are assigned
// as characters: GCC 12 warns falsely (-Wrestrict) when a one-character
// literal is assigned to a std::string.
std::array<std::string, 256> BuildGlyphCodeTexts() {
    // Bytes 128 to 255 start as "?", so a code that no assignment below names draws a question
    // mark; the assignments below set each code at most once.
    std::array<std::string, 256> t;
    for (int c = 0; c < 128; ++c) t[c] = std::string(1, char(c));
    for (int c = 128; c < 256; ++c) t[c] = '?';
    t[176] = "°";
    // Dignity marks of the Vedic charts: exaltation and debilitation.
    t[180] = "↑";
    t[179] = "↓";
    // Signs Aries..Pisces.
    const char* signs[12] = {"♈", "♉", "♊", "♋", "♌", "♍", "♎", "♏", "♐", "♑", "♒", "♓"};
    for (int i = 0; i < 12; ++i) t[192 + i] = signs[i];
    t[255] = ' ';
    // Sun..Pluto, the nodes, Lilith.
    const char* planets[10] = {"☉", "☽", "☿", "♀", "♂", "♃", "♄", "♅", "♆", "♇"};
    for (int i = 0; i < 10; ++i) t[205 + i] = planets[i];
    t[215] = "☊";
    t[216] = "☋";
    t[217] = "⚸";
    // Chiron, Ceres, Pallas, Juno, Vesta; Fortune; Earth.
    t[220] = "⚷";
    t[221] = "⚳";
    t[222] = "⚴";
    t[223] = "⚵";
    t[224] = "⚶";
    t[226] = "⊗";
    t[227] = "♁";
    // Uranian points Cupido..Poseidon.
    const char* uranian[8] = {"Cu", "Ha", "Ze", "Kr", "Ap", "Ad", "Vu", "Po"};
    for (int i = 0; i < 8; ++i) t[236 + i] = uranian[i];
    // Retrograde mark, angles and points.
    t[245] = "℞";
    t[246] = "As";
    t[247] = "MC";
    t[248] = "EP";
    t[249] = "Vx";
    t[250] = "Ds";
    t[251] = "IC";
    t[252] = 'X';
    t[253] = "11";
    t[254] = "12";
    // Planetary moons 41..64 and Mean Lilith.
    const char* moons1[9] = {"Ph", "De", "Io", "Eu", "Ga", "Ca", "Am", "Hi", "Mi"};
    for (int i = 0; i < 9; ++i) t[133 + i] = moons1[i];
    const char* moons2[5] = {"En", "Te", "Rh", "Di", "Ti"};
    for (int i = 0; i < 5; ++i) t[170 + i] = moons2[i];
    const char* moons3[8] = {"Hy", "Ia", "Pb", "Ar", "Um", "Tn", "Ob", "Mr"};
    for (int i = 0; i < 8; ++i) t[228 + i] = moons3[i];
    t[181] = "Tr";
    t[182] = "Ne";
    t[131] = "Lm";
    // Aspects, by code.
    t[142] = "☌";   // conjunction
    t[143] = "☍";   // opposition
    t[145] = "□";   // square
    t[144] = "△";   // trine
    t[146] = "✶";   // sextile
    t[150] = "⊼";   // quincunx
    t[149] = "⊻";   // semi-sextile
    t[147] = "∠";   // semi-square
    t[148] = "Ses";  // sesquiquadrate
    t[151] = 'Q';   // quintile
    t[152] = "bQ";  // bi-quintile
    t[153] = "sQ";  // semi-quintile
    t[154] = "S7";  // septile
    t[155] = 'N';   // novile
    t[156] = "bN";  // bi-novile
    t[157] = "bS";  // bi-septile
    t[158] = "tS";  // tri-septile
    t[159] = "qN";  // quadri-novile
    t[160] = "Sd";  // semi-octile
    t[128] = "Qd";  // 180/7 degrees
    t[129] = "Gl";  // 137.5 and 42.5 degrees
    t[166] = "∥";   // parallel
    t[167] = "⋕";   // contra-parallel
    return t;
}

struct FaceFiles {
    std::string regular, bold;
};

std::map<std::string, FaceFiles>& Registry() {
    // A function-local static, so the map is built on first use, even when a registration happens
    // before main.
    static std::map<std::string, FaceFiles> reg;
    return reg;
}

FT_Library Library() {
    // Started once, on the first call; if FreeType fails, the exception leaves the static
    // uninitialised and the next call tries again.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) throw ERequestFatal("FreeType cannot start");
        return l;
    }();
    return lib;
}

// An open face and the pixel size it is set to now.
struct OpenFace {
    FT_Face face = nullptr;
    int px = 0;
};

// Each path is opened once and kept for the process; a failed open is not stored, so a later call
// tries the file again. The returned reference stays valid because std::map never moves its nodes.
OpenFace& FaceOfFile(const std::string& path) {
    static std::map<std::string, OpenFace> faces;
    auto it = faces.find(path);
    if (it != faces.end()) return it->second;
    FT_Face f = nullptr;
    if (FT_New_Face(Library(), path.c_str(), 0, &f) != 0) throw ERequestFatal("Font file " + path + " cannot be opened");
    return faces.emplace(path, OpenFace{f, 0}).first->second;
}

void SetPixelSize(OpenFace& of, int px) {
    // Skips the FreeType call when the face is already at this size; px 0 marks a face that was
    // never sized.
    if (of.px == px) return;
    FT_Set_Pixel_Sizes(of.face, 0, FT_UInt(px));
    of.px = px;
}

// Rounds a 26.6 fixed-point value up to whole pixels: 65 (just over one pixel) gives 2, 64 gives
// 1.
int Ceil26(FT_Pos v) { return int((v + 63) >> 6); }

}  // namespace

const std::string& GlyphCodeText(std::uint8_t code) {
    // Built once, on first use; every byte value indexes one of the 256 entries directly.
    static const std::array<std::string, 256> texts = BuildGlyphCodeTexts();
    return texts[code];
}

void RegisterFontFace(const std::string& face, const std::string& regularFile, const std::string& boldFile) {
    // An empty bold file means the regular file is drawn for bold as well.
    Registry()[LowerCaseAscii(face)] = FaceFiles{regularFile, boldFile.empty() ? regularFile : boldFile};
}

void UnregisterFontFace(const std::string& face) { Registry().erase(LowerCaseAscii(face)); }

std::string FontFileOfFace(const std::string& face, bool bold, std::uint8_t charset, bool italic) {
    // Files of one family by [italic][bold].
    using Family = const char* const[2][2];
    static Family dejaVu = {{DejaVuSansFile, DejaVuSansBoldFile}, {DejaVuSansObliqueFile, DejaVuSansBoldObliqueFile}};
    static Family condensed = {{DejaVuSansCondensedFile, DejaVuSansCondensedBoldFile},
                               {DejaVuSansCondensedObliqueFile, DejaVuSansCondensedBoldObliqueFile}};
    static Family liberation = {{LiberationSansFile, LiberationSansBoldFile},
                                {LiberationSansItalicFile, LiberationSansBoldItalicFile}};
    // The symbol character set is tested first, so it ignores both registrations and the face
    // name. Registrations come before the built-in names, so registering "arial" replaces the
    // built-in choice. The bool arguments index the tables as 0 and 1.
    if (charset == SymbolCharset) return dejaVu[italic][bold];
    const std::string key = LowerCaseAscii(face);
    auto it = Registry().find(key);
    if (it != Registry().end()) return bold ? it->second.bold : it->second.regular;
    if (key == "arial") return liberation[italic][bold];
    if (key == "cyrillic condensed") return condensed[italic][bold];
    return dejaVu[italic][bold];
}

int PointsToPixels(int sizePt) {
    if (sizePt < 0) sizePt = -sizePt;
    // Adding 36 (half of 72) rounds to nearest: 10 pt gives 996 / 72 = 13 px, and 12 pt gives 1188
    // / 72 = 16 px. A negative size counts by its magnitude, and 0 pt gives 0, which is raised to
    // 1.
    const int px = (sizePt * 96 + 36) / 72;
    return px < 1 ? 1 : px;
}

// face points into FaceOfFile's map and is shared with every instance of the same file. px is this
// instance's size, applied again before each rendering, and glyphs keeps the renderings by code
// point.
struct TFontInstance::Impl {
    OpenFace* face = nullptr;
    int px = 0;
    std::unordered_map<char32_t, TRenderedGlyph> glyphs;
};

TFontInstance::~TFontInstance() { delete impl; }

const TRenderedGlyph& TFontInstance::Glyph(char32_t cp) {
    // References into an unordered_map stay valid as later glyphs are inserted, so callers may
    // hold a returned glyph.
    auto it = impl->glyphs.find(cp);
    if (it != impl->glyphs.end()) return it->second;
    // Another instance of the same file may have resized the shared face in the meantime, so the
    // size is set again before loading.
    SetPixelSize(*impl->face, impl->px);
    FT_Face f = impl->face->face;
    TRenderedGlyph g;
    // A code point the face cannot load is stored as an empty glyph (no bits, zero advance), so it
    // draws nothing and is not tried again.
    if (FT_Load_Char(f, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0) {
        const FT_GlyphSlot s = f->glyph;
        g.left = s->bitmap_left;
        g.top = s->bitmap_top;
        g.width = int(s->bitmap.width);
        g.rows = int(s->bitmap.rows);
        g.pitch = s->bitmap.pitch < 0 ? -s->bitmap.pitch : s->bitmap.pitch;
        // Rounds the 26.6 advance to the nearest pixel: 600 (9.375 px) gives 9.
        g.advance = int((s->advance.x + 32) >> 6);
        // The bitmap is copied because the next FT_Load_Char reuses the face's glyph slot.
        g.bits.assign(s->bitmap.buffer, s->bitmap.buffer + std::size_t(g.pitch) * g.rows);
    }
    return impl->glyphs.emplace(cp, std::move(g)).first->second;
}

TFontInstance& FontInstance(const std::string& face, int sizePt, bool bold, std::uint8_t charset, bool italic) {
    // Keyed by font file and pixel size rather than by face name, so names and point sizes that
    // resolve to the same file and pixels share one instance and its glyphs.
    static std::map<std::pair<std::string, int>, std::unique_ptr<TFontInstance>> instances;
    const std::string path = FontFileOfFace(face, bold, charset, italic);
    const int px = PointsToPixels(sizePt);
    auto key = std::make_pair(path, px);
    auto it = instances.find(key);
    if (it != instances.end()) return *it->second;
    OpenFace& of = FaceOfFile(path);
    SetPixelSize(of, px);
    auto inst = std::make_unique<TFontInstance>();
    // Read just after SetPixelSize, while the shared face is at this instance's size.
    const FT_Size_Metrics& m = of.face->size->metrics;
    inst->ascent = Ceil26(m.ascender);
    inst->descent = Ceil26(-m.descender);
    // underline_position is in font units and negative below the baseline; FT_MulFix with y_scale
    // turns it into 26.6 pixels, which are negated and rounded to rows below the baseline. Both
    // the position and the thickness are kept at 1 or more.
    const FT_Pos upos = FT_MulFix(of.face->underline_position, m.y_scale);
    const FT_Pos uthick = FT_MulFix(of.face->underline_thickness, m.y_scale);
    inst->underlinePos = int((-upos + 32) >> 6);
    if (inst->underlinePos < 1) inst->underlinePos = 1;
    inst->underlineThickness = int((uthick + 32) >> 6);
    if (inst->underlineThickness < 1) inst->underlineThickness = 1;
    // The instance owns Impl and deletes it in its destructor; the OpenFace it points to belongs
    // to FaceOfFile's map.
    inst->impl = new TFontInstance::Impl{&of, px, {}};
    return *instances.emplace(key, std::move(inst)).first->second;
}

namespace {

// Appends the code points of UTF-8 text; a byte that does not start a valid
// sequence stands for the Latin-1 character of its value.
void DecodeUTF8(std::string_view s, std::u32string& out) {
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the length: 0xxxxxxx gives 1, 110xxxxx 2, 1110xxxx 3 and
        // 11110xxx 4; a continuation byte or 0xF8 to 0xFF gives 0 and fails.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        // A sequence cut off by the end of the text, or holding a byte that is not 10xxxxxx,
        // fails; only its lead byte is then taken as Latin-1, and decoding goes on at the next
        // byte. Example: C2 B0 gives (0x02 << 6) | 0x30 = 0xB0, and a lone B0 gives 0xB0 as well.
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(c);
            ++i;
        } else {
            out.push_back(cp);
            i += len;
        }
    }
}

}  // namespace

std::string GlyphText(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += char(c);
        } else if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0xB0) {
            out += char(0xB0);
            ++i;
        }
    }
    return out;
}

void TextCodePoints(std::string_view text, std::uint8_t charset, std::u32string& out) {
    // out is cleared first, unlike DecodeUTF8, which only appends.
    out.clear();
    if (charset != SymbolCharset) {
        DecodeUTF8(text, out);
        return;
    }
    // Each byte is one glyph code whose text is decoded and appended, so a code can give several
    // code points: 192 gives one symbol, and 246 gives the two letters A and s.
    for (char ch : text) DecodeUTF8(GlyphCodeText(static_cast<unsigned char>(ch)), out);
}
