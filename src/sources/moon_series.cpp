// The lunar series: the Moon's geocentric ecliptic place (mean ecliptic and equinox of date), its distance
// and its age.
#include <iterator>

#include "base/fast_trig.h"  // before base/mathx.h, whose pi its code must not see
#include "base/mathx.h"
#include "coords/angles.h"
#include "sources/series.h"
#include "sources/series_plan.h"
#include "sources/series_terms.h"

namespace zorev::internal {
namespace {

// One row per term in summation order (see planet_series.cpp for the row layout); longitude and latitude in
// arcseconds, distance in Earth radii. Ls16 and L2_18 stand for 16 Ls and 18 L2 in radians.
// clang-format off
// Moon longitude, arcseconds: Lm + 53 terms + 2 terms of the published series
constexpr Term moon_longitude[] = {
    {    22640, T0, Sin, {{Gm, 1}}},                            // 22640 sin Gm
    {    -4586, T0, Sin, {{Gm, 1}, {D, -2}}},                   // - 4586 sin(Gm - 2D)
    {     2370, T0, Sin, {{D, 2}}},                             // 2370 sin 2D
    {      769, T0, Sin, {{Gm, 2}}},                            // 769 sin 2Gm
    {     -668, T0, Sin, {{Gs, 1}}},                            // - 668 sin Gs
    {     -412, T0, Sin, {{Fm, 2}}},                            // - 412 sin 2Fm
    {     -212, T0, Sin, {{Gm, 2}, {D, -2}}},                   // - 212 sin(2Gm - 2D)
    {     -206, T0, Sin, {{Gm, 1}, {D, -2}, {Gs, 1}}},          // - 206 sin(Gm - 2D + Gs)
    {      192, T0, Sin, {{Gm, 1}, {D, 2}}},                    // 192 sin(Gm + 2D)
    {      165, T0, Sin, {{D, 2}, {Gs, -1}}},                   // 165 sin(2D - Gs)
    {      148, T0, Sin, {{Gm, 1}, {Gs, -1}}},                  // 148 sin(Gm - Gs)
    {     -125, T0, Sin, {{D, 1}}},                             // - 125 sin D
    {     -110, T0, Sin, {{Gm, 1}, {Gs, 1}}},                   // - 110 sin(Gm + Gs)
    {      -55, T0, Sin, {{Fm, 2}, {D, -2}}},                   // - 55 sin(2Fm - 2D)
    {      -45, T0, Sin, {{Gm, 1}, {Fm, 2}}},                   // - 45 sin(Gm + 2Fm)
    {       40, T0, Sin, {{Gm, 1}, {Fm, -2}}},                  // 40 sin(Gm - 2Fm)
    {      -38, T0, Sin, {{Gm, 1}, {D, -4}}},                   // - 38 sin(Gm - 4D)
    {       36, T0, Sin, {{Gm, 3}}},                            // 36 sin 3Gm
    {      -31, T0, Sin, {{Gm, 2}, {D, -4}}},                   // - 31 sin(2Gm - 4D)
    {       28, T0, Sin, {{Gm, 1}, {D, -2}, {Gs, -1}}},         // 28 sin(Gm - 2D - Gs)
    {      -24, T0, Sin, {{D, 2}, {Gs, 1}}},                    // - 24 sin(2D + Gs)
    {       18, T0, Sin, {{D, 1}, {Gs, 1}}},                    // 18 sin(D + Gs)
    {       15, T0, Sin, {{Gm, 1}, {D, 2}, {Gs, -1}}},          // 15 sin(Gm + 2D - Gs)
    {       14, T0, Sin, {{Gm, 2}, {D, 2}}},                    // 14 sin(2Gm + 2D)
    {       14, T0, Sin, {{D, 4}}},                             // 14 sin 4D
    {      -13, T0, Sin, {{Gm, 3}, {D, -2}}},                   // - 13 sin(3Gm - 2D)
    {      -11, T0, Sin, {{Gm, 1}, {Ls16, 1}, {L2_18, -1}}},    // - 11 sin(Gm + 16Ls - 18L2)
    {       10, T0, Sin, {{Gm, 2}, {Gs, -1}}},                  // 10 sin(2Gm - Gs)
    {        9, T0, Sin, {{Gm, 1}, {Fm, -2}, {D, -2}}},         // 9 sin(Gm - 2Fm - 2D)
    {        9, T0, Cos, {{Gm, 1}, {Ls16, 1}, {L2_18, -1}}},    // 9 cos(Gm + 16Ls - 18L2)
    {       -9, T0, Sin, {{Gm, 2}, {D, -2}, {Gs, 1}}},          // - 9 sin(2Gm - 2D + Gs)
    {        8, T0, Sin, {{D, 2}, {Gs, -2}}},                   // 8 sin(2D - 2Gs)
    {       -8, T0, Sin, {{Gs, 3}}},                            // - 8 sin 3Gs
    {       -7, T0, Sin, {{Gs, 2}}},                            // - 7 sin 2Gs
    {       -7, T0, Sin, {{Gm, 1}, {D, -2}, {Gs, 2}}},          // - 7 sin(Gm - 2D + 2Gs)
    {        7, T0, Sin, {{Om, 1}}},                            // 7 sin Om
    {       -6, T0, Sin, {{Gm, 1}, {Fm, -2}, {D, 2}}},          // - 6 sin(Gm - 2Fm + 2D)
    {       -6, T0, Sin, {{Fm, 2}, {D, 2}}},                    // - 6 sin(2Fm + 2D)
    {       -4, T0, Sin, {{Gm, 1}, {D, -4}, {Gs, 1}}},          // - 4 sin(Gm - 4D + Gs)
    {        4, T1, Cos, {{Gm, 1}, {Ls16, 1}, {L2_18, -1}}},    // 4 T cos(Gm + 16Ls - 18L2)
    {       -4, T0, Sin, {{Gm, 2}, {Fm, -2}}},                  // - 4 sin(2Gm - 2Fm)
    {        4, T1, Sin, {{Gm, 1}, {Ls16, 1}, {L2_18, -1}}},    // 4 T sin(Gm + 16Ls - 18L2)
    {        3, T0, Sin, {{Gm, 1}, {D, -3}}},                   // 3 sin(Gm - 3D)
    {       -3, T0, Sin, {{Gm, 1}, {D, 2}, {Gs, 1}}},           // - 3 sin(Gm + 2D + Gs)
    {       -3, T0, Sin, {{Gm, 2}, {D, -4}, {Gs, 1}}},          // - 3 sin(2Gm - 4D + Gs)
    {       -3, T0, Sin, {{Gm, 1}, {Gs, -2}}},                  // - 3 sin(Gm - 2Gs)
    {        3, T0, Sin, {{Gm, 1}, {D, -2}, {Gs, -2}}},         // 3 sin(Gm - 2D - 2Gs)
    {       -2, T0, Sin, {{Gm, 2}, {D, -2}, {Gs, -1}}},         // - 2 sin(2Gm - 2D - Gs)
    {       -2, T0, Sin, {{Fm, 2}, {D, -2}, {Gs, 1}}},          // - 2 sin(2Fm - 2D + Gs)
    {        2, T0, Sin, {{Gm, 1}, {D, 4}}},                    // 2 sin(Gm + 4D)
    {        2, T0, Sin, {{Gm, 4}}},                            // 2 sin 4Gm
    {        2, T0, Sin, {{D, 4}, {Gs, -1}}},                   // 2 sin(4D - Gs)
    {        2, T0, Sin, {{Gm, 2}, {D, -1}}},                   // 2 sin(2Gm - D)
    {       19, T0, Sin, {{Gm, 1}, {D, -1}}},                   // 19 sin(Gm - D)  (published series)
    {       -8, T0, Sin, {{Gm, 1}, {D, 1}}},                    // - 8 sin(Gm + D)  (published series)
};
static_assert(std::size(moon_longitude) == 53 + 2);

// Moon latitude, arcseconds: 0 + 34 terms + 4 terms of the published series
constexpr Term moon_latitude[] = {
    {    18461, T0, Sin, {{Fm, 1}}},                            // 18461 sin Fm
    {     1010, T0, Sin, {{Gm, 1}, {Fm, 1}}},                   // 1010 sin(Gm + Fm)
    {     1000, T0, Sin, {{Gm, 1}, {Fm, -1}}},                  // 1000 sin(Gm - Fm)
    {     -199, T0, Sin, {{Gm, 1}, {Fm, -1}, {D, -2}}},         // - 199 sin(Gm - Fm - 2D)
    {     -167, T0, Sin, {{Gm, 1}, {Fm, 1}, {D, -2}}},          // - 167 sin(Gm + Fm - 2D)
    {       62, T0, Sin, {{Gm, 2}, {Fm, 1}}},                   // 62 sin(2Gm + Fm)
    {       33, T0, Sin, {{Gm, 1}, {Fm, -1}, {D, 2}}},          // 33 sin(Gm - Fm + 2D)
    {       32, T0, Sin, {{Gm, 2}, {Fm, -1}}},                  // 32 sin(2Gm - Fm)
    {       30, T0, Sin, {{Fm, 1}, {D, -2}, {Gs, 1}}},          // 30 sin(Fm - 2D + Gs)
    {      -16, T0, Sin, {{Gm, 2}, {Fm, 1}, {D, -2}}},          // - 16 sin(2Gm + Fm - 2D)
    {       15, T0, Sin, {{Gm, 1}, {Fm, 1}, {D, 2}}},           // 15 sin(Gm + Fm + 2D)
    {       12, T0, Sin, {{Fm, 1}, {D, -2}, {Gs, -1}}},         // 12 sin(Fm - 2D - Gs)
    {       -9, T0, Sin, {{Gm, 1}, {Fm, -1}, {D, -2}, {Gs, 1}}},// - 9 sin(Gm - Fm - 2D + Gs)
    {       -8, T0, Sin, {{Fm, 1}, {Om, -1}}},                  // - 8 sin(Fm - Om)
    {        8, T0, Sin, {{Fm, 1}, {D, 2}, {Gs, -1}}},          // 8 sin(Fm + 2D - Gs)
    {       -7, T0, Sin, {{Gm, 1}, {Fm, 1}, {D, -2}, {Gs, 1}}}, // - 7 sin(Gm + Fm - 2D + Gs)
    {        7, T0, Sin, {{Gm, 1}, {Fm, 1}, {Gs, -1}}},         // 7 sin(Gm + Fm - Gs)
    {       -7, T0, Sin, {{Gm, 1}, {Fm, 1}, {D, -4}}},          // - 7 sin(Gm + Fm - 4D)
    {       -6, T0, Sin, {{Fm, 1}, {Gs, 1}}},                   // - 6 sin(Fm + Gs)
    {       -6, T0, Sin, {{Fm, 3}}},                            // - 6 sin 3Fm
    {        6, T0, Sin, {{Gm, 1}, {Fm, -1}, {Gs, -1}}},        // 6 sin(Gm - Fm - Gs)
    {       -5, T0, Sin, {{Gm, 1}, {Fm, 1}, {Gs, 1}}},          // - 5 sin(Gm + Fm + Gs)
    {       -5, T0, Sin, {{Gm, 1}, {Fm, -1}, {Gs, 1}}},         // - 5 sin(Gm - Fm + Gs)
    {        5, T0, Sin, {{Fm, 1}, {Gs, -1}}},                  // 5 sin(Fm - Gs)
    {        4, T0, Sin, {{Gm, 3}, {Fm, 1}}},                   // 4 sin(3Gm + Fm)
    {       -4, T0, Sin, {{Fm, 1}, {D, -4}}},                   // - 4 sin(Fm - 4D)
    {       -3, T0, Sin, {{Gm, 1}, {Fm, -1}, {D, -4}}},         // - 3 sin(Gm - Fm - 4D)
    {        3, T0, Sin, {{Gm, 1}, {Fm, -3}}},                  // 3 sin(Gm - 3Fm)
    {       -2, T0, Sin, {{Gm, 2}, {Fm, -1}, {D, -4}}},         // - 2 sin(2Gm - Fm - 4D)
    {       -2, T0, Sin, {{Fm, 3}, {D, -2}}},                   // - 2 sin(3Fm - 2D)
    {        2, T0, Sin, {{Gm, 2}, {Fm, -1}, {D, 2}}},          // 2 sin(2Gm - Fm + 2D)
    {        2, T0, Sin, {{Gm, 1}, {Fm, -1}, {D, 2}, {Gs, -1}}},// 2 sin(Gm - Fm + 2D - Gs)
    {        2, T0, Sin, {{Gm, 2}, {Fm, -1}, {D, -2}}},         // 2 sin(2Gm - Fm - 2D)
    {        2, T0, Sin, {{Gm, 3}, {Fm, -1}}},                  // 2 sin(3Gm - Fm)
    {     -624, T0, Sin, {{Fm, 1}, {D, -2}}},                   // - 624 sin(Fm - 2D)  (published series)
    {      117, T0, Sin, {{Fm, 1}, {D, 2}}},                    // 117 sin(Fm + 2D)  (published series)
    {       -5, T0, Sin, {{Fm, 1}, {D, 1}}},                    // - 5 sin(Fm + D)  (published series)
    {        5, T0, Sin, {{Fm, 1}, {D, -1}}},                   // 5 sin(Fm - D)  (published series)
};
static_assert(std::size(moon_latitude) == 34 + 4);

// Moon distance, Earth radii: 60.36298 + 27 terms + 2 terms of the published series
constexpr Term moon_distance[] = {
    { -3.27746, T0, Cos, {{Gm, 1}}},                            // - 3.27746 cos Gm
    {  0.00398, T0, Cos, {{Gm, 1}, {D, -2}, {Gs, -1}}},         // 0.00398 cos(Gm - 2D - Gs)
    { -0.57994, T0, Cos, {{Gm, 1}, {D, -2}}},                   // - 0.57994 cos(Gm - 2D)
    { -0.00366, T0, Cos, {{Gm, 3}}},                            // - 0.00366 cos 3Gm
    { -0.46357, T0, Cos, {{D, 2}}},                             // - 0.46357 cos 2D
    { -0.00295, T0, Cos, {{Gm, 2}, {D, -4}}},                   // - 0.00295 cos(2Gm - 4D)
    { -0.08904, T0, Cos, {{Gm, 2}}},                            // - 0.08904 cos 2Gm
    { -0.00263, T0, Cos, {{D, 1}, {Gs, 1}}},                    // - 0.00263 cos(D + Gs)
    {  0.00249, T0, Cos, {{Gm, 3}, {D, -2}}},                   // 0.00249 cos(3Gm - 2D)
    { -0.03237, T0, Cos, {{D, 2}, {Gs, -1}}},                   // - 0.03237 cos(2D - Gs)
    { -0.00221, T0, Cos, {{Gm, 1}, {D, 2}, {Gs, -1}}},          // - 0.00221 cos(Gm + 2D - Gs)
    { -0.02688, T0, Cos, {{Gm, 1}, {D, 2}}},                    // - 0.02688 cos(Gm + 2D)
    {  0.00185, T0, Cos, {{Fm, 2}, {D, -2}}},                   // 0.00185 cos(2Fm - 2D)
    { -0.02358, T0, Cos, {{Gm, 1}, {D, -2}, {Gs, 1}}},          // - 0.02358 cos(Gm - 2D + Gs)
    {  -0.0203, T0, Cos, {{Gm, 1}, {Gs, -1}}},                  // - 0.0203 cos(Gm - Gs)
    { -0.00161, T0, Cos, {{D, 2}, {Gs, -2}}},                   // - 0.00161 cos(2D - 2Gs)
    {  0.01719, T0, Cos, {{D, 1}}},                             // 0.01719 cos D
    {  0.00147, T0, Cos, {{Gm, 1}, {Fm, 2}, {D, -2}}},          // 0.00147 cos(Gm + 2Fm - 2D)
    {  0.01671, T0, Cos, {{Gm, 1}, {Gs, 1}}},                   // 0.01671 cos(Gm + Gs)
    { -0.00142, T0, Cos, {{D, 4}}},                             // - 0.00142 cos 4D
    {  0.01247, T0, Cos, {{Gm, 1}, {Fm, -2}}},                  // 0.01247 cos(Gm - 2Fm)
    {  0.00139, T0, Cos, {{Gm, 2}, {D, -2}, {Gs, 1}}},          // 0.00139 cos(2Gm - 2D + Gs)
    {  0.00704, T0, Cos, {{Gs, 1}}},                            // 0.00704 cos Gs
    { -0.00118, T0, Cos, {{Gm, 1}, {D, -4}, {Gs, 1}}},          // - 0.00118 cos(Gm - 4D + Gs)
    {  0.00529, T0, Cos, {{D, 2}, {Gs, 1}}},                    // 0.00529 cos(2D + Gs)
    { -0.00524, T0, Cos, {{Gm, 1}, {D, -4}}},                   // - 0.00524 cos(Gm - 4D)
    {  -0.0011, T0, Cos, {{Gm, 2}, {Gs, -1}}},                  // - 0.0011 cos(2Gm - Gs)
    {  0.03865, T0, Cos, {{Gm, 2}, {D, -2}}},                   // 0.03865 cos(2Gm - 2D)  (published series)
    { -0.00116, T0, Cos, {{Gm, 2}, {D, 2}}},                    // - 0.00116 cos(2Gm + 2D)  (published series)
};
static_assert(std::size(moon_distance) == 27 + 2);
// clang-format on

// The three series with their shared arguments.
constexpr auto Plan_Moon() {
    Arg_List args{};
    const auto lon = Compile_Terms(moon_longitude, args);
    const auto lat = Compile_Terms(moon_latitude, args);
    const auto dist = Compile_Terms(moon_distance, args);
    return Plan_Series(args, true, lon, lat, dist);
}
constexpr auto moon = Plan_Moon();

}  // namespace

void Moon_Series(double jd, double& lon, double& lat, double& dist, double& age) {
    Fund_Args(jd);
    double d = fund_args.days_j2000, t = fund_args.cent_1900;
    Arg_Values v;
    v[Gm] = (0.03629164709 * d + 0.374897) * 2 * pi;
    v[Fm] = (0.0367481952 * d + 0.259091) * 2 * pi;
    v[D] = (0.03386319198 * d + 0.827362) * 2 * pi;
    v[Om] = (0.347343 - 0.00014709391 * d) * 2 * pi;
    v[Ls16] = Deg_To_Rad(fund_args.arg_ls / 3600) * 16;
    v[L2_18] = Deg_To_Rad(fund_args.arg_l2 / 3600) * 18;
    Fund_Arg_Set& set = fund_args;
    Plan_Values_Of<moon> values;
    Eval_Plan<moon>(v, set, values);
    double lon_arcsec = Sum_Plan<moon, 0>(set.arg_lm, values, t);
    double lat_arcsec = Sum_Plan<moon, 1>(0, values, t);
    dist = Sum_Plan<moon, 2>(60.36298, values, t);
    age = Frac(Frac((jd - 1721088.5) / 29.53059) + 0.25);
    lon = Bas_Int(lon_arcsec / 3600, 360);
    lat = lat_arcsec / 3600;
}
}  // namespace zorev::internal
