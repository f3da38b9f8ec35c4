// The caption tables of calc/captions.h: the words the pages and pictures
// print, from the system's caption lists (texts the lists leave open are our
// own, and a spelling slip that visitors would read is corrected where
// marked). Texts are UTF-8; each table is indexed [language][item] by the
// system's own numbers. Edit a text here.
#include "calc/captions.h"

namespace {

// Item numbers are object ids, with the layout chart.cpp relies on. 0 to 20 cover Earth, the
// luminaries, planets, asteroids, the nodes at 16 and 17, and three points. 21 to 32 are the
// twelve house cusps, cusp i at id 20 + i, so the Ascendant is 21, the IC 24, the Descendant 27
// and the MC 30. 33 to 40 run from Cupido to Poseidon, 41 to 65 are moons, and 72 to 87 are fixed
// stars. Items 67 and 68 carry only their own numbers as text.
constexpr const char* kObjNames[2][88] = {
    {
        "Earth", "Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus",
        "Neptune", "Pluto", "Chiron", "Ceres", "Pallas", "Juno", "Vesta", "N.Node", "S.Node",
        "Fortune", "Vertex", "East Point", "Ascendant", "house 2", "house 3", "Imum Coeli",
        "house 5", "house 6", "Descendant", "house 8", "house 9", "Medium Coeli", "house 11",
        "house 12", "Cupido", "Hades", "Zeus", "Kronos", "Apollon", "Admetos", "Vulkanus",
        "Poseidon", "Phobos", "Deimos", "Io", "Europa", "Ganymede", "Callisto", "Amalthea",
        "Himalia", "Mimas", "Enceladus", "Tethys", "Rhea", "Dione", "Titan", "Hyperion", "Iapetus",
        "Phoebe", "Ariel", "Umbriel", "Titania", "Oberon", "Miranda", "Triton", "Nereid", "Charon",
        "Obj.X", "67", "68", "Gal.Center", "Lilith", "Mean Lilith", "Spica", "Alkaid", "Agena",
        "Arcturus", "Rigel Kent.", "Antares", "Shaula", "Sargas", "Kaus Austr.", "Vega", "Altair",
        "Peacock", "Deneb", "Alnair", "Fomalhaut", "Andromeda",
    },
    {
        "Земля", "Солнце", "Луна", "Меркурий", "Венера", "Марс", "Юпитер", "Сатурн", "Уран",
        "Нептун", "Плутон", "Хирон", "Церера", "Паллада", "Юнона", "Веста", "Раху", "Кету",
        "П.Фортуны", "Вертекс", "Экв.асц.", "Асц", "2 дом", "3 дом", "Надир", "5 дом", "6 дом",
        "Десц", "8 дом", "9 дом", "Зенит", "11 дом", "12 дом", "Купидон", "Гадес", "Зевс",
        "Кронос", "Аполлон", "Адмет", "Вулкан", "Посейдон", "Фобос", "Деймос", "Ио", "Европа",
        "Ганимед", "Каллисто", "Амальтея", "Гималия", "Мимас", "Энцелад", "Тефия", "Рея", "Диона",
        "Титан", "Гиперион", "Япет", "Феба", "Ариэль", "Умбриэль", "Титания", "Оберон", "Миранда",
        "Тритон", "Нереида", "Харон", "Obj.X", "67", "68", "Гал.центр", "Лилит", "Ср.Лилит",
        "Spica", "Alkaid", "Agena", "Arcturus", "Rigel Kent.", "Antares", "Shaula", "Sargas",
        "Kaus Austr.", "Вега", "Альтаир", "Peacock", "Deneb", "Alnair", "Фомальгаут", "Андромеда",
    }
};

// Uses the same 88 ids as kObjNames. The English row differs where a Vedic name applies: Rahu and
// Ketu for the nodes at 16 and 17, and Lagna for the Ascendant at 21. Items 33 to 43 hold Dhuma
// through Mandi where kObjNames has Cupido through Io, and item 66 carries its number as text.
constexpr const char* kVedObjNames[2][88] = {
    {
        "Earth", "Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus",
        "Neptune", "Pluto", "Chiron", "Ceres", "Pallas", "Juno", "Vesta", "Rahu", "Ketu",
        "Fortune", "Vertex", "East Point", "Lagna", "house 2", "house 3", "Imum Coeli", "house 5",
        "house 6", "Descendant", "house 8", "house 9", "Medium Coeli", "house 11", "house 12",
        "Dhuma", "Vyatipata", "Parivesha", "Chapa", "Upaketu", "Gulika", "Yama ghantaka",
        "Ardha prahara", "Kala", "Mrityu", "Mandi", "Europa", "Ganymede", "Callisto", "Amalthea",
        "Himalia", "Mimas", "Enceladus", "Tethys", "Rhea", "Dione", "Titan", "Hyperion", "Iapetus",
        "Phoebe", "Ariel", "Umbriel", "Titania", "Oberon", "Miranda", "Triton", "Nereid", "Charon",
        "66", "67", "68", "Gal.Center", "Lilith", "Mean Lilith", "Spica", "Alkaid", "Agena",
        "Arcturus", "Rigel Kent.", "Antares", "Shaula", "Sargas", "Kaus Austr.", "Vega", "Altair",
        "Peacock", "Deneb", "Alnair", "Fomalhaut", "Andromeda",
    },
    {
        "Земля", "Солнце", "Луна", "Меркурий", "Венера", "Марс", "Юпитер", "Сатурн", "Уран",
        "Нептун", "Плутон", "Хирон", "Церера", "Паллада", "Юнона", "Веста", "Раху", "Кету",
        "П.Фортуны", "Вертекс", "Экв.асц.", "Асц", "2 дом", "3 дом", "Надир", "5 дом", "6 дом",
        "Десц", "8 дом", "9 дом", "Зенит", "11 дом", "12 дом", "Купидон", "Гадес", "Зевс",
        "Кронос", "Аполлон", "Адмет", "Вулкан", "Посейдон", "Фобос", "Деймос", "Ио", "Европа",
        "Ганимед", "Каллисто", "Амальтея", "Гималия", "Мимас", "Энцелад", "Тефия", "Рея", "Диона",
        "Титан", "Гиперион", "Япет", "Феба", "Ариэль", "Умбриэль", "Титания", "Оберон", "Миранда",
        "Тритон", "Нереида", "Харон", "Obj.X", "67", "68", "Гал.центр", "Лилит", "Ср.Лилит",
        "Spica", "Alkaid", "Agena", "Arcturus", "Rigel Kent.", "Antares", "Shaula", "Sargas",
        "Kaus Austr.", "Вега", "Альтаир", "Peacock", "Deneb", "Alnair", "Фомальгаут", "Андромеда",
    }
};

// One row with no language dimension, and 100 items rather than 88. Items 0 to 40 and 72 to 87
// match the ids of kObjNames, with the cusps as h01 to h12 at 21 to 32. Items 41 to 71 hold star
// names in full where kObjNames has moons. Items 88 to 99 repeat the twelve cusps as Asc, C2 to
// C12, IC, Des and MC, so cusp h has two texts, item 20 + h and item 87 + h: the MC is "h10" at 30
// and "MC" at 97.
constexpr const char* kObjAbbr3[100] = {
    "Ear", "Sun", "Moo", "Mer", "Ven", "Mar", "Jup", "Sat", "Ura", "Nep", "Plu", "Chi", "Cer",
    "Pal", "Jun", "Ves", "Rah", "Ket", "For", "Vtx", "EPo", "h01", "h02", "h03", "h04", "h05",
    "h06", "h07", "h08", "h09", "h10", "h11", "h12", "Cup", "Had", "Zeu", "Kro", "Apo", "Adm",
    "Vul", "Pos", "Achernar", "Polaris", "Zeta Retic.", "Pleiades", "Aldebaran", "Capella",
    "Rigel", "Bellatrix", "Alnath", "Orion", "Betelgeuse", "Menkalinan", "Murzim", "Canopus",
    "Alhena", "Sirius", "Adara", "Wezen", "Castor", "Procyon", "Pollux", "Suhail", "Avior",
    "Miaplacidus", "Alphard", "Regulus", "Dubhe", "Acrux", "Gacrux", "Becrux", "Alioth", "Spica",
    "Alkaid", "Agena", "Arcturus", "Rigel Kent.", "Antares", "Shaula", "Sargas", "Kaus Austr.",
    "Vega", "Altair", "Peacock", "Deneb", "Alnair", "Fomalhaut", "Andromeda", "Asc", "C2", "C3",
    "IC", "C5", "C6", "Des", "C8", "C9", "MC", "C11", "C12",
};

// Indexed by the same ids 0 to 87 as kObjNames, so a lookup by object id needs no offset. Ids 0 to
// 21 have two-letter texts, with LG at 21. The cusps from 22 read C2 to C12, with IC, Des and MC
// at 24, 27 and 30, the same texts kObjAbbr3 keeps at 88 to 99. From 33 to 87 every text equals
// kObjAbbr3's item of the same number.
constexpr const char* kVedObjAbbr[88] = {
    "EA", "SU", "MO", "ME", "VE", "MA", "JU", "SA", "UR", "NE", "PL", "CH", "CE", "PA", "JN", "VS",
    "RA", "KE", "FO", "VX", "EP", "LG", "C2", "C3", "IC", "C5", "C6", "Des", "C8", "C9", "MC",
    "C11", "C12", "Cup", "Had", "Zeu", "Kro", "Apo", "Adm", "Vul", "Pos", "Achernar", "Polaris",
    "Zeta Retic.", "Pleiades", "Aldebaran", "Capella", "Rigel", "Bellatrix", "Alnath", "Orion",
    "Betelgeuse", "Menkalinan", "Murzim", "Canopus", "Alhena", "Sirius", "Adara", "Wezen",
    "Castor", "Procyon", "Pollux", "Suhail", "Avior", "Miaplacidus", "Alphard", "Regulus", "Dubhe",
    "Acrux", "Gacrux", "Becrux", "Alioth", "Spica", "Alkaid", "Agena", "Arcturus", "Rigel Kent.",
    "Antares", "Shaula", "Sargas", "Kaus Austr.", "Vega", "Altair", "Peacock", "Deneb", "Alnair",
    "Fomalhaut", "Andromeda",
};

// Three language rows, the third French written without accents, where most tables have two. Its
// wrapper below spans 1 to 12, so sign 1, Aries, is the first text of each row.
constexpr const char* kSignNames[3][12] = {
    {
        "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius",
        "Capricorn", "Aquarius", "Pisces",
    },
    {
        "Овен", "Телец", "Близнецы", "Рак", "Лев", "Дева", "Весы", "Скорпион", "Стрелец",
        "Козерог", "Водолей", "Рыбы",
    },
    {
        "Belier", "Taureau", "Gemeaux", "Cancer", "Lion", "Vierge", "Balance", "Scorpion",
        "Sagittaire", "Capricorne", "Verseau", "Poissons",
    }
};

// The Russian row holds the genitive forms, for example "Овна" for Aries. English has no case
// endings, so its row repeats the names of kSignNames in the same sign order.
constexpr const char* kSignNamesGen[2][12] = {
    {
        "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius",
        "Capricorn", "Aquarius", "Pisces",
    },
    {
        "Овна", "Тельца", "Близнецов", "Рака", "Льва", "Девы", "Весов", "Скорпиона", "Стрельца",
        "Козерога", "Водолея", "Рыб",
    }
};

// The Russian row holds the prepositional forms, as in "в Овне"; the English row again repeats the
// plain names.
constexpr const char* kSignNamesPrep[2][12] = {
    {
        "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius",
        "Capricorn", "Aquarius", "Pisces",
    },
    {
        "Овне", "Тельце", "Близнецах", "Раке", "Льве", "Деве", "Весах", "Скорпионе", "Стрельце",
        "Козероге", "Водолее", "Рыбах",
    }
};

// English only. The wrapper spans signs 1 to 12, like SignNames.
constexpr const char* kSignAbbr3[12] = {
    "Ari", "Tau", "Gem", "Can", "Leo", "Vir", "Lib", "Sco", "Sag", "Cap", "Aqu", "Pis",
};

// The Russian row takes the first two letters of each Russian sign name in capitals, for example
// "БЛ" for Близнецы.
constexpr const char* kSignAbbr2[2][12] = {
    {
        "AR", "TA", "GE", "CN", "LE", "VI", "LI", "SC", "SA", "CP", "AQ", "PI",
    },
    {
        "ОВ", "ТЕ", "БЛ", "РА", "ЛЕ", "ДЕ", "ВЕ", "СК", "СТ", "КО", "ВО", "РЫ",
    }
};

// Equals the English row of kSignAbbr2 except for Cancer, which is "CA" here and "CN" there.
constexpr const char* kVedSignAbbr[12] = {
    "AR", "TA", "GE", "CA", "LE", "VI", "LI", "SC", "SA", "CP", "AQ", "PI",
};

// Items 0 to 3 are the four elements and items 4 to 6 the three modalities. The Russian modality
// texts are shortened with a period, while kElementNamesGen spells them out.
constexpr const char* kElementNames[2][7] = {
    {
        "Fire", "Earth", "Air", "Water", "Cardinal", "Fixed", "Mutable",
    },
    {
        "Огонь", "Земля", "Воздух", "Вода", "Кард.", "Фикс.", "Мутаб.",
    }
};

// The Russian row holds genitive forms, such as "Огня" and "Кардинального". The English row
// repeats kElementNames item for item.
constexpr const char* kElementNamesGen[2][7] = {
    {
        "Fire", "Earth", "Air", "Water", "Cardinal", "Fixed", "Mutable",
    },
    {
        "Огня", "Земли", "Воздуха", "Воды", "Кардинального", "Фиксированного", "Мутабельного",
    }
};

// Item numbers 0 to 23 are aspect numbers shared with kAspAbbr, kAspColorKeys, kAspAngleText and
// kAspAngleText3. An aspect added here goes at the same position in all five arrays, and their
// wrappers' upper bound of 23 rises with it. Items 22 and 23, parallel and contra-parallel, relate
// declinations rather than longitudes, which is why their angle texts below carry no degrees.
constexpr const char* kAspNames[2][24] = {
    {
        "conjunction", "opposition", "square", "trine", "sextile", "quincunx", "semisextile",
        "semisquare", "Ses", "Qui", "BQn", "SQn", "Sep", "Nov", "BNv", "BSp", "TSp", "QNv",
        "Sedecile", "Quardecile", "GR137", "GR42", "Parallel", "Contra-parallel",
    },
    {
        "соединение", "оппозиция", "квадратура", "тригон", "секстиль", "квинконс", "полусекстиль",
        "SSq", "Ses", "Qui", "BQn", "SQn", "Sep", "Nov", "BNv", "BSp", "TSp", "QNv", "Седециль",
        "Квардециль", "GR137", "GR42", "Parallel", "Contra-parallel",
    }
};

constexpr const char* kAspAbbr[24] = {
    "Cnj", "Opp", "Squ", "Tri", "Sex", "Qcx", "SSx", "SSq", "Ses", "Qui", "BQn", "SQn", "Sep",
    "Nov", "BNv", "BSp", "TSp", "QNv", "Sdc", "Qdc", "a137", "a042", "Prl", "CPl",
};

// Differs from kAspAbbr only at item 0, "Con" here against "Cnj" there, so one table cannot stand
// in for the other.
constexpr const char* kAspColorKeys[24] = {
    "Con", "Opp", "Squ", "Tri", "Sex", "Qcx", "SSx", "SSq", "Ses", "Qui", "BQn", "SQn", "Sep",
    "Nov", "BNv", "BSp", "TSp", "QNv", "Sdc", "Qdc", "a137", "a042", "Prl", "CPl",
};

// The angle of each aspect in degrees, as text. For example, item 12 "51.4" is 360 / 7 = 51.43 cut
// to one decimal, and item 13 "40" is 360 / 9.
constexpr const char* kAspAngleText[24] = {
    "0", "180", "90", "120", "60", "150", "30", "45", "135", "72", "144", "36", "51.4", "40", "80",
    "103", "154", "160", "22.5", "25.42", "137.5", "42.5", "PRL", "CPL",
};

// The same angles forced to three characters: "90" becomes "090", "22.5" becomes "022", "25.42"
// becomes "025" and "137.5" becomes "137". Item 12, "51.4", keeps its four characters.
constexpr const char* kAspAngleText3[24] = {
    "000", "180", "090", "120", "060", "150", "030", "045", "135", "072", "144", "036", "51.4",
    "040", "080", "103", "154", "160", "022", "025", "137", "042", "PRL", "CPL",
};

// Item 0 selects applying and separating aspects together, item 1 applying only and item 2
// separating only.
constexpr const char* kAspAppSepNames[2][3] = {
    {
        "Applying+ Separating", "Applying", "Separating",
    },
    {
        "сход+расход", "сходящиеся", "расходящиеся",
    }
};

// Items 0 to 13 are house-system numbers. Those chart.cpp's IsArmcHouseSystem accepts are 0, 1, 3,
// 5, 6 and 10: Placidus, Koch, Campanus, Regiomontanus, Porphyry and Equal (Asc). ArmcHouseCode
// maps them to the Swiss Ephemeris letters P, K, C, R, O and E, so the names here fit those
// numbers only while this order is kept.
constexpr const char* kHouseSystemNames[2][14] = {
    {
        "Placidus", "Koch", "Alcabitius", "Campanus", "Meridian", "Regiomontanus", "Porphyry",
        "Neo-Porphyry", "Morinus", "Topocentric", "Equal (Asc)", "Equal (MC)",
        "Whole (house=sign)", "Natural (0° Aries)",
    },
    {
        "Плацидус", "Кох", "Алькабициус", "Кампанус", "Меридиан", "Региомонтанус", "Порфирий",
        "Нео-Порфирий", "Моринус", "Топоцентрическая", "Равнодомная (Асц)", "Равнодомная (MC)",
        "Целодомная (дом=знак)", "Натуральная (0° Овна)",
    }
};

// The four names line up with chart.cpp's cuspgs cases. For 0, CalcChart leaves the cusps of a
// progressed chart as computed for its own time. For 1, the mean Sun's arc is added to the natal
// MC longitude. For 2, the solar arc is added. For 3, the mean arc is added to the natal MC's
// right ascension.
constexpr const char* kCuspMethodNames[2][4] = {
    {
        "Time", "Mean Sun", "Solar Arc", "Naibod in RA",
    },
    {
        "Временной", "Средний солнечный", "Солнечная дуга", "Метод Нейбода (по RA)",
    }
};

// Item 0 is "0", so a house number 1 to 12 indexes its numeral directly: house 4 gives "IV". The
// wrapper spans 0 to 12.
constexpr const char* kHouseRomanNumerals[13] = {
    "0", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII",
};

// Phases 0 to 7 in the order they follow, with New Moon at 0 and Full Moon at 4.
constexpr const char* kMoonPhaseNames[2][8] = {
    {
        // "crescent" spelled right: visitors read it in every calendar's
        // phase titles.
        "New Moon", "Waxing crescent", "First quarter", "Waxing gibbous", "Full Moon",
        "Waning gibbous", "Last quarter", "Waning crescent",
    },
    {
        "Новолуние", "Серповидная фаза", "Первая четверть", "Выпуклая фаза", "Полнолуние",
        "Фаза рассеяния", "Последняя четверть", "Бальзамическая фаза",
    }
};

constexpr const char* kEphNames[2][4] = {
    {
        "none", "auto", "internal", "external",
    },
    {
        "Нет", "Авто", "Встроенные", "Внешние",
    }
};

constexpr const char* kMinorBodyNames[2][7] = {
    {
        "Varuna", "Ixion", "Quaoar", "Hermes", "Sedna", "Orcus", "UB313",
    },
    {
        "Варуна", "Иксион", "Кваоар", "Гермес", "Седна", "Орк", "UB313",
    }
};

// Same order as items 41 to 64 of kObjNames, Phobos to Nereid, so item i here names object 41 + i.
// Charon, at 65 there, has no entry here.
constexpr const char* kPlanetMoonNames[2][24] = {
    {
        "Phobos", "Deimos", "Io", "Europe", "Ganimed", "Callisto", "Amalthea", "Himalia", "Mimas",
        "Enceladus", "Tethys", "Rhea", "Dione", "Titan", "Hyperion", "Iapetus", "Phoebe", "Ariel",
        "Umbriel", "Titania", "Oberon", "Miranda", "Triton", "Nereid",
    },
    {
        "Phobos", "Deimos", "Io", "Europe", "Ganimed", "Callisto", "Amalthea", "Himalia", "Mimas",
        "Enceladus", "Tethys", "Rhea", "Dione", "Titan", "Hyperion", "Iapetus", "Phoebe", "Ariel",
        "Umbriel", "Titania", "Oberon", "Miranda", "Triton", "Nereid",
    }
};

// Headers of a nine-column star table, items 0 to 8. Some texts hold HTML entities, so they render
// as intended only where they are written into a page unescaped.
constexpr const char* kStarTableHeaders[2][9] = {
    {
        "Name", "Sys.name", "Magn.", "&nbsp;Latitude&nbsp", "Sign", "Longitude", "Declination",
        "R.Asc", "Constellation",
    },
    {
        "Имя", "Сист.имя", "Величина", "Широта", "Знак", "Долгота", "Склонение", "Прямое восх.",
        "Созвездие",
    }
};

// Items 0 to 2 are brightness limits: 1st, 2nd and 5th magnitude or brighter.
constexpr const char* kStarMagnitudeNames[2][3] = {
    {
        "1st magnitude and brighter", "2nd magnitude and brighter", "5th magnitude and brighter",
    },
    {
        "1-й величины и ярче", "2-й величины и ярче", "5-й величины и ярче",
    }
};

// One caption in two languages. This is a flat list whose item number is the language, 0 English
// and 1 Russian, hence the TCaptionList<0, 1> wrapper below instead of a table.
constexpr const char* kVOCMoonCaption[2] = {
    "VOC Moon", "Луна б/к",
};

// The Russian texts are in the accusative, as objects of a verb. Item 0, "---" in English, means
// no particular gender.
constexpr const char* kGenderWantedNames[2][3] = {
    {
        "---", "male", "female",
    },
    {
        "кого-нибудь", "мужчину", "женщину",
    }
};

// Three language rows (English, Russian, French) like kSignNames. Item 0 has no word, item 1 is a
// boy and item 2 a girl.
constexpr const char* kChildGenderNames[3][3] = {
    {
        "", "Boy", "Girl",
    },
    {
        "", "мальчик", "девочка",
    },
    {
        "", "garcon", "fillette",
    }
};

// 75 zones, ordered from GMT eastward to +13:00 and then westward from −01:00 to −12:00. Item i
// pairs with TimeZoneOffsets[i], so both arrays must change together.
constexpr const char* kTimeZoneCaptions[2][75] = {
    {
        "(GMT 00:00) Casablanca, Monrovia",
        "(GMT 00:00) Greenwich Mean Time : Dublin, Edinburgh, Lisbon, London",
        "(GMT+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna",
        "(GMT+01:00) Belgrade, Bratislava, Budapest, Ljubljana, Prague",
        "(GMT+01:00) Brussels, Copenhagen, Madrid, Paris",
        "(GMT+01:00) Sarajevo, Skopje, Warsaw, Zagreb", "(GMT+01:00) West Central Africa",
        "(GMT+02:00) Athens, Istanbul, Minsk", "(GMT+02:00) Bucharest", "(GMT+02:00) Cairo",
        "(GMT+02:00) Harare, Pretoria",
        "(GMT+02:00) Helsinki, Kyiv, Riga, Sofia, Tallinn, Vilnius", "(GMT+02:00) Jerusalem",
        "(GMT+03:00) Baghdad", "(GMT+03:00) Kuwait, Riyadh",
        "(GMT+03:00) Moscow, St. Petersburg, Volgograd", "(GMT+03:00) Nairobi",
        "(GMT+03:30) Tehran", "(GMT+04:00) Abu Dhabi, Muscat",
        "(GMT+04:00) Baku, Tbilisi, Yerevan", "(GMT+04:30) Kabul", "(GMT+05:00) Ekaterinburg",
        "(GMT+05:00) Islamabad, Karachi, Tashkent",
        "(GMT+05:30) Chennai, Kolkata, Mumbai, New Delhi", "(GMT+05:45) Kathmandu",
        "(GMT+06:00) Almaty, Novosibirsk", "(GMT+06:00) Astana, Dhaka",
        "(GMT+06:00) Sri Jayawardenepura", "(GMT+06:30) Rangoon",
        "(GMT+07:00) Bangkok, Hanoi, Jakarta", "(GMT+07:00) Krasnoyarsk",
        "(GMT+08:00) Beijing, Chongqing, Hong Kong, Urumqi", "(GMT+08:00) Irkutsk, Ulaan Bataar",
        "(GMT+08:00) Kuala Lumpur, Singapore", "(GMT+08:00) Perth", "(GMT+08:00) Taipei",
        "(GMT+09:00) Osaka, Sapporo, Tokyo", "(GMT+09:00) Seoul", "(GMT+09:00) Yakutsk",
        "(GMT+09:30) Adelaide", "(GMT+09:30) Darwin", "(GMT+10:00) Brisbane",
        "(GMT+10:00) Canberra, Melbourne, Sydney", "(GMT+10:00) Guam, Port Moresby",
        "(GMT+10:00) Hobart", "(GMT+10:00) Vladivostok",
        "(GMT+11:00) Magadan, Solomon Is., New Caledonia", "(GMT+12:00) Auckland, Wellington",
        "(GMT+12:00) Fiji, Kamchatka, Marshall Is.", "(GMT+13:00) Nuku'alofa",
        "(GMT-01:00) Azores", "(GMT-01:00) Cape Verde Is.", "(GMT-02:00) Mid-Atlantic",
        "(GMT-03:00) Brasilia", "(GMT-03:00) Buenos Aires, Georgetown", "(GMT-03:00) Greenland",
        "(GMT-03:30) Newfoundland", "(GMT-04:00) Atlantic Time (Canada)",
        "(GMT-04:00) Caracas, La Paz", "(GMT-04:00) Santiago", "(GMT-05:00) Bogota, Lima, Quito",
        "(GMT-05:00) Eastern Time (US & Canada)", "(GMT-05:00) Indiana (East)",
        "(GMT-06:00) Central America", "(GMT-06:00) Central Time (US & Canada)",
        "(GMT-06:00) Guadalajara, Mexico City, Monterrey", "(GMT-06:00) Saskatchewan",
        "(GMT-07:00) Arizona", "(GMT-07:00) Chihuahua, La Paz, Mazatlan",
        "(GMT-07:00) Mountain Time (US & Canada)",
        "(GMT-08:00) Pacific Time (US & Canada); Tijuana", "(GMT-09:00) Alaska",
        "(GMT-10:00) Hawaii", "(GMT-11:00) Midway Island, Samoa",
        "(GMT-12:00) International Date Line West",
    },
    {
        "(GMT 00:00) Касабланка, Монровия",
        "(GMT 00:00) Гринвичское время: Дублин, Эдинбург, Лиссабон, Лондон",
        "(GMT+01:00) Амстердам, Берлин, Берн, Рим, Стокгольм, Вена",
        "(GMT+01:00) Belgrade, Bratislava, Budapest, Ljubljana, Prague",
        "(GMT+01:00) Brussels, Copenhagen, Madrid, Paris",
        "(GMT+01:00) Sarajevo, Skopje, Warsaw, Zagreb", "(GMT+01:00) West Central Africa",
        "(GMT+02:00) Athens, Istanbul, Minsk", "(GMT+02:00) Bucharest", "(GMT+02:00) Cairo",
        "(GMT+02:00) Harare, Pretoria",
        "(GMT+02:00) Helsinki, Kyiv, Riga, Sofia, Tallinn, Vilnius", "(GMT+02:00) Jerusalem",
        "(GMT+03:00) Baghdad", "(GMT+03:00) Kuwait, Riyadh",
        "(GMT+03:00) Moscow, St. Petersburg, Volgograd", "(GMT+03:00) Nairobi",
        "(GMT+03:30) Tehran", "(GMT+04:00) Abu Dhabi, Muscat",
        "(GMT+04:00) Baku, Tbilisi, Yerevan", "(GMT+04:30) Kabul", "(GMT+05:00) Ekaterinburg",
        "(GMT+05:00) Islamabad, Karachi, Tashkent",
        "(GMT+05:30) Chennai, Kolkata, Mumbai, New Delhi", "(GMT+05:45) Kathmandu",
        "(GMT+06:00) Almaty, Novosibirsk", "(GMT+06:00) Astana, Dhaka",
        "(GMT+06:00) Sri Jayawardenepura", "(GMT+06:30) Rangoon",
        "(GMT+07:00) Bangkok, Hanoi, Jakarta", "(GMT+07:00) Krasnoyarsk",
        "(GMT+08:00) Beijing, Chongqing, Hong Kong, Urumqi", "(GMT+08:00) Irkutsk, Ulaan Bataar",
        "(GMT+08:00) Kuala Lumpur, Singapore", "(GMT+08:00) Perth", "(GMT+08:00) Taipei",
        "(GMT+09:00) Osaka, Sapporo, Tokyo", "(GMT+09:00) Seoul", "(GMT+09:00) Yakutsk",
        "(GMT+09:30) Adelaide", "(GMT+09:30) Darwin", "(GMT+10:00) Brisbane",
        "(GMT+10:00) Canberra, Melbourne, Sydney", "(GMT+10:00) Guam, Port Moresby",
        "(GMT+10:00) Hobart", "(GMT+10:00) Vladivostok",
        "(GMT+11:00) Magadan, Solomon Is., New Caledonia", "(GMT+12:00) Auckland, Wellington",
        "(GMT+12:00) Fiji, Kamchatka, Marshall Is.", "(GMT+13:00) Nuku'alofa",
        "(GMT-01:00) Azores", "(GMT-01:00) Cape Verde Is.", "(GMT-02:00) Mid-Atlantic",
        "(GMT-03:00) Brasilia", "(GMT-03:00) Buenos Aires, Georgetown", "(GMT-03:00) Greenland",
        "(GMT-03:30) Newfoundland", "(GMT-04:00) Atlantic Time (Canada)",
        "(GMT-04:00) Caracas, La Paz", "(GMT-04:00) Santiago", "(GMT-05:00) Bogota, Lima, Quito",
        "(GMT-05:00) Eastern Time (US & Canada)", "(GMT-05:00) Indiana (East)",
        "(GMT-06:00) Central America", "(GMT-06:00) Central Time (US & Canada)",
        "(GMT-06:00) Guadalajara, Mexico City, Monterrey", "(GMT-06:00) Saskatchewan",
        "(GMT-07:00) Arizona", "(GMT-07:00) Chihuahua, La Paz, Mazatlan",
        "(GMT-07:00) Mountain Time (US & Canada)",
        "(GMT-08:00) Pacific Time (US & Canada); Tijuana", "(GMT-09:00) Alaska",
        "(GMT-10:00) Hawaii", "(GMT-11:00) Midway Island, Samoa",
        "(GMT-12:00) International Date Line West",
    }
};

// A single English default, listed as item 0 only.
constexpr const char* kDefaultPlaceNames[1] = {
    "No Place",
};

constexpr const char* kDefaultPersonNames[1] = {
    "No Name",
};

// A list indexed by language, like kVOCMoonCaption. The texts carry HTML tags, so they are markup
// and display as intended only when inserted into a page unescaped.
constexpr const char* kZeroCoordMsg[2] = {
    "<b><font color=red>Error!</font><b><br>City(ies) cannot have zero coordinates. Probably you didn't select the place of birth correctly.<BR>Go to your profile and select the cities for both partners.",
    "<b><font color=red>Ошибка!</font><b><br>Координаты города(ов) не могут быть нулевыми. Очевидно Вы не выбрали город(а).<BR>Зайдите в Ваш профиль и правильно выберите место рождения обоих партнеров.",
};

}  // namespace

