/*
 * Reads the site's settings file once into an in-memory INI index and hands it to one reader per
 * section. Each reader copies every key, or its compiled default, into the request configuration,
 * the settings record, palette 1 or this file's globals. ResetConfigGlobals is registered at
 * static initialization and returns those globals to their empty values. Values are copied out as
 * strings, so nothing refers to the INI object after ReadConfigIni returns.
 */
#include "web/config.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/textfiles.h"
#include "calc/utils.h"
#include "calc/tzhistory.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "platform/text.h"
#include "web/html.h"
#include "web/request.h"

std::int32_t SMTPPort = 0;
std::string lbContact, lbCompatibility, lbNoEMail, lbNoData, lbNoAstro;
std::string SiteURL, SiteName;

namespace {

void ResetConfigGlobals() {
    SMTPPort = 0;
    lbContact.clear();
    lbCompatibility.clear();
    lbNoEMail.clear();
    lbNoData.clear();
    lbNoAstro.clear();
    SiteURL.clear();
    SiteName.clear();
}
// The flag only makes the registration run during static initialization.
[[maybe_unused]] const bool registered = RegisterGlobalReset(ResetConfigGlobals);

// An INI file read by the classic profile-file rules: section and key names
// without regard to case, the first of equal names wins (keys of a repeated
// section are not seen), values trimmed and stripped of one pair of
// enclosing quotes, at most 2047 characters. The file is read once, in one
// pass; each section keeps its keys sorted, so a key is found by a binary
// search rather than a scan.
class TIniFile {
public:
    // A file that cannot be opened leaves the bytes empty, so no section is found and every Read
    // call returns its default.
    explicit TIniFile(const std::string& fileName) {
        std::string bytes;
        if (std::FILE* f = std::fopen(fileName.c_str(), "rb")) {
            char buf[8192];
            for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
            std::fclose(f);
        }
        // A byte-order mark selects UTF-8 or UTF-16; without one the file is
        // in the site's code page.
        text_ = DecodeTextBytes(bytes);
        TSection* section = nullptr;  // none before the first header, or a repeated one
        std::string_view rest = text_;
        while (!rest.empty()) {
            const std::size_t nl = rest.find('\n');
            const std::string_view t = TrimView(rest.substr(0, nl));
            // The last line may lack a newline; npos then takes and consumes the whole rest.
            rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
            // Blank lines and lines starting with ';' are comments.
            if (t.empty() || t[0] == ';') continue;
            if (t[0] == '[') {
                // The name ends at the first ']'; without one, find gives npos and npos - 1 keeps
                // the rest, so "[Main" names "Main".
                const std::string_view name = TrimView(t.substr(1, t.find(']') - 1));
                // The pointer into sections_ is used only until the next header, which replaces it
                // before any later emplace_back can move the vector.
                section = Section(name) ? nullptr : &sections_.emplace_back(TSection{name, {}});
                continue;
            }
            const std::size_t eq = t.find('=');
            // Lines without '=' and keys before the first header are dropped; the value keeps its
            // spaces and quotes until ProfileValue.
            if (eq == std::string_view::npos || !section) continue;
            section->keys.push_back({TrimView(t.substr(0, eq)), t.substr(eq + 1)});
        }
        // Equal keys keep their file order, so the search finds the first.
        for (TSection& s : sections_)
            std::stable_sort(s.keys.begin(), s.keys.end(),
                             [](const TKey& a, const TKey& b) { return LessNoCase(a.name, b.name); });
    }
    // The names are views into the object's own text.
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    // Whether the key is present, and its value.
    bool Find(std::string_view section, std::string_view key, std::string& value) const {
        const TSection* s = Section(section);
        if (!s) return false;
        // lower_bound uses the same order as the sort, so it lands on the first key not below the
        // name; SameText then rejects the greater key found when the name is absent.
        auto k = std::lower_bound(s->keys.begin(), s->keys.end(), key,
                                  [](const TKey& a, std::string_view b) { return LessNoCase(a.name, b); });
        if (k == s->keys.end() || !SameText(k->name, key)) return false;
        value = ProfileValue(k->value);
        return true;
    }

    std::string ReadString(std::string_view section, std::string_view key, const std::string& def) const {
        std::string v;
        return Find(section, key, v) ? v : def;
    }
    // Decimal or hexadecimal ("$", "0x") integer of 32 bits, else def.
    std::int64_t ReadInteger(std::string_view section, std::string_view key, std::int64_t def) const {
        std::string v;
        if (!Find(section, key, v)) return def;
        // def is narrowed to 32 bits before parsing, and the parsed value is widened back to 64.
        return StrToInt32Def(v, static_cast<std::int32_t>(def));
    }
    bool ReadBool(std::string_view section, std::string_view key, bool def) const {
        // Any nonzero integer reads as true.
        return ReadInteger(section, key, def ? 1 : 0) != 0;
    }
    double ReadFloat(std::string_view section, std::string_view key, double def) const {
        std::string v;
        return Find(section, key, v) ? StrToFloatDef(v, def) : def;
    }

private:
    // Names and values are views into the file's text.
    struct TKey {
        std::string_view name, value;
    };
    struct TSection {
        std::string_view name;
        std::vector<TKey> keys;
    };

