/*
 * Checks the caption tables: every entry must be valid UTF-8, empty entries appear only where
 * intended, sample texts are spot-checked in each language, and tables counted from 1 are matched
 * against those counted from 0. Any index outside a table must end the request with ERequestFatal.
 * The EmptyEntries overloads walk a single TCaptionList, or a whole TCaptionTable row by row, and
 * count the empty texts along the way.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calc/captions.h"
#include "calc/vedic_captions.h"
#include "platform/errors.h"

namespace {

// Each lead byte gives the sequence length: 0xxxxxxx 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4. Every
// following byte must match 10xxxxxx. For é, encoded as C3 A9: C3 >> 5 is 6 and A9 >> 6 is 2. A
// sequence cut short meets the terminating 0, fails the continuation test and returns false before
// reading further.
bool ValidUTF8(const char* s) {
    for (auto p = reinterpret_cast<const unsigned char*>(s); *p;) {
        // A stray continuation byte or any byte of the form 11111xxx gives length 0.
        int len = *p < 0x80 ? 1 : (*p >> 5) == 6 ? 2 : (*p >> 4) == 14 ? 3 : (*p >> 3) == 30 ? 4 : 0;
        if (len == 0) return false;
        for (int k = 1; k < len; ++k)
            if (p[k] >> 6 != 2) return false;
        p += len;
    }
    return true;
}

// Counts the empty entries of one row and checks that every entry is valid UTF-8.
template <int Lo, int Hi>
int EmptyEntries(const TCaptionList<Lo, Hi>& row) {
    // n counts every entry the row yields, so a null entry is both reported and counted.
    int empty = 0, n = 0;
    for (const char* s : row) {
        ++n;
        EXPECT_TRUE(s && ValidUTF8(s)) << row.Name() << " entry " << n - 1;
        if (s && !*s) ++empty;
    }
    // The iteration has to visit every index from Lo to Hi exactly once.
    EXPECT_EQ(n, Hi - Lo + 1) << row.Name();
    return empty;
}

template <int Rows, int Lo, int Hi, int RowLo>
int EmptyEntries(const TCaptionTable<Rows, Lo, Hi, RowLo>& t) {
    int empty = 0;
    // Rows are indexed by their own numbers, starting at RowLo, not from 0.
    for (int r = RowLo; r < RowLo + Rows; ++r) empty += EmptyEntries(t[r]);
    return empty;
}

TEST(Captions, EveryTableIsCompleteWhereItHasTexts) {
    // Tables with texts at every index.
    EXPECT_EQ(EmptyEntries(ObjNames), 0);
    EXPECT_EQ(EmptyEntries(VedObjNames), 0);
    EXPECT_EQ(EmptyEntries(ObjAbbr3), 0);
    EXPECT_EQ(EmptyEntries(VedObjAbbr), 0);
    EXPECT_EQ(EmptyEntries(SignNames), 0);
    EXPECT_EQ(EmptyEntries(SignNamesGen), 0);
    EXPECT_EQ(EmptyEntries(SignNamesPrep), 0);
    EXPECT_EQ(EmptyEntries(SignAbbr3), 0);
    EXPECT_EQ(EmptyEntries(SignAbbr2), 0);
    EXPECT_EQ(EmptyEntries(VedSignAbbr), 0);
    EXPECT_EQ(EmptyEntries(ElementNames), 0);
    EXPECT_EQ(EmptyEntries(ElementNamesGen), 0);
    EXPECT_EQ(EmptyEntries(AspNames), 0);
    EXPECT_EQ(EmptyEntries(AspAbbr), 0);
    EXPECT_EQ(EmptyEntries(AspColorKeys), 0);
    EXPECT_EQ(EmptyEntries(AspAngleText), 0);
    EXPECT_EQ(EmptyEntries(AspAngleText3), 0);
    EXPECT_EQ(EmptyEntries(AspAppSepNames), 0);
    EXPECT_EQ(EmptyEntries(HouseSystemNames), 0);
    EXPECT_EQ(EmptyEntries(CuspMethodNames), 0);
    EXPECT_EQ(EmptyEntries(HouseRomanNumerals), 0);
    EXPECT_EQ(EmptyEntries(MoonPhaseNames), 0);
    EXPECT_EQ(EmptyEntries(EphNames), 0);
    EXPECT_EQ(EmptyEntries(MinorBodyNames), 0);
    EXPECT_EQ(EmptyEntries(PlanetMoonNames), 0);
    EXPECT_EQ(EmptyEntries(StarTableHeaders), 0);
    EXPECT_EQ(EmptyEntries(StarMagnitudeNames), 0);
    EXPECT_EQ(EmptyEntries(VOCMoonCaption), 0);
    EXPECT_EQ(EmptyEntries(GenderWantedNames), 0);
    EXPECT_EQ(EmptyEntries(TimeZoneCaptions), 0);
    EXPECT_EQ(EmptyEntries(DefaultPlaceNames), 0);
    EXPECT_EQ(EmptyEntries(DefaultPersonNames), 0);
    EXPECT_EQ(EmptyEntries(ZeroCoordMsg), 0);
    EXPECT_EQ(EmptyEntries(LunarMonthNames), 0);
    EXPECT_EQ(EmptyEntries(NakshatraNatureCaptions), 0);
    EXPECT_EQ(EmptyEntries(NatureColours), 0);
    EXPECT_EQ(EmptyEntries(NatureActivityTexts), 0);
    EXPECT_EQ(EmptyEntries(YogaNames), 0);
    EXPECT_EQ(EmptyEntries(KaranaNames), 0);
    EXPECT_EQ(EmptyEntries(UpagrahaAbbrevs), 0);
    EXPECT_EQ(EmptyEntries(AyanamsaNames), 0);
    EXPECT_EQ(EmptyEntries(NakshatraNamesVoid), 0);
    EXPECT_EQ(EmptyEntries(NakshatraNames), 0);
    EXPECT_EQ(EmptyEntries(DasaSystemNames), 0);
    EXPECT_EQ(EmptyEntries(DignityCaptions), 0);
    EXPECT_EQ(EmptyEntries(TithiNames), 0);
    // DasaLevelNames is a separate table for each language, so each is counted on its own.
    for (int lang = 0; lang < 2; ++lang) EXPECT_EQ(EmptyEntries(DasaLevelNames[lang]), 0);
    // Tables with empty entries by design: no child gender at 0, no picture
    // for nature class 0, vargas only at 20 harmonics (Russian lacks four).
    EXPECT_EQ(EmptyEntries(ChildGenderNames), 3);
    EXPECT_EQ(EmptyEntries(NaturePictures), 1);
    EXPECT_EQ(EmptyEntries(VargaNames[0]), 40);
    EXPECT_EQ(EmptyEntries(VargaNames[1]), 44);
}

TEST(Captions, TextsAsTheSystemPrintsThem) {
    // An index with no name is printed as its own digits.
    EXPECT_STREQ(ObjNames[0][67], "67");
    EXPECT_STREQ(ObjNames[0][66], "Obj.X");
    EXPECT_STREQ(ObjNames[1][16], "Раху");
    EXPECT_STREQ(ObjNames[1][81], "Вега");
    // Some Russian rows keep the Latin text.
    EXPECT_STREQ(ObjNames[1][72], "Spica");
    EXPECT_STREQ(ObjAbbr3[88], "Asc");
    // ObjAbbr3 reaches index 99, beyond the 0..87 range of ObjNames.
    EXPECT_STREQ(ObjAbbr3[99], "C12");
    EXPECT_STREQ(VedObjNames[0][21], "Lagna");
    EXPECT_STREQ(VedObjNames[0][66], "66");
    EXPECT_STREQ(VedObjNames[0][1], "Sun");
    EXPECT_STREQ(VedObjNames[1][21], "Асц");
    EXPECT_STREQ(SignNames[2][1], "Belier");
    EXPECT_STREQ(SignNames[1][12], "Рыбы");
    EXPECT_STREQ(SignNamesGen[0][5], "Leo");
    EXPECT_STREQ(SignNamesGen[1][5], "Льва");
    EXPECT_STREQ(SignNamesPrep[1][3], "Близнецах");
    EXPECT_STREQ(SignAbbr2[1][10], "КО");
    EXPECT_STREQ(VedSignAbbr[4], "CA");
    EXPECT_STREQ(ElementNamesGen[1][4], "Кардинального");
    EXPECT_STREQ(AspColorKeys[0], "Con");
    EXPECT_STREQ(AspAbbr[0], "Cnj");
    EXPECT_STREQ(AspAngleText[12], "51.4");
    EXPECT_STREQ(AspAngleText3[18], "022");
    EXPECT_STREQ(AspNames[1][19], "Квардециль");
    EXPECT_STREQ(MoonPhaseNames[0][1], "Waxing crescent");
    EXPECT_STREQ(StarTableHeaders[0][3], "&nbsp;Latitude&nbsp");
    EXPECT_STREQ(HouseSystemNames[1][13], "Натуральная (0° Овна)");
    EXPECT_STREQ(EphNames[0][3], "external");
    EXPECT_STREQ(ChildGenderNames[2][2], "fillette");
    EXPECT_STREQ(DefaultPersonNames[0], "No Name");
    EXPECT_STREQ(VOCMoonCaption[1], "Луна б/к");
    // The Russian zone list differs from the English one only at 0..2.
    for (int i = 0; i < 75; ++i) {
        // Only the first three captions differ between English and Russian. The loop covers all 75
        // indices, 0 to 74, the same range that TimeZoneOffsets is read at below.
        EXPECT_EQ(std::strcmp(TimeZoneCaptions[0][i], TimeZoneCaptions[1][i]) != 0, i < 3) << i;
    }
    EXPECT_STREQ(TimeZoneCaptions[0][70], "(GMT-08:00) Pacific Time (US & Canada); Tijuana");
    EXPECT_EQ(TimeZoneOffsets[24], 5.75);
    EXPECT_EQ(TimeZoneOffsets[56], -3.5);
    EXPECT_EQ(TimeZoneOffsets[74], -12.0);
    EXPECT_EQ(ElementColors[1], 0x000080);
    EXPECT_TRUE(AngularHouses[10]);
    EXPECT_FALSE(AngularHouses[2]);
}

TEST(Captions, VedicTables) {
    EXPECT_STREQ(VargaNames[0][13], "");
    EXPECT_STREQ(VargaNames[1][5], "");
    EXPECT_STREQ(VargaNames[1][9], "Навамса");
    EXPECT_STREQ(VargaNames[0][60], "Shashtiamsa");
    EXPECT_STREQ(AyanamsaNames[1][20], "J2000");
    EXPECT_STREQ(AyanamsaNames[1][16], "Альдебаран, 15° Тельца");
    EXPECT_STREQ(NakshatraNamesVoid[0][0], "void");
    EXPECT_STREQ(NakshatraNamesVoid[1][0], "nil");
    EXPECT_STREQ(NatureColours[4], "#0000");
    EXPECT_STREQ(NatureColours[7], "#0000");
    EXPECT_STREQ(NakshatraNatureCaptions[14], "movable");
    EXPECT_STREQ(UpagrahaAbbrevs[10], "Md");
    EXPECT_STREQ(DasaLevelNames[1][0][1], "Букти");
    EXPECT_STREQ(DasaLevelNames[0][3][2], "Pratya");
    EXPECT_STREQ(DignityCaptions[3][1], "Учча");
    EXPECT_STREQ(TithiNames[16], "Pratipati");
    EXPECT_STREQ(TithiNames[29], "Chaturdasi");
    EXPECT_STREQ(TithiNames[30], "Amavasya");
    EXPECT_TRUE(BadYogas[27]);
    EXPECT_FALSE(BadYogas[2]);
    EXPECT_EQ(ExaltationGlyph, 0xB4);
    EXPECT_EQ(DebilitationGlyph, 0xB3);
    // Nakshatra 24 in Russian begins with the Latin capital C.
    EXPECT_EQ(NakshatraNames[1][23][0], 'C');
    EXPECT_EQ(NakshatraNamesVoid[1][24][0], 'C');
    // The two nakshatra tables differ in exactly three entries.
    int differ = 0;
    for (int lang = 0; lang < 2; ++lang)
        for (int n = 1; n <= 27; ++n)
            differ += std::strcmp(NakshatraNamesVoid[lang][n], NakshatraNames[lang][n - 1]) != 0;
    EXPECT_EQ(differ, 3);
}

// EXPECT_EQ on character pointers compares addresses, so where the entries are pointers, the
// tables counted from 1 must hold the very same texts.
TEST(Captions, TablesCountedFromOneAreTheSameTexts) {
    for (int n = 1; n <= 27; ++n) {
        EXPECT_EQ(NakshatraNames27[1][n], NakshatraNames[1][n - 1]);
        EXPECT_EQ(YogaNames27[n], YogaNames[n - 1]);
        EXPECT_EQ(NatureCaptions[n], NakshatraNatureCaptions[n - 1]);
    }
    EXPECT_STREQ(NakshatraNames27[0][23], "Dhanishtha");
    EXPECT_STREQ(YogaNames27[1], "Vishkambha");
    EXPECT_STREQ(KaranaNames11[1], "Bava");
    EXPECT_STREQ(KaranaNames11[11], "Kimstughna");
    EXPECT_STREQ(MasaNames[12], "Chaitra");
    EXPECT_STREQ(SignNamesGenitive[1][12], "Рыб");
    EXPECT_STREQ(AspAngleTexts[2], "090");
    EXPECT_STREQ(SignFileStems[1], "Ari");
}

TEST(Captions, IndexOutsideATableEndsTheRequest) {
    // Both the language index and the entry index are bounds-checked. ObjNames holds 0..87 in two
    // languages, SignNames 1..12, AspNames 0..23, NakshatraNames 0..26, and NakshatraNames27 has
    // no 0.
    EXPECT_THROW(ObjNames[0][88], ERequestFatal);
    EXPECT_THROW(ObjNames[0][-1], ERequestFatal);
    EXPECT_THROW(ObjNames[2], ERequestFatal);
    EXPECT_THROW(SignNamesGen[2], ERequestFatal);
    EXPECT_THROW(SignNames[0][0], ERequestFatal);
    EXPECT_THROW(SignNames[0][13], ERequestFatal);
    EXPECT_THROW(AspNames[0][24], ERequestFatal);
    EXPECT_THROW(NakshatraNames[0][27], ERequestFatal);
    EXPECT_THROW(NakshatraNames27[0][0], ERequestFatal);
    EXPECT_THROW(DignityCaptions[0], ERequestFatal);
    EXPECT_THROW(DasaLevelNames[0][4], ERequestFatal);
    EXPECT_NO_THROW(ObjAbbr3[99]);
}

}  // namespace