// constinit makes the compiler reject any initializer that is not constant, so these wrappers are
// filled before any dynamic initialization runs, including that of other files' globals. In each
// wrapper, the first number equals the array's row count and the last two span exactly its items:
// 0 to 87 covers 88, and 1 to 12 covers 12. Keep these numbers in step with the array sizes.
constinit const TCaptionTable<2, 0, 87> ObjNames{kObjNames, "ObjNames"};
constinit const TCaptionTable<2, 0, 87> VedObjNames{kVedObjNames, "VedObjNames"};
// A list without languages, spanning 100 items from 0 to 99.
constinit const TCaptionList<0, 99> ObjAbbr3{kObjAbbr3, "ObjAbbr3"};
constinit const TCaptionList<0, 87> VedObjAbbr{kVedObjAbbr, "VedObjAbbr"};
// Spans 1 to 12, so sign numbers start at 1 here, as in the other sign wrappers, while the
// remaining tables start at 0.
constinit const TCaptionTable<3, 1, 12> SignNames{kSignNames, "SignNames"};
constinit const TCaptionTable<2, 1, 12> SignNamesGen{kSignNamesGen, "SignNamesGen"};
constinit const TCaptionTable<2, 1, 12> SignNamesPrep{kSignNamesPrep, "SignNamesPrep"};
constinit const TCaptionList<1, 12> SignAbbr3{kSignAbbr3, "SignAbbr3"};
constinit const TCaptionTable<2, 1, 12> SignAbbr2{kSignAbbr2, "SignAbbr2"};
constinit const TCaptionList<1, 12> VedSignAbbr{kVedSignAbbr, "VedSignAbbr"};
constinit const TCaptionTable<2, 0, 6> ElementNames{kElementNames, "ElementNames"};
constinit const TCaptionTable<2, 0, 6> ElementNamesGen{kElementNamesGen, "ElementNamesGen"};
constinit const TCaptionTable<2, 0, 23> AspNames{kAspNames, "AspNames"};
constinit const TCaptionList<0, 23> AspAbbr{kAspAbbr, "AspAbbr"};
constinit const TCaptionList<0, 23> AspColorKeys{kAspColorKeys, "AspColorKeys"};
constinit const TCaptionList<0, 23> AspAngleText{kAspAngleText, "AspAngleText"};
constinit const TCaptionList<0, 23> AspAngleText3{kAspAngleText3, "AspAngleText3"};
constinit const TCaptionTable<2, 0, 2> AspAppSepNames{kAspAppSepNames, "AspAppSepNames"};
constinit const TCaptionTable<2, 0, 13> HouseSystemNames{kHouseSystemNames, "HouseSystemNames"};
constinit const TCaptionTable<2, 0, 3> CuspMethodNames{kCuspMethodNames, "CuspMethodNames"};
constinit const TCaptionList<0, 12> HouseRomanNumerals{kHouseRomanNumerals, "HouseRomanNumerals"};
constinit const TCaptionTable<2, 0, 7> MoonPhaseNames{kMoonPhaseNames, "MoonPhaseNames"};
constinit const TCaptionTable<2, 0, 3> EphNames{kEphNames, "EphNames"};
constinit const TCaptionTable<2, 0, 6> MinorBodyNames{kMinorBodyNames, "MinorBodyNames"};
constinit const TCaptionTable<2, 0, 23> PlanetMoonNames{kPlanetMoonNames, "PlanetMoonNames"};
constinit const TCaptionTable<2, 0, 8> StarTableHeaders{kStarTableHeaders, "StarTableHeaders"};
constinit const TCaptionTable<2, 0, 2> StarMagnitudeNames{kStarMagnitudeNames, "StarMagnitudeNames"};
// Spans 0 to 1, the two languages, as does ZeroCoordMsg below.
constinit const TCaptionList<0, 1> VOCMoonCaption{kVOCMoonCaption, "VOCMoonCaption"};
constinit const TCaptionTable<2, 0, 2> GenderWantedNames{kGenderWantedNames, "GenderWantedNames"};
// The only table besides SignNames with three language rows.
constinit const TCaptionTable<3, 0, 2> ChildGenderNames{kChildGenderNames, "ChildGenderNames"};
// Spans zones 0 to 74, the same range TimeZoneOffsets covers.
constinit const TCaptionTable<2, 0, 74> TimeZoneCaptions{kTimeZoneCaptions, "TimeZoneCaptions"};
// Spans only item 0, as does DefaultPersonNames.
constinit const TCaptionList<0, 0> DefaultPlaceNames{kDefaultPlaceNames, "DefaultPlaceNames"};
constinit const TCaptionList<0, 0> DefaultPersonNames{kDefaultPersonNames, "DefaultPersonNames"};
constinit const TCaptionList<0, 1> ZeroCoordMsg{kZeroCoordMsg, "ZeroCoordMsg"};

