// The Vedic caption tables of calc/vedic_captions.h, from the system's
// caption lists. Texts are UTF-8; each table is indexed [language][item] by
// the system's own numbers. Edit a text here.
#include "calc/vedic_captions.h"

namespace {

// Each lunar month name is stored once and serves two lists: LunarMonthNames reads it from index 0
// and MasaNames from index 1. So "Chaitra" is LunarMonthNames[11] and MasaNames[12].
constexpr const char* kLunarMonthNames[12] = {
    "Vaisakha", "Jyeshtha", "Ashadha", "Shravana", "Bhadrapada", "Aswayuja", "Karteeka",
    "Margashira", "Pushya", "Magha", "Phalguna", "Chaitra",
};

// Nakshatra n's nature caption is at n - 1 here. NatureCaptions reads the same 27 texts counted
// from 1, so both lists change when an entry is edited.
constexpr const char* kNakshatraNatureCaptions[27] = {
    "Swift", "Fierce", "Soft and hot", "Fixed", "Friendly", "sharp/hot", "Movable", "Swift",
    "sharp/hot", "Fierce", "Fierce", "Fixed", "Swift", "Friendly", "movable", "Soft and hot",
    "Friendly", "sharp/hot", "sharp/hot", "Fierce", "Fixed", "Movable", "Movable", "Movable",
    "Fierce", "Fixed", "Friendly",
};

// Indexed by nature class 0..7, as listed in the header. The texts are written into the page as
// they stand, so each must stay a colour the page accepts.
constexpr const char* kNatureColours[8] = {
    "#0", "#0000E0", "#008000", "#0000E0", "#0000", "#E00080", "#F00000", "#0000",
};

// Picture stems by nature class; the empty stem at class 0 means no picture is shown.
constexpr const char* kNaturePictures[8] = {
    "", "friendly-nakshatra", "temple", "car", "butterfly", "knife", "skull", "flower",
};

// Activities suited to each nature class 0..7; class 0 has no activities and reads "Undefined".
constexpr const char* kNatureActivityTexts[8] = {
    "Undefined",
    "Making friends, sexual union, use of garments and ornaments, performance oj auspicious ceremonies, playing games, singing, and making and wearing jewelry",
    "Coronations, expiatory rituals, planting trees, laying the foundation of towns, commencing meritorious deeds, sowing seeds, permanent things, things of fixed nature, things concerning a house, things for getting peace, planting a garden",
    "Beneficial for movable activities like riding bike, horse/elephant, driving a vehicle, walk, journey",
    "Trade, sensual pleasures, sports, education, decorations, ornamentation, fine arts, skilled labor, medical treatment, journeys and the like, business, selling, sexual intercourse, learning Shastras, making and wearingjewelry, the many arts",
    "Attacks, incantations, raising goblins, imprisonment of others, murder, separation of friends, ambush, horror, training and tying of animals, alliance with kings, and the like",
    "Ruining enemies, destruction, deceit, imprisoning, poisoning, arson, striking with weapons, ambush, murder and the like",
    "Day-to-day activities, Agnihotra, adulteration, giving of animals for remedial rites",
};

// The 27 yoga names are shared by YogaNames (yoga n at n - 1) and YogaNames27 (yoga n at n).
// BadYogas numbers yogas the second way.
constexpr const char* kYogaNames[27] = {
    "Vishkambha", "Preeti", "Ayushman", "Saubhagya", "Sobhana", "Atiganda", "Sukarman", "Dhriti",
    "Shoola", "Ganda", "Vriddhi", "Dhruva", "Vyaghata", "Harshana", "Vajra", "Siddhi", "Vyatipata",
    "Variyan", "Parigha", "Shiva", "Siddha", "Sadhya", "Subha", "Sukla", "Brahma", "Indra",
    "Vaidhriti",
};

// The eleven karanas, read from 0 by KaranaNames and from 1 by KaranaNames11.
constexpr const char* kKaranaNames[11] = {
    "Bava", "Balava", "Kaulava", "Taitula", "Garija", "Vanija", "Vishti", "Sakuna", "Chatushpada",
    "Naga", "Kimstughna",
};

// The header maps object ids 33..43 to indexes 0..10, so the entry for id k is at k - 33. For
// example, "Du" belongs to the point CalcUpagrahas stores in plon[33].
constexpr const char* kUpagrahaAbbrevs[11] = {
    "Du", "Va", "Pa", "Ch", "Up", "Gk", "Ya", "Ar", "Ka", "Mr", "Md",
};

// Each row holds one varga name per harmonic, and VargaNames counts from 1. So harmonic h sits at
// h - 1: "Navamsa" at 8, "Shashtiamsa" at 59. An empty text means that harmonic has no named varga
// in that language.
constexpr const char* kVargaNames[2][60] = {
    {
        "Rasi", "Hora", "Drekana", "Chathurtamsa", "Panchamsa", "Shashthamsa", "Saptamsa",
        "Ashtamsa", "Navamsa", "Dasamsa", "Ekadasamsa", "Dwadasamsa", "", "", "", "Shodasamsa", "",
        "", "", "Vimsamsa", "", "", "", "Chaturvimsamsa", "", "", "Bhamsa", "", "", "Trimsamsa",
        "", "", "", "", "", "", "", "", "", "Swawedamsa", "", "", "", "", "Aksvedamsa", "", "", "",
        "", "", "", "", "", "", "", "", "", "", "", "Shashtiamsa",
    },
    {
        "Раси", "Hora", "Drekana", "Chathurtamsa", "", "", "Saptamsa", "", "Навамса", "Dasamsa",
        "", "Dwadasamsa", "", "", "", "Shodasamsa", "", "", "", "Vimsamsa", "", "", "",
        "Chaturvimsamsa", "", "", "Bhamsa", "", "", "Trimsamsa", "", "", "", "", "", "", "", "",
        "", "Swawedamsa", "", "", "", "", "Aksvedamsa", "", "", "", "", "", "", "", "", "", "", "",
        "", "", "", "Shashtiamsa",
    }
};

// One name per zodiac type 0..22 in each language row. Type 0 is the tropical zodiac and type 1
// the user's own ayanamsa.
constexpr const char* kAyanamsaNames[2][23] = {
    {
        "None (tropical zodiac)", "User", "Fagan/Bradley", "Lahiri", "De Luce", "Raman",
        "Ushashashi", "Krishnamurti", "Djwhal Khool", "Yukteshwar", "JN Bhasin",
        "Babylonian, Kugler 1", "Babylonian, Kugler 2", "Babylonian, Kugler 3",
        "Babylonian, Huber", "Babylonian, Mercier", "Aldebaran at 15 Taurus", "Hipparchos",
        "Sassanian", "Galactic Center on 0 Sagittarius", "J2000", "J1900", "B1950",
    },
    {
        "Нет (тропич.зодиак)", "Пользователя", "Фэйган/Брэдли", "Лахири", "Де Люс", "Раман",
        "Ушашаши", "Кришнамурти", "Джавал Кхул", "Юктешвар", "Дж.Н.Бхасин", "Вавилон, Куглер 1",
        "Вавилон, Куглер 2", "Вавилон, Куглер 3", "Вавилон, Хубер", "Вавилон, Мерсье",
        "Альдебаран, 15° Тельца", "Гиппарх", "Сассаниды", "Гал.центр в 0° Стрельца", "J2000",
        "J1900", "B1950",
    }
};

// Has 28 entries so that nakshatra n can be read at index n directly; index 0 holds only a
// placeholder word.
constexpr const char* kNakshatraNamesVoid[2][28] = {
    {
        "void", "Ashwini", "Bharani", "Krittika", "Rohini", "Mrigasira", "Ardra", "Punarvasu",
        "Pushya", "Ashlesha", "Magha", "P.Phalguni", "U.Phalguni", "Hasta", "Chitra", "Swati",
        "Vishakha", "Anuradha", "Jyeshta", "Mula", "P.Shada", "U.Shada", "Shravana", "Dhanishta",
        "Satabisha", "P.Bhadra", "U.Bhadra", "Revati",
    },
    {
        "nil", "Ашвини", "Барани", "Криттика", "Рохини", "Мригаширша", "Ардра", "Пунарвасу",
        "Пушья", "Ашлеша", "Магха", "П.Палгуни", "У.Палгуни", "Хаста", "Читра", "Свати", "Вишака",
        "Анурада", "Джьешта", "Мула", "Пурвасада", "У.Шада", "Шравана", "Даништа", "Cатабиша",
        "П.Бадра", "У.Бадра", "Ревати",
    }
};

// The plain 27-entry list. NakshatraNames reads it from 0 and NakshatraNames27 from 1.
constexpr const char* kNakshatraNames[2][27] = {
    {
        "Ashwini", "Bharani", "Krittika", "Rohini", "Mrigasira", "Ardra", "Punarvasu", "Pushya",
        "Ashlesha", "Magha", "P.Phalguni", "U.Phalguni", "Hasta", "Chitra", "Swati", "Vishakha",
        "Anuradha", "Jyeshta", "Mula", "P.Shada", "U.Shada", "Shravana", "Dhanishtha", "Satabisha",
        "P.Bhadra", "U.Bhadra", "Revati",
    },
    {
        "Ашвини", "Барани", "Криттика", "Рохини", "Мригаширша", "Ардра", "Пунарвасу", "Пушья",
        "Ашлеша", "Магха", "П.Палгуни", "У.Палгуни", "Хаста", "Читра", "Свати", "Вишака",
        "Анурада", "Джьешта", "Мула", "П.Шада", "У.Шада", "Шравана", "Даништа", "Cатабиша",
        "Пурва Бадра(пада)", "У.Бадра", "Ревати",
    }
};

// Four dasa system names in each language row, indexed from 0.
constexpr const char* kDasaSystemNames[2][4] = {
    {
        "Vimsottari", "Asottari", "Narayana", "Dwisaptati Sama",
    },
    {
        "Вимшотри", "Ашотри", "Нараяна", "Двисаптати Сама",
    }
};

// The first index is the dignity and the second the language (English, then Russian). This is the
// reverse of the other two-language tables, so a new dignity is a new row of two texts.
constexpr const char* kDignityCaptions[4][2] = {
    {
        "Moola Trikona", "Мула Трикона",
    },
    {
        "Swakshetra", "Свакшетра",
    },
    {
        "Uchcha", "Учча",
    },
    {
        "Strength", "Сила",
    }
};

// English only, tithi n at n - 1. Tithis 1..14 and 16..29 repeat the same names, so tithi 16 reads
// "Pratipati" like tithi 1; only 15 and 30 have their own names.
constexpr const char* kTithiNames[30] = {
    "Pratipati", "Dwitya", "Tritiya", "Chaturthi", "Panchami", "Shashti", "Saptami", "Ashtami",
    "Navami", "Dasami", "Ekadasi", "Dwadasi", "Trayodasi", "Chaturdasi", "Paurnami", "Pratipati",
    "Dwitya", "Tritiya", "Chaturthi", "Panchami", "Shashti", "Saptami", "Ashtami", "Navami",
    "Dasami", "Ekadasi", "Dwadasi", "Trayodasi", "Chaturdasi", "Amavasya",
};

// Indexed [language][kind][level], with six period levels per kind. Only kind 0 names its first
// two levels "Dasa" and "Bhukti"; kinds 1..3 share the same six words.
constexpr const char* kDasaLevelNames[2][4][6] = {
    {
        {"Dasa", "Bhukti", "Antara", "Sookshma", "Prana", "Deha"},
        {"Maha", "Antara", "Pratya", "Sookshma", "Prana", "Deha"},
        {"Maha", "Antara", "Pratya", "Sookshma", "Prana", "Deha"},
        {"Maha", "Antara", "Pratya", "Sookshma", "Prana", "Deha"}
    },
    {
        {"Даса", "Букти", "Антара", "Сукшма", "Прана", "Деха"},
        {"Маха", "Антара", "Пратья", "Сукшма", "Прана", "Деха"},
        {"Маха", "Антара", "Пратья", "Сукшма", "Прана", "Деха"},
        {"Маха", "Антара", "Пратья", "Сукшма", "Прана", "Деха"}
    }
};

}  // namespace

