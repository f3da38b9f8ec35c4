// The static pictures of the calendars, as the generator draws them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/gif_picture.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr TColor Light = 0x80FFFF, Dark = 0x505050;

}  // namespace

TEST(RPics, MoonPhasesBodiesAspectsAndSigns) {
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
                             "Cap", "Aqu", "Pis"}) {
        TGifPicture gif((dir / (std::string(stem) + ".gif")).string());
        ASSERT_NE(gif.im, nullptr) << stem;
        int ink = 0;
        for (int y = 0; y < gif.Height(); ++y)
            for (int x = 0; x < gif.Width(); ++x) ink += gif.Colour(x, y) != 0xFFFFFF;
        EXPECT_GT(ink, 8) << stem;
    }
}
