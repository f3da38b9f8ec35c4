// Generator of the demo nutrition table the food mood page reads:
// "nutrition.dbf" with its memo file "nutrition.dbt" (dBASE III), one record
// per Moon sign keyed "Moo in <sign stem>", with a short text in English
// (memo TEXT0) and in Russian (memo TEXT1), stored in the site's code page.
//
//   gen_nutrition OUTDIR
#include <iostream>
#include <string>

#include "tools/dbf_writer.h"

namespace {

// One record of the nutrition table. The four texts fill the RULE, DESCRIPT, TEXT0 and TEXT1
// fields in this order.
struct TSignText {
    // This goes into the 20-character RULE field. Encode cuts a longer value to 20 characters of
    // the code page and pads a shorter one with spaces.
    const char* key;
    // This goes into the 40-character DESCRIPT field, with the same cutting and padding. "Moon in
    // Sagittarius", the longest value, takes 19.
    const char* description;
    // This is the memo text stored in TEXT0. It has no length limit, because the memo file grows
    // by as many 512-byte blocks as the text needs.
    const char* english;
    // This is the memo text stored in TEXT1, converted from UTF-8 to the site's code page before
    // it is stored.
    const char* russian;
};

// Our own short texts on the eating habits of each Moon sign.
const TSignText Texts[12] = {
    {"Moo in Ari", "Moon in Aries",
     "Moon in Aries eats fast and hot. Hunger comes suddenly and wants to be met at once.\n"
     "Spicy dishes, grilled meat and fresh greens suit this Moon; regular meals keep the temper even.\n"
     "Slow down at the table: a meal eaten in a hurry is soon forgotten and soon repeated.",
     "Луна в Овне ест быстро и любит горячее. Голод приходит внезапно и требует немедленного утоления.\n"
     "Этой Луне подходят пряные блюда, мясо на гриле и свежая зелень; регулярное питание смягчает вспыльчивость.\n"
     "Не спешите за столом: еда на бегу быстро забывается и так же быстро повторяется."},
    {"Moo in Tau", "Moon in Taurus",
     "Moon in Taurus loves good food and a calm table. Taste and comfort matter more than novelty.\n"
     "Bread, dairy, root vegetables and sweet fruit please this Moon; portions grow easily, so choose them on "
     "purpose.\n"
     "A walk after dinner keeps the pleasure light.",
     "Луна в Тельце любит вкусную еду и спокойное застолье. Вкус и уют для неё важнее новизны.\n"
     "Хлеб, молочные продукты, корнеплоды и сладкие фрукты радуют эту Луну; порции легко растут, поэтому "
     "выбирайте их осознанно.\n"
     "Прогулка после ужина сохраняет удовольствие лёгким."},
    {"Moo in Gem", "Moon in Gemini",
     "Moon in Gemini nibbles and talks. Many small dishes are more welcome than one big plate.\n"
     "Nuts, seeds, salads and light snacks suit this Moon; meals shared in conversation are digested best.\n"
     "Put the phone away now and then and notice what you eat.",
     "Луна в Близнецах перекусывает и разговаривает. Много маленьких блюд ей милее одной большой тарелки.\n"
     "Орехи, семечки, салаты и лёгкие закуски подходят этой Луне; лучше всего усваивается еда за беседой.\n"
     "Иногда откладывайте телефон и замечайте, что едите."},
    {"Moo in Can", "Moon in Cancer",
     "Moon in Cancer seeks food that feels like home. Mood and appetite move together.\n"
     "Soups, stews, milk dishes and family recipes comfort this Moon; cooking for others feeds it as well.\n"
     "When sadness calls for sweets, a warm drink and a friendly word may do better.",
     "Луна в Раке ищет еду, которая напоминает о доме. Настроение и аппетит у неё идут рука об руку.\n"
     "Супы, рагу, молочные блюда и семейные рецепты утешают эту Луну; готовить для других ей тоже приятно.\n"
     "Когда грусть просит сладкого, тёплый напиток и доброе слово помогут лучше."},
    {"Moo in Leo", "Moon in Leo",
     "Moon in Leo likes a festive table. Food is also a show, and presentation counts.\n"
     "Bright fruit, well-made dishes and a generous host please this Moon; rich sauces are best kept for feasts.\n"
     "Invite friends: a shared meal warms this Moon more than a large one.",
     "Луна во Льве любит праздничный стол. Еда для неё ещё и зрелище, и подача имеет значение.\n"
     "Яркие фрукты, красиво приготовленные блюда и щедрый хозяин радуют эту Луну; жирные соусы лучше оставить "
     "для праздников.\n"
     "Зовите друзей: общая трапеза греет эту Луну сильнее обильной."},
    {"Moo in Vir", "Moon in Virgo",
     "Moon in Virgo reads labels and counts. Clean, simple food brings peace of mind.\n"
     "Cereals, steamed vegetables, herbs and plain fish suit this Moon; a regular timetable helps digestion.\n"
     "Do not turn every meal into a test: an occasional treat is also healthy.",
     "Луна в Деве читает этикетки и считает. Чистая и простая еда приносит ей покой.\n"
     "Каши, овощи на пару, травы и простая рыба подходят этой Луне; режим дня помогает пищеварению.\n"
     "Не превращайте каждую трапезу в экзамен: иногда побаловать себя тоже полезно."},
    {"Moo in Lib", "Moon in Libra",
     "Moon in Libra eats with the eyes and in company. A pretty table and pleasant talk come first.\n"
     "Light dishes, fruit and balanced plates please this Moon; sweets tempt it more than it admits.\n"
     "Decide what you want before the menu decides for you.",
     "Луна в Весах ест глазами и в компании. Красиво накрытый стол и приятная беседа для неё на первом месте.\n"
     "Лёгкие блюда, фрукты и сбалансированные тарелки радуют эту Луну; сладости соблазняют её сильнее, чем она "
     "признаёт.\n"
     "Решите, чего хотите, прежде чем меню решит за вас."},
    {"Moo in Sco", "Moon in Scorpio",
     "Moon in Scorpio eats with passion or not at all. Strong tastes attract it.\n"
     "Spices, fermented foods, dark bread and beans suit this Moon; long fasts and sudden feasts do it no good.\n"
     "Let meals follow the clock rather than the mood.",
     "Луна в Скорпионе ест со страстью или не ест вовсе. Её привлекают сильные вкусы.\n"
     "Пряности, квашеные продукты, тёмный хлеб и бобовые подходят этой Луне; долгие голодовки и внезапные пиры "
     "ей не на пользу.\n"
     "Пусть трапезы следуют часам, а не настроению."},
    {"Moo in Sag", "Moon in Sagittarius",
     "Moon in Sagittarius travels by the plate. Foreign cuisines and big portions are welcome.\n"
     "Grilled dishes, fruit and new recipes please this Moon; the liver thanks it for moderation with fat and "
     "wine.\n"
     "Try one new dish at a time and enjoy it fully.",
     "Луна в Стрельце путешествует по тарелке. Зарубежные кухни и большие порции ей по душе.\n"
     "Блюда на гриле, фрукты и новые рецепты радуют эту Луну; печень благодарит её за умеренность в жирном и "
     "вине.\n"
     "Пробуйте одно новое блюдо за раз и наслаждайтесь им сполна."},
    {"Moo in Cap", "Moon in Capricorn",
     "Moon in Capricorn eats sensibly and on schedule. Food serves work before pleasure.\n"
     "Whole grains, cheese, root vegetables and plain meat suit this Moon; skipped meals are its usual fault.\n"
     "Keep a proper lunch break: strength needs fuel.",
     "Луна в Козероге питается разумно и по расписанию. Еда для неё сначала топливо для работы, потом "
     "удовольствие.\n"
     "Цельные злаки, сыр, корнеплоды и простое мясо подходят этой Луне; пропущенные приёмы пищи — её обычная "
     "ошибка.\n"
     "Сохраняйте настоящий обеденный перерыв: силам нужно топливо."},
    {"Moo in Aqu", "Moon in Aquarius",
     "Moon in Aquarius eats at odd hours and likes surprises. Rules are there to be tried out.\n"
     "Fresh juices, raw vegetables and unusual combinations please this Moon; plenty of water keeps it steady.\n"
     "A simple daily rhythm helps more than the newest diet.",
     "Луна в Водолее ест в необычное время и любит сюрпризы. Правила существуют, чтобы их проверять.\n"
     "Свежие соки, сырые овощи и необычные сочетания радуют эту Луну; много воды придаёт ей устойчивость.\n"
     "Простой ритм дня поможет больше новейшей диеты."},
    {"Moo in Pis", "Moon in Pisces",
     "Moon in Pisces eats with feeling. Atmosphere and company change the appetite.\n"
     "Fish, seafood, soups and soft dishes suit this Moon; it is wise to go easy on alcohol and sweets.\n"
     "Eat slowly and quietly, and listen to the body rather than the mood.",
     "Луна в Рыбах ест чувствами. Обстановка и компания меняют её аппетит.\n"
     "Рыба, морепродукты, супы и мягкие блюда подходят этой Луне; с алкоголем и сладким разумно быть "
     "сдержанной.\n"
     "Ешьте медленно и спокойно, прислушиваясь к телу, а не к настроению."},
};

}  // namespace