    const TSection* Section(std::string_view name) const {
        // A linear scan without case; at most one entry exists per name, as repeated headers add
        // none.
        for (const TSection& s : sections_)
            if (SameText(s.name, name)) return &s;
        return nullptr;
    }
    // Order of names with ASCII letters compared without case.
    static bool LessNoCase(std::string_view a, std::string_view b) {
        auto upper = [](char c) {
            return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        };
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i)
            if (upper(a[i]) != upper(b[i])) return upper(a[i]) < upper(b[i]);
        // A shared prefix puts the shorter name first: "Elem" sorts before "Elem0".
        return a.size() < b.size();
    }
    static std::string ProfileValue(std::string_view raw) {
        std::string_view v = TrimView(raw);
        // Quotes are removed only when the same quote character closes the value: 'abc' gives abc,
        // while 'abc" stays as it is.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        return CutUTF8(v, 2047);  // characters, never inside a UTF-8 sequence
    }
    std::string text_;
    std::vector<TSection> sections_;
};

// Joins n copies of item with single spaces: Repeat("5", 3) gives "5 5 5"; an n of 1 or less gives
// one copy.
std::string Repeat(const char* item, int n) {
    std::string s = item;
    for (int i = 1; i < n; ++i) {
        s += ' ';
        s += item;
    }
    return s;
}

Byte ByteKey(const TIniFile& ini, const char* section, const char* key, int def) {
    // The 64-bit value goes to CheckedByte along with the key's name for its message.
    return CheckedByte(ini.ReadInteger(section, key, def), key);
}

void ReadCGISection(const TIniFile& ini, TCGIConfig& config) {
    config.FullData = ini.ReadBool("CGI", "FullData", false);
    config.ProfPerPage = static_cast<std::int32_t>(ini.ReadInteger("CGI", "ProfPerPage", 10));
    config.MaxPhotoFileSize = static_cast<std::int32_t>(ini.ReadInteger("CGI", "MaxPhotoFileSize", 70000));
    config.MaxPhotoDim = static_cast<std::int32_t>(ini.ReadInteger("CGI", "MaxPhotoDim", 100));
    config.JPGQuality = static_cast<std::int32_t>(ini.ReadInteger("CGI", "JPGQuality", 100));
    config.SortFieldName = ini.ReadString("CGI", "SortFieldName", "last_update");
}

void ReadMainSection(const TIniFile& ini, TCGIConfig& config) {
    const char* M = "Main";
    // The default credit line ends with the current year, taken from the clock at each read.
    LogoText = ini.ReadString(M, "LogoText", "Vireon Software, vireon.example, 2001-" + IntToStr(YearOfJD(NowJD())));
    SplitToDoubles(ini.ReadString(M, "ElementPoints",
                                  "0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 0 0 0 0 0 0 0 0 0 0 1.0 0 0 0 0 0 0 0 0 1.0"),
                   ElementPoints);
    // Padding guarantees indexes 0..30, and entry 0 is zero whatever the file holds; the default
    // list has exactly 31 values.
    if (ElementPoints.size() < 31) ElementPoints.SetLength(31);
    ElementPoints[0] = 0;
    Prefs.AstroFontNameBMP = ini.ReadString(M, "AstroFontNameBMP", "Vornask");
    Prefs.AstroFontSizeBMP = static_cast<std::int32_t>(ini.ReadInteger(M, "AstroFontSizeBMP", 9));
    Prefs.TextFontName = ini.ReadString(M, "TextFontName", "Cyrillic Condensed");
    Prefs.TextFontSize = static_cast<std::int32_t>(ini.ReadInteger(M, "TextFontSize", 9));
    SMTPPort = static_cast<std::int32_t>(ini.ReadInteger(M, "SMTPPort", 587));
    VOCLink = ini.ReadString(M, "VOCLink", "VOC");
    Prefs.PlanPosInWheel = ini.ReadBool(M, "PlanPosInWheel", true);
    Prefs.AspInWheel = ini.ReadBool(M, "AspInWheel", true);
    Prefs.CuspInWheel = ini.ReadBool(M, "CuspInWheel", true);
    Prefs.ColPatt = ByteKey(ini, M, "ColPatt", 1);
    DefaultHouseSystem = ByteKey(ini, M, "DefaultHouseSystem", 1);
    Prefs.DefaultAyan = CheckedWord(ini.ReadInteger(M, "DefaultAyan", 3), "DefaultAyan");
    Prefs.AngleShift = ByteKey(ini, M, "AngleShift", 10);
    Prefs.vl.AshtVargaInChart = ini.ReadBool(M, "AshtVargaInChart", true);
    config.AspOrbs.SetLength(3);
    // Three orb rows of 24 values each are read from keys AspOrbs0..AspOrbs2; the defaults give
    // rows of 5, 5 and 1, e.g. row 2 defaults to twenty-four "1" entries.
    for (int row = 0; row < 3; ++row) config.AspOrbs[row] = TDoubleDynArray(24);
    const char* orbDefaults[3] = {"5", "5", "1"};
    for (int row = 0; row < 3; ++row)
        SplitToDoubles(ini.ReadString(M, "AspOrbs" + IntToStr(row), Repeat(orbDefaults[row], 24)),
                       config.AspOrbs[row]);
    // The key is named EphToUse but fills EphMode.
    EphMode = ByteKey(ini, M, "EphToUse", 1);
    // No pass phrase is built into the program: without the key the
    // time-zone history cannot be read and places keep their zones.
    TimeZonePassPhrase = ini.ReadString(M, "TimeZonePassPhrase", "");
}

