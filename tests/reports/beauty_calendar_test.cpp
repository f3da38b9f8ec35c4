// The Beauty calendar (BEAU).
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "calc/calendar.h"
#include "platform/errors.h"
#include "reports/beauty_calendar.h"
#include "tests/reports/calendar_fixture.h"
#include "tests/support/gif_picture.h"
#include "tests/support/golden.h"

namespace {

// Moon ingresses of 24 February to 31 March 2025 (UT) from one-minute steps:
// swetest -b23.2.2025 -ut0:00 -p1 -fTl -head -s1m -n36000 -edir/usr/share/libswe/ephe
// swetest -b20.3.2025 -ut0:00 -p1 -fTl -head -s1m -n17280 -edir/usr/share/libswe/ephe
// the minute in which the longitude passes a multiple of 30 degrees; the
// Moon is in Capricorn before the first (23.02.2025 0:00 UT 270.4553731).
struct TIngressRef {
    int d, m, hh, mi;  // 2025, UT, the minute of the crossing
    int sign;          // entered
    double Minutes() const { return (JulDay(d, m, 2025, 0) - JulDay(24, 2, 2025, 0)) * 1440 + hh * 60 + mi; }
};
const TIngressRef kIngresses[] = {
    {25, 2, 5, 39, 11},  {27, 2, 8, 46, 12}, {1, 3, 9, 51, 1},   {3, 3, 10, 36, 2},  {5, 3, 12, 29, 3},
    {7, 3, 16, 28, 4},   {9, 3, 22, 58, 5},  {12, 3, 7, 55, 6},  {14, 3, 18, 58, 7}, {17, 3, 7, 30, 8},
    {19, 3, 20, 16, 9},  {22, 3, 7, 28, 10}, {24, 3, 15, 24, 11}, {26, 3, 19, 31, 12}, {28, 3, 20, 36, 1},
    {30, 3, 20, 15, 2},
};
const char* const kSigns[13] = {"",      "Aries", "Taurus",      "Gemini",    "Cancer",   "Leo",   "Virgo",
                                "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};

// The cells of both grids with their local day (a day of February counts
// from -27 so that 1 March is 1).
std::map<int, TCell> BeautyDays(const std::string& content) {
    std::map<int, TCell> days;
    static const std::regex day("<font size= \\+1>(\\d\\d)</font>");
    int grid = 0;
    for (std::size_t p = 0; (p = content.find("<table class=Treb>", p)) != std::string::npos; ++p, ++grid) {
        const std::vector<TCell> cells = Cells(content.substr(p, content.find("</table>", p) - p));
        for (const TCell& c : cells) {
            std::smatch m;
            if (std::regex_search(c.text, m, day)) days[grid == 0 ? std::stoi(m[1]) - 28 : std::stoi(m[1])] = c;
        }
    }
    return days;
}

class BeautyTest : public CalendarTest {
protected:
    void SetUp() override {
        CalendarTest::SetUp();
        CGIConfig.RepNum = 88;
        // Wednesday 26 February 2025: 24 to 28 February and March.
        PinClock(UnixUT(2025, 2, 26, 12, 0));
    }
};

}  // namespace

TEST_F(BeautyTest, SignsAndTheirChangesAgainstSwetestInTwoZones) {
    for (int zone : {0, 3}) {
        charts[1].zon = zone;
        std::string content;
        BeautyCalendar(charts, content);
        const std::map<int, TCell> days = BeautyDays(content);
        ASSERT_EQ(days.size(), 5u + 31) << zone;
        EXPECT_EQ(days.begin()->first, 24 - 28);
        for (const auto& [day, cell] : days) {
            const std::string& text = cell.text;
            // The local day's start in minutes since 24 February 00:00 UT.
            const double dayStart = (day + 4) * 1440.0 - zone * 60;
            int sign = 10;
            std::vector<const TIngressRef*> inDay;
            for (const TIngressRef& in : kIngresses) {
                if (in.Minutes() < dayStart) sign = in.sign;
                else if (in.Minutes() < dayStart + 1440) inDay.push_back(&in);
            }
            if (inDay.empty()) {
                EXPECT_NE(text.find(std::string(kSigns[sign]) + "</FONT></b> весь день"), std::string::npos)
                    << zone << " " << day << " " << text;
                continue;
            }
            ASSERT_EQ(inDay.size(), 1u);
            static const std::regex change("<br>00:00-(\\d\\d):(\\d\\d) <b><FONT COLOR= \"#[0-9A-F]{6}\">(\\w+)</FONT></b>"
                                           "<br>(\\d\\d):(\\d\\d)-24:00 <b><FONT COLOR= \"#[0-9A-F]{6}\">(\\w+)</FONT></b>");
            std::smatch m;
            ASSERT_TRUE(std::regex_search(text, m, change)) << zone << " " << day << " " << text;
            EXPECT_EQ(m[1].str() + m[2].str(), m[4].str() + m[5].str());
            EXPECT_EQ(m[3].str(), kSigns[sign]);
            EXPECT_EQ(m[6].str(), kSigns[inDay[0]->sign]);
            EXPECT_NEAR(dayStart + std::stoi(m[1]) * 60 + std::stoi(m[2]), inDay[0]->Minutes(), 1.0) << zone << " " << day;
            EXPECT_EQ(text.find("весь день"), std::string::npos);
        }
    }
}

TEST_F(BeautyTest, HairCutPicturesPhasesAndShading) {
    // By the Moon's sign all day, or by the sign entered before 20:00 local
    // time (see kIngresses; zone +3 moves 9 March 22:58 UT to 10 March 01:58
    // and 14 March 18:58 UT to 21:58).
    const std::string cut = "<img src= \"/site/rpics/scissors.gif\" align= right>";
    const std::string nocut = "<img src= \"/site/rpics/no-scissors.gif\" align= right>";
    const std::string none = "<!--P-->";
    const struct {
        int zone, day;  // days of February counted from -27
        const std::string& picture;
    } cases[] = {
        {0, -1, nocut},  // 27 February: into Pisces at 08:46
        {0, 1, none},    // into Aries
        {0, 2, none},    // Aries all day
        {0, 4, cut},     // Taurus all day
        {0, 7, nocut},   // into Cancer at 16:28
        {0, 9, none},    // into Leo at 22:58, after 20:00
        {0, 10, cut},    // Leo all day
        {0, 14, cut},    // into Libra at 18:58
        {3, 9, nocut},   // Cancer all day
        {3, 10, cut},    // into Leo at 01:58
        {3, 14, none},   // into Libra at 21:58
        {3, 28, none},   // from Pisces into Aries at 23:36
    };
    // Full Moon on 14 March 06:54:40 UT, new Moon on 29 March 10:57:50 UT
    // (swetest -b14.3.2025 -ut6:50 -p1 -d0 -fTl -head -s1m -n8 and
    // -b29.3.2025 -ut10:50: the elongation passes 180 and 0 degrees); the
    // program's phase formulas run late by delta t, 68.98 s
    // (swetest -b1.3.2025 -ut0 -p0 -fTq).
    const struct {
        int day;
        const char *label, *picture;
        double minutesUT;
    } phases[] = {{14, "ПЛ", "moon4", 6 * 60 + 54 + 40 / 60.0 + 68.98 / 60},
                  {29, "НЛ", "moon0", 10 * 60 + 57 + 50 / 60.0 + 68.98 / 60}};
    for (int zone : {0, 3}) {
        charts[1].zon = zone;
        std::string content;
        BeautyCalendar(charts, content);
        std::map<int, TCell> days = BeautyDays(content);
        for (const auto& c : cases) {
            if (c.zone == zone) {
                EXPECT_EQ(days[c.day].text.rfind(c.picture, 0), 0u) << zone << " " << c.day;
            }
        }
        for (const auto& ph : phases) {
            const std::string& text = days[ph.day].text;
            EXPECT_NE(text.find("<img src=\"/site/rpics/" + std::string(ph.picture) + ".gif\" align=right><b>"),
                      std::string::npos);
            std::smatch m;
            ASSERT_TRUE(std::regex_search(text, m, std::regex("<br><b>" + std::string(ph.label) + "</b> (\\d\\d):(\\d\\d)$")))
                << text;
            EXPECT_NEAR(std::stoi(m[1]) * 60 + std::stoi(m[2]) + 0.5, ph.minutesUT + zone * 60, 1.0) << zone;
        }
        // The waxing Moon's days shaded: from the new Moon of 28 February to
        // the full Moon, from the new Moon of 29 March on.
        for (int day : {-3, -1, 16, 28}) EXPECT_EQ(days[day].attrs, "") << day;
        for (int day : {1, 13, 30}) EXPECT_EQ(days[day].attrs, " bgcolor=white ") << day;
        // The page's captions and titles; " весь день", "ПЛ" and "НЛ" in every
        // language. Each period shows its own month's days only.
        EXPECT_NE(content.find("<font color= blue>Beauty. <b>February 2025</b></font>"), std::string::npos);
        EXPECT_NE(content.find("<font color= blue>Beauty. <b>March 2025</b></font>"), std::string::npos);
        EXPECT_EQ(content.find("<font size= +1>23</font>"), content.rfind("<font size= +1>23</font>"));
    }
}

TEST_F(BeautyTest, NoResidenceAndGoldenPages) {
    std::string content;
    charts[1].lat = 0;
    BeautyCalendar(charts, content);
    EXPECT_EQ(content, "cha[1].lat OR cha[1].lon iz zero");
    charts[1].lat = 55.75;
    charts[1].zon = -14.5;
    EXPECT_THROW(BeautyCalendar(charts, content), ERefusedField);
    charts[1].zon = 3;
    // Wednesday 15 July 2026, Moscow: 13 to 31 July and August.
    PinClock(UnixUT(2026, 7, 15, 9, 0));
    for (Byte lang : {0, 1}) {
        Language = lang;
        BeautyCalendar(charts, content);
        ExpectGolden(lang == 0 ? "beau_en.html" : "beau_ru.html", content);
    }
}

TEST(BeautyPictures, ScissorsPlainAndCrossedOut) {
    const TTempFolder folder("beau_rpics");
    ASSERT_EQ(std::system((std::string(VIREON_BINARY_DIR) + "/gen_rpics " + folder.str() + " 2>/dev/null").c_str()), 0);
    constexpr TColor Red = 0x0000E0;
    for (const bool crossed : {false, true}) {
        TGifPicture gif((folder / (crossed ? "no-scissors.gif" : "scissors.gif")).string());
        ASSERT_NE(gif.im, nullptr);
        EXPECT_EQ(gif.Width(), 24);
        EXPECT_EQ(gif.Height(), 24);
        int ink = 0, red = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                ink += gif.Colour(x, y) != 0xFFFFFF;
                red += gif.Colour(x, y) == Red;
            }
        EXPECT_GT(ink, 80) << crossed;
        // The red ring and slash only on the crossed-out picture: at the top
        // of the ring and across the pivot.
        EXPECT_EQ(red > 0, crossed);
        EXPECT_EQ(gif.Colour(12, 1) == Red, crossed);
        EXPECT_EQ(gif.Colour(12, 12) == Red, crossed);
    }
}

TEST_F(BeautyTest, EveryDayHasItsSignLineInFarZones) {
    // The last local day of a month reaches half a day past its end in UT
    // west of Greenwich, the first one up to 14 hours before its start east
    // of it (13 hours and the daylight saving guessed for the month): the
    // ingresses there are found too.
    CGIConfig.P.ScriptPath = TransitFolder(2026, 2026);
    for (double zone : {-12.0, 13.0})
        for (int month = 1; month <= 12; ++month) {
            charts[1].zon = zone;
            charts[1].dst = 0;
            charts[1].lat = zone < 0 ? -20.0 : 20.0;
            PinClock(UnixUT(2026, month, 15, 12, 0));
            std::string content;
            BeautyCalendar(charts, content);
            for (const auto& [day, cell] : BeautyDays(content))
                EXPECT_TRUE(cell.text.find(" весь день") != std::string::npos ||
                            cell.text.find("-24:00 ") != std::string::npos)
                    << zone << " " << month << " " << day;
        }
}