int main(int argc, char** argv) {
    // The exit code is 2 for wrong usage, 1 when writing fails and 0 on success. OUTDIR is not
    // created here. If it is missing, opening the temporary file fails and the reason is reported
    // with code 1.
    if (argc != 2) {
        std::cerr << "usage: gen_nutrition OUTDIR\n";
        return 2;
    }
    dbfwriter::TTable table;
    // The layout keeps the TTable default, dBASE III, so memo blocks are 512 bytes and each text
    // ends with 1A 1A. A memo field's 10 characters hold the block number, right-aligned. The
    // record length is 1 + 20 + 40 + 10 + 10 = 81 bytes, the first byte being the deletion mark.
    table.fields = {{"RULE", 'C', 20}, {"DESCRIPT", 'C', 40}, {"TEXT0", 'M', 10}, {"TEXT1", 'M', 10}};
    // Values are given in field order and deleted stays false. Memo blocks are numbered from 1,
    // because block 0 holds the memo header. The Aries English text, about 270 bytes plus 1A 1A,
    // fits in block 1, so that record's TEXT0 reads "         1" and its TEXT1 starts at block 2.
    for (const TSignText& t : Texts) table.records.push_back({{t.key, t.description, t.english, t.russian}});
    // Write stores the memo file first and then the table, each through a temporary file that is
    // renamed into place. If the memo file fails, the table is not written. If the table fails,
    // the new memo file is already in place.
    const std::string e = dbfwriter::Write(std::string(argv[1]) + "/nutrition.dbf", table);
    if (!e.empty()) {
        std::cerr << "gen_nutrition: " << e << "\n";
        return 1;
    }
    return 0;
}