// Hours from GMT for each caption of kTimeZoneCaptions at the same index; west is negative. Item
// 17, Tehran, is 3.5 and item 24, Kathmandu (+05:45), is 5.75. This is a plain array with no
// wrapper, indexed 0 to 74.
constinit const double TimeZoneOffsets[75] = {
    0.0, 0.0, 1.0, 1.0, 1.0, 1.0, 1.0, 2.0, 2.0, 2.0,
    2.0, 2.0, 2.0, 3.0, 3.0, 3.0, 3.0, 3.5, 4.0, 4.0,
    4.5, 5.0, 5.0, 5.5, 5.75, 6.0, 6.0, 6.0, 6.5, 7.0,
    7.0, 8.0, 8.0, 8.0, 8.0, 8.0, 9.0, 9.0, 9.0, 9.5,
    9.5, 10.0, 10.0, 10.0, 10.0, 10.0, 11.0, 12.0, 12.0, 13.0,
    -1.0, -1.0, -2.0, -3.0, -3.0, -3.0, -3.5, -4.0, -4.0, -4.0,
    -5.0, -5.0, -5.0, -6.0, -6.0, -6.0, -6.0, -7.0, -7.0, -7.0,
    -8.0, -9.0, -10.0, -11.0, -12.0,
};
// A plain array of four TColor values, indexed 0 to 3 with no wrapper; the hex values stand as
// written.
constinit const TColor ElementColors[4] = {0x0000FF, 0x000080, 0xFFFFFF, 0xFF0000};
// Sets bits 1, 4, 7 and 10, the houses whose cusps are the Ascendant, IC, Descendant and MC. The
// 256 bits let any Byte be tested. The bits are built in a 64-bit value, so only numbers below 64
// can be added this way.
constinit const std::bitset<256> AngularHouses{(1ULL << 1) | (1ULL << 4) | (1ULL << 7) | (1ULL << 10)};
