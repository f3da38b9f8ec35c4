#include "web/setup.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "calc/calendar.h"
#include "calc/swelib.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "platform/text.h"
#include "web/config.h"
#include "web/reports_table.h"
#include "web/request.h"
#include "web/html.h"
#include "web/template.h"

namespace {

// 50 + the index of the first entry equal to `code`, or 0.
Word FindReport(const char* const table[], const std::string& code) {
    for (int i = 0; i < RepCount; ++i)
        if (code == table[i]) return static_cast<Word>(FirstRepNum + i);
    return 0;
}

void FindReportNumber(const TWebRequest& request, std::string& err) {
    std::string rep = UpperAscii(GetField(request, "rep"));
    Word n = FindReport(RepTextID, rep);
    if (n == 0) n = FindReport(MerchantProductID, LowerCaseAscii(rep));
    if (n != 0) {
        CGIConfig.RepNum = n;
        return;
    }
    std::string code = UpperAscii(GetField(request, "merchant_product_id"));
    if (code.empty()) code = UpperAscii(GetField(request, "item_number"));
    if (code.empty()) code = UpperAscii(GetField(request, "item_number1"));
    code = CutUTF8(code, 4);  // four characters, not four bytes
    CGIConfig.RepNum = FindReport(RepTextID, code);
    if (CGIConfig.RepNum == 0)
        err += "InitCGIApplication fails: rep / merchant_product_id / item_number " + DQ + "<b>" + HtmlEscape(code) +
               "</b>" + DQ + " not found in RepTextID or MerchantProductID(SEO) list<br>Query:<br>" + DQ +
               HtmlEscape(request.Query) + DQ + "<br>";
}

void ReadLanguage(const TWebRequest& request) {
    std::string s = GetQueryField(request, "Lng", false);
    if (s.empty()) s = Coalesce(GetContentField(request, "hdLng", false), GetCookieField(request, "LNG"));
    Language = FieldByte(StrToInt32Def(s, 0), {"language", "язык"});
    if (Language >= 2) Language = 0;
}

// The present moment: true UT from the system clock; the server zone's
// standard offset and its daylight saving for the pages that show them.
void ReadPresentMoment() {
    ServerTimeZone = ReadServerTimeZone();
    CGIConfig.srv_dst = LocalDSTOffset();
    CGIConfig.JDCorr = -ServerTimeZone.Bias / 60.0 / 24.0;
    CGIConfig.JDNowUT = NowJulianDayUT();
}

}  // namespace

std::string StripWWW(const std::string& host) {
    std::string h = LowerCaseAscii(TrimBlanks(host));
    if (h.rfind("www.", 0) == 0) h.erase(0, 4);
    return h;
}

bool IsListed(const std::string& fileName, const std::string& value) {
    std::ifstream f(fileName, std::ios::binary);
    if (!f || value.empty()) return false;
    std::stringstream ss;
    ss << f.rdbuf();
    std::string text = ss.str();
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + ((end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ? 2 : 1);
        if (line == "*") continue;
        const std::string entry = TrimBlanks(line.substr(0, line.find(';')));
        if (entry.empty()) continue;
        if (value == entry || (entry.back() == '.' && value.starts_with(entry))) return true;
    }
    return false;
}

void InitPathes(TPathes& P, const TWebRequest& request) {
    // The folders come from what the server says about the site, never from
    // the client's Host header: the site folder is PATH_TRANSLATED, or the
    // server's DOCUMENT_ROOT when the request carries no path information.
    // The path information is the site's address prefix and reaches pages
    // only inside picture and link addresses: it is HTML-escaped here, once,
    // for every address built on it. A long one is refused, since every
    // picture of a page repeats it.
    if (request.PathInfo.size() > MaxPathInfo)
        throw ERefusedField({"path information", "путь в адресе"},
                            {"at most " + std::to_string(MaxPathInfo) + " bytes",
                             "не более " + std::to_string(MaxPathInfo) + " байт"});
    P.PathInfo = HtmlEscape(request.PathInfo);
    P.PathTranslated = request.PathTranslated.empty() ? request.DocumentRoot : request.PathTranslated;
    while (P.PathTranslated.size() > 1 && P.PathTranslated.back() == '/') P.PathTranslated.pop_back();
    while (!P.PathInfo.empty() && P.PathInfo.back() == '/') P.PathInfo.pop_back();
    P.ScriptPath = P.PathTranslated + "/cgi-bin/";
    SetEphePath(P.ScriptPath + "eph");
    std::string L = IntToStr(Language);
    P.SysPath = P.ScriptPath + "sys/";
    P.logTmpPath = P.PathInfo + "/tmp/";
    P.fulTmpPath = P.PathTranslated + "/tmp/";
    P.TemplatePath = P.PathTranslated + "/templ/";
    P.FormPath = P.PathTranslated + "/forms/";
    P.fulChartPath = P.PathTranslated + "/chart/";
    P.logChartPath = P.PathInfo + "/chart/";
    P.fulRepPath = P.PathTranslated + "/rep/";
    P.logRepPath = P.PathInfo + "/rep/";
    P.fulPromoPath = P.PathTranslated + "/promo/";
    P.logPromoPath = P.PathInfo + "/promo/";
    P.fulPhoto = P.PathTranslated + "/photo" + L + "/";
    P.logPhoto = P.PathInfo + "/photo" + L + "/";
}

void InitCGIApplication(const TWebRequest& request, bool skipRep, std::string& err) {
    std::string e;
    // The language first: a refused field is answered in it.
    ReadLanguage(request);
    SiteHost = StripWWW(request.Host);
    CGIConfig.ScrWid = FieldWord(StrToInt32Def(GetField(request, "wid"), 800), {"screen width", "ширина экрана"});
    if (skipRep)
        CGIConfig.RepNum = 99;
    else
        FindReportNumber(request, e);
    InitPathes(CGIConfig.P, request);
    if (IsListed(CGIConfig.P.ScriptPath + "black_list.txt", request.RemoteAddr)) {
        err = e + "<p style=" + DQ + "background-color: red" + DQ +
              " align= center><b><font color=white> You are not authorized to use this service </font></b></p>";
        return;
    }
    std::string fn = CGIConfig.P.ScriptPath + "config.ini";
    if (std::filesystem::exists(fn))
        ReadConfigIni(fn, CGIConfig);
    else
        e += "File " + SiteFileName(fn) + " not found<br>";
    ReadPresentMoment();
    err = e;
}
