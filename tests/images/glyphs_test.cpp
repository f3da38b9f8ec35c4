#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "calc/vedic_captions.h"
#include "images/wheel.h"
#include "platform/fonts.h"

// Every glyph code of the wheel's tables (signs, objects, aspects and the
// retrograde mark) is drawn with symbols the symbol face really has.
TEST(GlyphMap, EveryTableCodeHasItsSymbolsInTheSymbolFace) {
    FT_Library lib;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(lib, FontFileOfFace("Vornask", false, SymbolCharset).c_str(), 0, &face), 0);
    // The retrograde mark of the position table; the dignity marks of the
    // Vedic charts.
    std::set<Byte> codes = {RetroGlyph, ExaltationGlyph, DebilitationGlyph};
    for (int s = 1; s <= 12; ++s) codes.insert(SignGlyphs[s]);
    for (Byte c : PlanetGlyphs) codes.insert(c);
    for (Byte c : AspectGlyphs) codes.insert(c);
    std::set<std::string> texts;
    for (Byte code : codes) {
        const std::string& text = GlyphCodeText(code);
        EXPECT_FALSE(text.empty()) << int(code);
        EXPECT_NE(text, "?") << int(code);
        EXPECT_LE(text.size(), 3u) << int(code);  // one symbol, or a short stand-in
        std::u32string cps;
        TextCodePoints(std::string(1, char(code)), SymbolCharset, cps);
        for (char32_t cp : cps) EXPECT_NE(FT_Get_Char_Index(face, cp), 0u) << int(code) << " U+" << std::hex << unsigned(cp);
        texts.insert(text);
    }
    // Distinct codes look distinct, except the codes the tables share on purpose.
    EXPECT_EQ(texts.size(), codes.size());
    EXPECT_EQ(GlyphCodeText(SignGlyphs[1]), "♈");
    EXPECT_EQ(GlyphCodeText(PlanetGlyphs[1]), "☉");
    EXPECT_EQ(GlyphCodeText(AspectGlyphs[3]), "△");
    EXPECT_EQ(GlyphCodeText('2'), "2");  // house cusps 2 and 3 are digits
    EXPECT_EQ(GlyphCodeText(0xB0), "°");
    // Degree texts of the helpers become glyph codes; other characters go.
    EXPECT_EQ(GlyphText("05°07'"), "05\xB0" "07'");
    EXPECT_EQ(GlyphText("1°Ω2"), "1\xB0" "2");
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
}

TEST(GlyphMap, FacesMapToTheirFontFiles) {
    EXPECT_EQ(FontFileOfFace("Arial", false, 1), LiberationSansFile);
    EXPECT_EQ(FontFileOfFace("arial", true, 1), LiberationSansBoldFile);
    EXPECT_EQ(FontFileOfFace("Cyrillic Condensed", false, 1), DejaVuSansCondensedFile);
    EXPECT_EQ(FontFileOfFace("Vornask", false, SymbolCharset), DejaVuSansFile);
    EXPECT_EQ(FontFileOfFace("Arial", false, SymbolCharset), DejaVuSansFile);
    EXPECT_EQ(FontFileOfFace("No Such Face", false, 1), DejaVuSansFile);
    RegisterFontFace("Site Face", LiberationSansBoldFile, "");
    EXPECT_EQ(FontFileOfFace("site face", false, 1), LiberationSansBoldFile);
    EXPECT_EQ(FontFileOfFace("Site Face", true, 1), LiberationSansBoldFile);
    EXPECT_EQ(FontFileOfFace("Site Face", false, 1, true), LiberationSansBoldFile);  // no italic file
    UnregisterFontFace("Site Face");
    // Italics from the same families.
    EXPECT_EQ(FontFileOfFace("Arial", false, 1, true), LiberationSansItalicFile);
    EXPECT_EQ(FontFileOfFace("Arial", true, 1, true), LiberationSansBoldItalicFile);
    EXPECT_EQ(FontFileOfFace("Cyrillic Condensed", false, 1, true), DejaVuSansCondensedObliqueFile);
    EXPECT_EQ(FontFileOfFace("Cyrillic Condensed", true, 1, true), DejaVuSansCondensedBoldObliqueFile);
    EXPECT_EQ(FontFileOfFace("Vornask", false, SymbolCharset, true), DejaVuSansObliqueFile);
    EXPECT_EQ(FontFileOfFace("", true, SymbolCharset, true), DejaVuSansBoldObliqueFile);
    EXPECT_EQ(FontFileOfFace("Site Face", false, 1), DejaVuSansFile);
    // 96 dots per inch, halves rounded up as MulDiv does.
    EXPECT_EQ(PointsToPixels(7), 9);
    EXPECT_EQ(PointsToPixels(8), 11);
    EXPECT_EQ(PointsToPixels(9), 12);
    EXPECT_EQ(PointsToPixels(11), 15);
    EXPECT_EQ(PointsToPixels(-9), 12);
}
