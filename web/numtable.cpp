#include "web/numtable.h"

#include <cmath>
#include <cstdio>

#include "calc/captions.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "web/html.h"

const char* const BoxedTableAttributes =
    "align= center width= 100% BORDER=\"1\" CELLPADDING=\"3\" STYLE= \"border-collapse: collapse\" "
    "BORDER COLOR=\"#C0C0C0\"";

namespace {

const TColor clSilver = 0xC0C0C0;

// Mars, Jupiter, Saturn and Pluto: their conjunctions, oppositions and
// squares with one another get a pale red cell.
bool IsHardObject(int id) { return id == oMars || id == oJupiter || id == oSaturn || id == oPluto; }

// A number with `decimals` decimals and at most decimals + 3 significant
// digits: the integer part may hold up to that many digits; a longer one
// gives the exponent form ("1.23E3"), fewer decimals are kept where the
// integer part uses up significant digits (1234.567 with 2 decimals gives
// 1234.60).
std::string FixedText(double v, int decimals) {
    const int precision = decimals + 3;
    const std::string s = FormatFixed(std::fabs(v), decimals);
    const std::string whole = s.substr(0, s.find('.'));
    const int intDigits = whole == "0" ? 0 : static_cast<int>(whole.size());
    if (intDigits > precision) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*E", precision - 1, v);
        std::string m(buf);
        const auto epos = m.find('E');
        const int exponent = std::stoi(m.substr(epos + 1));
        m.resize(epos);
        if (m.find('.') != std::string::npos) {
            while (m.back() == '0') m.pop_back();
            if (m.back() == '.') m.pop_back();
        }
        return m + "E" + std::to_string(exponent);
    }
    if (intDigits > 3) {
        std::string r = FormatFixed(v, precision - intDigits);
        if (precision - intDigits == 0) r += ".";
        r.append(static_cast<std::size_t>(decimals - (precision - intDigits)), '0');
        return r;
    }
    return FormatFixed(v, decimals);
}

TColor CheckedColour(TColor c) {
    if (c < 0) throw ERequestFatal("NumTableHTML: system colour");
    return c;
}

std::string ObjectName(int id, const TColPal& pal) {
    const char* name = ObjNames[Language][id];  // ends the request above 87
    return FontTColorHTML(name, CheckedColour(pal.clPlanet[id]));
}

}  // namespace

std::string NumTableHTML(const TAstroChartA& /*charts*/, const TAspects& grid, const TColPal& pal,
                         const THTMTableProps& props) {
    const int d = props.decim > 3 ? 0 : props.decim;
    std::string head = CellHTML(" ", "");
    for (int i = 0; i <= MaxObj; ++i)
        if (props.pon[i]) head += CellHTML(ObjectName(i, pal), props.HeaderBG + " align= center");
    std::string rows = RowHTML(head, "");
    for (int i = 0; i <= MaxObj; ++i) {
        if (!props.pon[i]) continue;
        std::string cells = CellHTML(ObjectName(i, pal), props.HeaderBG);
        for (int j = 0; j <= MaxObj; ++j) {
            if (!props.pon[j]) continue;
            const int t = grid.typ[j][i];
            const double v = grid.ang[j][i];
            std::string a, text;
            if (t >= 0) {
                if (t > 23) throw ERequestFatal("NumTableHTML: aspect number");
                if (IsHardObject(i) && IsHardObject(j) && t <= 2) a = "bgcolor= #FFF0F0";
                text = FontTColorHTML(FixedText(v, d), CheckedColour(pal.clAspect[t]));
                if (grid.apl[j][i]) text = BoldText(text);
            } else {
                if (i == j) a = "bgcolor= silver";
                if (v > 0) text = FontTColorHTML(FixedText(v, d), clSilver);
            }
            cells += CellHTML(text, a + " align= right");
        }
        rows += RowHTML(cells, "");
    }
    return TableHTML(rows, props.Title, BoxedTableAttributes);
}