constinit const TCaptionList<0, 11> LunarMonthNames{kLunarMonthNames, "LunarMonthNames"};
constinit const TCaptionList<0, 26> NakshatraNatureCaptions{kNakshatraNatureCaptions, "NakshatraNatureCaptions"};
constinit const TCaptionList<0, 7> NatureColours{kNatureColours, "NatureColours"};
constinit const TCaptionList<0, 7> NaturePictures{kNaturePictures, "NaturePictures"};
constinit const TCaptionList<0, 7> NatureActivityTexts{kNatureActivityTexts, "NatureActivityTexts"};
constinit const TCaptionList<0, 26> YogaNames{kYogaNames, "YogaNames"};
constinit const TCaptionList<0, 10> KaranaNames{kKaranaNames, "KaranaNames"};
constinit const TCaptionList<0, 10> UpagrahaAbbrevs{kUpagrahaAbbrevs, "UpagrahaAbbrevs"};
// Counted from 1 to 60, matching the layout of kVargaNames where harmonic h is stored at h - 1.
constinit const TCaptionTable<2, 1, 60> VargaNames{kVargaNames, "VargaNames"};
constinit const TCaptionTable<2, 0, 22> AyanamsaNames{kAyanamsaNames, "AyanamsaNames"};
constinit const TCaptionTable<2, 0, 27> NakshatraNamesVoid{kNakshatraNamesVoid, "NakshatraNamesVoid"};
constinit const TCaptionTable<2, 0, 26> NakshatraNames{kNakshatraNames, "NakshatraNames"};
constinit const TCaptionTable<2, 0, 3> DasaSystemNames{kDasaSystemNames, "DasaSystemNames"};
// Four numbers here rather than three, because this table is addressed by dignity first and
// language second.
constinit const TCaptionTable<4, 0, 1, 1> DignityCaptions{kDignityCaptions, "DignityCaptions"};
constinit const TCaptionList<1, 30> TithiNames{kTithiNames, "TithiNames"};
// The cube adds the dasa kind (0..3) as a middle dimension, with levels 0..5 for each kind.
constinit const TCaptionCube<2, 4, 0, 5> DasaLevelNames{kDasaLevelNames, "DasaLevelNames"};

