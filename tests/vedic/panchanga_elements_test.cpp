// The Vedic calendar elements: numbering rules, the ayanamsa value, and the
// nakshatra, tithi, karana and yoga periods of a month against swetest.
#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>

#include "calc/calendar.h"
#include "calc/globals.h"
#include "platform/errors.h"
#include "tests/vedic/panchanga_fixture.h"
#include "vedic/panchanga_elements.h"

namespace {

constexpr double Second = 1.0 / 86400;

// The end of a period and what swetest gives there.
struct TEndRef {
    int num;
    double JD;   // the end found (UT)
    double ref;  // swetest at JD: sidereal Moon, Moon - Sun, or sidereal Sun + Moon
};

// Ends of March 2026 (searched from the Lahiri zodiac), each checked with
//   swetest -bj<JD> -ut -p1 -sid1 -fl -head -edir/usr/share/libswe/ephe   (nakshatras)
// The sidereal Moon stands at num x 13°20' at the end of nakshatra num.
const TEndRef kNakshatraEnds[] = {
    {7, 2461099.6703257, 93.3341607}, {8, 2461100.6281491, 106.6672226}, {9, 2461101.5984236, 120.0004073},
    {10, 2461102.5845184, 133.3333241}, {11, 2461103.5896562, 146.6661126}, {12, 2461104.6166202, 160.0005736},
    {13, 2461105.6667287, 173.3332873}, {14, 2461106.7401282, 186.6665810}, {15, 2461107.8346215, 199.9999661},
    {16, 2461108.9456675, 213.3339484}, {17, 2461110.0662350, 226.6669847}, {18, 2461111.1878279, 240.0001711},
    {19, 2461112.3012176, 253.3327964}, {20, 2461113.3980547, 266.6659648}, {21, 2461114.4717471, 279.9993848},
    {22, 2461115.5183400, 293.3335999}, {23, 2461116.5363685, 306.6660469}, {24, 2461117.5272973, 320.0004102},
    {25, 2461118.4940562, 333.3343031}, {26, 2461119.4410397, 346.6669840}, {27, 2461120.3735212, 359.9991956},
    {1, 2461121.2972137, 13.3338391},   {2, 2461122.2172441, 26.6667986},   {3, 2461123.1387393, 40.0000150},
    {4, 2461124.0659475, 53.3324262},   {5, 2461125.0025306, 66.6666084},   {6, 2461125.9508324, 79.9993378},
    {7, 2461126.9127573, 93.3334249},   {8, 2461127.8891842, 106.6671180},  {9, 2461128.8806990, 120.0008364},
    {10, 2461129.8875946, 133.3333685}, {11, 2461130.9104570, 146.6667398}, {12, 2461131.9497257, 159.9993019},
    {13, 2461133.0061330, 173.3328457},
};
//   swetest -bj<JD> -ut -p01 -fl -head -edir/usr/share/libswe/ephe   (tithis: Moon - Sun)
// The elongation stands at num x 12° at the end of tithi num.
const TEndRef kTithiEnds[] = {
    {11, 2461099.2106364, 132.0000003}, {12, 2461100.1345256, 144.0000005}, {13, 2461101.0692449, 156.0000006},
    {14, 2461102.0181608, 167.9999994}, {15, 2461102.9846532, 179.9999998}, {16, 2461103.9718212, 192.0000000},
    {17, 2461104.9820721, 203.9999999}, {18, 2461106.0166020, 215.9999998}, {19, 2461107.0748241, 227.9999998},
    {20, 2461108.1538684, 240.0000004}, {21, 2461109.2483441, 252.0000001}, {22, 2461110.3505697, 263.9999999},
    {23, 2461111.4513698, 275.9999998}, {24, 2461112.5413222, 287.9999995}, {25, 2461113.6121205, 299.9999996},
    {26, 2461114.6576539, 312.0000005}, {27, 2461115.6745491, 324.0000001}, {28, 2461116.6621592, 335.9999998},
    {29, 2461117.6221611, 348.0000003}, {30, 2461118.5579750, 0.0000001},   {1, 2461119.4741707, 11.9999999},
    {2, 2461120.3759461, 24.0000002},   {3, 2461121.2687023, 36.0000001},   {4, 2461122.1577062, 48.0000005},
    {5, 2461123.0478216, 59.9999999},   {6, 2461123.9432991, 72.0000000},   {7, 2461124.8476265, 84.0000004},
    {8, 2461125.7634557, 96.0000004},   {9, 2461126.6926248, 107.9999999},  {10, 2461127.6362833, 119.9999999},
    {11, 2461128.5951042, 132.0000000}, {12, 2461129.5695375, 144.0000001}, {13, 2461130.5600363, 156.0000004},
    {14, 2461131.5671817, 168.0000005}, {15, 2461132.5916471, 179.9999996},
};
//   swetest -bj<JD> -ut -p01 -sid1 -fl -head -edir/usr/share/libswe/ephe   (yogas: Sun + Moon)
// The sum stands at num x 13°20' at the end of yoga num.
const TEndRef kYogaEnds[] = {
    {4, 2461099.9808634, 53.3333334},   {5, 2461100.8771243, 66.6666660},   {6, 2461101.7842015, 80.0000003},
    {7, 2461102.7046150, 93.3333333},   {8, 2461103.6406878, 106.6666671},  {9, 2461104.5942844, 119.9999994},
    {10, 2461105.5664974, 133.3333327}, {11, 2461106.5573093, 146.6666669}, {12, 2461107.5652888, 160.0000002},
    {13, 2461108.5874043, 173.3333331}, {14, 2461109.6190471, 186.6666671}, {15, 2461110.6543309, 199.9999994},
    {16, 2461111.6866665, 213.3333338}, {17, 2461112.7095138, 226.6666670}, {18, 2461113.7171502, 240.0000003},
    {19, 2461114.7052805, 253.3333338}, {20, 2461115.6713795, 266.6666669}, {21, 2461116.6147479, 279.9999996},
    {22, 2461117.5363392, 293.3333332}, {23, 2461118.4384478, 306.6666668}, {24, 2461119.3243441, 319.9999993},
    {25, 2461120.1979140, 333.3333333}, {26, 2461121.0633315, 346.6666674}, {27, 2461121.9247754, 359.9999993},
    {1, 2461122.7861905, 13.3333331},   {2, 2461123.6510922, 26.6666668},   {3, 2461124.5224236, 39.9999993},
    {4, 2461125.4024744, 53.3333337},   {5, 2461126.2928734, 66.6666668},   {6, 2461127.1946615, 79.9999996},
    {7, 2461128.1084334, 93.3333340},   {8, 2461129.0345201, 106.6666671},  {9, 2461129.9731710, 120.0000003},
    {10, 2461130.9246850, 133.3333329}, {11, 2461131.8894519, 146.6666668}, {12, 2461132.8678767, 160.0000002},
};

// Checks a list of ends against its reference: the same numbers, each end
// within a second of the reference moment, where swetest puts the boundary
// of `arc` degrees that closes period num within 0.002°.
template <class List>
void ExpectEnds(const List& list, const TEndRef* refs, std::size_t count, double arc) {
    ASSERT_EQ(list.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i].num, refs[i].num);
        EXPECT_NEAR(list[i].EJD, refs[i].JD, Second);
        EXPECT_NEAR(std::remainder(refs[i].ref - refs[i].num * arc, 360.0), 0, 0.002);
    }
}

