// Captions of the Vedic pages: lunar months, nakshatras and their natures,
// yogas, karanas, tithis, vargas, ayanamsas, dasa periods and dignities.
// Texts are UTF-8; tables with two rows are indexed [language][item].
// The tables themselves are in vedic_captions.cpp.
#pragma once

#include <bitset>

#include "calc/captions.h"

extern const TCaptionList<0, 11> LunarMonthNames;          // "Vaisakha" .. "Chaitra"
extern const TCaptionList<0, 26> NakshatraNatureCaptions;  // nakshatra n at n - 1
// By nature class 0..7 (0 none, 1 friendly, 2 fixed, 3 movable, 4 swift,
// 5 sharp, 6 fierce, 7 mixed).
extern const TCaptionList<0, 7> NatureColours;        // HTML colours as stored ("#0000")
extern const TCaptionList<0, 7> NaturePictures;       // picture stems, empty: none
extern const TCaptionList<0, 7> NatureActivityTexts;
extern const TCaptionList<0, 26> YogaNames;            // yoga n at n - 1
extern const TCaptionList<0, 10> KaranaNames;          // "Bava" at 0
extern const TCaptionList<0, 10> UpagrahaAbbrevs;      // object ids 33..43 at 0..10
extern const TCaptionTable<2, 1, 60> VargaNames;       // by harmonic; empty where none
extern const TCaptionTable<2, 0, 22> AyanamsaNames;    // by zodiac type, 0 tropical
extern const TCaptionTable<2, 0, 27> NakshatraNamesVoid;  // 0 "void"/"nil", 1..27
extern const TCaptionTable<2, 0, 26> NakshatraNames;   // nakshatra n at n - 1
extern const TCaptionTable<2, 0, 3> DasaSystemNames;
extern const TCaptionCube<2, 4, 0, 5> DasaLevelNames;  // [language][kind][level]
extern const TCaptionTable<4, 0, 1, 1> DignityCaptions;  // [dignity 1..4][language]
extern const TCaptionList<1, 30> TithiNames;           // tithi 1..30, English only

// The tables above counted from 1, for code that numbers nakshatras, yogas,
// karanas and lunar months from 1: they share the storage of the tables
// above, so NakshatraNames27[l][n] is NakshatraNames[l][n - 1]. Code that
// indexes nakshatra names 1..27 in a table whose entry 0 is a placeholder
// uses NakshatraNamesVoid (English 23 "Dhanishta", Russian 20 and 25 differ).
extern const TCaptionTable<2, 1, 27> NakshatraNames27;  // = NakshatraNames
extern const TCaptionList<1, 27> YogaNames27;            // = YogaNames
extern const TCaptionList<1, 11> KaranaNames11;          // = KaranaNames
extern const TCaptionList<1, 12> MasaNames;              // = LunarMonthNames, by Moon sign
extern const TCaptionList<1, 27> NatureCaptions;         // = NakshatraNatureCaptions
inline constexpr const auto& NatureColors = NatureColours;
inline constexpr const auto& NatureSymbols = NaturePictures;
inline constexpr const auto& NatureUsage = NatureActivityTexts;

// Yogas of ill omen.
extern const std::bitset<256> BadYogas;
// Symbol-font codes of the dignity marks of the South-Indian chart.
extern const Byte ExaltationGlyph;
extern const Byte DebilitationGlyph;
