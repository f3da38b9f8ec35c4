/*
 * Builds the highlighted line shown instead of any month when a request asks for more than
 * MaxMonths.
 */
#include "reports/month_limit.h"

#include "calc/globals.h"
#include "platform/numconv.h"
#include "web/html.h"

std::string MonthCountNotice(int months) {
    if (months <= MaxMonths) return "";
    const std::string n = IntToStr(months);
    // Language 1 gets the Russian text; any other value gets the English one.
    if (Language == 1)
        return Highlight("Можно показать не более 12 месяцев сразу, а запрошено " + n + ".");
    return Highlight("At most 12 months can be shown at once; " + n + " were asked for.");
}
