#include <gtest/gtest.h>

#include "calc/globals.h"
#include "tests/support/globals.h"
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
