/*
 * Defines the shared globals with their zero, empty or false start values. It also keeps a list of
 * reset routines that other modules add through RegisterGlobalReset. ResetGlobals runs those
 * routines first and then restores every global defined here.
 */
#include "calc/globals.h"

#include <cstring>
#include <vector>

Byte Language = 0;
Byte OutputFormat = 0;
Byte EphMode = 0;
Byte EphUsed = 0;
bool IsLocal = false;
std::string SiteHost;
bool DbgMode = false;
bool PicsInTmp = false;
TBooleanDynArray AspectOn;
Byte DefaultHouseSystem = 0;
TDoubleDynArray ElementPoints;
std::string LogoText;
std::string VOCLink;
TColPal ColPal[4];
TPreferences Prefs;
TCGIConfig CGIConfig;
TServerTimeZone ServerTimeZone;
TAspectsA AspGrid;
std::string DataPath;
std::string EphePath;
bool WideGlyphs = false;
bool ElementSplit = false;

namespace {
// The list is a function-local static, so it exists before any static initialiser of another file
// registers into it, whatever the initialisation order.
std::vector<void (*)()>& ResetHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}
}  // namespace

bool RegisterGlobalReset(void (*reset)()) {
    ResetHooks().push_back(reset);
    // Returns a value so that the call can initialise a static bool at namespace scope.
    return true;
}

void ResetGlobals() {
    for (auto hook : ResetHooks()) hook();
    Language = 0;
    OutputFormat = 0;
    EphMode = 0;
    EphUsed = 0;
    IsLocal = false;
    SiteHost.clear();
    DbgMode = false;
    PicsInTmp = false;
    // A fresh empty handle drops only this handle's share of the elements; copies made earlier
    // keep theirs.
    AspectOn = TBooleanDynArray();
    DefaultHouseSystem = 0;
    ElementPoints = TDoubleDynArray();
    LogoText.clear();
    VOCLink.clear();
    for (auto& p : ColPal) p = TColPal();
    Prefs = TPreferences();
    CGIConfig = TCGIConfig();
    ServerTimeZone = TServerTimeZone();
    std::memset(&AspGrid, 0, sizeof(AspGrid));
    DataPath.clear();
    EphePath.clear();
    WideGlyphs = false;
    ElementSplit = false;
}
