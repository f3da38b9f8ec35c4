#include "web/options.h"

#include <cstdio>

#include "platform/errors.h"
#include "platform/numconv.h"

namespace {

const char* const CRLF = "\r\n";

// stand-in until calc/vedic_captions.h lands
const char* const AyanamsaNames[2][23] = {
    {"None (tropical zodiac)", "User", "Fagan/Bradley", "Lahiri", "De Luce", "Raman", "Ushashashi",
     "Krishnamurti", "Djwhal Khool", "Yukteshwar", "JN Bhasin", "Babylonian, Kugler 1",
     "Babylonian, Kugler 2", "Babylonian, Kugler 3", "Babylonian, Huber", "Babylonian, Mercier",
     "Aldebaran at 15 Taurus", "Hipparchos", "Sassanian", "Galactic Center on 0 Sagittarius", "J2000",
     "J1900", "B1950"},
    {"Нет (тропич.зодиак)", "Пользователя", "Фэйган/Брэдли", "Лахири", "Де Люс", "Раман", "Ушашаши",
     "Кришнамурти", "Джавал Кхул", "Юктешвар", "Дж.Н.Бхасин", "Вавилон, Куглер 1", "Вавилон, Куглер 2",
     "Вавилон, Куглер 3", "Вавилон, Хубер", "Вавилон, Мерсье", "Альдебаран, 15° Тельца", "Гиппарх",
     "Сассаниды", "Гал.центр в 0° Стрельца", "J2000", "J1900", "B1950"}};

// stand-in until calc/captions.h lands (English row only; not for pages)
const char* const TimeZoneCaptionsEn[75] = {
    "(GMT 00:00) Casablanca, Monrovia",
    "(GMT 00:00) Greenwich Mean Time : Dublin, Edinburgh, Lisbon, London",
    "(GMT+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna",
    "(GMT+01:00) Belgrade, Bratislava, Budapest, Ljubljana, Prague",
    "(GMT+01:00) Brussels, Copenhagen, Madrid, Paris", "(GMT+01:00) Sarajevo, Skopje, Warsaw, Zagreb",
    "(GMT+01:00) West Central Africa", "(GMT+02:00) Athens, Istanbul, Minsk", "(GMT+02:00) Bucharest",
    "(GMT+02:00) Cairo", "(GMT+02:00) Harare, Pretoria",
    "(GMT+02:00) Helsinki, Kyiv, Riga, Sofia, Tallinn, Vilnius", "(GMT+02:00) Jerusalem",
    "(GMT+03:00) Baghdad", "(GMT+03:00) Kuwait, Riyadh", "(GMT+03:00) Moscow, St. Petersburg, Volgograd",
    "(GMT+03:00) Nairobi", "(GMT+03:30) Tehran", "(GMT+04:00) Abu Dhabi, Muscat",
    "(GMT+04:00) Baku, Tbilisi, Yerevan", "(GMT+04:30) Kabul", "(GMT+05:00) Ekaterinburg",
    "(GMT+05:00) Islamabad, Karachi, Tashkent", "(GMT+05:30) Chennai, Kolkata, Mumbai, New Delhi",
    "(GMT+05:45) Kathmandu", "(GMT+06:00) Almaty, Novosibirsk", "(GMT+06:00) Astana, Dhaka",
    "(GMT+06:00) Sri Jayawardenepura", "(GMT+06:30) Rangoon", "(GMT+07:00) Bangkok, Hanoi, Jakarta",
    "(GMT+07:00) Krasnoyarsk", "(GMT+08:00) Beijing, Chongqing, Hong Kong, Urumqi",
    "(GMT+08:00) Irkutsk, Ulaan Bataar", "(GMT+08:00) Kuala Lumpur, Singapore", "(GMT+08:00) Perth",
    "(GMT+08:00) Taipei", "(GMT+09:00) Osaka, Sapporo, Tokyo", "(GMT+09:00) Seoul",
    "(GMT+09:00) Yakutsk", "(GMT+09:30) Adelaide", "(GMT+09:30) Darwin", "(GMT+10:00) Brisbane",
    "(GMT+10:00) Canberra, Melbourne, Sydney", "(GMT+10:00) Guam, Port Moresby", "(GMT+10:00) Hobart",
    "(GMT+10:00) Vladivostok", "(GMT+11:00) Magadan, Solomon Is., New Caledonia",
    "(GMT+12:00) Auckland, Wellington", "(GMT+12:00) Fiji, Kamchatka, Marshall Is.",
    "(GMT+13:00) Nuku'alofa", "(GMT-01:00) Azores", "(GMT-01:00) Cape Verde Is.",
    "(GMT-02:00) Mid-Atlantic", "(GMT-03:00) Brasilia", "(GMT-03:00) Buenos Aires, Georgetown",
    "(GMT-03:00) Greenland", "(GMT-03:30) Newfoundland", "(GMT-04:00) Atlantic Time (Canada)",
    "(GMT-04:00) Caracas, La Paz", "(GMT-04:00) Santiago", "(GMT-05:00) Bogota, Lima, Quito",
    "(GMT-05:00) Eastern Time (US & Canada)", "(GMT-05:00) Indiana (East)",
    "(GMT-06:00) Central America", "(GMT-06:00) Central Time (US & Canada)",
    "(GMT-06:00) Guadalajara, Mexico City, Monterrey", "(GMT-06:00) Saskatchewan",
    "(GMT-07:00) Arizona", "(GMT-07:00) Chihuahua, La Paz, Mazatlan",
    "(GMT-07:00) Mountain Time (US & Canada)", "(GMT-08:00) Pacific Time (US & Canada); Tijuana",
    "(GMT-09:00) Alaska", "(GMT-10:00) Hawaii", "(GMT-11:00) Midway Island, Samoa",
    "(GMT-12:00) International Date Line West"};

void CheckLanguage(Byte lang) {
    if (lang > 1) throw ERequestFatal("option list language out of range");
}

// Upper-case options, one per caption, value = index.
std::string IndexOptionsHTML(const char* const* captions, int count, int selected) {
    std::string s;
    for (int v = 0; v < count; ++v)
        s += std::string("<OPTION") + " value= " + IntToStr(v) + " " + (v == selected ? "SELECTED>" : ">") +
             captions[v] + "</OPTION>" + CRLF;
    return s;
}

// v with at least `digits` digits, zero-padded.
std::string Padded(int v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*d", digits, v);
    return buf;
}

std::string CaptionOption(const std::string& caption, int v, int selected, bool numbered) {
    std::string t = Padded(v, 2);
    return "<option value=\"" + t + "\" " + (v == selected ? " selected>" : ">") +
           (numbered ? t + ". " : std::string()) + caption + "</option>" + "<br>" + CRLF;
}

}  // namespace

