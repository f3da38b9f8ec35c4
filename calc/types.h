// Records that carry a chart through the program, and the object ids.
//
// Every per-object array is indexed by one object id 0..99:
//   0 Earth, 1 Sun, 2 Moon, 3..10 Mercury..Pluto, 11 Chiron,
//   12..15 Ceres, Pallas, Juno, Vesta, 16/17 north/south node,
//   18 Part of Fortune, 19 Vertex, 20 East Point,
//   21..32 house cusps (21 Asc, 24 IC, 27 Desc, 30 MC),
//   33..40 Uranian points (upagrahas 33..43 in Vedic charts),
//   41..65 planetary moons, 66 Obj.X, 69 Galactic Centre, 70 Lilith,
//   71 Mean Lilith, 72..87 fixed stars.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/dynarray.h"
#include "platform/basetypes.h"

constexpr int MaxObj = 99;

// Object ids used by name throughout the program.
enum : int {
    oEarth = 0, oSun = 1, oMoon = 2, oMercury = 3, oVenus = 4, oMars = 5,
    oJupiter = 6, oSaturn = 7, oUranus = 8, oNeptune = 9, oPluto = 10,
    oChiron = 11, oCeres = 12, oPallas = 13, oJuno = 14, oVesta = 15,
    oNNode = 16, oSNode = 17, oFortune = 18, oVertex = 19, oEastPoint = 20,
    oAsc = 21, oIC = 24, oDesc = 27, oMC = 30,
    oCupido = 33, oPoseidon = 40,
    oPhobos = 41, oCharon = 65, oObjX = 66, oGalCenter = 69,
    oLilith = 70, oMeanLilith = 71, oSpica = 72, oAndromeda = 87,
};

using TObjMaxArray = double[100];

// Element and quality balance of a chart (indices 0..3 fire, earth, air,
// water; 4..6 cardinal, fixed, mutable).
struct TElements {
    double v[7] = {};
    std::bitset<256> obj[7];
};

// Ashtakavarga of a chart. Points and contributors 1..8 are Sun, Moon,
// Mercury, Venus, Mars, Jupiter, Saturn and the Lagna; index 0 is unused.
struct TAshtakaVarga {
    Byte Prastarak[9][9][13] = {};
    Byte Bhinna[9][13] = {};
    Word Sarva[13] = {};
    Byte TPA[8] = {};
    double Longevity = 0;
    Byte TrsPlanAct[8] = {};
};

// Sidereal zodiac of a chart. typ 0 tropical, 1 user-defined by T0 and
// ValOnT0, 2..22 the library's sidereal modes (mode = typ - 2; 3 Lahiri).
struct TAyanamsa {
    std::int32_t typ = 0;
    std::int32_t otyp = 0;
    double JD = 0;
    double ValOnJD = 0;
    double T0 = 0;
    double ValOnT0 = 0;
    std::string name;
};

struct TEvent {
    char name[32] = {};
    char place[32] = {};
    double jd = 0, lat = 0, lon = 0;
    TRect r;
};
using TEvents = std::vector<TEvent>;

// A list of byte lists, one per sign or house (index 0 unused).
using TByteLists = std::vector<std::vector<Byte>>;

