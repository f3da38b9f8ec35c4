/*
 * Builds the answer to a refused field: Russian texts when Language is 1, English otherwise, and
 * one page filled with the refusal's field name and allowed values, both HTML-escaped.
 */
#include "web/refusal.h"

#include "calc/globals.h"
#include "platform/codepage.h"

namespace {

struct TRefusalTexts {
    const char* title;
    const char* heading;
    const char* fieldOpen;   // before the field's name
    const char* fieldClose;  // after it, before the values it takes
    const char* link;
};

// Row 0 is English, row 1 Russian; the same index picks the refusal's texts and the form in the
// link, so Russian links to ../forms/prefs1.asp.
const TRefusalTexts RefusalTexts[2] = {
    {"Bad Request", "The request cannot be answered", "The value of the field \"", "\" was not accepted. Allowed: ",
     "Correct the birth data"},
    {"Неверный запрос", "На запрос нельзя ответить", "Значение поля «", "» не принято. Допустимо: ",
     "Исправить данные рождения"},
};

}  // namespace

TWebResponse RefusalResponse(const ERefusedField& refusal) {
    const int lang = Language == 1 ? 1 : 0;
    const TRefusalTexts& t = RefusalTexts[lang];
    TWebResponse r;
    r.StatusCode = 400;
    r.Content = std::string("<html><head><title>") + t.title + "</title></head><body><h1>" + t.heading +
                "</h1><p>" + t.fieldOpen + HtmlEscape(refusal.field[lang]) + t.fieldClose +
                HtmlEscape(refusal.range[lang]) + ".</p><p><a href=\"../forms/prefs" + std::to_string(lang) +
                ".asp\">" + t.link + "</a></p></body></html>";
    return r;
}
