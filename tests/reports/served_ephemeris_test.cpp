// The four ephemeris pages from the demo site behind lighttpd, laid out by
// scripts/serve: each page with its data and every picture it links, and
// the site's ephemeris folder, a folder of links an operator may add to.
#include <regex>
#include <set>

#include "tests/support/real_entry.h"

TEST(ServedEphemeris, FourPagesWithEveryPictureTheyLink) {
    const TServedSite site("eph_serve");
    ASSERT_TRUE(site.Started());
    const std::string query = "/cgi-bin/vireon?edYear=2024&cmbMonth=3&cmbDay=1&NoCGILog=1&rep=";
    const struct {
        const char* code;
        const char* mark;  // present only when the page computed its data
    } pages[] = {
        {"peph", "<h4>March 2024, 00:00 local time"},
        {"satl", "<h3>March 2024, 00:00 GMT </h3>"},
        {"exot", "<h3>March 2024, 00:00 GMT </h3>"},
        {"seph", "01. <b>Sirius</b>"},
    };
    std::set<std::string> pictures;
    for (const auto& p : pages) {
        const std::string page = p.code == pages[0].code ? site.FirstAnswer(query + p.code)
                                                         : Get(site.Base() + query + p.code);
        EXPECT_EQ(StatusLine(page), "HTTP/1.1 200 OK") << p.code;
        EXPECT_NE(page.find(p.mark), std::string::npos) << p.code << "\n" << page.substr(0, 2000);
        EXPECT_EQ(page.find(site.Root().string()), std::string::npos) << p.code;
        static const std::regex img("<img src=\"([^\"]+)\"");
        for (auto it = std::sregex_iterator(page.begin(), page.end(), img); it != std::sregex_iterator(); ++it)
            pictures.insert((*it)[1]);
    }
    EXPECT_GE(pictures.size(), 4u);  // the Moon's phases of the month
    for (const std::string& src : pictures) {
        const std::string r = Get(site.Base() + src);
        EXPECT_EQ(StatusLine(r), "HTTP/1.1 200 OK") << src;
        EXPECT_NE(r.find("\r\n\r\nGIF89a"), std::string::npos) << src;
    }
    // The ephemeris folder is a folder of the site, not the packages' own.
    const fs::path eph = site.Root() / "site" / "cgi-bin" / "eph";
    EXPECT_FALSE(fs::is_symlink(eph));
    EXPECT_TRUE(fs::is_symlink(eph / "sepl_18.se1"));
    EXPECT_TRUE(fs::is_symlink(eph / "sat" / "sepm9401.se1"));
}
