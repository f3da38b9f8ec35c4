// Hostile requests through the real program, as an attacker or a careless
// client sends them: every value the request brings is escaped where the
// answer shows it, no answer names a server folder, and no answer is large
// (a request must not buy seconds of work).
#include <cctype>
#include <ctime>

#include "tests/support/real_entry.h"

namespace {

// Closes a double- and a single-quoted attribute and opens a script.
const std::string Script = "\"'><script>alert(1)</script>";

std::string PercentEncoded(const std::string& s) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The transit database of the present year, with one aspect on the 15th of
// the present month, so that the Astro Calendar draws its grid.
void TransitFile(const TDemoSite& site) {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    t.tm_mday = 15;
    t.tm_hour = 12;
    t.tm_min = t.tm_sec = 0;
    const double dateTime = static_cast<double>(timegm(&t)) / 86400 + 25569;
    char digits[16];
    std::strftime(digits, sizeof digits, "%Y%m%d%H%M%S", &t);
    const fs::path file = site.Script() / ("transit" + std::to_string(t.tm_year + 1900) + ".sqlite");
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    const std::string sql = "CREATE TABLE transit (DateTime INTEGER, JD REAL, p0 INTEGER, p1 INTEGER, typ INTEGER, "
                            "ocen REAL); INSERT INTO transit VALUES (" + std::string(digits) + ", " +
                            std::to_string(dateTime) + ", 1, 5, 0, 0)";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

struct TProbe {
    const char* what;
    std::vector<std::string> env;  // added to, or replacing, the common environment
    const char* expected;          // a text the answer holds
    void (*prepare)(const TDemoSite&) = nullptr;
    std::string body = {};         // a form body, sent with POST
};

}  // namespace

TEST(Probe, HostileRequestsThroughTheRealEntry) {
    const std::string acal = "QUERY_STRING=rep=acal&per=1&UseMoon=1";
    const std::string form = "rep=" + PercentEncoded(Script) + "&item_number=" + PercentEncoded(Script);
    const std::vector<TProbe> probes = {
        // Path information: escaped in every picture address; a long one refused.
        {"script in the path information", {acal, "PATH_INFO=/" + Script, "PATH_TRANSLATED=$"},
         "&quot;&#39;&gt;&lt;script&gt;alert(1)&lt;/script&gt;/rpics/moon", TransitFile},
        {"2 KB of text in the path information",
         {acal, "PATH_INFO=/" + std::string(2048, 'a'), "PATH_TRANSLATED=$"}, "\"path information\"", TransitFile},
        // Every other value the request brings.
        {"script in the query", {"QUERY_STRING=rep=" + Script}, "Query:<br>\"rep=&quot;&#39;&gt;&lt;script&gt;"},
        {"script in the form body",
         {"REQUEST_METHOD=POST", "CONTENT_TYPE=application/x-www-form-urlencoded",
          "CONTENT_LENGTH=" + std::to_string(form.size())},
         "item_number \"<b>&quot;&#39;&gt;&lt;</b>\"", nullptr, form},
        {"script in every cookie of a reading",
         {"QUERY_STRING=rep=natr", "HTTP_COOKIE=NAT_NAME=" + Script + "; NAT_PLACE=" + Script + "; RES_PLACE=" +
                                       Script + "; LNG=" + Script + "; GENDER=" + Script},
         "&quot;&#39;&gt;&lt;script&gt;"},
        {"script in a place number", {"QUERY_STRING=rep=natr", "HTTP_COOKIE=NAT_LAT=" + Script},
         "\"latitude (birth data)\""},
        {"script in the residence of a calendar", {acal, "HTTP_COOKIE=RES_PLACE=" + Script + "; NAT_NAME=" + Script},
         "&quot;&#39;&gt;&lt;script&gt;", TransitFile},
        {"script in the user agent", {acal, "HTTP_USER_AGENT=" + Script}, "<h1>Astro Calendar</1>", TransitFile},
        {"script in the host", {"QUERY_STRING=rep=natr", "HTTP_HOST=" + Script}, "Status: 200 OK"},
        // Counts of months that would cost seconds.
        {"13 months", {"QUERY_STRING=rep=acal&per=13"}, "At most 12 months"},
        {"40 months", {"QUERY_STRING=rep=acal&per=40"}, "At most 12 months"},
        {"255 months", {"QUERY_STRING=rep=acal&per=255"}, "At most 12 months"},
        // Places beyond the globe and zones beyond the clock.
        {"latitude beyond 90", {acal, "HTTP_COOKIE=RES_LAT=95"}, "\"latitude (residence)\""},
        {"longitude beyond 180", {acal, "HTTP_COOKIE=NAT_LON=-180.5"}, "\"longitude (birth data)\""},
        {"zone and saving beyond 14 hours", {acal, "HTTP_COOKIE=RES_TZ=100"}, "\"zone (residence)\""},
        {"saving that takes the zone beyond 14 hours", {acal, "HTTP_COOKIE=NAT_TZ=12; NAT_DST=2.5"},
         "\"zone (birth data)\""},
        // Missing files, named from the site folder down.
        {"missing config.ini", {"QUERY_STRING=rep=sexx"}, "File cgi-bin/config.ini not found",
         [](const TDemoSite& s) { fs::remove(s.Script() / "config.ini"); }},
        {"missing log", {"QUERY_STRING=rep=sexx"}, "errorFile \"cgi-bin/CGILog.sqlite\" not found",
         [](const TDemoSite& s) { fs::remove(s.Log()); }},
        {"missing font", {"QUERY_STRING=rep=sexx"}, "Font file cgi-bin/SYS/Zarnic.fon not found",
         [](const TDemoSite& s) { fs::remove(s.Script() / "SYS" / "Zarnic.fon"); }},
        {"missing transit file", {acal}, "Transit Query error. File cgi-bin/transit"},
        {"missing template", {"QUERY_STRING=rep=natr"}, "File \"templ/NATR.htm\" not found",
         [](const TDemoSite& s) { fs::remove(s.root / "templ" / "NATR.htm"); }},
    };
    for (const TProbe& p : probes) {
        TDemoSite site("vireon_probe");
        if (p.prepare) p.prepare(site);
        std::vector<std::string> entries = p.env;
        for (std::string& e : entries)
            if (e.ends_with("=$")) e.replace(e.size() - 1, 1, site.root.string());  // "$": the site folder
        const fs::path input = site.root / "body";
        std::ofstream(input, std::ios::binary) << p.body;
        const std::string answer = RunProgram(VIREON_EXE, site.Environment(entries), input.string());

        EXPECT_NE(answer.find(p.expected), std::string::npos) << p.what << "\n" << answer;
        EXPECT_EQ(answer.find("<script>"), std::string::npos) << p.what;
        EXPECT_EQ(answer.find("\"'>"), std::string::npos) << p.what;
        for (const std::string& folder : {site.root.string(), std::string(VIREON_BINARY_DIR),
                                          std::string(VIREON_SOURCE_DIR), fs::current_path().string()})
            EXPECT_EQ(answer.find(folder), std::string::npos) << p.what << ": " << folder;
        EXPECT_EQ(answer.find("Current directory"), std::string::npos) << p.what;
        EXPECT_LT(answer.size(), 64u * 1024) << p.what;
    }
}
