/*
 * Small helpers used across the calculation code: the HTML charset text of a language, first names
 * of two charts, memory and file facts from the system, glyph font setup on a canvas, parsing of
 * blank-separated numbers, constellation names, rounded second counts and ayanamsa settings.
 * ConstellationName searches ConstellationTable, SetGlyphFont picks its font through CanvasKind,
 * ElapsedText formats through SecondsToText, and SetChartsAyanamsa applies SetChartAyanamsa to
 * each chart. Invalid arguments to HTMLCharSet, GetFirstNames and SecondsToText end the request
 * with ERequestFatal.
 */
#include "calc/utils.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "calc/angles.h"
#include "calc/calendar.h"
#include "calc/globals.h"
#include "platform/canvas.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "platform/text.h"
#include "version.h"

// Indexed by language 0..4, which HTMLCharSet checks before reading; only language 1 maps to code
// page 1251.
const char* const CodePageOfLanguage[5] = {"1252", "1251", "1252", "1252", "1252"};

// The constellation table. Hydrus is listed under its IAU abbreviation "HYI"
// (not "HUI") and Antlia under its IAU name "Antlia" (not the genitive
// "Antliae"), so both are found. The other names stay as the pages print
// them: "-" for ZZZ, HYD and OOP, "Scorpio", "Capricorn", "Bootes", the blank
// after "Hydra " and "Virgo ", and "Crux" under ACK.
const TConstellation ConstellationTable[ConstellationCount] = {
    {"ZZZ", "-", ""},
    {"AND", "Andromeda", "Chained Maiden"},
    {"ARI", "Aries", "Ram"},
    {"CEN", "Centaurus", "Centaur"},
    {"AQL", "Aquila", "Eagle"},
    {"CMA", "Canis Major", "Great Dog"},
    {"CMI", "Canis Minor", "Lesser Dog"},
    {"ERI", "Eridanus", "River"},
    {"CAS", "Cassiopeia", "Queen"},
    {"ANT", "Antlia", "Air Pump"},
    {"CRU", "Crux", "Southern Cross"},
    {"CNC", "Cancer", "Crab"},
    {"SCO", "Scorpio", "Scorpion"},
    {"LEO", "Leo", "Lion"},
    {"AQR", "Aquarius", "Water Bearer"},
    {"ARA", "Ara", "Altar"},
    {"AUR", "Auriga", "Charioteer"},
    {"BOO", "Bootes", "Herdsman"},
    {"APS", "Apus", "Bird of Paradise"},
    {"CAE", "Caelum", "Chisel"},
    {"CAM", "Camelopardalis", "Giraffe"},
    {"CAP", "Capricorn", "Sea Goat"},
    {"CAR", "Carina", "Keel"},
    {"CEP", "Cepheus", "King"},
    {"CET", "Cetus", "Whale"},
    {"CHA", "Chamaeleon", "Chameleon"},
    {"CIR", "Circinus", "Compasses"},
    {"COL", "Columba", "Dove"},
    {"CRA", "Corona Australis", "Southern Crown"},
    {"COM", "Coma Berenices", "Berenice's Hair"},
    {"CRB", "Corona Borealis", "Northern Crown"},
    {"CRT", "Crater", "Cup"},
    {"CRV", "Corvus", "Crow"},
    {"CVN", "Canes Venatici", "Hunting Dogs"},
    {"CYG", "Cygnus", "Swan"},
    {"DEL", "Delphinus", "Dolphin"},
    {"DOR", "Dorado", "Swordfish"},
    {"DRA", "Draco", "Dragon"},
    {"EQU", "Equuleus", "Little Horse"},
    {"FOR", "Fornax", "Furnace"},
    {"GEM", "Gemini", "Twins"},
    {"GRU", "Grus", "Crane"},
    {"HER", "Hercules", "Hercules"},
    {"HOR", "Horologium", "Clock"},
    {"HYA", "Hydra ", "Water Snake"},
    {"HYI", "Hydrus", "Lesser Water Snake"},
    {"HYD", "-", ""},
    {"IND", "Indus", "Indian"},
    {"LAC", "Lacerta", "Lizard"},
    {"LEP", "Lepus", "Hare"},
    {"LIB", "Libra", "Scales"},
    {"LMI", "Leo Minor", "Lesser Lion"},
    {"LUP", "Lupus", "Wolf"},
    {"LYN", "Lynx", "Lynx"},
    {"LYR", "Lyra", "Lyre"},
    {"MEN", "Mensa", "Table Mountain"},
    {"MIC", "Microscopium", "Microscope"},
    {"MON", "Monoceros", "Unicorn"},
    {"MUS", "Musca", "Fly"},
    {"NOR", "Norma", "Carpenter's Square"},
    {"OCT", "Octans", "Octant"},
    {"OOP", "-", ""},
    {"OPH", "Ophiuchus", "Serpent Bearer"},
    {"ORI", "Orion", "Hunter"},
    {"PAV", "Pavo", "Peacock"},
    {"PEG", "Pegasus", "Winged Horse"},
    {"PER", "Perseus", "Perseus"},
    {"PHE", "Phoenix", "Phoenix"},
    {"PIC", "Pictor", "Painter's Easel"},
    {"PSC", "Pisces", "Fishes"},
    {"PSA", "Piscis Austrinus", "Southern Fish"},
    {"PUP", "Puppis", "Stern"},
    {"PYX", "Pyxis", "Compass"},
    {"RET", "Reticulum", "Reticle"},
    {"SCL", "Sculptor", "Sculptor"},
    {"SCT", "Scutum", "Shield"},
    {"SER", "Serpens", "Serpent"},
    {"SEX", "Sextans", "Sextant"},
    {"SGE", "Sagitta", "Arrow"},
    {"SGR", "Sagittarius", "Archer"},
    {"TAU", "Taurus", "Bull"},
    {"TEL", "Telescopium", "Telescope"},
    {"TRI", "Triangulum", "Triangle"},
    {"TRA", "Triangulum Australe", "Southern Triangle"},
    {"TUC", "Tucana", "Toucan"},
    {"UMA", "Ursa Major", "Great Bear"},
    {"UMI", "Ursa Minor", "Little Bear"},
    {"VEL", "Vela", "Sails"},
    {"VIR", "Virgo ", "Virgin"},
    {"VOL", "Volans", "Flying Fish"},
    {"VUL", "Vulpecula", "Fox"},
    {"ACK", "Crux", ""},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
};

