// The compiled form of the term tables against the term-by-term sum that defines a series, on fixture tables
// with every kind of row: negative and high multiples, mean longitudes in arcseconds (single, doubled, mixed
// with radians), four factors, powers of T, a bare coefficient, and arguments that recur within a table and
// across the two tables of one call, or begin with the same factors. The compiled form takes its sines by
// angle addition, so the two agree to the rounding of the formed arguments, which the term-by-term sum
// carries; its straight-line form (series_plan.h) keeps every rounding of the angle additions.
#include "sources/series_terms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "base/fast_trig.h"
#include "sources/series_plan.h"

using namespace zorev::internal;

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
    {  0.3, T0, Sin, {{Gm, 1}, {Fm, -1}}},              // the leading factors of a row of the first table
    { -0.7, T1, Cos, {{Gm, 1}, {Fm, -1}, {D, -2}}},     // and of three
};
// clang-format on

// One-term tables of coefficient 1, whose sums are the sine or cosine itself.
constexpr Term sin_g5[] = {{1, T0, Sin, {{G5, 1}}}};
constexpr Term cos_g5[] = {{1, T0, Cos, {{G5, 1}}}};
constexpr Term sin_l5[] = {{1, T0, Sin, {{L5, 1}}}};

struct Fixture_Tables {
    Arg_List args;
    Compiled_Table<std::size(fixture)> first;
    Compiled_Table<std::size(second_fixture)> second;
    Compiled_Table<1> sin_g5, cos_g5, sin_l5;
};
constexpr Fixture_Tables Compile_Fixture() {
    Fixture_Tables f{};
    f.first = Compile_Terms(fixture, f.args);
    f.second = Compile_Terms(second_fixture, f.args);
    f.sin_g5 = Compile_Terms(sin_g5, f.args);
    f.cos_g5 = Compile_Terms(cos_g5, f.args);
    f.sin_l5 = Compile_Terms(sin_l5, f.args);
    return f;
}
constexpr Fixture_Tables compiled = Compile_Fixture();
// Every base from the argument values (none from the shared set).
constexpr auto plan = Plan_Series(compiled.args, false, compiled.first, compiled.second, compiled.sin_g5,
                                  compiled.cos_g5, compiled.sin_l5);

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

// start + the terms of the plan's table number Table for the argument values v.
template <std::size_t Table>
double Plan_Sum(double start, const Arg_Values& v, double t) {
    Plan_Values_Of<plan> values;
    Eval_Plan<plan>(v, fund_args, values);
    return Sum_Plan<plan, Table>(start, values, t);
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
            ASSERT_NEAR(Plan_Sum<0>(12.5, v, t), Sum_Terms(12.5, fixture, v, t),
                        Allowed_Difference(fixture, v, t))
                << scale;
            ASSERT_NEAR(Plan_Sum<1>(-1.0, v, t), Sum_Terms(-1.0, second_fixture, v, t),
                        Allowed_Difference(second_fixture, v, t))
                << scale;
        }
    }
}

// The compiled form evaluated step by step as series_terms.h describes it: the multiples 1 .. top of each
// base by angle addition from its sine and cosine, each argument by angle addition of its factors in the
// row's order (the sine of a negative multiple negated), the terms summed in order.
template <std::size_t N>
double Stepwise_Sum(double start, const Compiled_Table<N>& table, const Arg_List& list, const Arg_Values& v,
                    double t) {
    double ms[Arg_Count][max_multiple], mc[Arg_Count][max_multiple];
    for (std::size_t b = 0; b < list.base_count; ++b) {
        Arg a = list.bases[b];
        Sin_Cos(a >= first_arcsec_arg ? v[a] / 648000 * 3.141592653589793 : v[a], ms[a][0], mc[a][0]);
        for (int k = 1; k < list.top[a]; ++k) {
            ms[a][k] = ms[a][k - 1] * mc[a][0] + mc[a][k - 1] * ms[a][0];
            mc[a][k] = mc[a][k - 1] * mc[a][0] - ms[a][k - 1] * ms[a][0];
        }
    }
    const double t_power[3] = {1.0, t, t * t};
    double sum = start;
    for (const Compiled_Term& term : table.terms) {
        double value = 1.0;
        if (term.fn != Bare) {
            const Compiled_Arg& a = list.args[term.arg_index];
            double s = 0.0, c = 1.0;
            for (int j = 0; j < a.count; ++j) {
                int k = std::abs(a.multiple[j]);
                double fs = (a.multiple[j] < 0 ? -1.0 : 1.0) * ms[a.arg[j]][k - 1], fc = mc[a.arg[j]][k - 1];
                if (j == 0) {
                    s = fs;
                    c = fc;
                    continue;
                }
                double sum_s = s * fc + c * fs;
                c = c * fc - s * fs;
                s = sum_s;
            }
            value = term.fn == Sin ? s : c;
        }
        sum += term.coef * t_power[term.t_power] * value;
    }
    return sum;
}

// The straight-line form (shared leading factors, sines of negative multiples read through negated
// coefficients, only the wanted sine or cosine formed) keeps every rounding of the step-by-step form.
TEST(Compiled_Terms, StraightLineFormAsTheStepwiseFormBitForBit) {
    std::uint64_t state = 1181783497276652981u;
    for (double scale : {6.0, 2e5, 3e7}) {
        for (int i = 0; i < 200; ++i) {
            Arg_Values v = Sample_Args(state, scale);
            double t = (i - 100) * 0.37;
            ASSERT_EQ(Plan_Sum<0>(12.5, v, t), Stepwise_Sum(12.5, compiled.first, compiled.args, v, t));
            ASSERT_EQ(Plan_Sum<1>(-1.0, v, t), Stepwise_Sum(-1.0, compiled.second, compiled.args, v, t));
        }
    }
}

// A term whose argument is one base argument taken once keeps the definition's value bit for bit.
TEST(Compiled_Terms, SingleArgumentsAsTheDefinitionBitForBit) {
    std::uint64_t state = 2463534242u;
    for (double scale : {6.0, 2e5}) {
        for (int i = 0; i < 100; ++i) {
            Arg_Values v = Sample_Args(state, scale);
            double s_g5, c_g5, s_l5, c_l5;
            Sin_Cos(v[G5], s_g5, c_g5);
            Sin_Cos(v[L5] / 648000 * 3.141592653589793, s_l5, c_l5);
            ASSERT_EQ(Plan_Sum<2>(0.0, v, 1.0), s_g5);
            ASSERT_EQ(Plan_Sum<3>(0.0, v, 1.0), c_g5);
            ASSERT_EQ(Plan_Sum<4>(0.0, v, 1.0), s_l5);
        }
    }
}

TEST(Compiled_Terms, ShareEachDistinctArgumentOnce) {
    // 14 rows: one bare, two recurring; the second table adds G8 x 3 and the leading factors of the first
    // table's four-factor row (two and three of them).
    EXPECT_EQ(compiled.args.count, 14u);
    // The angle additions of the arguments of two or more factors: one per factor after the first, those of
    // the same leading factors formed once (the last two rows of the second table form none of their own).
    EXPECT_EQ(plan.args.node_count, 12u);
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
