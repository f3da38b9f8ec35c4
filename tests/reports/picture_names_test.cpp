// The pictures of the drawing reports through the real program: a request
// that draws another picture (the other language, another native born at
// the same moment, another residence where it is drawn) writes another file,
// every page keeps linking its own drawing, and identical requests share one
// file.
#include <cstdlib>
#include <map>
#include <regex>

#include "tests/support/ephemeris.h"
#include "tests/support/real_entry.h"
#include "tests/support/text.h"

namespace {

// The demo site with the reading and gem texts, the nutrition table, the
// ephemeris files and the picture folders.
struct TPictureSite : TDemoSite {
    TPictureSite() : TDemoSite("vireon_picture_names") {
        fs::copy(fs::path(VIREON_SOURCE_DIR) / "site" / "dat", Script() / "dat", fs::copy_options::recursive);
        fs::create_directories(root / "tmp" / "pics");
        fs::create_directories(root / "rep" / "pics");
        fs::create_directories(root / "db");
        fs::create_directory_symlink(kEphe, Script() / "eph");
        const std::string table = std::string(VIREON_BINARY_DIR) + "/gen_nutrition " + (root / "db").string();
        EXPECT_EQ(std::system(table.c_str()), 0) << table;
    }
    // The pictures the page links that the request drew (not the site's
    // static ones), each with its file's bytes now.
    std::map<std::string, std::string> Drawn(const std::string& page) const {
        static const std::regex img("<(?:img|IMG) src=\"(/(?:tmp|rep)/[^\"]+)\"");
        std::map<std::string, std::string> out;
        for (auto it = std::sregex_iterator(page.begin(), page.end(), img); it != std::sregex_iterator(); ++it)
            out[(*it)[1]] = FileText(root.string() + (*it)[1].str());
        return out;
    }
};

// 15 June 1990 16:00 in Moscow (12:00 UT), living in London since 1 June
// 2026 13:00.
const std::string Native =
    "NAT_NAME=Anna Petrova; NAT_PLACE=Moscow; NAT_LAT=55.75; NAT_LON=37.62; NAT_TZ=3; NAT_DST=1; NAT_DAY=15; "
    "NAT_MONTH=6; NAT_YEAR=1990; NAT_HOUR=16; NAT_MINUTE=0; GENDER=2";
const std::string Residence = "RES_PLACE=London; RES_LAT=51.5; RES_LON=-0.12; RES_TZ=0; RES_DST=1; RES_DAY=1; "
                              "RES_MONTH=6; RES_YEAR=2026; RES_HOUR=13; RES_MINUTE=0";
// Another native born at the same moment (15:00 in Kazan, zone +3, no
// saving: 12:00 UT), and another residence.
const std::string OtherNative =
    "NAT_NAME=Boris Orlov; NAT_PLACE=Kazan; NAT_LAT=55.79; NAT_LON=49.12; NAT_TZ=3; NAT_DST=0; NAT_DAY=15; "
    "NAT_MONTH=6; NAT_YEAR=1990; NAT_HOUR=15; NAT_MINUTE=0; GENDER=2";
const std::string OtherResidence = "RES_PLACE=Paris; RES_LAT=48.85; RES_LON=2.35; RES_TZ=1; RES_DST=1; RES_DAY=1; "
                                   "RES_MONTH=6; RES_YEAR=2026; RES_HOUR=13; RES_MINUTE=0";

}  // namespace

TEST(PictureNames, EveryDrawingItsOwnFileAndIdenticalRequestsShareIt) {
    TPictureSite site;
    const struct {
        const char* code;
        std::size_t pictures;    // drawn pictures on the page
        bool drawsResidence;     // the residence reaches the pictures
    } reports[] = {
        {"NATR", 1, false}, {"CHLD", 1, false}, {"JCHT", 1, true},
        {"FOOD", 1, false}, {"GEMW", 1, false}, {"RELC", 4, true},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(r.code);
        const std::string query = std::string("rep=") + r.code + "&NoCGILog=1&Lng=";
        // Every file any page linked, with the bytes it held right after
        // that page was made.
        std::map<std::string, std::string> linked;
        const auto request = [&](const std::string& lng, const std::string& cookies) {
            const auto drawn = site.Drawn(site.Page(query + lng, cookies));
            EXPECT_EQ(drawn.size(), r.pictures);
            for (const auto& [src, bytes] : drawn) {
                EXPECT_TRUE(bytes.starts_with("GIF89a")) << src;
                const auto [it, fresh] = linked.emplace(src, bytes);
                if (!fresh) {
                    EXPECT_EQ(it->second, bytes) << src;
                }
            }
            return drawn;
        };
        const auto base = request("0", Native + "; " + Residence);
        EXPECT_EQ(request("0", Native + "; " + Residence), base) << "identical requests";

        const struct {
            const char* what;
            std::string lng, cookies;
            bool differs;
        } others[] = {
            {"other language", "1", Native + "; " + Residence, true},
            {"other native", "0", OtherNative + "; " + Residence, true},
            {"other residence", "0", Native + "; " + OtherResidence, r.drawsResidence},
        };
        for (const auto& o : others) {
            const auto drawn = request(o.lng, o.cookies);
            for (const auto& [src, bytes] : drawn)
                EXPECT_EQ(base.count(src), o.differs ? 0u : 1u) << o.what << " " << src;
        }
        // No request replaced a picture another page links.
        for (const auto& [src, bytes] : linked) EXPECT_EQ(FileText(site.root.string() + src), bytes) << src;
    }
}
