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
function attempt(id, value) {
  if (id) document.getElementById(id).value = value;
  saveData();
  out.textContent += document.getElementById('saved').textContent + ' | ' + document.cookie + '\n';
}
document.getElementById('NAT_LAT').value = '95';
document.getElementById('RES_LON').value = '-180,5';
document.getElementById('RES_TZ').value = '14';
document.getElementById('RES_DST').value = '1';
attempt();
attempt('NAT_LAT', '-55');
attempt('RES_LON', '-180');
attempt('RES_DST', '-1');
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

// The form refuses the place values the reports would refuse, saying which,
// and saves nothing until every one is right.
TEST(IndexPage, ScriptRefusesPlacesTheReportsRefuse) {
    const TStaticSite site(RefusalDriver);
    const std::string dom = BrowserDocument(site.Address(), site.Folder() / "profile");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(dom, m, std::regex("<pre id=\"attempts\">([^<]*)</pre>"))) << dom;
    const std::string no = "Not saved / Не сохранено: ";
    const std::vector<std::string> expected = {
        // Latitude 95 of birth; then, that put right, the residence's -180.5;
        // then its zone of 14 hours with one of daylight saving.
        no + "Latitude of birth must be from -90 to 90 / Широта места рождения должна быть от -90 до 90 | ",
        no + "Longitude of residence must be from -180 to 180 / Долгота места жительства должна быть от -180 до "
             "180 | ",
        no + "Zone of residence plus daylight saving must be from -14 to 14 / Часовой пояс места жительства "
             "вместе с летним временем должен быть от -14 до 14 | ",
    };
    std::vector<std::string> lines;
    std::istringstream in(m[1].str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u) << m[1];
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]);
    // Saving -1 makes the zone 13 hours: all is saved.
    EXPECT_EQ(lines[3].rfind("saved / сохранено | ", 0), 0u) << lines[3];
    EXPECT_TRUE(Has(lines[3], "NAT_LAT=-55;")) << lines[3];
    EXPECT_TRUE(Has(lines[3], "RES_LON=-180;")) << lines[3];
}