void ReadColorsSection(const TIniFile& ini) {
    const char* C = "Colors1";
    // Only palette index 1 is read from this section.
    TColPal& pal = ColPal[1];
    // Each color key is read as an integer and cast to TColor without a range check.
    auto color = [&](const std::string& key, std::int64_t def) {
        return static_cast<TColor>(ini.ReadInteger(C, key, def));
    };
    pal.clBack = color("Background", 0xCAD2C8);
    pal.clText = color("Text", 0);
    pal.clGrid = color("Grid", 0x808080);
    pal.clCircle = color("Circle", 0x808080);
    pal.clStar = color("Star", 0xFFFFFF);
    pal.clLabel = color("Label", 0);
    pal.clFirstHouse = color("FirstHouse", 0xFFFF00);
    TColor table = color("HTMTable", 0xFFFFFF);
    // Only the table color is checked, as it alone is converted to RGB; a negative value ends the
    // request.
    if (table < 0) throw ERequestFatal("HTMTable out of range");
    pal.clHTMTable = TColorToRGB(table, true);
    pal.clHighlight1 = color("Highlight1", 0xFFFFFF);
    for (int i = 0; i < 7; ++i) pal.clElem[i] = color("Elem" + IntToStr(i), 0xFFFF);
    // House colors default to the background read above, so clBack must be assigned before this
    // loop.
    for (int i = 0; i < 3; ++i) pal.clHouse[i] = color("House" + IntToStr(i), pal.clBack);
    // Planet colors use bare numbers as keys, "0" to "99".
    for (int i = 0; i < 100; ++i) pal.clPlanet[i] = color(IntToStr(i), 0xFF);
    // Sign keys are the names in row 0 of SignNames at 1..12, so sign index i uses name i + 1.
    for (int i = 0; i < 12; ++i) pal.clZodi[i] = color(SignNames[0][i + 1], 0xFF0000);
    // Aspect keys come from AspColorKeys, one per aspect 0..23.
    for (int i = 0; i < 24; ++i) pal.clAspect[i] = color(AspColorKeys[i], 0xFF);
}

// The operator's own site, defaulting to the demo site's.
void ReadSiteKeys(const TIniFile& ini) {
    SiteURL = ini.ReadString("Main", "SiteURL", "https://vireon.example/");
    SiteName = ini.ReadString("Main", "SiteName", "Vireon Software");
}

void ReadVelkarinSection(const TIniFile& ini) {
    const char* V = "Velkarin";
    Prefs.vl.SarvaBelow = static_cast<std::int32_t>(ini.ReadInteger(V, "SarvaBelow", 24));
    Prefs.vl.SarvaAbove = static_cast<std::int32_t>(ini.ReadInteger(V, "SarvaAbove", 28));
    Prefs.vl.DasaLevel = ByteKey(ini, V, "DasaLevel", 0);
    // The year length is a fraction in days; text that ReadFloat cannot parse gives the default.
    Prefs.vl.DasaYearLength = ini.ReadFloat(V, "DasaYearLength", 365.242199074074);
}

void ReadLabelSection(const TIniFile& ini) {
    // Label keys carry the Language number as it stands at the call: Language 1 reads
    // "lbContact1".
    std::string L = IntToStr(Language);
    lbContact = ini.ReadString("Label", "lbContact" + L, "no label");
    lbCompatibility = ini.ReadString("Label", "lbCompatibility" + L, "no label");
    lbNoEMail = ini.ReadString("Label", "lbNoEMail" + L, "no label");
    lbNoData = ini.ReadString("Label", "lbNoData" + L, "no label");
    // Only lbNoAstro is wrapped, in small-font markup around the configured text.
    lbNoAstro = "<font size=-2>" + ini.ReadString("Label", "lbNoAstro" + L, "no label") + "</font>";
}

}  // namespace

void ReadConfigIni(const std::string& fileName, TCGIConfig& config) {
    // One TIniFile serves every reader; it is destroyed on return, after all values have been
    // copied into strings.
    TIniFile ini(fileName);
    ReadCGISection(ini, config);
    ReadMainSection(ini, config);
    ReadSiteKeys(ini);
    ReadColorsSection(ini);
    ReadVelkarinSection(ini);
    ReadLabelSection(ini);
}
