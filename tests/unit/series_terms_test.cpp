// The compiled form of the term tables against the term-by-term sum that defines a series, on a fixture
// table with every kind of row: negative and high multiples, mean longitudes in arcseconds (single,
// doubled, mixed with radians), four factors, powers of T and a bare coefficient.
#include "ephem/series_terms.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// clang-format off
constexpr Term fixture[] = {
    {  100, T0, Sin, {{G5, 1}}},
    {  -50, T1, Cos, {{G5, 2}, {G6, -5}}},
    {   30, T2, Sin, {{G5, 4}, {G6, -11}}},
    {   -9, T0, Sin, {{G6, -3}}},
    {   20, T0, Sin, {{Lm, 2}, {Ls, -2}}},
    {   10, T0, Cos, {{L7, 2}, {L8, -2}, {G7, -1}}},
    {    5, T0, Sin, {{L5, 1}}},
    {    4, T0, Cos, {{L6, 2}, {G6, 1}}},
    {    7, T1, Bare, {}},
    {    3, T0, Sin, {{Gm, 1}, {Fm, -1}, {D, -2}, {Gs, 1}}},
    {    2, T0, Cos, {{Gm, 1}, {Ls16, 1}, {L2_18, -1}}},
};
// clang-format on
constexpr auto compiled = Compile_Terms(fixture);

Arg_Values Sample_Args(double scale) {
    Arg_Values v{};
    double x = 0.37;
    for (int a = No_Arg + 1; a < Arg_Count; ++a) {
        x = std::fmod(x * 7.31 + 0.113, 1.0);
        v[static_cast<std::size_t>(a)] = a >= first_arcsec_arg ? x * 1296000 : (x - 0.3) * scale;
    }
    return v;
}

TEST(Compiled_Terms, AgreesWithTheTermByTermSum) {
    struct Case {
        double scale, t, tolerance;  // radian arguments up to about scale; T; arcseconds
    } cases[] = {{6.0, 1.25, 1e-12}, {60.0, -3.0, 1e-11}, {2e5, 4.0, 1e-6}};
    for (const Case& c : cases) {
        Arg_Values v = Sample_Args(c.scale);
        Multiples m;
        Fill_Multiples(m, v, {compiled.highest});
        EXPECT_NEAR(Sum_Compiled(12.5, compiled, m, c.t), Sum_Terms(12.5, fixture, v, c.t), c.tolerance)
            << "arguments up to " << c.scale;
        for (std::size_t i = 0; i < std::size(fixture); ++i) {
            EXPECT_NEAR(Sum_Compiled(0, &compiled.terms[i], 1, m, c.t), Sum_Terms(0, &fixture[i], 1, v, c.t),
                        c.tolerance)
                << "row " << i << ", arguments up to " << c.scale;
        }
    }
}

TEST(Compiled_Terms, KeepTheHighestMultipleOfEachArgument) {
    EXPECT_EQ(compiled.highest[G5], 4);
    EXPECT_EQ(compiled.highest[G6], 11);
    EXPECT_EQ(compiled.highest[Lm], 2);
    EXPECT_EQ(compiled.highest[L5], 1);
    EXPECT_EQ(compiled.highest[F1], 0);
    EXPECT_EQ(compiled.terms[8].count, 0);
    EXPECT_EQ(compiled.terms[3].place[0], Multiple_Place(G6, -3));
    EXPECT_EQ(compiled.terms[9].count, 4);
}

}  // namespace
