// Run-time settings and request state shared by the whole program.
//
// Every global starts zero, empty or false; the request set-up, the
// configuration reader and the dispatcher fill them once per request.
// ResetGlobals() puts them back to that start state (tests use it).
#pragma once

#include <ctime>
#include <string>

#include "calc/types.h"

// The site's folders. "ful" fields are file-system folders ending with "/",
// "log" fields the same folders as URL paths ending with "/". PathInfo, the
// site's URL prefix, and the "log" fields are HTML-escaped as pages write them.
struct TPathes {
    std::string fulPhoto, logPhoto, PathInfo, PathTranslated, ScriptPath, SysPath,
        logTmpPath, fulTmpPath, TemplatePath, fulPromoPath, logPromoPath, FormPath,
        logChartPath, fulChartPath, logRepPath, fulRepPath;
};

struct TCGIConfig {
    TPathes P;
    double srv_zon = 0;   // never assigned: 0
    double srv_dst = 0;   // daylight-saving hours in force on the server now
    double cli_zon = 0;   // client's offset from UT (zone + saving), hours
    double cli_dst = 0;   // never assigned: 0
    double JDNowUT = 0;   // the present moment
    double JDCorr = 0;    // server's standard offset from UT, days
    Word ScrWid = 0;
    Word RepNum = 0;
    std::int32_t ProfPerPage = 0, MaxPhotoFileSize = 0, MaxPhotoDim = 0, JPGQuality = 0;
    TDynArray<TDoubleDynArray> AspOrbs;  // three rows of 24 orbs
    std::string SortFieldName;
    bool FullData = false;
};

struct TCandleAttributes {
    TColor BodyUp = 0, BodyDn = 0, OutlineUp = 0, OutlineDn = 0, BarUp = 0, BarDn = 0;
    Byte Width = 0;
};

struct TColPal {
    TColor clBack = 0, clText = 0, clGrid = 0, clCircle = 0, clLabel = 0, clStar = 0,
           clPale = 0, clUpagraha = 0, clSpecLagna = 0, clArudha = 0, clGood = 0,
           clBad = 0, clNeutral = 0, clQuest = 0, clAnsw = 0, clFirstHouse = 0,
           clPrice = 0, clHTMTable = 0, clHighlight1 = 0, clHighlight2 = 0,
           clBidAsk = 0, clEntryPrice = 0, clSLTP = 0, clSGBBarUp = 0,
           clSGBBarDown = 0, clExot = 0;
    TCandleAttributes cdla;
    TColor clElem[7] = {};
    TColor clHouse[3] = {};
    TColor clPlanet[100] = {};
    TColor clZodi[12] = {};
    TColor clAspect[24] = {};
};

// Vedic settings.
struct TVelkarin {
    double DasaStart = 0, DasaEnd = 0;
    bool ShowDasaTree = false, SortBala = false, SaptaVargaDetails = false,
         MoonAlwaysBenefic = false, MercAlwaysBenefic = false, NarayanaSeedAuto = false,
         DasaInterp = false, repold = false, HoraLagnaFromSun = false, RefreshAuto = false,
         AutoChartFontSize = false;
    Byte BalaLegend = 0, ChakraTable = 0, DasaFilterMode = 0, ChartShading = 0, DignSet = 0,
         ShadBalaRules = 0, NarayanaSeedHouse = 0, LongevInd = 0, DasaLevel = 0, DasaType = 0,
         ShadBalaValues = 0;
    double MEPOrb = 0, DasaYearLength = 0;
    TBooleanDynArray ShadBalaDetails, VRepSelected;
    std::int32_t SarvaBelow = 0, SarvaAbove = 0, ShowVedObjAs = 0;
    bool GreenTrikona = false, RedDusthana = false, TurnOffWestObj = false,
         DignInChart = false, AshtVargaInChart = false, ZodiacInChart = false,
         DegreesInChart = false, HouseNumInChart = false, ShowDasaDays = false,
         ShowBalaTable = false, ShowBalaGraphs = false, ShowUpagrahas = false,
         ShowDhanaLagna = false, ShowBeejaKshetra = false, ShowBeejaKshetraDegrees = false,
         DoubleMoonPaksha = false, DoubleSunAyana = false;
    TBooleanDynArray pton, Vargas;
    Word RTFLPP = 0, ActivePageIndex = 0;
    std::string CurSubName;
};

// The settings the requests read; LongBool fields are plain bools here.
struct TPreferences {
    TVelkarin vl;
    Byte AngleShift = 0;
    Byte ColPatt = 0;
    std::string TextFontName;
    std::string AstroFontNameBMP;
    std::string AstroFontNameTTF;
    std::string OrbsName;
    std::int32_t CuspStyle = 0, CuspPosFormat = 0, PlanPosFormat = 0;
    std::int32_t TextFontSize = 0;
    std::int32_t AstroFontSizeBMP = 0;
    std::int32_t AstroFontSizeTTF = 0;
    bool CuspInWheel = false, PlanPosInWheel = false, AspInWheel = false;
    bool PlanPosTransp = false;
    bool CeilCuspPos = false, CeilPlanPos = false;
    Word HouseNumStyle = 0;
    Word DefaultAyan = 0;
};

// The server's time zone as read at set-up: minutes west of UT (Bias =
// -offset, the sign the Moon calendar's present moment is computed with),
// and the saving bias.
struct TServerTimeZone {
    std::int32_t Bias = 0;          // standard offset, minutes, UT = local + Bias
    std::int32_t DaylightBias = 0;  // extra minutes while saving is in force (negative)
    bool InDaylight = false;
};

extern Byte Language;
extern Byte OutputFormat;
extern Byte EphMode;
extern Byte EphUsed;
extern bool IsLocal;
extern std::string SiteHost;
extern bool DbgMode;
extern bool PicsInTmp;
extern TBooleanDynArray AspectOn;
extern Byte DefaultHouseSystem;
extern TDoubleDynArray ElementPoints;
extern std::string LogoText;
extern std::string VOCLink;
extern TColPal ColPal[4];
extern TPreferences Prefs;
extern TCGIConfig CGIConfig;
extern TServerTimeZone ServerTimeZone;
extern TAspectsA AspGrid;
extern std::string DataPath;
extern std::string EphePath;
extern bool WideGlyphs;
extern bool ElementSplit;

// Puts every global of the program back to its process-start state: the
// globals above and those of other modules, which register their own reset
// routine with RegisterGlobalReset (typically from a static initialiser).
void ResetGlobals();
bool RegisterGlobalReset(void (*reset)());