std::string AyanamsaOptionsHTML(Byte lang, int selected) {
    CheckLanguage(lang);
    return IndexOptionsHTML(AyanamsaNames[lang], 23, selected);
}

std::string TimeZoneOptionsHTML(Byte lang, int selected) {
    CheckLanguage(lang);
    return IndexOptionsHTML(TimeZoneCaptionsEn, 75, selected);
}

std::string NumberOptionsHTML(int first, int last, int selected, int digits) {
    std::string s = std::string("<br>") + CRLF;
    for (int n = first; n <= last; ++n)
        s += "<option value= " + IntToStr(n) + (n == selected ? " selected>" : ">") + Padded(n, digits) +
             "</option>" + "<br>" + CRLF;
    return s;
}

std::string ListOptionsHTML(const std::vector<std::string>& captions, int selected, int base,
                            bool numbered) {
    std::string s = std::string("<br>") + CRLF;
    for (std::size_t i = 0; i < captions.size(); ++i)
        s += CaptionOption(captions[i], base + int(i), selected, numbered);
    return s;
}

std::string ValueOptionsHTML(const std::vector<std::string>& captions, const std::vector<int>& values,
                             int selected, bool numbered) {
    if (values.size() < captions.size()) throw ERequestFatal("option value list too short");
    std::string s = std::string("<br>") + CRLF;
    for (std::size_t i = 0; i < captions.size(); ++i)
        s += CaptionOption(captions[i], values[i], selected, numbered);
    return s;
}
