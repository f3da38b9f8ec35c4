// The Gem Wizard (GEMW): the seven classical planets of the native's
// sidereal (Lahiri) chart judged for weakness; each weak planet is shown
// with its gem, the weaknesses found and its remedy text, the others with a
// reassuring sentence and greyed. A South-Indian chart picture and the birth
// data head the page.
#pragma once

#include <string>

#include "calc/types.h"

// Background of a weak planet's part of the page, six hex digits RGB, by
// planet 1..7 (index 0 unused).
extern const char* const GemHighlightColours[8];
// The sign of each planet's debilitation, by planet 1..7.
extern const Byte DebilitationSigns[8];

// The Moon's age above which it is weak (waning), and the age from which
// its heading calls it waning, in days.
inline constexpr double WaningAge = 14.765295;
inline constexpr double WaningWordAge = 15;

// Whether a sign is one of a planet's enemy signs, and a house an evil one
// (6, 8, 12).
bool IsEnemySign(int planet, int sign);
bool IsEvilHouse(int house);

// Fills the template in page from chart 0 and stores the South-Indian chart
// in the "pics" folder of the folder kind. A gem text file that is missing
// or holds no planet's section is named, highlighted, in the Sun's row;
// content receives that text (empty when the planets have texts) followed
// by the filled page.
void GemWizard(TAstroChartA& charts, std::string& page, Byte folderKind, std::string& content);

// The part of the page of planet p (1..7) of the calculated Vedic chart,
// with the remedy text shown when the planet is weak; IsWeak tells which.
std::string PlanetWeaknessHTML(int p, const TAstroChart& chart, const std::string& remedy, bool& IsWeak);

// The image tag of planet p's gem picture from the site's "rpics" folder
// ("gem_" + stem + ".gif", else ".jpg"), or empty when neither exists.
std::string GemPictureHTML(int p);
