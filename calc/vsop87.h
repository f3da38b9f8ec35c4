// The heliocentric position of the Earth from the complete VSOP87D series,
// converted to the FK5 frame, and the small trigonometric helpers in degrees
// and radians that the series and the Moon code use.
#pragma once

#include <memory>

#include "calc/vsop87_data.h"
#include "platform/basetypes.h"

double DegToRad(double x);
double RadToDeg(double x);
double TanRad(double x);
// arctan(y / x), plus pi when x < 0: within (-pi/2, 3pi/2); x must not be 0.
double ArcTan2Rad(double y, double x);
// arctan(x / sqrt(1 - x^2)); x must lie strictly inside (-1, 1).
double ArcSinRad(double x);
double SinDeg(double x);
double CosDeg(double x);
double TanDeg(double x);
double ArcTan2Deg(double y, double x);
double ArcSinDeg(double x);

// A VSOP87 series evaluator; each body supplies its terms.
class TVSOP {
public:
    virtual ~TVSOP() = default;

    // The term of an index and order, or (0, 0, 0) past the end of the order
    // or for an order that does not exist.
    virtual void LongitudeTerm(int index, int order, TVSOPTerm& term) const = 0;
    virtual void LatitudeTerm(int index, int order, TVSOPTerm& term) const = 0;
    virtual void RadiusTerm(int index, int order, TVSOPTerm& term) const = 0;

    // VSOP87D ecliptic coordinates of the date (radians) to the FK5 frame.
    void DynamicToFK5(double& longitude, double& latitude) const;

    double Longitude() const { return SeriesValue(&TVSOP::LongitudeTerm); }
    double Latitude() const { return SeriesValue(&TVSOP::LatitudeTerm); }
    double Radius() const { return SeriesValue(&TVSOP::RadiusTerm); }
    void SetDate(TDateTime value) { FDate = value; }

protected:
    using TTermOperation = void (TVSOP::*)(int, int, TVSOPTerm&) const;
    // Julian millennia from J2000.0 (2000-01-01 12:00).
    double Tau() const;
    double SeriesValue(TTermOperation term) const;

    TDateTime FDate = 0;
};

// The Earth's series.
class TVSOPEarth : public TVSOP {
public:
    void LongitudeTerm(int index, int order, TVSOPTerm& term) const override;
    void LatitudeTerm(int index, int order, TVSOPTerm& term) const override;
    void RadiusTerm(int index, int order, TVSOPTerm& term) const override;
};

// A series class: makes a fresh evaluator of one body.
using TVSOPClass = std::unique_ptr<TVSOP> (*)();
std::unique_ptr<TVSOP> NewVSOPEarth();

// Heliocentric longitude l and latitude b (degrees, FK5) and radius r (AU).
void EarthCoordinates(TVSOPClass seriesClass, TDateTime dt, double& l, double& b, double& r);
void EarthPosition(TDateTime dt, double& l, double& b, double& r);
