// The Tara bala, Chandra bala and named-period lines of the muhurta and
// Vedic fertility calendars, byte for byte in both languages.
#include <gtest/gtest.h>

#include <functional>

#include "calc/calendar.h"
#include "calc/globals.h"
#include "calc/swelib.h"
#include "tests/support/ephemeris.h"
#include "tests/support/globals.h"
#include "vedic/muhurta_cells.h"

namespace {

const double D0 = JulDay(10, 3, 2026, 0);  // a local midnight
double At(int hour, int minute) { return D0 + (hour * 60 + minute) / 1440.0; }
const double Before = D0 - 0.3, After = D0 + 1.2;

std::string Tara(Byte nak, Byte natal, Byte lang, double S, double E) {
    std::string text = "stale";
    TaraBalaCell(nak, natal, lang, S, E, D0, text);
    return text;
}
std::string Chandra(Byte sign, Byte natal, double S, double E) {
    std::string text = "stale";
    ChandraBalaCell(sign, natal, text, S, E, D0);
    return text;
}
std::string Named(const char* name, Byte kind, double S, double E) {
    std::string text = "stale";
    PanchangaSpanCell(name, kind, text, S, E, D0);
    return text;
}

}  // namespace

TEST(MuhurtaCells, LinesOfEveryKindInBothLanguages) {
    const TFreshGlobals globals;
    OutputFormat = 1;
    const struct {
        Byte lang;
        std::function<std::string()> line;
        const char* expected;
    } cases[] = {
        // The natal nakshatra itself: Janma, red, with the span inside the day.
        {0, [] { return Tara(23, 23, 0, At(10, 5), At(14, 30)); },
         "<font color= #D00000>TB1 Dhanishtha 10:05 -  14:30<br><CENTER><a title=\"Ideas, but lacking in the "
         "proper actions required for success\"><u>Janma</u></a></CENTER></font>"},
        {1, [] { return Tara(23, 23, 1, At(10, 5), At(14, 30)); },
         "<font color= #D00000>ТБ1 Даништа 10:05 -  14:30<br><CENTER>Отсутсвие нужных для успеха "
         "действий</CENTER></font>"},
        // The nakshatra before the natal one (count 0) and the count 27 are
        // the ninth tara: bold and blue.
        {1, [] { return Tara(22, 23, 1, Before, After); },
         "<font color= blue>ТБ9 <b>Шравана весь день<br></b><CENTER>Большая удача</CENTER></font>"},
        {0, [] { return Tara(27, 1, 0, Before, At(14, 30)); },
         "<font color= blue>TB9 <b>Revati 00:00 -  14:30<br></b><CENTER><a title=\"Similar but greater than "
         "Maitra. Peace of mind\"><u>Parama Maitra</u></a></CENTER></font>"},
        // Counts 10..18 repeat the taras: Revati from Dhanishtha is the 5th.
        {0, [] { return Tara(27, 23, 0, At(10, 5), After); },
         "<font color= #D00000>TB5 Revati 10:05 - 24:00<br><CENTER><a title=\"Experience of lack and limited "
         "fulfillment that prompts the need to move towards something more\"><u>Partyak</u></a></CENTER></font>"},
        {0, [] { return Tara(6, 23, 0, At(10, 5), After); },
         "<font color= blue>TB2 <b>Ardra 10:05 - 24:00<br></b><CENTER><a title=\"Receptivity and ability to enjoy "
         "what is avilable\"><u>Sampat</u></a></CENTER></font>"},
        // A period from exactly the day's start, to exactly its end (and the
        // next day's start), or apart from it.
        {0, [] { return Tara(23, 23, 0, D0, At(14, 30)); },
         "<font color= #D00000>TB1 Dhanishtha 00:00 -  14:30<br><CENTER><a title=\"Ideas, but lacking in the "
         "proper actions required for success\"><u>Janma</u></a></CENTER></font>"},
        {0, [] { return Chandra(10, 10, D0, At(14, 30)); }, "<font color= #404040>CB1 Capricorn 00:00-14:30<br></font>"},
        {0, [] { return Named("Titi 4", 0, At(10, 5), D0 + 1); }, "<font color= #D00000>Titi 4 10:05-24:00<br></font>"},
        {0, [] { return Named("Titi 4", 0, Before, D0); }, ""},
        {0, [] { return Tara(23, 23, 0, Before, D0 - 0.01); }, ""},
        {0, [] { return Named("N.Rohini", 2, After, After + 1); }, ""},
        // Chandra bala: the natal sign is house 1, the sign before it 12.
        {0, [] { return Chandra(10, 10, At(10, 5), At(14, 30)); },
         "<font color= #404040>CB1 Capricorn 10:05-14:30<br></font>"},
        {1, [] { return Chandra(9, 10, Before, After); }, "<font color= #D00000>ЧБ12 Стрелец весь день<br></font>"},
        {0, [] { return Chandra(3, 10, Before, At(14, 30)); }, "<font color= #D00000>CB6 Gemini 00:00-14:30<br></font>"},
        {1, [] { return Chandra(5, 10, At(10, 5), After); }, "<font color= #D00000>ЧБ8 Лев 10:05-24:00<br></font>"},
        // Named periods by kind.
        {0, [] { return Named("N.Rohini", 2, At(10, 5), After); }, "<font color= #007000>N.Rohini 10:05-24:00<br></font>"},
        {0, [] { return Named("Titi 4", 0, Before, At(9, 0)); }, "<font color= #D00000>Titi 4 00:00-09:00<br></font>"},
        {1, [] { return Named("N.Читра", 1, Before, After); }, "<font color= #404040>N.Читра весь день<br></font>"},
    };
    for (const auto& c : cases) {
        Language = c.lang;
        EXPECT_EQ(c.line(), c.expected);
    }
}