struct TAstroChart {
    double KOrb = 0;        // orb factor, shown by the wheel captions
    Byte AspAppSep = 0;     // wheel aspect filter: 0 all, 1 applying, 2 separating, 3 none
    Byte EphUsed = 0;       // 2 analytical, 3 ephemeris files
    std::int32_t year = 0;  // local civil date and time as entered
    std::int32_t fsi = 0;   // glyph size index of the wheel
    Byte day = 0, month = 0, hour = 0, mnt = 0, sec = 0;
    double JD = 0;          // the chart's moment, UT
    double pJD = 0;         // moment a progressed or directed chart is carried to
    double nJD = 0;         // natal moment behind a progressed or directed chart
    double aJD = 0, SDate = 0, EDate = 0;
    double PrenatSolar = 0, PrenatLunar = 0;
    double dst = 0;         // daylight-saving hours
    double zon = 0;         // zone, hours east of Greenwich
    double lon = 0, lat = 0;
    double lon2 = 0, lat2 = 0;
    std::string name;
    std::string place;
    std::string place2;     // name of the second place (lat2, lon2)
    Byte csys = 0;          // 0 ecliptic, 1 equatorial
    Byte hsys = 0;          // house system 0..13
    Byte ocen = 0;          // 0 geocentric, 1 heliocentric
    Byte harm = 0;          // harmonic or divisional number
    Byte ctyp = 0;          // chart type 0..8
    Byte gen = 0;           // gender code
    Byte lng = 0;           // language of the chart data block
    Byte cuspgs = 0;        // cusp method of progressed/directed charts
    Byte style = 0;         // 2 and 3 make a harmonic chart divisional
    Word dvc = 0, hei = 0;  // Vedic drawing parameters
    Word wid = 0;           // picture width for the generators
    Word pli = 0;           // palette number 0..3 of the wheel
    TBooleanDynArray pton;  // per object id: compute
    TBooleanDynArray pvis;  // per object id: show
    TBooleanDynArray ason;  // per aspect 0..23: show
    TObjMaxArray plat = {};
    TObjMaxArray plon = {};
    TObjMaxArray decl = {};
    TObjMaxArray pris = {}, prist = {};
    TObjMaxArray pset = {}, psett = {};
    TObjMaxArray psetp = {};
    TObjMaxArray pmc = {}, pic = {};
    TObjMaxArray pmct = {}, pict = {};
    std::int32_t dgn[100][7] = {};
    std::int32_t dgnsum[11] = {};  // indices 1..10
    TObjMaxArray splon = {};      // daily motion in longitude
    TRect sop[100];               // where the wheel drew each glyph
    Byte pinh[100] = {};          // house 1..12 (0 at longitude 0)
    Byte pins[100] = {};          // sign 1..12
    TObjMaxArray pdos = {};       // degrees within the sign
    double cusp[13] = {};         // cusps 1..12
    Byte hr[13] = {};             // ruler of each house 1..12
    Byte hrh[13] = {};            // house of that ruler
    double T = 0;                 // Julian centuries from 2415020.0
    double RA = 0;                // RAMC, radians
    double OB = 0;                // obliquity, radians
    double Asc = 0, MC = 0;
    double rSid = 0;              // sidereal shift: minus the ayanamsa
    bool CalcPrenatEcl = false;
    bool Uranians = false;
    bool TrueNode = false;
    bool ArabicNight = false;
    Byte CalcFlag = 0;            // 1 elements, 2 rise/set, 4 Vedic, 8 moons
    Byte ElemVal = 0;
    TElements Elem;
    TEvents Events;
    std::int32_t temperature = 0, atm_press = 0, elevation = 0;
    TAyanamsa Ayan;
    Byte HouseInSign[13] = {};
    Byte RulOfHinS[13] = {};
    Byte SignInHouse[13] = {};
    Byte RulerOfSignInSign[13] = {};
    TByteLists PlansInSigns, PlansInHouses, SignAspectedWith;
    Byte RulerOfHouses[8][3] = {};
    Byte PlanInSign[101] = {}, PlanInHouse[101] = {};
    Byte PlanInNaksh[101] = {}, PlanInPada[101] = {};
    double PlanNakshBalance[101] = {};
    std::uint32_t InSwak = 0, InMoola = 0, InExalt = 0, InDebil = 0;
    bool KudjaDosha = false;
    bool upper_limb = false, apparent = false;
    TAshtakaVarga asv;
    Byte DhanaLagna = 0, BeejaSign = 0, KshetraSign = 0;
    double Beeja = 0, Kshetra = 0;
};

// The request's charts: 0 native, 1 residence.
using TAstroChartA = std::vector<TAstroChart>;

// One body request of the calculation library and its result.
struct TPlanet {
    Byte pl = 0;
    double JD = 0;
    double lat = 0, lon = 0, spd = 0;
    std::int32_t iflag = 0;
};
using TPlanets = std::vector<TPlanet>;

// One aspect as a report generator lists it.
struct TAspect {
    Byte p0 = 0, p1 = 0, typ = 0, days = 0, ocen = 0;
    double JD = 0;
    double lon0 = 0, lat0 = 0, lon1 = 0, lat1 = 0;
    double ang = 0;
    std::string s0, s1, txt;
    std::int32_t trend = 0, ba = 0, wght = 0;
    TRect R;
    bool apl = false;
};
using TAspectA = std::vector<TAspect>;

// One aspect grid over pairs of object ids.
// Every member has an initializer, so the global grids are constant-initialized
// (zero pages) instead of being filled by code at every process start.
struct TAspects {
    double ang[100][100] = {};
    ShortInt typ[100][100] = {};
    Byte apl[100][100] = {};
    TRect rct[100][100] = {};
};
using TAspectsA = TAspects[4];

// A place with its zone and daylight saving at a moment.
struct TPlace {
    std::string nam;
    bool UseGMT = false;
    double lat = 0, lon = 0;
    double JD = 0;
    double zon = 0;
    double dst = 0;
    std::int32_t dstptr = 0;
    Byte dstcode = 0;
};

// Swiss Ephemeris body numbers of object ids 0..40; for 19, 21 and 30 the
// index of the Vertex, Ascendant and Midheaven among the house points;
// -1 where there is no body.
extern const int SweBodyOfObject[41];

// A fresh chart with the defaults every chart of a request receives.
TAstroChart NewChart(Byte defaultHouseSystem);
