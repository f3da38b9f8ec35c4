// The demo site's index page in headless Chromium: the cookies its script
// saves from the birth-data form.
#include <regex>
#include <sstream>
#include <vector>

#include "tests/support/real_entry.h"
#include "tests/support/text.h"

namespace {

// Fills the form as a visitor would, saves it, and writes the cookies the
// browser then holds into the page.
const char* const Driver = R"(<script>
document.getElementById('RES_LAT').value = '51,5074';
document.getElementById('RES_LON').value = '-0.1278';
document.getElementById('NAT_LAT').value = ' 55.7558 ';
document.getElementById('NAT_PLACE').value = 'Paris, France';
saveData();
var out = document.createElement('pre');
out.id = 'cookies';
out.textContent = document.cookie;
document.body.appendChild(out);
</script>
</body>)";

// Values the reports refuse, each put right in turn: after each attempt to
// save, the visitor's notice and the cookies the browser holds.
const char* const RefusalDriver = R"(<script>
var out = document.createElement('pre');
out.id = 'attempts';
function set(id, value) { document.getElementById(id).value = value; }
function attempt(id, value) {
  if (id) set(id, value);
  saveData();
  out.textContent += document.getElementById('saved').textContent + ' | ' + document.cookie + '\n';
}
set('NAT_DAY', '29');
set('NAT_MONTH', '2');
set('NAT_YEAR', '1985');
set('NAT_HOUR', '24');
set('NAT_MINUTE', '60');
set('NAT_TZ', 'abc');
set('NAT_LAT', '95');
set('RES_LON', '-180,5');
set('RES_TZ', '14');
set('RES_DST', '1');
attempt();
attempt('NAT_YEAR', '1500');
attempt('NAT_HOUR', '23');
attempt('NAT_MINUTE', '59');
attempt('NAT_TZ', '3');
attempt('NAT_LAT', '-55');
attempt('RES_LON', '-180');
attempt('RES_DST', '-1');
set('NAT_YEAR', '1582');
set('NAT_MONTH', '10');
attempt('NAT_DAY', '5');
attempt('NAT_DAY', '4');
set('RES_DST', 'Infinity');
attempt('NAT_YEAR', '-100000001');
attempt('NAT_YEAR', '1582');
document.body.appendChild(out);
</script>
</body>)";

// The site's static pages, with the index page and the driver as
// "probe.htm", served by lighttpd on a free port while the object lives.
class TStaticSite {
public:
    explicit TStaticSite(const char* driver = Driver) : folder_("vireon_index"), port_(FreePort()) {
        const fs::path root = folder_.path() / "site";
        fs::copy(fs::path(VIREON_SOURCE_DIR) / "site" / "root", root, fs::copy_options::recursive);
        std::string page = FileText(root / "index.htm");
        page.replace(page.rfind("</body>"), 7, driver);
        std::ofstream(root / "probe.htm", std::ios::binary) << page;
        const fs::path conf = folder_.path() / "lighttpd.conf";
        std::ofstream(conf) << "server.bind = \"127.0.0.1\"\nserver.port = " << port_ << "\nserver.document-root = \""
                            << root.string() << "\"\nmimetype.assign = ( \".htm\" => \"text/html; charset=windows-1251\" )\n";
        int out;
        pid_ = Spawn({"/usr/sbin/lighttpd", "-D", "-f", conf.string()}, nullptr, out);
        close(out);
        for (int i = 0; i < 100 && Get(Address()).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~TStaticSite() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/probe.htm"; }
    const fs::path& Folder() const { return folder_.path(); }

private:
    TTempFolder folder_;
    int port_;
    pid_t pid_ = -1;
};

}  // namespace

TEST(IndexPage, ScriptSavesCoordinatesWithADecimalCommaOrPoint) {
    const TStaticSite site;
    const std::string dom = BrowserDocument(site.Address(), site.Folder() / "profile");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(dom, m, std::regex("<pre id=\"cookies\">([^<]*)</pre>"))) << dom;
    const std::string cookies = "; " + m[1].str() + ";";
    EXPECT_NE(cookies.find("; RES_LAT=51.5074;"), std::string::npos) << cookies;  // typed "51,5074"
    EXPECT_NE(cookies.find("; RES_LON=-0.1278;"), std::string::npos) << cookies;
    EXPECT_NE(cookies.find("; NAT_LAT=55.7558;"), std::string::npos) << cookies;
    // In a text a comma would end the cookie's value: it becomes a blank.
    EXPECT_NE(cookies.find("; NAT_PLACE=Paris  France;"), std::string::npos) << cookies;
}

// The form refuses the dates and place values the reports would refuse,
// saying which, and saves nothing until every one is right.
TEST(IndexPage, ScriptRefusesWhatTheReportsRefuse) {
    const TStaticSite site(RefusalDriver);
    const std::string dom = BrowserDocument(site.Address(), site.Folder() / "profile");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(dom, m, std::regex("<pre id=\"attempts\">([^<]*)</pre>"))) << dom;
    // Each attempt's notice after "Not saved", or "" for one that saves.
    const std::vector<std::string> expected = {
        // 29 February 1985; then that day of 1500, a Julian leap year.
        "Day of birth must be from 1 to 28 / День рождения должен быть от 1 до 28",
        "Hour of birth must be from 0 to 23 / Час рождения должен быть от 0 до 23",
        "Minute of birth must be from 0 to 59 / Минута рождения должна быть от 0 до 59",
        "Zone of birth must be a number / Часовой пояс места рождения должен быть числом",
        "Latitude of birth must be from -90 to 90 / Широта места рождения должна быть от -90 до 90",
        "Longitude of residence must be from -180 to 180 / Долгота места жительства должна быть от -180 до 180",
        "Zone of residence plus daylight saving must be from -14 to 14 / Часовой пояс места жительства вместе с "
        "летним временем должен быть от -14 до 14",
        "",  // a zone of 13 hours
        "Day of birth must be from 1 to 4 or from 15 to 31 / День рождения должен быть от 1 до 4 или от 15 до 31",
        "",  // 4 October 1582
        "Year of birth must be from -100000000 to 100000000 / Год рождения должен быть от -100000000 до 100000000",
        "Daylight saving of residence must be a number / Летнее время места жительства должно быть числом",
    };
    std::vector<std::string> lines;
    std::istringstream in(m[1].str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), expected.size()) << m[1];
    std::string cookies;  // those of the last attempt that saved
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i].empty()) {
            EXPECT_EQ(lines[i].rfind("saved / сохранено | ", 0), 0u) << lines[i];
            cookies = lines[i].substr(lines[i].find(" | ") + 3);
        } else {
            EXPECT_EQ(lines[i], "Not saved / Не сохранено: " + expected[i] + " | " + cookies);
        }
    }
    for (const char* saved : {"NAT_DAY=29;", "NAT_MONTH=2;", "NAT_YEAR=1500;", "NAT_LAT=-55;", "RES_LON=-180;"})
        EXPECT_TRUE(Has(lines[7] + ";", saved)) << saved << "\n" << lines[7];
    for (const char* saved : {"NAT_DAY=4;", "NAT_MONTH=10;", "NAT_YEAR=1582;", "NAT_HOUR=23;", "NAT_MINUTE=59;"})
        EXPECT_TRUE(Has(lines[9] + ";", saved)) << saved << "\n" << lines[9];
}