namespace {

// The same file: one device and inode (links and symbolic links included).
bool SameFile(const char* a, const char* b) {
    // stat follows symbolic links, so a link is compared as its target; a failing stat on either
    // name gives false.
    struct stat sa, sb;
    return stat(a, &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The text before the first comma, else before the first blank, else the whole name (substr with
// npos): "X, Y" gives "X" and "X Y" gives "X".
std::string FirstName(const std::string& name) {
    std::size_t p = name.find(',');
    if (p == std::string::npos) p = name.find(' ');
    return name.substr(0, p);
}

}  // namespace

// The range check runs before the table is indexed; language 1 gives " charset= windows-1251".
void HTMLCharSet(int language, std::string& text) {
    if (language < 0 || language > 4) throw ERequestFatal("HTMLCharSet: language out of range");
    text = std::string(" charset= windows-") + CodePageOfLanguage[language];
}

// Only charts 0 and 1 are read. A chart with gen 1 fills first, any other code fills second, so
// two charts of the same kind write the same output twice and leave the other one as it was.
void GetFirstNames(const TAstroChartA& charts, std::string& first, std::string& second) {
    if (charts.size() < 2) throw ERequestFatal("GetFirstNames: fewer than two charts");
    for (int i = 0; i < 2; ++i) (charts[i].gen == 1 ? first : second) = FirstName(charts[i].name);
}

// Each line is tried against both patterns. Totals stay 0 when the file cannot be opened or lacks
// a line, and kB become MB by integer division.
void MemoryInfo(std::string& text) {
    long long totalKB = 0, availableKB = 0;
    if (FILE* f = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            long long v;
            if (std::sscanf(line, "MemTotal: %lld kB", &v) == 1) totalKB = v;
            if (std::sscanf(line, "MemAvailable: %lld kB", &v) == 1) availableKB = v;
        }
        std::fclose(f);
    }
    text = "Total memory: " + std::to_string(totalKB / 1024) + " MB, Available memory: " +
           std::to_string(availableKB / 1024) + " MB";
}

// The error_code overload makes a failed query answer false instead of throwing.
bool FileExists(const std::string& fileName) {
    std::error_code ec;
    return std::filesystem::is_regular_file(fileName, ec);
}

// Three outcomes: "<name> not found" when stat fails, the fixed text for any other file, and the
// build version for the running program.
void FileVersion(const std::string& fileName, bool withProduct, std::string& text) {
    struct stat st;
    if (stat(fileName.c_str(), &st) != 0) {
        text = fileName + " not found";
        return;
    }
    // Only the program file carries a version: the one of the build. Any
    // other file answers as a file without a version resource does.
    if (!SameFile(fileName.c_str(), "/proc/self/exe")) {
        text = "GetLastError=1813";
        return;
    }
    text = VIREON_VERSION;
    if (withProduct) text += VIREON_VERSION;
}

// 32 for a printer canvas and 16 for any other; SetGlyphFont uses it to pick the TrueType or the
// bitmap font.
Byte CanvasKind(const TCanvas& canvas) { return canvas.ClassName() == "TPrinterCanvas" ? 32 : 16; }

void SetGlyphFont(TCanvas& canvas, Word size) {
    // Entry 2 of the wheels' glyph sizes, the fallback for a bitmap canvas.
    constexpr int FallbackGlyphSize = 10;
    // The printer font takes both its name and size from Prefs, while the bitmap font keeps a
    // current size in 7..21.
    if (CanvasKind(canvas) == 32) {
        canvas.Font.Name = Prefs.AstroFontNameTTF;
        canvas.Font.Size = Prefs.AstroFontSizeTTF;
    } else {
        canvas.Font.Name = Prefs.AstroFontNameBMP;
        if (canvas.Font.Size < 7 || canvas.Font.Size > 21) canvas.Font.Size = FallbackGlyphSize;
    }
    canvas.Font.Charset = 2;  // the symbol character set
    // Integer division with a floor of 1: size 800 gives pen width 2, and size 250 gives 1.
    canvas.Pen.Width = size / 300 < 1 ? 1 : size / 300;
}

// Only the bold bit changes; the other style bits are kept.
void SetFontBold(TFont& font, bool bold) {
    if (bold)
        font.Style |= fsBold;
    else
        font.Style &= static_cast<Byte>(~fsBold);
}

void SplitToDoubles(std::string_view text, TDoubleDynArray& values) {
    // One element per blank-separated number, the array sized once.
    values.SetLength(static_cast<std::size_t>(std::count(text.begin(), text.end(), ' ')) + 1);
    std::size_t i = 0, p;
    while ((p = text.find(' ')) != std::string_view::npos) {
        // Pieces before the last blank go through StrToFloatAnySep, and the last piece goes
        // through StrToFloat.
        values[i++] = StrToFloatAnySep(text.substr(0, p));
        text.remove_prefix(p + 1);
    }
    values[i] = StrToFloat(text);
}

void ConstellationName(std::string_view abbr, std::string& name) {
    // Upper-casing makes the search case-insensitive against the upper-case abbreviations; the
    // first matching row wins.
    std::string upper = UpperAscii(abbr);
    for (const TConstellation& row : ConstellationTable)
        if (upper == row.abbr) {
            name = row.name;
            return;
        }
    // An unknown abbreviation gets "-", the same text the table gives ZZZ.
    name.assign(1, '-');
}

void SecondsToText(int decimals, std::string& text, double value) {
    // The check bounds the power of ten used below.
    if (decimals < -20 || decimals > 20) throw ERequestFatal("SecondsToText: decimals out of range");
    // Rounded to 10^-decimals with halves to even.
    double factor = std::pow(10.0, -decimals);
    text = FloatToStr(std::nearbyint(value / factor) * factor);
}

void ElapsedText(int decimals, std::string& text, double start) {
    // start must be a day count on the scale JDToDateTime(NowJD()) returns; the day difference
    // times 86400 gives seconds.
    SecondsToText(decimals, text, (JDToDateTime(NowJD()) - start) * 24 * 3600);
}

// Sets the type and takes the chart's own moment as the ayanamsa's JD; the other ayanamsa fields
// are left unchanged.
void SetChartAyanamsa(TAstroChart& chart, Byte type) {
    chart.Ayan.typ = type;
    chart.Ayan.JD = chart.JD;
}

void SetChartsAyanamsa(TAstroChartA& charts, Byte type) {
    // Every chart of the request gets the same type, each with its own JD.
    for (TAstroChart& chart : charts) SetChartAyanamsa(chart, type);
}
