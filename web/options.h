// Option lines of the select boxes of the date forms.
//
// The ayanamsa and time-zone lists write upper-case option tags with no
// leading break; the number and caption lists write lower-case tags, begin
// with "<br>" and a line break and end each option with one.
#pragma once

#include <string>
#include <vector>

#include "calc/types.h"

// The 23 ayanamsa kinds of the language (values 0..22). A language above 1
// ends the request.
std::string AyanamsaOptionsHTML(Byte lang, int selected);
// The 75 time zones of the date form (values 0..74).
std::string TimeZoneOptionsHTML(Byte lang, int selected);
// The numbers first..last, shown with at least `digits` digits.
std::string NumberOptionsHTML(int first, int last, int selected, int digits);
// Caption i with the value base + i.
std::string ListOptionsHTML(const std::vector<std::string>& captions, int selected, int base,
                            bool numbered);
// Caption i with the value values[i]; a value list shorter than the captions
// ends the request.
std::string ValueOptionsHTML(const std::vector<std::string>& captions, const std::vector<int>& values,
                             int selected, bool numbered);