// The same tables counted from 1.
constinit const TCaptionTable<2, 1, 27> NakshatraNames27{kNakshatraNames, "NakshatraNames27"};
// Shares the storage of YogaNames one place up, so YogaNames27[27] is YogaNames[26], "Vaidhriti".
constinit const TCaptionList<1, 27> YogaNames27{kYogaNames, "YogaNames27"};
constinit const TCaptionList<1, 11> KaranaNames11{kKaranaNames, "KaranaNames11"};
// The same twelve month names as LunarMonthNames, read from 1 to 12.
constinit const TCaptionList<1, 12> MasaNames{kLunarMonthNames, "MasaNames"};
constinit const TCaptionList<1, 27> NatureCaptions{kNakshatraNatureCaptions, "NatureCaptions"};

// Each bit is a 1-based yoga number, matching YogaNames27. Bit 1 is "Vishkambha" and bit 27 is
// "Vaidhriti"; bit 0 and bits above 27 stay clear.
constinit const std::bitset<256> BadYogas{(1ULL << 1) | (1ULL << 6) | (1ULL << 9) | (1ULL << 10) | (1ULL << 13) | (1ULL << 15) | (1ULL << 17) | (1ULL << 19) | (1ULL << 27)};
// Character codes in the symbol font, so they draw a mark only when that font is selected.
const Byte ExaltationGlyph = 180;
const Byte DebilitationGlyph = 179;
