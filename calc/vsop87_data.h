// The VSOP87D series of the Earth (generated tables, calc/vsop87_earth_data.cpp).
#pragma once

// One term A cos(B + C tau); A in units of 1e-8.
struct TVSOPTerm {
    double A, B, C;
};

// The terms of one order of one coordinate.
struct TVSOPSeries {
    const TVSOPTerm* terms;
    int count;
};

// Orders 0..5 of the longitude, 0..4 of the latitude, 0..5 of the radius.
extern const TVSOPSeries VSOPEarthL[6];
extern const TVSOPSeries VSOPEarthB[5];
extern const TVSOPSeries VSOPEarthR[6];
// Number of orders of L, B and R.
extern const int VSOPEarthOrders[3];
