// The static pictures of the calendars and the panchanga, as the generator
// draws them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/gif_picture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text.h"

namespace {

constexpr TColor Light = 0x80FFFF, Dark = 0x505050;

}  // namespace

TEST(RPics, MoonPhasesBodiesAspectsSignsAndNatures) {
    const TTempFolder folder("acal_rpics");
    const std::filesystem::path& dir = folder.path();
    ASSERT_EQ(std::system((std::string(VIREON_BINARY_DIR) + "/gen_rpics " + dir.string() + " 2>/dev/null").c_str()), 0);
    // The disc at four points of its middle row, from the left limb to the right.
    const int columns[4] = {3, 10, 22, 28};
    const TColor L = Light, D = Dark;
    const TColor moons[8][4] = {{D, D, D, D}, {D, D, D, L}, {D, D, L, L}, {D, L, L, L},
                                {L, L, L, L}, {L, L, L, D}, {L, L, D, D}, {L, D, D, D}};
    for (int phase = 0; phase < 8; ++phase) {
        TGifPicture gif((dir / ("moon" + std::to_string(phase) + ".gif")).string());
        ASSERT_NE(gif.im, nullptr) << phase;
        EXPECT_EQ(gif.Width(), 32);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(gif.Colour(columns[k], 16), moons[phase][k]) << phase << " " << columns[k];
    }
    // Every glyph picture holds a drawn symbol.
    for (const char* stem : {"Sun", "Moo", "Mer", "Ven", "Mar", "Jup", "Sat", "Ura", "Nep", "Plu", "Cnj", "Opp",
                             "Squ", "Tri", "Sex", "Ari", "Tau", "Gem", "Can", "Leo", "Vir", "Lib", "Sco", "Sag",
                             "Cap", "Aqu", "Pis", "coitus"}) {
        TGifPicture gif((dir / (std::string(stem) + ".gif")).string());
        ASSERT_NE(gif.im, nullptr) << stem;
        int ink = 0;
        for (int y = 0; y < gif.Height(); ++y)
            for (int x = 0; x < gif.Width(); ++x) ink += gif.Colour(x, y) != 0xFFFFFF;
        EXPECT_GT(ink, 8) << stem;
    }
    // The nakshatra natures of the panchanga, each drawn in its own ink.
    for (const char* stem : {"friendly-nakshatra", "temple", "car", "butterfly", "knife", "skull", "flower"}) {
        TGifPicture gif((dir / (std::string(stem) + ".gif")).string());
        ASSERT_NE(gif.im, nullptr) << stem;
        EXPECT_EQ(gif.Width(), 24);
        int ink = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) ink += gif.Colour(x, y) != 0xFFFFFF;
        EXPECT_GT(ink, 60) << stem;
        EXPECT_LT(ink, 24 * 24 - 100) << stem;
    }
    // The new year's flag is a real JPEG of 48 x 72 pixels.
    const std::string bytes = FileText(dir / "gudi-padwa.jpg");
    ASSERT_GT(bytes.size(), 200u);
    EXPECT_EQ(bytes.substr(0, 3), "\xFF\xD8\xFF");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\xFF\xD9");
    const std::size_t sof = bytes.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    auto word = [&](std::size_t at) { return (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]); };
    EXPECT_EQ(word(sof + 5), 72);  // height
    EXPECT_EQ(word(sof + 7), 48);  // width
    // The star of the guide and the horoscope: gold inside, white around.
    TGifPicture star((dir / "star_ani.gif").string());
    ASSERT_NE(star.im, nullptr);
    EXPECT_EQ(star.Width(), 20);
    constexpr TColor gold = 0x00C8FF, rim = 0x0060C0;  // red in the low byte
    EXPECT_EQ(star.Colour(10, 11), gold);
    EXPECT_EQ(star.Colour(9, 6), gold);  // the upper point
    EXPECT_EQ(star.Colour(9, 2), rim);
    EXPECT_EQ(star.Colour(1, 1), 0xFFFFFF);
    EXPECT_EQ(star.Colour(10, 19), 0xFFFFFF);  // between the lower points
}

// The wedding calendar's signs: a red stop sign with a white bar, a green
// go sign with a white arrow, and the Moon's glyph under the name the
// calendar links, "moo.gif".
TEST(RPics, WeddingSigns) {
    const TTempFolder folder("wedc_rpics");
    const std::filesystem::path& dir = folder.path();
    ASSERT_EQ(std::system((std::string(VIREON_BINARY_DIR) + "/gen_rpics " + dir.string() + " 2>/dev/null").c_str()), 0);
    const struct {
        const char* file;
        TColor ground;
    } signs[] = {{"stop.gif", 0x0000D0}, {"run.gif", 0x00A000}};
    for (const auto& s : signs) {
        TGifPicture gif((dir / s.file).string());
        ASSERT_NE(gif.im, nullptr) << s.file;
        EXPECT_EQ(gif.Width(), 20);
        EXPECT_EQ(gif.Colour(10, 3), s.ground) << s.file;    // above the middle
        EXPECT_EQ(gif.Colour(6, 10), 0xFFFFFF) << s.file;    // the bar or the arrow's shaft
        EXPECT_EQ(gif.Colour(0, 0), 0xFFFFFF) << s.file;     // the corner
    }
    TGifPicture moon((dir / "moo.gif").string()), body((dir / "Moo.gif").string());
    ASSERT_NE(moon.im, nullptr);
    ASSERT_NE(body.im, nullptr);
    int ink = 0, same = 0;
    for (int y = 0; y < moon.Height(); ++y)
        for (int x = 0; x < moon.Width(); ++x) {
            ink += moon.Colour(x, y) != 0xFFFFFF;
            same += moon.Colour(x, y) == body.Colour(x, y);
        }
    EXPECT_GT(ink, 8);
    EXPECT_EQ(same, moon.Width() * moon.Height());
}
