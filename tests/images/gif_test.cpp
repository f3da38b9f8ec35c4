#include <gd.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "images/gif.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The GIF decoded by libgd, or null.
gdImagePtr ReadGIF(const std::string& file) {
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return nullptr;
    gdImagePtr im = gdImageCreateFromGif(f);
    std::fclose(f);
    return im;
}

TColor PixelOf(gdImagePtr im, int x, int y) {
    const int i = gdImageGetPixel(im, x, y);
    return gdImageRed(im, i) | (gdImageGreen(im, i) << 8) | (gdImageBlue(im, i) << 16);
}

// Pixels of `colours` distinct colours in random order, or of random
// colours when `colours` is 0.
void FillRandom(TBitmap& b, int colours, unsigned seed) {
    std::mt19937 rng(seed);
    TCanvas& c = b.Canvas();
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            const int k = colours ? int(rng() % unsigned(colours)) : int(rng() & 0xFFFFFF);
            c.Brush.Color = colours ? TColor(k * 0x010203 + 0x000700) : k;
            c.FillRect(TRect{x, y, x + 1, y + 1});
        }
}

// FNV-1a of the file's bytes.
std::uint64_t FileHash(const std::string& file) {
    std::ifstream f(file, std::ios::binary);
    std::uint64_t h = 1469598103934665603ull;
    for (char c; f.get(c);) h = (h ^ std::uint8_t(c)) * 1099511628211ull;
    return h;
}

}  // namespace

TEST(GifWriter, KeepsEveryColourOfAPaletteSizedPictureExactly) {
    const TTempFolder tmp("gif_exact");
    const std::string dir = tmp.str() + "/";
    // Two colours that a colour reduction would move, then pictures that
    // take the encoder through all code sizes and table resets.
    for (int colours : {1, 2, 3, 17, 256}) {
        TBitmap b(colours == 2 ? 40 : 257, colours == 2 ? 30 : 233);
        if (colours == 2) {
            b.Canvas().Brush.Color = 0xCAD2C8;
            b.Canvas().FillRect(TRect{0, 0, 40, 30});
            b.Canvas().Brush.Color = 0x123457;
            b.Canvas().FillRect(TRect{5, 5, 20, 20});
        } else {
            FillRandom(b, colours, unsigned(colours));
        }
        std::string err = "an older message";
        SaveBmpAsGIF(dir + "p.gif", &b, err);
        EXPECT_EQ(err, "");
        gdImagePtr im = ReadGIF(dir + "p.gif");
        ASSERT_NE(im, nullptr) << colours;
        ASSERT_EQ(gdImageSX(im), b.Width());
        ASSERT_EQ(gdImageSY(im), b.Height());
        int wrong = 0;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) wrong += PixelOf(im, x, y) != b.Pixel(x, y);
        EXPECT_EQ(wrong, 0) << colours << " colours";
        gdImageDestroy(im);
    }
    // Only the picture is left in the folder: no temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(GifWriter, StoresAPictureOfManyColoursAsAPaletteGIF) {
    // Beyond 256 colours a colour is drawn as the closest one the picture has.
    const TTempFolder tmp("gif_many");
    const std::string dir = tmp.str() + "/";
    TBitmap b(100, 80);
    FillRandom(b, 0, 7);
    std::string err;
    SaveBmpAsGIF(dir + "many.gif", &b, err);
    EXPECT_EQ(err, "");
    gdImagePtr im = ReadGIF(dir + "many.gif");
    ASSERT_NE(im, nullptr);
    EXPECT_FALSE(gdImageTrueColor(im));
    EXPECT_EQ(gdImageColorsTotal(im), 256);
    EXPECT_EQ(gdImageSX(im), 100);
    int wrong = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) wrong += PixelOf(im, x, y) != b.Pixel(x, y);
    EXPECT_EQ(wrong, 0);  // the file holds what the bitmap holds
    gdImageDestroy(im);
}

