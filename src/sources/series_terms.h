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

#include "base/mathx.h"
#include "coords/angles.h"
#include "sources/series.h"

namespace zorev::internal {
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

// start + the terms, summed in order, with the time T (centuries from 1900) for the secular factors; every
// argument formed and its sine or cosine taken term by term (the definition of a series' value).
double Sum_Terms(double start, const Term* terms, std::size_t count, const Arg_Values& v, double t);

template <std::size_t N>
double Sum_Terms(double start, const Term (&terms)[N], const Arg_Values& v, double t) {
    return Sum_Terms(start, terms, N, v, t);
}

// The evaluated form of the tables, built from the rows at compile time. The terms of the tables that one
// call sums (a body's longitude, latitude and radius vector) share a list of their distinct arguments.
// Each argument is an integer combination of a few base arguments (the anomalies and arguments of latitude
// in radians, the mean longitudes turned into radians): one sine and cosine per base argument gives its
// multiples by angle addition, and the multiples give each distinct argument's sine and cosine by angle
// addition again. The terms are then summed in the rows' order. (Compile_Terms lists the arguments and
// places the terms; series_plan.h turns the result into the code that evaluates it.)
//
// The angles are those of Sum_Terms's definition; the sines and cosines differ from taking them of the
// formed argument by rounding only: a few units in the last place of the sine, plus the rounding of the
// formed argument, which the definition carries and this form does not (about 2^-53 times the argument,
// 3e-11 radians for the Moon's anomaly a thousand years from 2000). A single-factor argument with multiplier
// 1 gives Sum_Terms's value bit for bit.
constexpr std::size_t max_distinct_args = 96;  // room for the largest table set (the Moon's: 91)

// One distinct argument: its factors in the row's order, each multiplier as it enters the sum (halved for
// the arcsecond longitudes of a doubled argument).
struct Compiled_Arg {
    unsigned char count = 0;
    Arg arg[4] = {};
    double k[4] = {};
    signed char multiple[4] = {};  // each factor's multiplier of its base argument (never halved)
    bool has_longitude = false, doubled = false;
    bool wants_sin = false, wants_cos = false;
};

struct Arg_List {
    std::array<Compiled_Arg, max_distinct_args> args{};
    std::size_t count = 0;
    // The base arguments that the list's arguments combine, in order of first use, and the highest
    // multiple of each (indexed by Arg).
    std::array<Arg, Arg_Count> bases{};
    std::size_t base_count = 0;
    std::array<unsigned char, Arg_Count> top{};
};

struct Compiled_Term {
    double coef = 0.0;
    T_Power t_power = T0;
    Term_Fn fn = Bare;
    unsigned char arg_index = 0;  // in the shared Arg_List (not for Bare)
};

template <std::size_t N>
struct Compiled_Table {
    std::array<Compiled_Term, N> terms{};
};

// The place of a row's argument in the list, added when it is new; two rows share a place only when their
// factors are the same in the same order (and so their arguments the same double).
constexpr unsigned char Arg_Place(Arg_List& list, const Term& row) {
    Compiled_Arg a;
    bool even = true;
    for (const Factor& f : row.f) {
        if (f.arg == No_Arg || f.k == 0) continue;
        if (f.arg >= first_arcsec_arg) {
            a.has_longitude = true;
            if (f.k % 2 != 0) even = false;
        }
        a.arg[a.count++] = f.arg;
    }
    a.doubled = a.has_longitude && even;
    for (int j = 0, i = 0; i < 4; ++i) {
        const Factor& f = row.f[i];
        if (f.arg == No_Arg || f.k == 0) continue;
        a.multiple[j] = f.k;
        if (f.k > max_multiple || -f.k > max_multiple) throw "a multiplier beyond max_multiple";
        a.k[j++] = f.arg >= first_arcsec_arg && a.doubled ? f.k / 2 : f.k;
    }
    std::size_t place = 0;
    for (; place < list.count; ++place) {
        const Compiled_Arg& b = list.args[place];
        bool same = b.count == a.count;
        for (int j = 0; same && j < a.count; ++j) same = b.arg[j] == a.arg[j] && b.k[j] == a.k[j];
        if (same && b.doubled == a.doubled) break;
    }
    if (place == list.count) {
        if (list.count == max_distinct_args) throw "more distinct arguments than max_distinct_args";
        list.args[list.count++] = a;
        for (int j = 0; j < a.count; ++j) {
            unsigned char& top = list.top[a.arg[j]];
            if (top == 0) list.bases[list.base_count++] = a.arg[j];
            int k = a.multiple[j] < 0 ? -a.multiple[j] : a.multiple[j];
            if (k > top) top = static_cast<unsigned char>(k);
        }
    }
    (row.fn == Sin ? list.args[place].wants_sin : list.args[place].wants_cos) = true;
    return static_cast<unsigned char>(place);
}

template <std::size_t N>
constexpr Compiled_Table<N> Compile_Terms(const Term (&rows)[N], Arg_List& list) {
    Compiled_Table<N> table{};
    for (std::size_t i = 0; i < N; ++i) {
        Compiled_Term& term = table.terms[i];
        term.coef = rows[i].coef;
        term.t_power = rows[i].t_power;
        term.fn = rows[i].fn;
        if (term.fn != Bare) term.arg_index = Arg_Place(list, rows[i]);
    }
    return table;
}

// A mean longitude in arcseconds in [0, 1296000) from a rate a and a value b at d = 0, both in tenths of a
// degree (1/3600 revolution); d in days from JD 2451545.0. (Inline, as the next, for the series that form
// several per moment.)
inline double Mean_Longitude(double a, double b, double d) { return Bas_Int(a * d + b, 3600) * 360; }

// A mean anomaly or argument of latitude in radians, not reduced: a in revolutions per day, b in revolutions.
inline double Anomaly(double a, double b, double d) { return (a * d + b) * 2 * pi; }
}  // namespace zorev::internal
