// Caption tables: every word the program prints about an object, a sign, an
// aspect, a house system or a setting, in English (row 0) and Russian (row 1),
// some with a French row 2. Texts are UTF-8.
//
// A table is indexed [language][item] with the system's own numbers (object
// ids 0..99, signs 1..12, aspects 0..23, hsys 0..13). An index that a table
// does not have ends the request (ERequestFatal), as a range error would.
// The tables themselves are in captions_data.cpp.
#pragma once

#include <bitset>

#include "calc/types.h"

// Ends the request: `index` lies outside the table `table`.
[[noreturn]] void CaptionRangeError(const char* table, int index);

// One row of captions, indexed Lo..Hi.
template <int Lo, int Hi>
class TCaptionList {
public:
    static constexpr int Low = Lo, High = Hi, Count = Hi - Lo + 1;
    using Items = const char* const[Count];

    constexpr TCaptionList(const Items& items, const char* name) : items_(&items), name_(name) {}

    const char* operator[](int i) const {
        if (i < Lo || i > Hi) CaptionRangeError(name_, i);
        return (*items_)[i - Lo];
    }
    const char* const* begin() const { return *items_; }
    const char* const* end() const { return *items_ + Count; }
    const char* Name() const { return name_; }

private:
    const Items* items_;
    const char* name_;
};

// Rows RowLo..RowLo+Rows-1 (languages, unless stated) of captions Lo..Hi.
template <int Rows, int Lo, int Hi, int RowLo = 0>
class TCaptionTable {
public:
    using Row = TCaptionList<Lo, Hi>;
    static constexpr int RowCount = Rows, RowLow = RowLo;
    using Items = const char* const[Rows][Hi - Lo + 1];

    constexpr TCaptionTable(const Items& items, const char* name) : items_(&items), name_(name) {}

    Row operator[](int row) const {
        if (row < RowLo || row >= RowLo + Rows) CaptionRangeError(name_, row);
        return Row((*items_)[row - RowLo], name_);
    }
    const char* Name() const { return name_; }

private:
    const Items* items_;
    const char* name_;
};

// [language][kind][item].
template <int Langs, int Kinds, int Lo, int Hi>
class TCaptionCube {
public:
    using Table = TCaptionTable<Kinds, Lo, Hi>;
    using Items = const char* const[Langs][Kinds][Hi - Lo + 1];

    constexpr TCaptionCube(const Items& items, const char* name) : items_(&items), name_(name) {}

    Table operator[](int lang) const {
        if (lang < 0 || lang >= Langs) CaptionRangeError(name_, lang);
        return Table((*items_)[lang], name_);
    }

private:
    const Items* items_;
    const char* name_;
};

// Objects. ids 0..87 have names; ObjAbbr3 also names 88..99 ("Asc", "C2" ..).
extern const TCaptionTable<2, 0, 87> ObjNames;
extern const TCaptionTable<2, 0, 87> VedObjNames;   // Vedic pages: Rahu, Lagna, upagrahas
extern const TCaptionList<0, 99> ObjAbbr3;          // short names; glyph picture stems
extern const TCaptionList<0, 87> VedObjAbbr;        // South-Indian chart labels

// Signs 1..12.
extern const TCaptionTable<3, 1, 12> SignNames;     // nominative; row 2 French
extern const TCaptionTable<2, 1, 12> SignNamesGen;  // genitive
extern const TCaptionTable<2, 1, 12> SignNamesPrep; // prepositional
extern const TCaptionList<1, 12> SignAbbr3;         // "Ari" ..; sign picture stems
extern const TCaptionTable<2, 1, 12> SignAbbr2;     // "AR" .. of the longitude masks
extern const TCaptionList<1, 12> VedSignAbbr;       // South-Indian chart labels

// Elements 0..3 (fire, earth, air, water) and qualities 4..6.
extern const TCaptionTable<2, 0, 6> ElementNames;
extern const TCaptionTable<2, 0, 6> ElementNamesGen;

