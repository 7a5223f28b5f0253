#pragma once
// The term tables of the analytic series and the loop that sums them (internal to the ephemeris).
//
// A term is a coefficient, times 1, T or T^2, times the sine or cosine of an integer combination of
// arguments (or a bare coefficient times 1, T or T^2). Radian arguments enter as they are; mean longitudes
// held in arcseconds (Lm, Ls, L5 ... L8) are first combined in arcseconds and turned into radians as
// x/648000*pi, or, when every one of their multipliers is even, as (x/2)/324000*pi. Terms are summed in table
// order.
#include <array>
#include <cstddef>

// clang-format off
enum Arg : unsigned char {
    No_Arg,
    // radians
    G1, F1, G2, F2, G4, F4, G5, G6, G7, F7, G8, F8, G9, F9, Gs, Gm, Fm, D, Om,
    Ls16,   // 16 Ls in radians (Moon)
    L2_18,  // 18 L2 in radians (Moon)
    // arcseconds
    Lm, Ls, L5, L6, L7, L8,
    Arg_Count
};
// clang-format on
constexpr Arg first_arcsec_arg = Lm;

enum Term_Fn : unsigned char { Sin, Cos, Bare };
enum T_Power : unsigned char { T0, T1, T2 };

struct Factor {
    Arg arg;
    signed char k;  // multiplier
};

struct Term {
    double coef;  // arcseconds, AU or Earth radii
    T_Power t_power;
    Term_Fn fn;
    Factor f[4];  // unused factors are {No_Arg, 0}
};

using Arg_Values = std::array<double, Arg_Count>;

// start + the terms, summed in order, with the time T (centuries from 1900) for the secular factors.
double Sum_Terms(double start, const Term* terms, std::size_t count, const Arg_Values& v, double t);

template <std::size_t N>
double Sum_Terms(double start, const Term (&terms)[N], const Arg_Values& v, double t) {
    return Sum_Terms(start, terms, N, v, t);
}

// A mean longitude in arcseconds in [0, 1296000) from a rate a and a value b at d = 0, both in tenths of a
// degree (1/3600 revolution); d in days from JD 2451545.0.
double Mean_Longitude(double a, double b, double d);

// A mean anomaly or argument of latitude in radians, not reduced: a in revolutions per day, b in revolutions.
double Anomaly(double a, double b, double d);

// The shared arguments of the last Fund_Args call (Lm, G2, F2, G4, G5, G6, L7, G7, G8, Ls, Gs) as term
// arguments; the series add their own.
Arg_Values Shared_Arg_Values();