TAyanamsa Lahiri(double JD) {
    TAyanamsa a;
    a.typ = 3;
    a.JD = JD;
    return a;
}

const double kMarch2026 = JulDay(10, 3, 2026, 12);

}  // namespace

TEST(PanchangaNumbers, NumberingRules) {
    struct {
        double lon;
        int nakshatra;
    } lons[] = {{0, 1}, {13.3333, 1}, {40.0 / 3, 2}, {359.9999, 27}, {360, 1}, {-0.5, 27}, {733.4, 2}};
    for (const auto& c : lons) EXPECT_EQ(NakshatraOf(c.lon), c.nakshatra) << c.lon;
    EXPECT_EQ(YogaOf(350, 20), 1);
    EXPECT_EQ(YogaOf(0, 0), 1);
    EXPECT_EQ(YogaOf(200, 150), 27);
    struct {
        int from, to, tara;
    } taras[] = {{5, 5, 1}, {5, 4, 0}, {27, 1, 2}, {1, 27, 27}, {3, 12, 10}};
    for (const auto& c : taras) EXPECT_EQ(TaraNumber(c.from, c.to), c.tara) << c.from << " " << c.to;
    // Every nakshatra in exactly one class, in the sizes of the classes.
    const int classes[28] = {0, 4, 6, 7, 2, 1, 5, 3, 4, 5, 6, 6, 2, 4, 1, 3, 7, 1, 5, 5, 6, 2, 3, 3, 3, 6, 2, 1};
    for (int n = 0; n <= 27; ++n) EXPECT_EQ(NakshatraNature(n), classes[n]) << n;
    EXPECT_EQ(NakshatraNature(28), 0);
    // Karanas of tithis 1, 2, 8, 29 and 30 (first and second half).
    const int halves[][3] = {{1, 11, 1}, {2, 2, 3}, {8, 7, 1}, {29, 7, 8}, {30, 9, 10}};
    for (const auto& h : halves) {
        EXPECT_EQ(KaranaOfHalf(2 * (h[0] - 1)), h[1]) << h[0];
        EXPECT_EQ(KaranaOfHalf(2 * (h[0] - 1) + 1), h[2]) << h[0];
    }
}

