#include "images/gauge.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "images/textfit.h"
#include "platform/errors.h"
#include "tests/support/gif_picture.h"
#include "tests/support/measuring_canvas.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr TColor White = 0xFFFFFF, Black = 0, Red = 0x0000FF, Lime = 0x00FF00, Yellow = 0x00FFFF;

class Gauge : public ::testing::Test {
protected:
    std::string File(const std::string& name) const { return (folder_ / name).string(); }
    TTempFolder folder_{"vireon_gauge"};
};

}  // namespace

// Bars end where the scale puts them: the red bar covers 1 + cx - b .. cx - 1
// and the lime bar cx .. cx + g - 2, both on rows 4 .. H - 4; the yellow
// line covers columns cx - 2 and cx - 1.
TEST_F(Gauge, BarEndsFollowTheScale) {
    struct Case {
        const char* what;
        Word W;
        double bad, good, range;
        int cx, b, g;  // centre and bar lengths in pixels
    };
    const std::vector<Case> cases = {
        {"plain", 200, 50, 25, 100, 100, 50, 25},
        {"negative range is its size", 200, 25, 10, -50, 100, 50, 20},
        {"range above 100 is 100", 200, 50, 25, 250, 100, 50, 25},
        {"good lowered to the range", 200, 0, 80, 50, 100, 0, 100},
        {"bad lowered to the range", 200, 70, 0, 50, 100, 100, 0},
        {"nothing", 200, 0, 0, 100, 100, 0, 0},
        {"odd width: centre rounds to even", 201, 33.3, 10, 100, 100, 33, 10},
        {"wide", 360, 100.0 / 3, 200.0 / 3, 120, 180, 60, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string f = File("g.gif");
        ASSERT_TRUE(CreateGauge(c.W, 0, f, c.bad, c.good, c.range, "unused"));
        TGifPicture p(f);
        ASSERT_NE(p.im, nullptr);
        ASSERT_EQ(p.Width(), c.W);
        ASSERT_EQ(p.Height(), c.W / 9);
        const int top = 4, bottom = p.Height() - 4;
        for (int y : {top, bottom}) {
            EXPECT_EQ(p.Colour(c.W - 1, y), Black);  // right frame
            EXPECT_EQ(p.Colour(c.cx - 1, y), Yellow);
            EXPECT_EQ(p.Colour(c.cx - 2, y), Yellow);
            // Red bar: first pixel, the pixel before the line, white beyond.
            if (c.b > 2) {
                EXPECT_EQ(p.Colour(1 + c.cx - c.b, y), Red);
                EXPECT_EQ(p.Colour(c.cx - 3, y), Red);
                if (c.b < c.cx - 1) {
                    EXPECT_EQ(p.Colour(c.cx - c.b, y), White);
                }
            }
            if (c.b < c.cx - 1) {  // left frame
                EXPECT_EQ(p.Colour(1, y), Black);
            }
            // Lime bar: first and last pixel, white beyond.
            if (c.g > 1) {
                EXPECT_EQ(p.Colour(c.cx, y), Lime);
                EXPECT_EQ(p.Colour(c.cx + c.g - 2, y), Lime);
                if (c.cx + c.g - 1 < c.W - 1) {
                    EXPECT_EQ(p.Colour(c.cx + c.g - 1, y), White);
                }
            } else {
                EXPECT_EQ(p.Colour(c.cx, y), White);
            }
        }
        // Rows 2 and 3 lie between the frame and the bars.
        EXPECT_EQ(p.Colour(c.cx + 1, 3), White);
        EXPECT_EQ(p.Colour(c.cx - 4, 3), White);
    }
}

// Captions and net value on the recording canvas: the net text uses the
// lowered scores, with one decimal.
TEST_F(Gauge, CaptionsAndNetText) {
    struct Case {
        Byte lang;
        double bad, good;
        const char *left, *right, *net;
    };
    for (const Case& c : {Case{0, 50, 25, "Bad", "Good", "-25.0 %"}, Case{1, 0, 50, "Плохо", "Хорошо", "50.0 %"},
                          Case{0, 0, 0, "Bad", "Good", "0.0 %"}}) {
        TRecordingCanvas rc;  // 8 pixels per character
        DrawGauge(rc, 200, c.lang, c.bad, c.good, 50);
        std::vector<TCanvasOp> texts;
        for (const auto& op : rc.ops)
            if (op.kind == "TextOut") texts.push_back(op);
        ASSERT_EQ(texts.size(), 3u);
        // ty = 1 + trunc((22 - 12) / 2): the 9-point font is 12 pixels high.
        for (const auto& t : texts) {
            EXPECT_EQ(t.y1, 6);
            EXPECT_EQ(t.font.Color, 0x800000);
            EXPECT_EQ(t.font.Name, "Arial");
            EXPECT_EQ(t.font.Size, 9);
            EXPECT_EQ(t.brush.Style, bsClear);
        }
        EXPECT_EQ(texts[0].text, c.left);
        EXPECT_EQ(texts[0].x1, 4);
        EXPECT_EQ(texts[1].text, c.right);
        EXPECT_EQ(texts[1].x1, 200 - 3 - rc.TextWidth(c.right));
        EXPECT_EQ(texts[2].text, c.net);
        EXPECT_EQ(texts[2].x1, 100 + 2);  // two pixels right of the centre line (columns 98 and 99)
    }
}

// The net value of the relocation report's gauges (200 pixels, a range of
// 120, scores in thirds of 100) in the drawn picture: the centre line
// (columns 98 and 99) never crosses it, and it never stands on the red bar.
TEST_F(Gauge, NetValueStandsClearOfTheCentreLineOnWhiteOrLime) {
    const double third = 100.0 / 3;
    const struct {
        double bad, good;
        const char* net;
    } cases[] = {
        {0, third, "33.3 %"},      {0, 0, "0.0 %"},              {third, third, "0.0 %"},
        {2 * third, 0, "-66.7 %"}, {third, 3 * third, "66.7 %"}, {2 * third, 3 * third, "33.3 %"},
    };
    for (Byte lang : {0, 1})
        for (const auto& c : cases) {
            const std::string where = std::string(c.net) + " of " + std::to_string(c.bad) + ", " +
                                      std::to_string(c.good) + " in language " + std::to_string(lang);
            TMeasuringCanvas rc;
            DrawGauge(rc, 200, lang, c.bad, c.good, 120);
            TBitmap bmp(200, 200 / 9);
            DrawGauge(bmp.Canvas(), 200, lang, c.bad, c.good, 120);
            const TCanvasOp* net = nullptr;
            TRect good{};
            for (const TCanvasOp& op : rc.ops) {
                if (op.kind != "TextOut") continue;
                if (op.text == c.net) net = &op;
                if (op.text == GaugeGoodCaption[lang]) good = rc.InkOf(op);
            }
            ASSERT_NE(net, nullptr) << where;
            const TRect ink = rc.InkOf(*net);
            EXPECT_GE(ink.left, 100 + TextGap) << where;
            EXPECT_LE(ink.right + TextGap, good.left) << where;
            int onRedOrLine = 0;
            for (int y = ink.top; y < ink.bottom; ++y)
                for (int x = ink.left; x < ink.right; ++x)
                    onRedOrLine += bmp.Pixel(x, y) == Red || bmp.Pixel(x, y) == Yellow;
            EXPECT_EQ(onRedOrLine, 0) << where;
        }
}

TEST_F(Gauge, RangeZeroLanguageAndFailedSave) {
    const std::string f = File("g.gif");
    EXPECT_FALSE(CreateGauge(200, 0, f, 10, 10, 0, ""));
    EXPECT_FALSE(CreateGauge(200, 0, f, 10, 10, -0.0, ""));
    EXPECT_FALSE(fs::exists(f));
    EXPECT_THROW(CreateGauge(200, 2, f, 10, 10, 100, ""), ERequestFatal);
    EXPECT_FALSE(fs::exists(f));
    // A picture that could not be written is reported, so no page links it.
    EXPECT_FALSE(CreateGauge(200, 0, File("no/such/folder/g.gif"), 10, 10, 100, ""));
    // Below 9 pixels wide the picture has no height: the GIF writer's notice.
    EXPECT_TRUE(CreateGauge(8, 1, f, 10, 10, 100, ""));
    TGifPicture p(f);
    ASSERT_NE(p.im, nullptr);
    EXPECT_EQ(p.Width(), 150);
    EXPECT_EQ(p.Height(), 30);
}

// Other programs call it by name through the export library.
TEST_F(Gauge, CallableThroughDlsym) {
    void* lib = dlopen(VIREON_EXPORTS_LIB, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    using TCreateGauge = bool (*)(unsigned short, unsigned char, const char*, double, double, double, const char*);
    auto create = reinterpret_cast<TCreateGauge>(dlsym(lib, "CreateGauge"));
    ASSERT_NE(create, nullptr);
    const std::string f = File("x.gif");
    EXPECT_TRUE(create(270, 1, f.c_str(), 20, 40, 100, nullptr));
    TGifPicture p(f);
    ASSERT_NE(p.im, nullptr);
    EXPECT_EQ(p.Width(), 270);
    EXPECT_EQ(p.Height(), 30);
    EXPECT_EQ(p.Colour(135, 5), Lime);
    EXPECT_FALSE(create(270, 2, f.c_str(), 20, 40, 100, ""));  // no exception crosses
    EXPECT_FALSE(create(270, 0, nullptr, 20, 40, 100, ""));
    EXPECT_FALSE(create(270, 0, f.c_str(), 20, 40, 0, ""));
    dlclose(lib);
}

// A sample gauge in the build folder to look at.
TEST(GaugeSample, EnglishAndRussianInTheBuildFolder) {
    EXPECT_TRUE(CreateGauge(256, 0, std::string(VIREON_BINARY_DIR) + "/sample_gauge_en.gif", 100.0 / 3, 200.0 / 3, 120, ""));
    EXPECT_TRUE(CreateGauge(256, 1, std::string(VIREON_BINARY_DIR) + "/sample_gauge_ru.gif", 100, 100.0 / 3, 120, ""));
}
