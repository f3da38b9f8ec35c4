/*
 * Checks how FillFrameMarkers fills a template's topper, residence-error, content and footer
 * markers from the page parts, the residence and the content text.
 */
#include <gtest/gtest.h>

#include "calc/globals.h"
#include "app/dispatcher.h"

TEST(Dispatcher, FrameMarkers) {
    // Language is global state set below, so it is reset here and again at the end, leaving other
    // tests unaffected.
    ResetGlobals();
    const std::string tmpl = "<!--#TOPPER-->|<!--#WRONG_RES_PLACE-->|<!--#CONTENT-->|<!--#FOOTER-->";
    TPageParts parts{"M", "T", "F"};
    TAstroChart residence;
    residence.lat = 51.5;
    residence.lon = 0;

    std::string page = tmpl;
    FillFrameMarkers(page, 97, residence, "C", parts, "footer");
    // The topper becomes T then M, and the footer becomes <br>, M, the footer text, then F.
    EXPECT_EQ(page, "TM|<h3><font color=red>Error! Set a correct place of residence</font></h3>|C|<br>MfooterF");

    residence.lon = -0.12;
    Language = 1;
    page = tmpl;
    FillFrameMarkers(page, 55, residence, "C", parts, "footer");  // the page holds its own content
    EXPECT_EQ(page, "TM|<!--#WRONG_RES_PLACE-->|<!--#CONTENT-->|<br>MfooterF");
    ResetGlobals();
}
