// The gem and reading text files through the real program: a file that is
// missing, or from which the page can take nothing, is named on the page
// with its reason; a good file still gives its texts.
#include <fstream>
#include <optional>

#include "tests/support/ephemeris.h"
#include "tests/support/real_entry.h"
#include "tests/support/text.h"

namespace {

// The demo site with its text files, the ephemeris files, the program and
// the pictures' folders.
struct TTextSite : TDemoSite {
    TTextSite() : TDemoSite("vireon_damaged_texts") {
        fs::copy(fs::path(VIREON_SOURCE_DIR) / "site" / "dat", Script() / "dat", fs::copy_options::recursive);
        fs::create_directories(root / "tmp" / "pics");
        fs::create_directories(root / "rep" / "pics");
        fs::create_directory_symlink(kEphe, Script() / "eph");
        fs::create_symlink(VIREON_EXE, Script() / "vireon");
    }
};

// 15 June 1990 16:00 in Moscow, living in London.
const std::string Cookies =
    "NAT_NAME=Anna Petrova; NAT_PLACE=Moscow; NAT_LAT=55.75; NAT_LON=37.62; NAT_TZ=3; NAT_DST=1; NAT_DAY=15; "
    "NAT_MONTH=6; NAT_YEAR=1990; NAT_HOUR=16; NAT_MINUTE=0; GENDER=2; RES_PLACE=London; RES_LAT=51.5; "
    "RES_LON=-0.12; RES_TZ=0; RES_DST=1";

// A page, the file it reads, the start of the line that names a failed
// file, and a piece that only its texts bring.
struct TReader {
    const char* query;
    const char* file;
    const char* prefix;
    const char* text;
};
const TReader Readers[] = {
    {"rep=gemw&Lng=0", "gems0.htm", "", " in you chart has "},
    {"rep=gemw&Lng=1", "gems1.htm", "", "в Вашей карте имеет "},
    {"rep=natr", "KnowThyself.txt", "KnowThyself2 error. ", "1. <b>"},
    {"rep=chld", "Know_Your_Kid_1-4.TXT", "KnowYourKid2 error. ", "1. <b>"},
};

const char NotText[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00;";

}  // namespace

TEST(DamagedTexts, AFileThatGivesThePageNothingIsNamedWithItsReason) {
    const TTextSite site;
    const struct {
        const char* what;
        std::optional<std::string> bytes;  // none: the file is missing
        const char* reason;
    } damages[] = {
        {"missing", std::nullopt, "not found"},
        {"empty", "", "holds no readings"},
        {"not text", std::string(NotText, sizeof NotText - 1), "holds no readings"},
        // Text in both formats, but only the general gem section (no
        // planet's) and a reading key that no chart builds.
        {"no text the page reads", "[General]\r\nA word for every planet.\r\n*Sun in the 13th sign\r\n-\r\nnone\r\n",
         "holds no readings"},
    };
    for (const TReader& r : Readers) {
        const fs::path file = site.Script() / "dat" / r.file;
        const std::string good = FileText(file);
        for (const auto& d : damages) {
            fs::remove(file);
            if (d.bytes) std::ofstream(file, std::ios::binary) << *d.bytes;
            const std::string page = site.Page(r.query, Cookies);
            EXPECT_TRUE(Has(page, std::string(r.prefix) + "File \"cgi-bin/dat/" + r.file + "\" " + d.reason))
                << r.query << ", " << d.what << ":\n" << page;
            EXPECT_FALSE(Has(page, r.text)) << r.query << ", " << d.what;
            EXPECT_FALSE(Has(page, site.root.string())) << r.query << ", " << d.what;
        }
        std::ofstream(file, std::ios::binary) << good;
        const std::string page = site.Page(r.query, Cookies);
        EXPECT_TRUE(Has(page, r.text)) << r.query;
        EXPECT_FALSE(Has(page, "cgi-bin/dat/")) << r.query;
    }
}