// swetest -b10.3.2026 -ut12:00 -ay1 -head: 24°13'29.1346" (the true value,
// with nutation); CalcAyanamsa gives the mean value, within the nutation.
TEST_F(PanchangaTest, CalcAyanamsaSetsTheZodiacAndCorrectsAnInvalidRecord) {
    TAyanamsa none;
    none.JD = 5;
    EXPECT_EQ(CalcAyanamsa(none), 0);
    EXPECT_EQ(none.JD, 5);
    EXPECT_TRUE(none.name.empty());

    TAyanamsa lahiri = Lahiri(kMarch2026);
    EXPECT_NEAR(CalcAyanamsa(lahiri), 24 + 13 / 60.0 + 29.1346 / 3600, 0.005);
    EXPECT_EQ(lahiri.name, "Lahiri");
    Language = 1;
    CalcAyanamsa(lahiri);
    EXPECT_EQ(lahiri.name, "Лахири");

    // User-defined: the library's code 255, and the planets follow it
    // (swetest -b10.3.2026 -ut12:00 -p0 -fl -sidudef2451545.0,23.0: 326.5507872).
    TAyanamsa user;
    user.typ = 1;
    user.JD = kMarch2026;
    user.T0 = 2451545.0;
    user.ValOnT0 = 23;
    CalcAyanamsa(user);
    EXPECT_EQ(user.typ, 255);
    EXPECT_EQ(user.name, "n/a");
    EXPECT_NEAR(_CalcPLon(kMarch2026, 1, &user), 326.5507872, 0.0001);

    // Invalid records go to the server's log and become Lahiri now.
    const struct {
        int typ;
        double JD, T0;
    } invalid[] = {{3, 0, 0}, {256, kMarch2026, 0}, {255, kMarch2026, 0}};
    for (const auto& c : invalid) {
        TAyanamsa a;
        a.typ = c.typ;
        a.JD = c.JD;
        a.T0 = c.T0;
        testing::internal::CaptureStderr();
        CalcAyanamsa(a);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log.substr(0, 29), "Incorrect ayanamsa for \r\nT0= ") << log;
        EXPECT_NE(log.find(", Type=" + std::to_string(c.typ) + "\r\n\r\nLahiri ayanamsa used."), std::string::npos);
        EXPECT_EQ(a.typ, 3);
        EXPECT_DOUBLE_EQ(a.JD, NowJD());
    }
}