TEST(GifWriter, TurnsAnEmptyBitmapIntoARedNotice) {
    const TTempFolder tmp("gif_empty");
    const std::string dir = tmp.str() + "/";
    for (auto [w, h] : {std::pair{0, 0}, std::pair{400, 0}}) {
        TBitmap b(w, h);
        std::string err = "old";
        SaveBmpAsGIF(dir + "n.gif", &b, err);
        EXPECT_EQ(err, "");
        EXPECT_EQ(b.Width(), 150);
        EXPECT_EQ(b.Height(), 30);
        gdImagePtr im = ReadGIF(dir + "n.gif");
        ASSERT_NE(im, nullptr);
        EXPECT_EQ(gdImageSX(im), 150);
        EXPECT_EQ(gdImageSY(im), 30);
        int red = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 150; ++x) red += PixelOf(im, x, y) == clRed;
        EXPECT_GT(red, 50);
        gdImageDestroy(im);
        // The notice says the size the bitmap had.
        TBitmap probe(1, 1);
        const int textWidth = probe.Canvas().TextWidth("SaveBmpAsGIF: " + std::to_string(w) + "x0");
        int right = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 150; ++x)
                if (b.Pixel(x, y) == clRed) right = std::max(right, x);
        EXPECT_LT(right, 2 + textWidth);
        EXPECT_GT(right, 2 + textWidth - 8);
    }
}

TEST(GifWriter, ReportsEveryFailureInItsOwnWords) {
    TBitmap b(10, 10);
    std::string err = "old";
    SaveBmpAsGIF("/tmp/x.gif", nullptr, err);
    EXPECT_EQ(err, "SaveBmpAsGIF error. Bmp= nil");

    const std::string missing = std::string(VIREON_BINARY_DIR) + "/gif_test/no such folder/";
    SaveBmpAsGIF(missing + "a.gif", &b, err);
    EXPECT_EQ(err, "SaveBmpAsGIF error. \n\rPath «" + missing + "» not found");
    EXPECT_FALSE(fs::exists(missing));

    SaveBmpAsGIF("a.gif", &b, err);
    EXPECT_EQ(err, "SaveBmpAsGIF error. \n\rPath «» not found");

    // A folder that exists but takes no file (even for root).
    SaveBmpAsGIF("/proc/wheel.gif", &b, err);
    EXPECT_EQ(err.rfind("Cannot save 10x10 GIF to /proc/wheel.gif<br>", 0), 0u) << err;
    EXPECT_GT(err.size(), std::string("Cannot save 10x10 GIF to /proc/wheel.gif<br>").size());

    // A name taken by a folder: the rename fails and the temporary file goes.
    const TTempFolder tmp("gif_taken");
    const std::string dir = tmp.str() + "/";
    fs::create_directory(dir + "w.gif");
    fs::create_directory(dir + "w.gif/inner");
    SaveBmpAsGIF(dir + "w.gif", &b, err);
    EXPECT_EQ(err.rfind("Cannot save 10x10 GIF to " + dir + "w.gif<br>", 0), 0u) << err;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    // A picture of the same name is replaced.
    SaveBmpAsGIF(dir + "ok.gif", &b, err);
    b.SetSize(20, 5);
    SaveBmpAsGIF(dir + "ok.gif", &b, err);
    EXPECT_EQ(err, "");
    gdImagePtr im = ReadGIF(dir + "ok.gif");
    ASSERT_NE(im, nullptr);
    EXPECT_EQ(gdImageSX(im), 20);
    gdImageDestroy(im);
}

TEST(GifWriter, WritesTheSameBytesAsTheFirstEncoder) {
    // Hashes of files written by the first encoder (a full-table dictionary
    // cleared at every reset); the faster dictionary must not change a byte.
    // Random pixels take the encoder through many resets, the bands through
    // long strings.
    struct Case {
        int colours, width, height;  // colours 0: 40 nested bands
        std::uint64_t hash;
    };
    const TTempFolder tmp("gif_golden");
    const std::string dir = tmp.str() + "/";
    for (const Case& t : {Case{1, 257, 233, 0xa9e960a80bddd666}, Case{2, 300, 200, 0x4e3a97edd4f64eb3},
                          Case{17, 257, 233, 0x25c51b0d93862831}, Case{256, 257, 233, 0x29e66d9a545bacb8},
                          Case{0, 560, 560, 0x71b503331cd35e54}}) {
        TBitmap b(t.width, t.height);
        if (t.colours > 0) {
            FillRandom(b, t.colours, unsigned(t.colours));
        } else {
            for (int i = 0; i < t.width; i += 7) {
                b.Canvas().Brush.Color = TColor((i % 40) * 0x030507);
                b.Canvas().FillRect(TRect{i, i / 3, t.width, t.height - i / 5});
            }
        }
        std::string err;
        SaveBmpAsGIF(dir + "g.gif", &b, err);
        ASSERT_EQ(err, "");
        EXPECT_EQ(FileHash(dir + "g.gif"), t.hash) << t.colours << " colours";
    }
}
