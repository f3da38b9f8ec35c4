// Generator of the forecast database the personal guide and the daily
// horoscope read: one interpretation per aspect of the Moon to the Sun ..
// Pluto, short demo texts of our own.
//
//   gen_forecast FILE
//
// Writes FILE (the site's "db/forecast.sqlite") with the table moon_transit:
//   rule   TEXT  "Moo " + angle ("000", "180", "090", "120", "060") + " " +
//                the planet's stem ("Sun", "Mer", .. "Plu"): "Moo 120 Jup"
//   text0  TEXT  the title "English / Russian", CR LF, the English sentence,
//                CR LF TAB, the Russian sentence (the pages read text0 in
//                both languages, so it carries both; the TAB indents it)
// 45 rows. The file is written under a temporary name and renamed into place.
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "calc/captions.h"
#include "tools/sqlite_out.h"

namespace {

struct TPlanetTheme {
    int id;
    const char* en;       // what the planet stands for, a plural subject
    const char* ru;       // the same, nominative
    const char* ruWith;  // the planet's Russian name after "с" (instrumental)
};

const TPlanetTheme Planets[9] = {
    {1, "your will and self-confidence", "ваша воля и уверенность в себе", "Солнцем"},
    {3, "conversations, letters and short trips", "разговоры, письма и короткие поездки", "Меркурием"},
    {4, "affection, beauty and money", "симпатии, красота и деньги", "Венерой"},
    {5, "energy, haste and quarrels", "энергия, спешка и ссоры", "Марсом"},
    {6, "growth, generosity and new plans", "рост, щедрость и новые планы", "Юпитером"},
    {7, "duties, limits and patience", "обязанности, ограничения и терпение", "Сатурном"},
    {8, "surprises and sudden changes", "неожиданности и внезапные перемены", "Ураном"},
    {9, "dreams, intuition and vague hopes", "мечты, интуиция и смутные надежды", "Нептуном"},
    {10, "deep passions and questions of control", "глубокие страсти и вопросы власти", "Плутоном"},
};

struct TAspectFrame {
    const char* enVerb;  // "Moon trine Jupiter"
    const char* ruWith;  // "Луна в тригоне с Юпитером"
    // The sentences around the planet's theme.
    const char* enBefore;
    const char* enAfter;
    const char* ruBefore;
    const char* ruAfter;
};

// Aspect numbers 0..4: conjunction, opposition, square, trine, sextile.
const TAspectFrame Aspects[5] = {
    {"conjunct", "в соединении с", "Feelings run high, and ", " come to the fore. Give them your attention today.",
     "Чувства обострены, на первый план выходят ", ". Уделите этому внимание сегодня."},
    {"opposite", "в оппозиции с", "Your mood pulls one way, and ", " pull the other. Weigh both before you decide.",
     "Настроение тянет в одну сторону, а ", " — в другую. Взвесьте всё, прежде чем решать."},
    {"square", "в квадратуре с", "A tense hour: ", " stir restless feelings. Do not force matters; let them settle.",
     "Напряжённый час: ", " вызывают беспокойство. Не торопите события, дайте им улечься."},
    {"trine", "в тригоне с", "An easy time: ", " support your feelings. What you begin now goes smoothly.",
     "Лёгкое время: ", " поддерживают ваши чувства. Начатое сейчас пойдёт гладко."},
    {"sextile", "в секстиле с", "A small chance: ", " offer an opening. Use it with a light touch.",
     "Небольшой шанс: ", " открывают возможность. Воспользуйтесь ею без нажима."},
};

// The title, the English sentence and the indented Russian one.
std::string Text(const TPlanetTheme& p, int typ) {
    const TAspectFrame& a = Aspects[typ];
    const std::string title = "Moon " + std::string(a.enVerb) + " " + ObjNames[0][p.id] + " / Луна " + a.ruWith + " " +
                              p.ruWith;
    const std::string en = std::string(a.enBefore) + p.en + a.enAfter;
    const std::string ru = std::string(a.ruBefore) + p.ru + a.ruAfter;
    return title + "\r\n" + en + "\r\n\t" + ru;
}


}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: gen_forecast FILE\n";
        return 2;
    }
    const std::filesystem::path file = argv[1];
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    TSqliteOut out("gen_forecast", file, "CREATE TABLE moon_transit (rule TEXT PRIMARY KEY, text0 TEXT);",
                   "INSERT INTO moon_transit (rule, text0) VALUES (?, ?)");
    int rows = 0;
    for (int typ = 0; typ < 5; ++typ)
        for (const TPlanetTheme& p : Planets) {
            const std::string rule = std::string("Moo ") + AspAngleTexts[typ] + " " + ObjFileStems[p.id];
            const std::string text = Text(p, typ);
            sqlite3_bind_text(out.Row(), 1, rule.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(out.Row(), 2, text.c_str(), -1, SQLITE_TRANSIENT);
            out.Insert();
            ++rows;
        }
    out.Finish();
    std::cerr << "gen_forecast: " << rows << " texts in " << file.string() << "\n";
    return 0;
}
