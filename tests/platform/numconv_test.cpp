/*
 * Tests the numeric conversion helpers against tables of inputs and expected results. It covers
 * rounding halves to even and truncation, with non-finite or out-of-range values throwing
 * ERequestFatal. It also covers integer parsing in decimal, "$" and "0x" hexadecimal within 32
 * bits, strict float parsing, and general and fixed-decimal formatting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/errors.h"
#include "platform/numconv.h"

TEST(NumConv, RoundAndTrunc) {
    struct Case {
        double x;
        std::int64_t round, trunc;
    } cases[] = {
        {1026 / 7.2, 142, 142},  // 142.5: halves go to the even neighbour
        {143.5, 144, 143},  {0.5, 0, 0},    {1.5, 2, 1},      {2.5, 2, 2},
        {-0.5, 0, 0},       {-1.5, -2, -1}, {-2.5, -2, -2},   {-2.7, -3, -2},
        {2.4999999, 2, 2},  {1e15 + 0.5, 1000000000000000, 1000000000000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Round(c.x), c.round) << c.x;
        EXPECT_EQ(Trunc(c.x), c.trunc) << c.x;
    }
    // Frac keeps the sign of its argument.
    EXPECT_DOUBLE_EQ(Frac(-2.75), -0.75);
    // NaN, infinity and ±1e19, which is past the int64 range of about 9.2e18, must throw.
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), 1e19, -1e19}) {
        EXPECT_THROW(Round(bad), ERequestFatal) << bad;
        EXPECT_THROW(Trunc(bad), ERequestFatal) << bad;
    }
}

TEST(NumConv, StrToIntDef) {
    struct Case {
        const char* s;
        std::int64_t v;  // -999 is the default: not a number
    } cases[] = {
        {"42", 42},       {"  42", 42},     {"+7", 7},            {"-7", -7},
        {"007", 7},       {"$1F", 31},      {"0x1f", 31},         {"x10", 16},
        {"-$10", -16},    {"$FFFFFFFF", -1}, {"$7FFFFFFF", 2147483647},
        {"2147483647", 2147483647},         {"-2147483648", -2147483648LL},
        {"2147483648", -999},               {"$100000000", -999},
        {"", -999},       {" ", -999},      {"-", -999},          {"$", -999},
        {"42 ", -999},    {"4 2", -999},    {"1.0", -999},        {"1e3", -999},
        {"abc", -999},    {"$G", -999},     {"--1", -999},        {"0x", -999},
    };
    // Leading blanks are accepted but trailing ones are not, and any parse failure returns the
    // default.
    for (const Case& c : cases) EXPECT_EQ(StrToIntDef(c.s, -999), c.v) << '"' << c.s << '"';
    EXPECT_EQ(StrToInt("$10"), 16);
    EXPECT_THROW(StrToInt("ten"), ERequestFatal);
}

TEST(NumConv, StrToFloatDef) {
    struct Case {
        const char* s;
        double v;  // -999 is the default
    } cases[] = {
        {"1.5", 1.5},     {" -0.25 ", -0.25}, {"+3", 3},       {".5", 0.5},   {"5.", 5},
        {"1e3", 1000},    {"2.5E-2", 0.025},  {"1e-400", 0},
        {"1,5", -999},    {"", -999},        {"abc", -999},   {"1e", -999},  {"1e400", -999},
        {"inf", -999},    {"nan", -999},     {"0x10", -999},  {"1.5x", -999}, {"1 000", -999},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(StrToFloatDef(c.s, -999), c.v) << '"' << c.s << '"';
    EXPECT_THROW(StrToFloat("x"), ERequestFatal);
}

TEST(NumConv, FloatToStrAndFormatFixed) {
    struct F {
        double x;
        const char* s;
    } floats[] = {
        {0, "0"},           {1.5, "1.5"},       {-1.5, "-1.5"},    {100, "100"},
        {0.1, "0.1"},       {1.0 / 3, "0.333333333333333"},        {0.0001, "0.0001"},
        {0.00001, "1E-5"},  {1e14, "100000000000000"},             {1e15, "1E15"},
        {1.25e20, "1.25E20"}, {-2.5e-7, "-2.5E-7"},                {2451545.0, "2451545"},
    };
    for (const F& c : floats) EXPECT_EQ(FloatToStr(c.x), c.s) << c.x;

    struct X {
        double x;
        int d;
        const char* s;
    } fixed[] = {
        {1.005, 2, "1.00"},   {0.125, 2, "0.13"},  {-0.125, 2, "-0.13"}, {2.5, 0, "3"},
        {3.14159, 2, "3.14"}, {9.995, 2, "9.99"},  {9.9951, 2, "10.00"}, {99.5, 0, "100"},
        {0, 2, "0.00"},       {-0.001, 2, "0.00"}, {0.0005, 3, "0.001"}, {123456.789, 1, "123456.8"},
        {1e-10, 4, "0.0000"}, {7, 0, "7"},         {0.05, 1, "0.1"},     {2451544.5, 1, "2451544.5"},
        {std::nan(""), 2, "NAN"},
    };
    for (const X& c : fixed) EXPECT_EQ(FormatFixed(c.x, c.d), c.s) << c.x << " " << c.d;
    EXPECT_EQ(IntToStr(-12), "-12");
}
