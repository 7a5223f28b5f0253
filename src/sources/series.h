#pragma once
// The analytic ephemeris: fundamental arguments, the heliocentric series of the planets, Pluto and the
// Earth, the geocentric place, and the lunar series. Mean ecliptic and equinox of date; geometric places
// (no light time, no aberration). Every jd here is a Julian date of Terrestrial Time.
#include <limits>

#include "base/bodies.h"

namespace zorev::internal {
// The sines and cosines of the multiples 1 .. max_multiple of an argument x: sin kx at s[k-1], cos kx at
// c[k-1] (formed by angle addition, series_plan.h).
constexpr int max_multiple = 12;  // room for the highest multiplier of a base argument in the tables (11)
struct Multiples {
    double s[max_multiple], c[max_multiple];
};

// The multiples of one argument of the set formed so far: 1 .. top (none while top is 0).
struct Shared_Multiple_Set {
    unsigned char top = 0;
    Multiples m{};
};
constexpr int shared_multiple_count = 11;  // Lm, G2, F2, G4, G5, G6, L7, G7, G8, Ls, Gs

// The argument set of the last Fund_Args call of this thread: mean longitudes in arcseconds in
// [0, 1296000), mean anomalies and arguments of latitude in radians (not reduced), and the multiples of
// these arguments that the series of the same date have formed (each formed once, by the first series that
// needs it, up to the highest multiple asked for so far). A memo cache keyed by its whole input (jd),
// thread-local, so that concurrent computations neither share nor disturb it.
struct Fund_Arg_Set {
    double jd = std::numeric_limits<double>::quiet_NaN();  // the Julian date of the set (none at first)
    double days_j2000 = 0.0;                               // d = jd - j2000_jd
    double cent_1900 = 0.0;                                // T = d / 36525 + 1
    double arg_lm = 0.0, arg_l2 = 0.0, arg_g2 = 0.0, arg_f2 = 0.0, arg_g4 = 0.0, arg_g5 = 0.0, arg_g6 = 0.0,
           arg_l7 = 0.0, arg_g7 = 0.0, arg_g8 = 0.0, arg_ls = 0.0, arg_gs = 0.0;
    Shared_Multiple_Set multiples[shared_multiple_count];  // in the order above (series_plan.h, Shared_Place)
};
extern thread_local Fund_Arg_Set fund_args;

// Fills fund_args for jd (TT); a set already computed for the same jd is kept as it is.
void Fund_Args(double jd);

// Heliocentric ecliptic place of Mercury .. Pluto or the Earth: lon in [0, 360) and lat in degrees, r in AU.
// For any other body no series runs and lon, lat, r keep the caller's values (lon and lat still reduced).
void Planet_Helio(Body body, double jd, double& lon, double& lat, double& r);

// Geocentric ecliptic place (glon, glat degrees, delta AU) from a heliocentric one, the Earth taken at jd.
void Geocentric(double jd, double lon, double lat, double r, double& glon, double& glat, double& delta);

// The Moon: geocentric ecliptic lon in [0, 360) and lat (degrees), distance in Earth radii, and the age as a
// fraction of the mean synodic month.
void Moon_Series(double jd, double& lon, double& lat, double& dist, double& age);
}  // namespace zorev::internal
