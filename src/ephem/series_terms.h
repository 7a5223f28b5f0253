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
#include <initializer_list>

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

// The evaluated form of the tables. Each base argument's sine and cosine is taken once per call (a mean
// longitude in arcseconds as x/648000*pi radians), its multiples follow by angle addition, and a term's
// sine or cosine is formed from those of its factors by angle addition again. A compiled term refers to
// its factors by their places in that flat table of multiples; Compile_Terms builds it from the rows, at
// compile time, and keeps the rows' order. The results agree with Sum_Terms to rounding (about 1e-15 of
// the largest term for the arguments of the present era).
constexpr int max_multiple = 11;                         // the highest multiple of an argument in the tables
constexpr int multiples_per_arg = 2 * max_multiple + 1;  // -max_multiple .. max_multiple
using Highest_Multiples = std::array<unsigned char, Arg_Count>;

struct Sin_Cos {
    double s, c;
};

// The sine and cosine of k times argument a at place a * multiples_per_arg + max_multiple + k, filled for
// the multiples that the tables of the call use.
struct Multiples {
    Sin_Cos at[Arg_Count * multiples_per_arg];
};

constexpr unsigned short Multiple_Place(Arg a, int k) {
    return static_cast<unsigned short>(a * multiples_per_arg + max_multiple + k);
}

struct Compiled_Term {
    double coef;
    T_Power t_power;
    Term_Fn fn;
    unsigned char count;      // factors in use
    unsigned short place[4];  // the factors' places in the table of multiples
};

template <std::size_t N>
struct Compiled_Table {
    std::array<Compiled_Term, N> terms;
    Highest_Multiples highest;  // the highest multiple of each argument that the terms use
};

template <std::size_t N>
constexpr Compiled_Table<N> Compile_Terms(const Term (&rows)[N]) {
    Compiled_Table<N> table{};
    for (std::size_t i = 0; i < N; ++i) {
        const Term& row = rows[i];
        Compiled_Term& term = table.terms[i];
        term.coef = row.coef;
        term.t_power = row.t_power;
        term.fn = row.fn;
        for (const Factor& f : row.f) {
            if (f.arg == No_Arg || f.k == 0) continue;
            int k = f.k < 0 ? -f.k : f.k;
            if (k > max_multiple) throw "multiple beyond max_multiple";  // not a constant expression
            term.place[term.count++] = Multiple_Place(f.arg, f.k);
            if (k > table.highest[f.arg]) table.highest[f.arg] = static_cast<unsigned char>(k);
        }
    }
    return table;
}

// The table of multiples for the base arguments v, up to the highest multiples that any of the tables uses.
void Fill_Multiples(Multiples& m, const Arg_Values& v, std::initializer_list<Highest_Multiples> tables);

// start + the compiled terms, summed in order, with the time T for the secular factors.
double Sum_Compiled(double start, const Compiled_Term* terms, std::size_t count, const Multiples& m,
                    double t);

template <std::size_t N>
double Sum_Compiled(double start, const Compiled_Table<N>& table, const Multiples& m, double t) {
    return Sum_Compiled(start, table.terms.data(), N, m, t);
}

// A mean longitude in arcseconds in [0, 1296000) from a rate a and a value b at d = 0, both in tenths of a
// degree (1/3600 revolution); d in days from JD 2451545.0.
double Mean_Longitude(double a, double b, double d);

// A mean anomaly or argument of latitude in radians, not reduced: a in revolutions per day, b in revolutions.
double Anomaly(double a, double b, double d);

// The shared arguments of the last Fund_Args call (Lm, G2, F2, G4, G5, G6, L7, G7, G8, Ls, Gs) as term
// arguments; the series add their own.
Arg_Values Shared_Arg_Values();

// Forgets the Earth's place that Geocentric keeps for its last Julian date.
void Reset_Earth_Place();
