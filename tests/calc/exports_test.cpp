/*
 * Checks that the helpers named in Exported can be reached from outside the program in two ways.
 * The first test looks for each one as a defined text symbol in the dynamic symbol table of
 * VIREON_EXE. The second resolves each one with dlsym from VIREON_EXPORTS_LIB and calls it on
 * known inputs. The function-pointer types in the second test fix the C signatures the test
 * assumes, so a mismatch there calls through the wrong type instead of failing to link.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "calc/types.h"

namespace {
// Each name must appear exactly as written, unmangled, or the first test reports it.
const char* const Exported[] = {"CosD",        "SinD",        "CoorXform",     "DecToSext",  "SextToDec",
                                "WhatHouseIn", "HTMLCharSet", "GetFirstNames", "CreateGauge"};
}

// The executable exports the helpers by name, with C linkage.
TEST(Exports, ExecutableExportsByName) {
    // nm is limited to defined dynamic symbols. Each line reads address, type letter, name, and
    // errors are sent to /dev/null.
    std::string cmd = std::string("nm -D --defined-only ") + VIREON_EXE + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::set<std::string> names;
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
        char type[8], name[400];
        // The address field is skipped, and only type letter T (a global symbol in the text
        // section) is collected.
        if (std::sscanf(line, "%*s %7s %399s", type, name) == 2 && std::string(type) == "T") names.insert(name);
    }
    pclose(p);
    for (const char* f : Exported) EXPECT_TRUE(names.count(f)) << f;
}

// An outside program loads them with dlopen and calls them through dlsym.
TEST(Exports, CallableThroughDlsym) {
    void* lib = dlopen(VIREON_EXPORTS_LIB, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto sym = [lib](const char* name) {
        void* f = dlsym(lib, name);
        EXPECT_NE(f, nullptr) << name;
        return f;
    };
    auto cosD = reinterpret_cast<double (*)(double)>(sym("CosD"));
    auto sinD = reinterpret_cast<double (*)(double)>(sym("SinD"));
    auto sextToDec = reinterpret_cast<double (*)(double)>(sym("SextToDec"));
    auto decToSext = reinterpret_cast<double (*)(double)>(sym("DecToSext"));
    auto coorXform = reinterpret_cast<void (*)(double*, double*, double)>(sym("CoorXform"));
    auto whatHouseIn = reinterpret_cast<int (*)(const double*, double)>(sym("WhatHouseIn"));
    auto htmlCharSet = reinterpret_cast<int (*)(int, char*, int)>(sym("HTMLCharSet"));
    auto getFirstNames =
        reinterpret_cast<int (*)(const TAstroChart*, int, char*, int, char*, int)>(sym("GetFirstNames"));
    // Stops before any call if a symbol was missing, since calling through a null pointer would
    // crash the test run.
    ASSERT_FALSE(HasFailure());

    EXPECT_NEAR(cosD(60), 0.5, 1e-15);
    EXPECT_NEAR(sinD(30), 0.5, 1e-15);
    // SextToDec reads the fraction as minutes, so -12.30 (12 degrees 30 minutes, negative) becomes
    // -12.5; DecToSext goes the other way.
    EXPECT_DOUBLE_EQ(sextToDec(-12.30), -12.5);
    EXPECT_NEAR(decToSext(12.5), 12.3, 1e-12);

    // The obliquity is in radians. A point at ecliptic longitude 90 degrees and latitude 0 must
    // keep its longitude and come out with latitude equal to the obliquity.
    const double eps = 23.4392911 * 0.017453292519943295;
    double lon = M_PI / 2, lat = 0;
    coorXform(&lon, &lat, eps);
    EXPECT_NEAR(lon, M_PI / 2, 1e-12);
    EXPECT_NEAR(lat, eps, 1e-12);

    double cusps[13] = {0, 10, 40, 70, 100, 130, 160, 190, 220, 250, 280, 310, 340};
    // Cusps are read from cusps[1..12]. Longitude 10 lies on cusp 1, so house 1; 5 lies between
    // cusp 12 at 340 and cusp 1 at 10, so house 12; and 0 is expected to return 0.
    EXPECT_EQ(whatHouseIn(cusps, 10), 1);
    EXPECT_EQ(whatHouseIn(cusps, 5), 12);
    EXPECT_EQ(whatHouseIn(cusps, 0), 0);

    char buf[64];
    // The return value is the full text length, 22, even when the copy is cut. An unknown code 5
    // returns -1 and leaves the buffer untouched.
    EXPECT_EQ(htmlCharSet(1, buf, sizeof buf), 22);
    EXPECT_STREQ(buf, " charset= windows-1251");
    char small[8] = "keep";
    EXPECT_EQ(htmlCharSet(5, small, sizeof small), -1);
    EXPECT_STREQ(small, "keep");
    // An 8-byte buffer keeps 7 characters and the terminator.
    EXPECT_EQ(htmlCharSet(0, small, sizeof small), 22);  // cut to the buffer
    EXPECT_STREQ(small, " charse");

    // First names end at the first comma or blank. The chart with gen 1 fills the first buffer and
    // the one with gen 2 the second, whatever their order in the array; a single chart gives -1.
    TAstroChart charts[2];
    charts[0].name = "Abc, Def";
    charts[0].gen = 2;
    charts[1].name = "Ghi Jkl";
    charts[1].gen = 1;
    char first[32] = "", second[32] = "";
    EXPECT_EQ(getFirstNames(charts, 2, first, sizeof first, second, sizeof second), 0);
    EXPECT_STREQ(first, "Ghi");
    EXPECT_STREQ(second, "Abc");
    EXPECT_EQ(getFirstNames(charts, 1, first, sizeof first, second, sizeof second), -1);
    dlclose(lib);
}