TEST_F(PanchangaTest, NakshatraTithiAndYogaEndsAgreeWithSwetest) {
    for (TNakshCaller caller : {TNakshCaller::Calendar, TNakshCaller::Panchanga}) {
        TNakshA nak;
        std::string err = "kept?";
        IngMoonNaksh(Lahiri(kMarch2026), nak, err, kMarch2026, caller);
        EXPECT_EQ(err, caller == TNakshCaller::Calendar ? "" : "kept?");
        ExpectEnds(nak, kNakshatraEnds, std::size(kNakshatraEnds), NakshatraArc);
        EXPECT_EQ(nak[0].SJD, 0);
        for (std::size_t i = 1; i < nak.size(); ++i) {
            EXPECT_EQ(nak[i].SJD, nak[i - 1].EJD);
            EXPECT_NEAR(std::remainder(nak[i].ELon - nak[i].num * NakshatraArc, 360.0), 0, 0.001);
            EXPECT_NEAR(std::remainder(nak[i].SLon - (nak[i].num - 1) * NakshatraArc, 360.0), 0, 0.001);
        }
    }
    // Revati (27) to Ashwini across 0°: the ingress longitude near 0 or 360.
    TNakshA nak;
    std::string err;
    IngMoonNaksh(Lahiri(kMarch2026), nak, err, kMarch2026, TNakshCaller::Panchanga);
    EXPECT_EQ(nak[20].num, 27);
    EXPECT_NEAR(std::remainder(nak[20].ELon, 360.0), 0, 0.001);

    TAyanamsa ayan = Lahiri(kMarch2026);
    TPeriodA tit, kar, yog;
    CalcTitiKaranaNew(ayan, tit, kar, kMarch2026, err);
    EXPECT_EQ(err, "");
    // The first tithi starts at the search start, two days before the 1st;
    // the list ends with an empty record.
    EXPECT_EQ(tit.front().SJD, JulDay(27, 2, 2026, 0));
    EXPECT_EQ(tit.back().num, 0);
    EXPECT_EQ(tit.back().EJD, 0);
    tit.pop_back();
    ExpectEnds(tit, kTithiEnds, std::size(kTithiEnds), 12);
    // Each karana's number is the one of the half its middle lies in.
    ASSERT_EQ(kar.size(), 2 * tit.size());
    for (std::size_t i = 2; i < kar.size(); ++i) {
        double x[6];
        char serr[256];
        const double mid = (kar[i].SJD + kar[i].EJD) / 2;
        swe_calc_ut(mid, SE_SUN, SEFLG_SWIEPH, x, serr);
        const double sun = x[0];
        swe_calc_ut(mid, SE_MOON, SEFLG_SWIEPH, x, serr);
        const double elongation = std::fmod(x[0] - sun + 720, 360.0);
        EXPECT_EQ(kar[i].num, KaranaOfHalf(static_cast<int>(elongation / 6))) << i;
    }

    CalcYoga(ayan, yog, err, kMarch2026);
    EXPECT_EQ(err, "");
    ExpectEnds(yog, kYogaEnds, std::size(kYogaEnds), NakshatraArc);
    EXPECT_EQ(yog[1].txt, "Sobhana 02-28-2026 11:32- 03-01-2026 09:03");
    EXPECT_TRUE(yog.back().txt.empty());
}

TEST_F(PanchangaTest, CalcTithisForTheCalendarsKeepsTheSearchEdges) {
    TPeriodA tit, kar;
    std::string err;
    CalcTithis(Lahiri(kMarch2026), tit, kar, kMarch2026, err);
    EXPECT_EQ(err, "");
    EXPECT_EQ(tit.front().SJD, JulDay(27, 2, 2026, 0));
    EXPECT_EQ(kar.front().SJD, tit.front().SJD);
    // The trailing record ends at the month's end; the last karana ends with
    // the last tithi found, after the month.
    ASSERT_EQ(tit.back().num, 0);
    EXPECT_EQ(tit.back().EJD, JulDay(1, 4, 2026, 0));
    EXPECT_EQ(kar.back().EJD, tit[tit.size() - 2].EJD);
    EXPECT_NEAR(kar.back().EJD, kTithiEnds[std::size(kTithiEnds) - 1].JD, Second);
}

// A moment the ephemeris cannot serve: every search stops at the library's
// first refusal, gives its text (which names the file) and keeps no period.
TEST_F(PanchangaTest, SearchesOutsideTheEphemerisStopWithTheLibrarysText) {
    const double far = 1e8;
    const std::string library = "CalcPlanet: SwissEph file 'sepl_2688.se1' not found";
    TNakshA nak;
    std::string err;
    IngMoonNaksh(Lahiri(far), nak, err, far, TNakshCaller::Calendar);
    EXPECT_EQ(err, library);
    EXPECT_TRUE(nak.empty());
    err = "before ";
    IngMoonNaksh(Lahiri(far), nak, err, far, TNakshCaller::Panchanga);
    EXPECT_EQ(err, "before " + library);
    TAyanamsa ayan = Lahiri(far);
    TPeriodA tit, kar, yog;
    CalcTitiKaranaNew(ayan, tit, kar, far, err);
    EXPECT_EQ(err, library);
    EXPECT_TRUE(tit.empty() && kar.empty());
    CalcTithis(ayan, tit, kar, far, err);
    EXPECT_EQ(err, library);
    EXPECT_TRUE(tit.empty() && kar.empty());
    CalcYoga(ayan, yog, err, far);
    EXPECT_EQ(err, library);
    EXPECT_TRUE(yog.empty());
}
