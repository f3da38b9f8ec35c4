/*
 * Three parallel tables indexed by report number minus 50 (codes, URL aliases and two-language
 * titles) and the lookup of a number's code. Entries at the same index describe the same report,
 * so a report added, removed or moved in one table must be matched in all three, or every later
 * report takes another's code, alias or title.
 */
#include "web/reports_table.h"

#include "platform/errors.h"

// The order fixes each code's number: "CMPT" at index 0 is report 50, "RELC" at index 1 is 51, and
// "RSV2" at index 49 is 99.
const char* const RepTextID[RepCount] = {
    "CMPT", "RELC", "MDAY", "MMON", "WEDC", "PEPH", "SEPH", "JCHT", "WCHT", "GCTC",
    "FERT", "DIET", "FCST", "PANC", "WEDH", "PREF", "MDHV", "DBNK", "ATLS", "SHDB",
    "FOOD", "SSFT", "BREP", "NATC", "STAT", "SALE", "PAID", "FREE", "DHOR", "VMOO",
    "EXOT", "ECAL", "MVOC", "GEMW", "MHRT", "VFRT", "CHLD", "GEOM", "BEAU", "BOOKS",
    "NATR", "PSYC", "SATL", "WINE", "RSGN", "BACC", "RELT", "ACAL", "SEXX", "RSV2",
};

// Index i is the alias of RepTextID[i]; for example "moon-business" at index 3 names report 53,
// whose code is "MMON".
const char* const MerchantProductID[RepCount] = {
    "CMPT", "RELC", "MDAY", "moon-business", "wedding-day", "planet-ephemeris",
    "star-ephemeris", "jyotish-chart", "western-chart", "GCTC",
    "ovulation-calculator", "DIET", "personal-forecast", "panchanga", "WEDH", "PREF",
    "MDHV", "DBNK", "ATLS", "SHDB",
    "moon-food", "SSFT", "BREP", "NATC", "STAT", "SALE", "PAID", "FREE", "DHOR", "VMOO",
    "sedna-varuna-ixion", "ECAL", "MVOC", "select-gem-stone", "MHRT", "muhurta-fertility",
    "CHLD", "space-weather", "BEAU", "BOOKS",
    "personal-astrology-reading", "PSYC", "planet-satellites", "WINE", "rising-sign",
    "BACC", "real-estate-calendar", "astro-calendar", "SEXX", "RSV2",
};

// Each row must hold RepCount titles: a shorter initializer still compiles and leaves the missing
// pointers null. The Russian row keeps English titles for several reports.
const char* const RepTitles[2][RepCount] = {
    {
        "Compatibility", "Relocation", "Moon Day", "Moon month", "Wedding day calendar",
        "Planet Ephemeris", "Star ephemeris", "Vedic Chart", "Western Chart",
        "Geocosmic Trading Calendar", "Moon Cycles Fertility Calendar",
        "Nutrition and fasting recommendations", "Personal Daily Astrological Guide",
        "Panchanga", "Wedding Horoscope", "Preferences", "Midheaven", "Data Bank",
        "World Atlas", "Shared DB", "Your Food Mood", "Sell Soft", "Buy Report",
        "Natal Chart", "Statistics", "Sales", "Sale Report", "Demo Report",
        "Daily Horoscope", "Quotes onine", "Exotic Planet Ephemeris",
        "Astro-Economic Calendar", "Moon VOC", "Gem Wizard", "Muhurta",
        "Vedic Fertility Report", "Know your child", "Geo Monitor", "Beauty", "Book store",
        "Know Thyself", "Cosmo-energy calendar", "Satellite Ephemeris",
        "How to make good wine", "Rising signs", "Bacchus priest calendar",
        "Realtor Calendar", "Astro Calendar", "Sexuality", "RSV2",
    },
    {
        "Анализ совместимости", "Анализ релокации (переезда)", "Лунный день", "Лунный месяц",
        "Выбор дня бракосочетания", "Планетные эфемериды", "Звездные эфемериды", "Vedic Chart",
        "Western Chart", "Геокосмический календарь трейдера",
        "Календарь для определения дней максимальной фертильности",
        "Индивидуальные рекомендации по питанию и голоданию", "Персональный прогноз на месяц",
        "Персональный прогноз на год", "Гороскоп брака", "Установки", "Midheaven",
        "Банк данных", "Атлас мира", "Карты форума", "Пищевые привычки", "", "",
        "Натальная карта", "Statistics", "Sales", "Sale Report", "Demo Report",
        "Daily Horoscope", "Quotes onine", "Exotic Planet Ephemeris",
        "Astro-Economic Calendar", "Луна без курса", "Gem Wizard",
        "Мухурта. Персональный календарь", "Vedic Fertility Report", "Know your child",
        "Trading Signals", "Астро-косметологический календарь", "Book store", "Узнай себя",
        "Календарь экстрасенса", "Эфемериды спутников", "Как сделать хорошее вино",
        "Восходящие знаки", "Календарь поклонника Бахуса", "Realtor Calendar",
        "Астрологический календарь", "Сексуальность", "RSV2",
    },
};

// Refuses any number outside 50..99 rather than index past the table. A report lookup that found
// nothing yields 0, which is refused here too.
std::string RepCode(int repNum) {
    if (repNum < FirstRepNum || repNum >= FirstRepNum + RepCount)
        throw ERequestFatal("report number out of range");
    // A valid number maps to its index; for example 99 becomes index 49 and returns "RSV2", while
    // 100 throws before reaching this line.
    return RepTextID[repNum - FirstRepNum];
}
