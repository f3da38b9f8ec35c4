#include <gtest/gtest.h>

#include <string>

#include "images/gif.h"
#include "images/wheel.h"
#include "tests/images/wheel_fixture.h"

namespace {

class WheelPicture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        wheelfixture::DefaultWheelSettings();
    }
    void TearDown() override { ResetGlobals(); }
};

// Draws one natal wheel of 560 x 560 and stores it in the build folder.
void DrawSample(Byte lang, const std::string& name, const std::string& place, const std::string& file) {
    Language = lang;
    TAstroChartA ch{wheelfixture::NatalChart(1985, 6, 14, 12.5, 55.75, 37.62, 3, 1, name, place)};
    ch[0].fsi = 3;  // as the dispatcher sets it
    wheelfixture::FillAspects(ch[0], AspGrid);
    TBitmap bmp(560, 560);
    TRect out{};
    DrawChart(ch, AspGrid, 0, TRect{0, 0, 560, 560}, bmp.Canvas(), PrinterPrefs, true, 0, -1, out);
    std::string err = "old";
    SaveBmpAsGIF(std::string(VIREON_BINARY_DIR) + "/" + file, &bmp, err);
    EXPECT_EQ(err, "");
}

}  // namespace

TEST_F(WheelPicture, SampleWheelsInBuildFolder) {
    DrawSample(0, "Anna Petrova", "Moscow, Russia", "sample_wheel_en.gif");
    DrawSample(1, "Анна Петрова", "Москва, Россия", "sample_wheel_ru.gif");
}