// Two years of months: the ingresses of each reach past every local
// midnight of the month (zones -12 .. +14 hours), one per sign in turn, each
// where the sidereal Moon enters its sign.
TEST_F(LibraryTest, CalendarIngressesReachPastEveryLocalMidnightOfTheMonth) {
    TAyanamsa lahiri;
    lahiri.typ = 3;
    for (int m = 0; m < 24; ++m) {
        const int month = m % 12 + 1, year = 2026 + m / 12;
        const double SOM = JulDay(1, month, year, 0), end = SOM + DaysInMonth(month, year);
        std::string err;
        const TIngresA list = CalendarIngresses(lahiri, JulDay(2, month, year, 0), err);
        EXPECT_EQ(err, "");
        ASSERT_GE(list.size(), 2u);
        EXPECT_LE(list.front().JD, SOM - 14.0 / 24) << month << " " << year;
        EXPECT_GE(list.back().JD, end + 12.0 / 24) << month << " " << year;
        for (std::size_t i = 0; i < list.size(); ++i) {
            TAyanamsa a = lahiri;
            EXPECT_NEAR(std::remainder(_CalcPLon(list[i].JD, 2, &a) - (list[i].zs - 1) * 30.0, 360), 0, 0.001);
            if (i == 0) continue;
            EXPECT_EQ(list[i].zs, list[i - 1].zs % 12 + 1) << month << " " << year << " " << i;
            EXPECT_GT(list[i].JD - list[i - 1].JD, 1.8);
        }
    }
}

// On a damaged planet file the calendars' searches give the library's text
// and no period.
TEST_F(DamagedPlanetFileTest, CalendarSearchesGiveTheLibrarysText) {
    TAyanamsa lahiri;
    lahiri.typ = 3;
    std::string err;
    EXPECT_TRUE(CalendarIngresses(lahiri, D0, err).empty());
    EXPECT_NE(err.find(kDamagedPlanetFile), std::string::npos) << err;
    TNakshA naksh;
    IngMoonNaksh(lahiri, naksh, err, D0);
    EXPECT_TRUE(naksh.empty());
    EXPECT_NE(err.find(kDamagedPlanetFile), std::string::npos) << err;
    TPeriodA tit, kar;
    CalcTithis(lahiri, tit, kar, D0, err);
    EXPECT_TRUE(tit.empty() && kar.empty());
    EXPECT_NE(err.find(kDamagedPlanetFile), std::string::npos) << err;
}
