// Requests through the real program with a CGI environment.
#include <future>

#include "tests/support/real_entry.h"

namespace {

// One request run against a fresh demo site. status is compared with the whole first line, and
// body only with the start of the body. logRows is the count of request-log rows expected
// afterwards, or -1 where prepare removes the log. prepare, when set, alters the site before the
// run.
struct TCase {
    const char* what;
    std::vector<std::string> env;  // added to the common environment
    const char* status;            // first line of the answer
    std::string body;              // expected start of the body
    int logRows;
    void (*prepare)(const TDemoSite&) = nullptr;
};

// The whole body a known code gets when its service is absent from this module. The cases pass the
// code upper-cased, "SEXX" for "sexx".
std::string Notice(const std::string& code) {
    return "<b><CENTER><span style=\"background-color: #FFFF00\"><font color= black>&nbsp;Service \"" + code +
           "\" is unavailable in this module&nbsp;</font></span><br></CENTER></b><p align=center><a "
           "href=\"../vkfrm/index.php?showforum=24\">Report a bug</a><br><br><a href=\"../index.asp\">Home</a></p>";
}

const char* const ok = "Status: 200 OK";
const char* const refused = "Status: 400 Bad Request";
const std::string refusal = "<html><head><title>Bad Request</title>";

// Each case gets its own TDemoSite, so one case's prepare step and log rows cannot reach the next.
void RunCases(const std::vector<TCase>& cases) {
    for (const TCase& c : cases) {
        TDemoSite site("vireon_dispatch");
        if (c.prepare) c.prepare(site);
        std::string answer = RunProgram(VIREON_EXE, site.Environment(c.env));
        EXPECT_EQ(StatusLine(answer), c.status) << c.what;
        EXPECT_EQ(Body(answer).substr(0, c.body.size()), c.body) << c.what;
        EXPECT_EQ(LogRows(site.Log()), c.logRows) << c.what;
        // No generated part of any answer may hold the site's root folder.
        EXPECT_EQ(GeneratedPart(answer).find(site.root.string()), std::string::npos) << c.what;
    }
}

}  // namespace

// Codes that match no report, and product codes that match none, answer 200 with the
// InitCGIApplication text and write no log row. KORV7 is reported as KORV. Without a host or a rep
// the default report is served, while a rep in the query still wins. Lng=256 is refused with 400.
TEST(Dispatch, SetUpThroughTheRealEntry) {
    RunCases({
        {"unknown code", {"QUERY_STRING=rep=nothing"}, ok,
         "InitCGIApplication fails: rep / merchant_product_id / item_number \"<b></b>\" not found", 0},
        {"code", {"QUERY_STRING=rep=sexx"}, ok, Notice("SEXX"), 1},
        {"alias", {"QUERY_STRING=rep=Moon-Business"}, ok,
         "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
         "charset=windows-1251\">\r\n<title>Moon month /",
         1},
        {"product field", {"QUERY_STRING=merchant_product_id=fert-12"}, ok, "<!DOCTYPE html>", 1},
        {"product code of no report", {"QUERY_STRING=item_number=KORV7"}, ok,
         "InitCGIApplication fails: rep / merchant_product_id / item_number \"<b>KORV</b>\" not found", 0},
        {"no host asks for FERT", {"HTTP_HOST=", "QUERY_STRING=x=1"}, ok, "<!DOCTYPE html>", 1},
        {"rep of the query wins", {"HTTP_HOST=", "QUERY_STRING=rep=SEXX"}, ok, Notice("SEXX"), 1},
        {"blocked client", {"QUERY_STRING=rep=sexx", "REMOTE_ADDR=203.0.113.66"}, ok,
         "<p style=\"background-color: red\" align= center><b><font color=white> You are not authorized", 0},
        {"user-agent echo", {"QUERY_STRING=rep=sexx", "HTTP_USER_AGENT= VireonProbe  "}, ok, " VireonProbe  ", 0},
        {"language out of range", {"QUERY_STRING=rep=sexx&Lng=256"}, refused, refusal, 0},
        {"missing config.ini", {"QUERY_STRING=rep=sexx"}, ok, "File cgi-bin/config.ini not found<br>", 0,
         [](const TDemoSite& s) { fs::remove(s.Script() / "config.ini"); }},
    });
}

// wid above 65535, per outside 0..255 and a gender cookie of 300 are refused with 400. A per that
// is not a number is accepted. A missing template still gives the notice. A missing request log
// appends the RepLog error to the notice.
TEST(Dispatch, DispatcherThroughTheRealEntry) {
    RunCases({
        {"wid beyond a word", {"QUERY_STRING=rep=sexx&wid=65536"}, refused, refusal, 0},
        {"wid 1401 is taken", {"QUERY_STRING=rep=sexx&wid=1401"}, ok, Notice("SEXX"), 1},
        {"per above 255", {"QUERY_STRING=rep=wine&per=300"}, refused, refusal, 0},
        {"per below 0", {"QUERY_STRING=rep=wine&per=-1"}, refused, refusal, 0},
        {"per not a number", {"QUERY_STRING=rep=wine&per=x"}, ok, "<!DOCTYPE html>", 1},
        {"no log row asked", {"QUERY_STRING=rep=sexx&NoCGILog=1"}, ok, Notice("SEXX"), 0},
        {"cookie charts", {"QUERY_STRING=rep=sexx", "HTTP_COOKIE=NAT_NAME=A; NAT_DAY=3; RES_LAT=51.5; LNG=1"}, ok,
         Notice("SEXX"), 1},
        {"cookie gender out of range", {"QUERY_STRING=rep=sexx", "HTTP_COOKIE=NAT_NAME=A; GENDER=300"}, refused,
         refusal, 0},
        {"missing template", {"QUERY_STRING=rep=sexx"}, ok, Notice("SEXX"), 1,
         [](const TDemoSite& s) { fs::remove_all(s.root / "templ"); }},
        {"missing font", {"QUERY_STRING=rep=sexx"}, ok, "Font file cgi-bin/SYS/CyrCond.fon not found", 1,
         [](const TDemoSite& s) { fs::remove(s.Script() / "SYS" / "CyrCond.fon"); }},
        {"missing request log", {"QUERY_STRING=rep=sexx"}, ok,
         Notice("SEXX") + "VireonU: RepLog() error. MDB_COM.ConnectADOT errorFile \"cgi-bin/CGILog.sqlite\" not found", -1,
         [](const TDemoSite& s) { fs::remove(s.Log()); }},
    });
}

// Twenty concurrent runs share one site and its log. Each must get the notice, and the log must
// end with exactly twenty rows, so no concurrent write is lost.
TEST(Dispatch, TwentyParallelRequestsLeaveTwentyLogRows) {
    TDemoSite site("vireon_parallel");
    std::vector<std::future<std::string>> runs;
    for (int i = 0; i < 20; ++i)
        runs.push_back(std::async(std::launch::async, [&site, i] {
            return RunProgram(VIREON_EXE, {"REQUEST_METHOD=GET", "HTTP_HOST=astro.example",
                                           "REMOTE_ADDR=192.0.2." + std::to_string(i + 1),
                                           "QUERY_STRING=rep=sexx", "DOCUMENT_ROOT=" + site.root.string()});
        }));
    // get() waits for each run before its body is checked, so the log is counted only after all
    // twenty finish.
    for (auto& r : runs) EXPECT_EQ(Body(r.get()), Notice("SEXX"));
    EXPECT_EQ(LogRows(site.Log()), 20);
}
