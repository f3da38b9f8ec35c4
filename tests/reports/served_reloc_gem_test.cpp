// The relocation report and the Gem Wizard from the demo site behind
// lighttpd, laid out by scripts/serve: both pages in both languages and
// every picture they link.
#include <map>
#include <regex>
#include <set>
#include <utility>

#include "tests/support/real_entry.h"

TEST(ServedRelocGem, BothPagesInBothLanguagesWithTheirPictures) {
    const TServedSite site("relc_gemw_serve");
    ASSERT_TRUE(site.Started());
    const std::string cookies =
        "NAT_NAME=Anna Petrova; NAT_PLACE=Moscow; NAT_LAT=55.75; NAT_LON=37.62; NAT_TZ=3; NAT_DST=1; NAT_DAY=15; "
        "NAT_MONTH=6; NAT_YEAR=1990; NAT_HOUR=16; NAT_MINUTE=0; GENDER=2; RES_PLACE=London; RES_LAT=51.5; "
        "RES_LON=-0.12; RES_TZ=0; RES_DST=1";
    // Pieces of each page in windows-1251, and the sizes of its pictures.
    const struct {
        const char* code;
        const char* lng;
        std::string piece;
        // An entry applies to every picture whose source contains the key. The key is a substring,
        // not the whole name.
        std::map<std::string, std::pair<int, int>> sizes;  // by a part of the picture's name
    } pages[] = {
        {"relc", "0", "<td>Planet</td><td>House</td><td>Angle</td>",
         {{"_reloc_before.gif", {460, 460}}, {"_reloc_gauge_after.gif", {200, 22}}}},
        {"relc", "1", "<td>\xCF\xEB\xE0\xED\xE5\xF2\xE0</td>", {{"_reloc_after.gif", {460, 460}}}},
        {"gemw", "0", "in you chart has", {{"gemw_19900615120000_Anna_Petrova_", {400, 400}}, {"gem_Sun", {48, 48}}}},
        {"gemw", "1", "\xE2 \xC2\xE0\xF8\xE5\xE9 \xEA\xE0\xF0\xF2\xE5", {{"gem_Moo", {48, 48}}}},
    };
    for (const auto& p : pages) {
        const std::string page =
            site.FirstAnswer(std::string("/cgi-bin/vireon?rep=") + p.code, cookies + "; LNG=" + p.lng);
        EXPECT_EQ(StatusLine(page), "HTTP/1.1 200 OK") << p.code;
        EXPECT_NE(page.find(p.piece), std::string::npos) << p.code << p.lng;
        std::set<std::string> pictures;
        // Some pages write the tag in capitals, so both spellings are accepted.
        static const std::regex img("<(?:img|IMG) src=\"([^\"]+)\"");
        for (auto it = std::sregex_iterator(page.begin(), page.end(), img); it != std::sregex_iterator(); ++it)
            pictures.insert((*it)[1]);
        // A code starting with 'r' (relc) must link 4 distinct pictures, and gemw must link 8.
        EXPECT_EQ(pictures.size(), p.code[0] == 'r' ? 4u : 8u) << p.code;
        std::size_t sized = 0;
        for (const std::string& src : pictures) {
            const std::string r = Get(site.Base() + src);
            EXPECT_EQ(StatusLine(r), "HTTP/1.1 200 OK") << src;
            EXPECT_NE(r.find("\r\nContent-Type: image/gif"), std::string::npos) << src;
            // Each match checks one size and is counted once. A picture that matches two keys is
            // counted twice.
            for (const auto& [part, size] : p.sizes)
                if (src.find(part) != std::string::npos) {
                    // For relc in Russian, "_reloc_after.gif" does not match
                    // ".._reloc_gauge_after.gif", so only the 460 x 460 chart is checked against
                    // that key.
                    EXPECT_EQ(GifSize(Body(r)), size) << src;
                    ++sized;
                }
        }
        // The count equals the number of entries when each key matched exactly one linked picture.
        // A key that matched nothing shows up here.
        EXPECT_EQ(sized, p.sizes.size()) << p.code << p.lng;
    }
}
