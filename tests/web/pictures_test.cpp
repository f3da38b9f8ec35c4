#include <gtest/gtest.h>

#include <set>

#include "calc/globals.h"
#include "tests/support/globals.h"
#include "tests/support/persons.h"
#include "web/pictures.h"

namespace {
struct Pictures : ::testing::Test {
    TFreshGlobals globals;
    void SetUp() override {
        TPathes& p = CGIConfig.P;
        p.fulTmpPath = "/srv/site/tmp/";
        p.logTmpPath = "/site/tmp/";
        p.fulPromoPath = "/srv/site/promo/";
        p.logPromoPath = "/site/promo/";
        p.fulRepPath = "/srv/site/rep/";
        p.logRepPath = "/site/rep/";
    }
};
}  // namespace

TEST_F(Pictures, FoldersByKind) {
    EXPECT_EQ(FileFolder(0), "/srv/site/tmp/");
    EXPECT_EQ(FileFolder(1), "/srv/site/promo/");
    EXPECT_EQ(FileFolder(2), "/srv/site/rep/");
    EXPECT_EQ(FileFolder(5), "/srv/site/tmp/");
    EXPECT_EQ(LogFolder(1), "/site/promo/");
    EXPECT_EQ(LogFolder(2), "/site/rep/");
    EXPECT_EQ(LogFolder(5), "/site/tmp/");
}

TEST_F(Pictures, NameAndTagShareTheFolder) {
    PicsInTmp = true;
    EXPECT_EQ(PicFileName("natc_1.gif"), "/srv/site/tmp/pics/natc_1.gif");
    EXPECT_EQ(PicImgTag("natc_1.gif"), "<img src=\"/site/tmp/pics/natc_1.gif\">");
    PicsInTmp = false;
    EXPECT_EQ(PicFileName("natc_1.gif"), "/srv/site/rep/pics/natc_1.gif");
    EXPECT_EQ(PicImgTag("natc_1.gif"), "<img src=\"/site/rep/pics/natc_1.gif\">");
}

// Names built from cookie values (the native's name) cannot leave the pics
// folder nor break the image tag.
TEST_F(Pictures, HostileNamesStayInTheirFolder) {
    PicsInTmp = true;
    struct Case {
        const char* name;
        const char* safe;
    } cases[] = {
        {"natc_../../etc/passwd_20000101120000.gif", "natc_.__.__etc_passwd_20000101120000.gif"},
        {"..", "_."},
        {"../x.gif", "_._x.gif"},
        {"natc_\"><script>alert(1)</script>_1.gif", "natc____script_alert_1___script__1.gif"},
        {"natc_O'Brien & Co_1.gif", "natc_O_Brien___Co_1.gif"},
        {"natc_Ян_1.gif", "natc_d0afd0bd_1.gif"},
        {"a\\b\0c", "a_b"},
    };
    for (const Case& c : cases) {
        std::string safe = SafePicName(c.name);
        EXPECT_EQ(safe, c.safe) << c.name;
        EXPECT_EQ(safe.find('/'), std::string::npos);
        EXPECT_EQ(safe.find(".."), std::string::npos);
        EXPECT_NE(safe.front(), '.');
        EXPECT_EQ(PicFileName(c.name), "/srv/site/tmp/pics/" + safe);
        EXPECT_EQ(PicImgTag(c.name), "<img src=\"/site/tmp/pics/" + safe + "\">");
    }
    // A very long Cyrillic name keeps the prefix, the moment and the extension.
    std::string longName = "natc_";
    for (int i = 0; i < 200; ++i) longName += "Щ";
    longName += "_20260101120000.gif";
    std::string safe = SafePicName(longName);
    EXPECT_EQ(safe.size(), MaxPicNameLength);
    EXPECT_EQ(safe.rfind("natc_d0a9", 0), 0u);
    EXPECT_TRUE(safe.ends_with("_20260101120000.gif"));
    // Distinct names stay distinct.
    EXPECT_NE(SafePicName("natc_Ян.gif"), SafePicName("natc_Яр.gif"));
}

// A drawn picture's name: the stem, "_", twelve hex digits of the SHA-256 of
// its inputs (each written as field=length:value and a line feed, numbers by
// the bits of their double) and the ending.
TEST_F(Pictures, DrawnPictureNameIsTheStemAndADigestOfItsInputs) {
    // References: printf 'language=16:0000000000000000\n' | sha256sum, and
    // printf 'language=16:3ff0000000000000\nplace=6:Moscow\n' | sha256sum
    EXPECT_EQ(TPictureName("vedc_19900517080309").File(), "vedc_19900517080309_c67ea086781b.gif");
    Language = 1;
    EXPECT_EQ(TPictureName("x").Add("place", "Moscow").File("_reloc_before.gif"), "x_d5906ee49368_reloc_before.gif");
    // The stem is reduced like every picture name.
    EXPECT_EQ(TPictureName("natc_../../a b").File().rfind("natc_.__.__a_b_", 0), 0u);
}

// Every input of a drawing changes the name; the same inputs give the same
// name, and values cannot run into one another.
TEST_F(Pictures, EveryDrawnInputChangesThePictureName) {
    const auto name = [](const TAstroChart& c) { return TPictureName("natc_1").Add(c).File(); };
    TAstroChart base;
    PutInMoscow(base, "Anna", 2448058.0, 1, 2);
    base.wid = 800;
    const std::string same = name(base);
    EXPECT_EQ(name(base), same);
    const struct {
        const char* what;
        void (*change)(TAstroChart&);
    } cases[] = {
        {"name", [](TAstroChart& c) { c.name = "Anna "; }},
        {"place", [](TAstroChart& c) { c.place = "London"; }},
        {"moment", [](TAstroChart& c) { c.JD += 1.0 / 86400; }},
        {"latitude", [](TAstroChart& c) { c.lat = -c.lat; }},
        {"longitude", [](TAstroChart& c) { c.lon += 1e-9; }},
        {"zone", [](TAstroChart& c) { c.zon = 4; }},
        {"saving", [](TAstroChart& c) { c.dst = 0; }},
        {"sex", [](TAstroChart& c) { c.gen = 1; }},
        {"width", [](TAstroChart& c) { c.wid = 1024; }},
        {"glyph size", [](TAstroChart& c) { c.fsi = 4; }},
        {"house system", [](TAstroChart& c) { c.hsys = 1; }},
        {"division", [](TAstroChart& c) { c.harm = 9; }},
        {"ayanamsa", [](TAstroChart& c) { c.Ayan.typ = 3; }},
        {"style", [](TAstroChart& c) { c.style = 1; }},
    };
    std::set<std::string> names{same};
    for (const auto& c : cases) {
        TAstroChart changed = base;
        c.change(changed);
        EXPECT_TRUE(names.insert(name(changed)).second) << c.what;
    }
    Language = 1;
    EXPECT_TRUE(names.insert(name(base)).second) << "language";
    EXPECT_NE(TPictureName("s").Add("a", "bc").File(), TPictureName("s").Add("ab", "c").File());
    EXPECT_NE(TPictureName("s").Add("a", "b\nc=1:d").File(), TPictureName("s").Add("a", "b").Add("c", "d").File());
}
