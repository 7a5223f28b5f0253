// The compiled form of the term tables against the term-by-term sum that defines a series, on fixture tables
// with every kind of row: negative and high multiples, mean longitudes in arcseconds (single, doubled, mixed
// with radians), four factors, powers of T, a bare coefficient, and arguments that recur within a table and
// across the two tables of one call. The compiled form takes its sines by angle addition, so the two agree
// to the rounding of the formed arguments, which the term-by-term sum carries.
#include "ephem/series_terms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "base/fast_trig.h"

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
    {   -6, T0, Cos, {{G5, 1}}},              // the argument of the first row, its cosine
    {   11, T1, Sin, {{G5, 2}, {G6, -5}}},    // the argument of the second row, its sine
    {    8, T0, Sin, {{G6, -5}, {G5, 2}}},    // the same factors in another order: an argument of its own
};
constexpr Term second_fixture[] = {
    {  0.5, T0, Cos, {{G5, 1}}},
    { -0.2, T2, Sin, {{Lm, 2}, {Ls, -2}}},
    {  0.1, T0, Sin, {{G8, 3}}},
};
// clang-format on

struct Fixture_Tables {
    Arg_List args;
    Compiled_Table<std::size(fixture)> first;
    Compiled_Table<std::size(second_fixture)> second;
};
constexpr Fixture_Tables Compile_Fixture() {
    Fixture_Tables f{};
    f.first = Compile_Terms(fixture, f.args);
    f.second = Compile_Terms(second_fixture, f.args);
    return f;
}
constexpr Fixture_Tables compiled = Compile_Fixture();

// Argument values: radians spread up to about scale, mean longitudes anywhere in one revolution.
Arg_Values Sample_Args(std::uint64_t& state, double scale) {
    Arg_Values v{};
    for (int a = No_Arg + 1; a < Arg_Count; ++a) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        double x = static_cast<double>(state >> 11) / 9007199254740992.0;
        v[static_cast<std::size_t>(a)] = a >= first_arcsec_arg ? x * 1296000 : (x - 0.3) * scale;
    }
    return v;
}

// How far the two sums may lie apart: per term, its coefficient times the rounding of its formed argument
// (a few units of 2^-53 of the largest partial sum of its factors, in radians) and a few units of the
// sine's own last place for each multiple and factor that angle addition combines.
template <std::size_t N>
double Allowed_Difference(const Term (&terms)[N], const Arg_Values& v, double t) {
    double allowed = 0.0;
    for (const Term& term : terms) {
        if (term.fn == Bare) continue;
        double size = 1.0;
        int steps = 0;
        for (const Factor& f : term.f) {
            if (f.arg == No_Arg || f.k == 0) continue;
            double x = f.arg >= first_arcsec_arg ? v[f.arg] / 648000 * 3.141592653589793 : v[f.arg];
            size += std::fabs(f.k * x);
            steps += std::abs(f.k) + 1;
        }
        double coef = std::fabs(term.coef) * std::pow(std::fabs(t), static_cast<int>(term.t_power));
        allowed += coef * (4 * size + 2.0 * steps) * 0x1p-53;
    }
    return allowed;
}

TEST(Compiled_Terms, SumAsTheTermByTermSumToTheArgumentsRounding) {
    std::uint64_t state = 88172645463325252u;
    for (double scale : {6.0, 60.0, 2e5, 3e7}) {
        for (int i = 0; i < 200; ++i) {
            Arg_Values v = Sample_Args(state, scale);
            double t = (i - 100) * 0.37;
            Arg_Trig trig;
            Eval_Args(compiled.args, v, trig);
            ASSERT_NEAR(Sum_Compiled(12.5, compiled.first, trig, t), Sum_Terms(12.5, fixture, v, t),
                        Allowed_Difference(fixture, v, t))
                << scale;
            ASSERT_NEAR(Sum_Compiled(-1.0, compiled.second, trig, t), Sum_Terms(-1.0, second_fixture, v, t),
                        Allowed_Difference(second_fixture, v, t))
                << scale;
        }
    }
}

// A term whose argument is one base argument taken once keeps the definition's value bit for bit.
TEST(Compiled_Terms, SingleArgumentsAsTheDefinitionBitForBit) {
    std::uint64_t state = 2463534242u;
    for (double scale : {6.0, 2e5}) {
        for (int i = 0; i < 100; ++i) {
            Arg_Values v = Sample_Args(state, scale);
            Arg_Trig trig;
            Eval_Args(compiled.args, v, trig);
            double s_g5, c_g5, s_l5, c_l5;
            Sin_Cos(v[G5], s_g5, c_g5);
            Sin_Cos(v[L5] / 648000 * 3.141592653589793, s_l5, c_l5);
            ASSERT_EQ(trig.Sin(compiled.first.terms[0].arg_index), s_g5);
            ASSERT_EQ(trig.Cos(compiled.first.terms[11].arg_index), c_g5);
            ASSERT_EQ(trig.Sin(compiled.first.terms[6].arg_index), s_l5);
        }
    }
}

TEST(Compiled_Terms, ShareEachDistinctArgumentOnce) {
    EXPECT_EQ(compiled.args.count, 12u);  // 14 rows: one bare, two recurring; the second table adds G8 x 3
    EXPECT_EQ(compiled.first.terms[11].arg_index, compiled.first.terms[0].arg_index);
    EXPECT_EQ(compiled.first.terms[12].arg_index, compiled.first.terms[1].arg_index);
    EXPECT_NE(compiled.first.terms[13].arg_index, compiled.first.terms[1].arg_index);
    EXPECT_EQ(compiled.second.terms[1].arg_index, compiled.first.terms[4].arg_index);
    const Compiled_Arg& first = compiled.args.args[compiled.first.terms[0].arg_index];
    EXPECT_TRUE(first.wants_sin && first.wants_cos);
    EXPECT_EQ(compiled.args.top[G6], 11);  // the highest multiple of each base argument
    EXPECT_EQ(compiled.args.top[G5], 4);
    EXPECT_EQ(compiled.args.top[Lm], 2);
    const Compiled_Arg& doubled = compiled.args.args[compiled.first.terms[4].arg_index];
    EXPECT_TRUE(doubled.doubled);
    EXPECT_EQ(doubled.k[0], 1.0);  // 2 Lm - 2 Ls enters as (Lm - Ls) / 324000 pi
    EXPECT_EQ(doubled.k[1], -1.0);
}

}  // namespace