// Aspects 0..23, in the order of AspAngle.
extern const TCaptionTable<2, 0, 23> AspNames;
extern const TCaptionList<0, 23> AspAbbr;         // "Cnj" ..; aspect picture stems
extern const TCaptionList<0, 23> AspColorKeys;    // configuration keys ("Con" at 0)
extern const TCaptionList<0, 23> AspAngleText;    // "0", "180" .. "PRL", "CPL"
extern const TCaptionList<0, 23> AspAngleText3;   // "000", "180" ..: forecast keys
extern const TCaptionTable<2, 0, 2> AspAppSepNames;

// Houses and charts.
extern const TCaptionTable<2, 0, 13> HouseSystemNames;  // by hsys
extern const TCaptionTable<2, 0, 3> CuspMethodNames;    // by cuspgs
extern const TCaptionList<0, 12> HouseRomanNumerals;
extern const TCaptionTable<2, 0, 7> MoonPhaseNames;     // by phase from the new Moon
extern const TCaptionTable<2, 0, 3> EphNames;           // by EphUsed

// Ephemeris and report pages.
extern const TCaptionTable<2, 0, 6> MinorBodyNames;
extern const TCaptionTable<2, 0, 23> PlanetMoonNames;
extern const TCaptionTable<2, 0, 8> StarTableHeaders;
extern const TCaptionTable<2, 0, 2> StarMagnitudeNames;
extern const TCaptionList<0, 1> VOCMoonCaption;         // by language
extern const TCaptionTable<2, 0, 2> GenderWantedNames;
extern const TCaptionTable<3, 0, 2> ChildGenderNames;   // row 2 French
extern const TCaptionTable<2, 0, 74> TimeZoneCaptions;  // the date form's zone list
// Offsets in hours of the 75 zones of TimeZoneCaptions, in the same order.
extern const double TimeZoneOffsets[75];

// Request defaults: only entry 0 is ever read, whatever the language.
extern const TCaptionList<0, 0> DefaultPlaceNames;   // "No Place"
extern const TCaptionList<0, 0> DefaultPersonNames;  // "No Name"
// Opening of the error text of CheckCoordinates, by language.
extern const TCaptionList<0, 1> ZeroCoordMsg;

// Colours of the elements 0..3 and the angular houses.
extern const TColor ElementColors[4];
extern const std::bitset<256> AngularHouses;  // {1, 4, 7, 10}

// The same tables under the names the report generators use.
inline constexpr const auto& SignNamesGenitive = SignNamesGen;
inline constexpr const auto& SignAbbrevs = SignAbbr2;
inline constexpr const auto& ObjFileStems = ObjAbbr3;
inline constexpr const auto& AspFileStems = AspAbbr;
inline constexpr const auto& SignFileStems = SignAbbr3;
inline constexpr const auto& AspAngleTexts = AspAngleText3;  // padded: "000", "090" ..
inline constexpr const auto& ElementNamesGenitive = ElementNamesGen;
inline constexpr const auto& PhaseNames = MoonPhaseNames;
inline constexpr const auto& VOCCaptions = VOCMoonCaption;

// Printing preferences the chart-drawing routines take. Requests never fill
// it: every field stays zero, so the drawing takes its bitmap branch.
struct TPrinterPreferences {
    std::int32_t lft = 0, rgt = 0, upp = 0, bot = 0;
    std::int32_t l = 0, r = 0, u = 0, b = 0;
    std::int32_t XOFFS = 0, YOFFS = 0;
    std::int32_t DPI = 0;
    std::int32_t PWIDTH = 0, PHEIGHT = 0;
    std::int32_t PrinterIndex = 0;
    std::int32_t NUMCOL = 0;
    std::int32_t HeaderMargin = 0, FooterMargin = 0;
    Byte tnstPen = 0, tnPen = 0, mdPen = 0, tkPen = 0, tkstPen = 0;
    Byte FrameWidth = 0, PageSides = 0, PageRange = 0;
    bool PageMirror = false, HCopySign = false;
    Byte Orientation = 0;  // 0 portrait, 1 landscape
    TRect PageRect;
    std::string PrnName, DrvName, PageList;
};
extern const TPrinterPreferences PrinterPrefs;
