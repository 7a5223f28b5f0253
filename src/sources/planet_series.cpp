// The heliocentric series of the planets, Pluto and the Earth (mean ecliptic and equinox of date), the
// dispatch by body number and the geocentric place.
#include <cstddef>
#include <iterator>
#include <limits>

#include "base/fast_trig.h"  // before base/mathx.h, whose pi its code must not see
#include "coords/angles.h"
#include "sources/series.h"
#include "sources/series_plan.h"
#include "sources/series_terms.h"

namespace zorev::internal {
namespace {

// One table per coordinate and body, one row per term in summation order: coefficient, power of T, sine,
// cosine or bare, and the argument as (argument, multiplier) pairs. Longitude and latitude rows are in
// arcseconds, radius rows in AU. Rows marked "published series" are terms taken from Van Flandern and
// Pulkkinen (1979); they follow the other terms of their table.
// clang-format off
// Earth longitude, arcseconds: Ls + 12 terms
constexpr Term earth_longitude[] = {
    {     6910, T0, Sin, {{Gs, 1}}},                            // 6910 sin Gs
    {       72, T0, Sin, {{Gs, 2}}},                            // 72 sin 2Gs
    {      -17, T1, Sin, {{Gs, 1}}},                            // - 17 T sin Gs
    {       -7, T0, Cos, {{Gs, 1}, {G5, -1}}},                  // - 7 cos(Gs - G5)
    {        6, T0, Sin, {{Lm, 2}, {Ls, -2}}},                  // 6 sin(2Lm - 2Ls)
    {        5, T0, Sin, {{Gs, 4}, {G4, 8}, {G5, 3}}},          // 5 sin(4Gs + 8G4 + 3G5)
    {       -5, T0, Cos, {{Gs, 2}, {G2, -2}}},                  // - 5 cos(2Gs - 2G2)
    {       -4, T0, Sin, {{Gs, 1}, {G2, -1}}},                  // - 4 sin(Gs - G2)
    {        4, T0, Cos, {{Gs, 4}, {G4, -8}, {G5, 3}}},         // 4 cos(4Gs - 8G4 + 3G5)
    {        3, T0, Sin, {{Gs, 2}, {G2, -2}}},                  // 3 sin(2Gs - 2G2)
    {       -3, T0, Sin, {{G5, 1}}},                            // - 3 sin G5
    {       -3, T0, Sin, {{Gs, 2}, {G5, -2}}},                  // - 3 sin(2Gs - 2G5)
};
static_assert(std::size(earth_longitude) == 12);

// Earth radius vector, AU: 1.00014 + 2 terms
constexpr Term earth_radius[] = {
    { -0.01675, T0, Cos, {{Gs, 1}}},                            // - 0.01675 cos Gs
    { -0.00014, T0, Cos, {{Gs, 2}}},                            // - 0.00014 cos 2Gs
};
static_assert(std::size(earth_radius) == 2);

// Mercury longitude, arcseconds: L1 + 15 terms
constexpr Term mercury_longitude[] = {
    {    84378, T0, Sin, {{G1, 1}}},                            // 84378 sin G1
    {    10733, T0, Sin, {{G1, 2}}},                            // 10733 sin 2G1
    {     1892, T0, Sin, {{G1, 3}}},                            // 1892 sin 3G1
    {     -646, T0, Sin, {{F1, 2}}},                            // - 646 sin 2F1
    {      381, T0, Sin, {{G1, 4}}},                            // 381 sin 4G1
    {     -306, T0, Sin, {{G1, 1}, {F1, -2}}},                  // - 306 sin(G1 - 2F1)
    {     -274, T0, Sin, {{G1, 1}, {F1, 2}}},                   // - 274 sin(G1 + 2F1)
    {      -92, T0, Sin, {{G1, 2}, {F1, 2}}},                   // - 92 sin(2G1 + 2F1)
    {       83, T0, Sin, {{G1, 5}}},                            // 83 sin 5G1
    {      -28, T0, Sin, {{G1, 3}, {F1, 2}}},                   // - 28 sin(3G1 + 2F1)
    {       25, T0, Sin, {{G1, 2}, {F1, -2}}},                  // 25 sin(2G1 - 2F1)
    {       19, T0, Sin, {{G1, 6}}},                            // 19 sin 6G1
    {       -9, T0, Sin, {{G1, 4}, {F1, 2}}},                   // - 9 sin(4G1 + 2F1)
    {        8, T1, Sin, {{G1, 1}}},                            // 8 T sin G1
    {        7, T0, Cos, {{G1, 1}, {G2, -5}}},                  // 7 cos(G1 - 5G2)
};
static_assert(std::size(mercury_longitude) == 15);

// Mercury latitude, arcseconds: 0 + 10 terms
constexpr Term mercury_latitude[] = {
    {    24134, T0, Sin, {{F1, 1}}},                            // 24134 sin F1
    {     5180, T0, Sin, {{G1, 1}, {F1, -1}}},                  // 5180 sin(G1 - F1)
    {     4910, T0, Sin, {{G1, 1}, {F1, 1}}},                   // 4910 sin(G1 + F1)
    {     1124, T0, Sin, {{G1, 2}, {F1, 1}}},                   // 1124 sin(2G1 + F1)
    {      271, T0, Sin, {{G1, 3}, {F1, 1}}},                   // 271 sin(3G1 + F1)
    {      132, T0, Sin, {{G1, 2}, {F1, -1}}},                  // 132 sin(2G1 - F1)
    {       67, T0, Sin, {{G1, 4}, {F1, 1}}},                   // 67 sin(4G1 + F1)
    {       18, T0, Sin, {{G1, 5}, {F1, 1}}},                   // 18 sin(5G1 + F1)
    {      -10, T0, Sin, {{F1, 3}}},                            // - 10 sin 3F1
    {        9, T0, Sin, {{G1, 1}, {F1, -3}}},                  // 9 sin(G1 - 3F1)
};
static_assert(std::size(mercury_latitude) == 10);

// Mercury radius vector, AU: 0.39528 + 4 terms
constexpr Term mercury_radius[] = {
    { -0.07834, T0, Cos, {{G1, 1}}},                            // - 0.07834 cos G1
    { -0.00795, T0, Cos, {{G1, 2}}},                            // - 0.00795 cos 2G1
    { -0.00121, T0, Cos, {{G1, 3}}},                            // - 0.00121 cos 3G1
    { -0.00022, T0, Cos, {{G1, 4}}},                            // - 0.00022 cos 4G1
};
static_assert(std::size(mercury_radius) == 4);

// Venus longitude, arcseconds: L2 + 6 terms
constexpr Term venus_longitude[] = {
    {     2814, T0, Sin, {{G2, 1}}},                            // 2814 sin G2
    {     -181, T0, Sin, {{F2, 2}}},                            // - 181 sin 2F2
    {      -20, T1, Sin, {{G2, 1}}},                            // - 20 T sin G2
    {       12, T0, Sin, {{G2, 2}}},                            // 12 sin 2G2
    {      -10, T0, Cos, {{Gs, 2}, {G2, -2}}},                  // - 10 cos(2Gs - 2G2)
    {        7, T0, Cos, {{Gs, 3}, {G2, -3}}},                  // 7 cos(3Gs - 3G2)
};
static_assert(std::size(venus_longitude) == 6);

// Venus latitude, arcseconds: 0 + 3 terms
constexpr Term venus_latitude[] = {
    {    12215, T0, Sin, {{F2, 1}}},                            // 12215 sin F2
    {       83, T0, Sin, {{G2, 1}, {F2, 1}}},                   // 83 sin(G2 + F2)
    {       83, T0, Sin, {{G2, 1}, {F2, -1}}},                  // 83 sin(G2 - F2)
};
static_assert(std::size(venus_latitude) == 3);

// Venus radius vector, AU: 0.72335 + 1 terms
constexpr Term venus_radius[] = {
    { -0.00493, T0, Cos, {{G2, 1}}},                            // - 0.00493 cos G2
};
static_assert(std::size(venus_radius) == 1);

// Mars longitude, arcseconds: L4 + 21 terms + 2 terms of the published series
constexpr Term mars_longitude[] = {
    {    38451, T0, Sin, {{G4, 1}}},                            // 38451 sin G4
    {     2238, T0, Sin, {{G4, 2}}},                            // 2238 sin 2G4
    {      181, T0, Sin, {{G4, 3}}},                            // 181 sin 3G4
    {      -52, T0, Sin, {{F4, 2}}},                            // - 52 sin 2F4
    {       37, T1, Sin, {{G4, 1}}},                            // 37 T sin G4
    {      -22, T0, Cos, {{G4, 1}, {G5, -2}}},                  // - 22 cos(G4 - 2G5)
    {      -19, T0, Sin, {{G4, 1}, {G5, -1}}},                  // - 19 sin(G4 - G5)
    {       17, T0, Cos, {{G4, 1}, {G5, -1}}},                  // 17 cos(G4 - G5)
    {       17, T0, Sin, {{G4, 4}}},                            // 17 sin 4G4
    {       13, T0, Cos, {{Gs, 1}, {G4, -2}}},                  // 13 cos(Gs - 2G4)
    {      -10, T0, Sin, {{G4, 1}, {F4, -2}}},                  // - 10 sin(G4 - 2F4)
    {      -10, T0, Sin, {{G4, 1}, {F4, 2}}},                   // - 10 sin(G4 + 2F4)
    {        7, T0, Cos, {{Gs, 1}, {G4, -1}}},                  // 7 cos(Gs - G4)
    {       -7, T0, Cos, {{Gs, 2}, {G4, -3}}},                  // - 7 cos(2Gs - 3G4)
    {       -5, T0, Sin, {{G2, 1}, {G4, -3}}},                  // - 5 sin(G2 - 3G4)
    {       -5, T0, Sin, {{Gs, 1}, {G4, -1}}},                  // - 5 sin(Gs - G4)
    {       -5, T0, Sin, {{Gs, 1}, {G4, -2}}},                  // - 5 sin(Gs - 2G4)
    {       -4, T0, Cos, {{Gs, 2}, {G4, -4}}},                  // - 4 cos(2Gs - 4G4)
    {        4, T1, Sin, {{G4, 2}}},                            // 4 T sin 2G4
    {        4, T0, Cos, {{G5, 1}}},                            // 4 cos G5
    {        3, T0, Cos, {{G2, 1}, {G4, -3}}},                  // 3 cos(G2 - 3G4)
    {      -16, T0, Cos, {{G4, 2}, {G5, -2}}},                  // - 16 cos(2G4 - 2G5)  (published series)
    {        3, T0, Sin, {{G4, 2}, {G5, -2}}},                  // 3 sin(2G4 - 2G5)  (published series)
};
static_assert(std::size(mars_longitude) == 21 + 2);

// Mars latitude, arcseconds: 0 + 4 terms
constexpr Term mars_latitude[] = {
    {     6603, T0, Sin, {{F4, 1}}},                            // 6603 sin F4
    {      622, T0, Sin, {{G4, 1}, {F4, -1}}},                  // 622 sin(G4 - F4)
    {      615, T0, Sin, {{G4, 1}, {F4, 1}}},                   // 615 sin(G4 + F4)
    {       64, T0, Sin, {{G4, 2}, {F4, 1}}},                   // 64 sin(2G4 + F4)
};
static_assert(std::size(mars_latitude) == 4);

// Mars radius vector, AU: 1.53031 + 3 terms
constexpr Term mars_radius[] = {
    {  -0.1417, T0, Cos, {{G4, 1}}},                            // - 0.1417 cos G4
    {  -0.0066, T0, Cos, {{G4, 2}}},                            // - 0.0066 cos 2G4
    { -0.00047, T0, Cos, {{G4, 3}}},                            // - 0.00047 cos 3G4
};
static_assert(std::size(mars_radius) == 3);

// Jupiter longitude, arcseconds: L5 + 52 terms + 2 terms of the published series
constexpr Term jupiter_longitude[] = {
    {    19934, T0, Sin, {{G5, 1}}},                            // 19934 sin G5
    {     5023, T1, Bare, {}},                                  // 5023 T
    {     2511, T0, Bare, {}},                                  // 2511
    {     1093, T0, Cos, {{G5, 2}, {G6, -5}}},                  // 1093 cos(2G5 - 5G6)
    {      601, T0, Sin, {{G5, 2}}},                            // 601 sin 2G5
    {     -479, T0, Sin, {{G5, 2}, {G6, -5}}},                  // - 479 sin(2G5 - 5G6)
    {     -185, T0, Sin, {{G5, 2}, {G6, -2}}},                  // - 185 sin(2G5 - 2G6)
    {      137, T0, Sin, {{G5, 3}, {G6, -5}}},                  // 137 sin(3G5 - 5G6)
    {     -131, T0, Sin, {{G5, 1}, {G6, -2}}},                  // - 131 sin(G5 - 2G6)
    {       79, T0, Cos, {{G5, 1}, {G6, -1}}},                  // 79 cos(G5 - G6)
    {      -76, T0, Cos, {{G5, 2}, {G6, -2}}},                  // - 76 cos(2G5 - 2G6)
    {      -74, T1, Cos, {{G5, 1}}},                            // - 74 T cos G5
    {       68, T1, Sin, {{G5, 1}}},                            // 68 T sin G5
    {       66, T0, Cos, {{G5, 2}, {G6, -3}}},                  // 66 cos(2G5 - 3G6)
    {       63, T0, Cos, {{G5, 3}, {G6, -5}}},                  // 63 cos(3G5 - 5G6)
    {       53, T0, Cos, {{G5, 1}, {G6, -5}}},                  // 53 cos(G5 - 5G6)
    {       49, T0, Sin, {{G5, 2}, {G6, -3}}},                  // 49 sin(2G5 - 3G6)
    {      -37, T0, Cos, {{G5, 1}}},                            // - 37 cos G5
    {       25, T0, Sin, {{L5, 2}}},                            // 25 sin 2L5
    {       25, T0, Sin, {{G5, 3}}},                            // 25 sin 3G5
    {      -23, T0, Sin, {{G5, 1}, {G6, -5}}},                  // - 23 sin(G5 - 5G6)
    {       17, T0, Cos, {{G5, 2}, {G6, -4}}},                  // 17 cos(2G5 - 4G6)
    {       17, T0, Cos, {{G5, 3}, {G6, -3}}},                  // 17 cos(3G5 - 3G6)
    {      -14, T0, Sin, {{G5, 1}, {G6, -1}}},                  // - 14 sin(G5 - G6)
    {      -13, T0, Sin, {{G5, 3}, {G6, -4}}},                  // - 13 sin(3G5 - 4G6)
    {       -9, T0, Cos, {{L5, 1}}},                            // - 9 cos L5
    {        9, T0, Cos, {{G6, 1}}},                            // 9 cos G6
    {       -9, T0, Sin, {{G6, 1}}},                            // - 9 sin G6
    {       -9, T0, Sin, {{G5, 3}, {G6, -2}}},                  // - 9 sin(3G5 - 2G6)
    {        9, T0, Sin, {{G5, 4}, {G6, -5}}},                  // 9 sin(4G5 - 5G6)
    {        9, T0, Sin, {{G5, 2}, {G6, -6}, {G7, 3}}},         // 9 sin(2G5 - 6G6 + 3G7)
    {       -8, T0, Cos, {{G5, 4}, {G6, -10}}},                 // - 8 cos(4G5 - 10G6)
    {        7, T0, Cos, {{G5, 3}, {G6, -4}}},                  // 7 cos(3G5 - 4G6)
    {       -7, T0, Cos, {{G5, 1}, {G6, -3}}},                  // - 7 cos(G5 - 3G6)
    {       -7, T0, Sin, {{G5, 4}, {G6, -10}}},                 // - 7 sin(4G5 - 10G6)
    {       -7, T0, Sin, {{G5, 1}, {G6, -3}}},                  // - 7 sin(G5 - 3G6)
    {        6, T0, Cos, {{G5, 4}, {G6, -5}}},                  // 6 cos(4G5 - 5G6)
    {       -6, T0, Sin, {{G5, 3}, {G6, -3}}},                  // - 6 sin(3G5 - 3G6)
    {        5, T0, Cos, {{G6, 2}}},                            // 5 cos 2G6
    {       -4, T0, Sin, {{G5, 4}, {G6, -4}}},                  // - 4 sin(4G5 - 4G6)
    {       -4, T0, Cos, {{G6, 3}}},                            // - 4 cos 3G6
    {        4, T0, Cos, {{G5, 2}, {G6, -1}}},                  // 4 cos(2G5 - G6)
    {       -4, T0, Cos, {{G5, 3}, {G6, -2}}},                  // - 4 cos(3G5 - 2G6)
    {       -4, T1, Cos, {{G5, 2}}},                            // - 4 T cos 2G5
    {        3, T1, Sin, {{G5, 2}}},                            // 3 T sin 2G5
    {        3, T0, Cos, {{G6, 5}}},                            // 3 cos 5G6
    {        3, T0, Cos, {{G5, 5}, {G6, -10}}},                 // 3 cos(5G5 - 10G6)
    {        3, T0, Sin, {{G6, 2}}},                            // 3 sin 2G6
    {       -2, T0, Sin, {{L5, 2}, {G5, -1}}},                  // - 2 sin(2L5 - G5)
    {        2, T0, Sin, {{L5, 2}, {G5, 1}}},                   // 2 sin(2L5 + G5)
    {       -2, T1, Sin, {{G5, 3}, {G6, -5}}},                  // - 2 T sin(3G5 - 5G6)
    {       -2, T1, Sin, {{G5, 1}, {G6, -5}}},                  // - 2 T sin(G5 - 5G6)
    {      -43, T1, Sin, {{G5, 2}, {G6, -5}}},                  // - 43 T sin(2G5 - 5G6)  (published series)
    {      -19, T1, Cos, {{G5, 2}, {G6, -5}}},                  // - 19 T cos(2G5 - 5G6)  (published series)
};
static_assert(std::size(jupiter_longitude) == 52 + 2);

// Jupiter latitude, arcseconds: 0 + 12 terms
constexpr Term jupiter_latitude[] = {
    {    -4692, T0, Cos, {{G5, 1}}},                            // - 4692 cos G5
    {      259, T0, Sin, {{G5, 1}}},                            // 259 sin G5
    {      227, T0, Bare, {}},                                  // 227
    {     -227, T0, Cos, {{G5, 2}}},                            // - 227 cos 2G5
    {       30, T1, Sin, {{G5, 1}}},                            // 30 T sin G5
    {       21, T1, Cos, {{G5, 1}}},                            // 21 T cos G5
    {       16, T0, Sin, {{G5, 3}, {G6, -5}}},                  // 16 sin(3G5 - 5G6)
    {      -13, T0, Sin, {{G5, 1}, {G6, -5}}},                  // - 13 sin(G5 - 5G6)
    {      -12, T0, Cos, {{G5, 3}}},                            // - 12 cos 3G5
    {       12, T0, Sin, {{G5, 2}}},                            // 12 sin 2G5
    {        7, T0, Cos, {{G5, 3}, {G6, -5}}},                  // 7 cos(3G5 - 5G6)
    {       -5, T0, Cos, {{G5, 1}, {G6, -5}}},                  // - 5 cos(G5 - 5G6)
};
static_assert(std::size(jupiter_latitude) == 12);

// Jupiter radius vector, AU: 5.20883 + 16 terms
constexpr Term jupiter_radius[] = {
    { -0.25122, T0, Cos, {{G5, 1}}},                            // - 0.25122 cos G5
    { -0.00604, T0, Cos, {{G5, 2}}},                            // - 0.00604 cos 2G5
    {   0.0026, T0, Cos, {{G5, 2}, {G6, -2}}},                  // 0.0026 cos(2G5 - 2G6)
    {  -0.0017, T0, Cos, {{G5, 3}, {G6, -5}}},                  // - 0.0017 cos(3G5 - 5G6)
    { -0.00091, T1, Sin, {{G5, 1}}},                            // - 0.00091 T sin G5
    { -0.00084, T1, Cos, {{G5, 1}}},                            // - 0.00084 T cos G5
    {  0.00069, T0, Sin, {{G5, 2}, {G6, -3}}},                  // 0.00069 sin(2G5 - 3G6)
    { -0.00067, T0, Sin, {{G5, 1}, {G6, -5}}},                  // - 0.00067 sin(G5 - 5G6)
    {  0.00066, T0, Sin, {{G5, 3}, {G6, -5}}},                  // 0.00066 sin(3G5 - 5G6)
    {  0.00063, T0, Sin, {{G5, 1}, {G6, -1}}},                  // 0.00063 sin(G5 - G6)
    { -0.00051, T0, Cos, {{G5, 2}, {G6, -3}}},                  // - 0.00051 cos(2G5 - 3G6)
    { -0.00046, T0, Sin, {{G5, 1}}},                            // - 0.00046 sin G5
    { -0.00029, T0, Cos, {{G5, 1}, {G6, -5}}},                  // - 0.00029 cos(G5 - 5G6)
    {  0.00027, T0, Cos, {{G5, 1}, {G6, -2}}},                  // 0.00027 cos(G5 - 2G6)
    { -0.00022, T0, Cos, {{G5, 3}}},                            // - 0.00022 cos 3G5
    { -0.00021, T0, Sin, {{G5, 2}, {G6, -5}}},                  // - 0.00021 sin(2G5 - 5G6)
};
static_assert(std::size(jupiter_radius) == 16);

// Saturn longitude, arcseconds: L6 + 72 terms + 6 terms of the published series
constexpr Term saturn_longitude[] = {
    {    23045, T0, Sin, {{G6, 1}}},                            // 23045 sin G6
    {     5014, T1, Bare, {}},                                  // 5014 T
    {    -2689, T0, Cos, {{G5, 2}, {G6, -5}}},                  // - 2689 cos(2G5 - 5G6)
    {     2507, T0, Bare, {}},                                  // 2507
    {     1177, T0, Sin, {{G5, 2}, {G6, -5}}},                  // 1177 sin(2G5 - 5G6)
    {      802, T0, Sin, {{G6, 2}}},                            // 802 sin 2G6
    {      425, T0, Sin, {{G5, 1}, {G6, -2}}},                  // 425 sin(G5 - 2G6)
    {     -229, T1, Cos, {{G6, 1}}},                            // - 229 T cos G6
    {     -153, T0, Cos, {{G5, 2}, {G6, -6}}},                  // - 153 cos(2G5 - 6G6)
    {     -142, T2, Sin, {{G6, 1}}},                            // - 142 T² sin G6
    {     -114, T0, Cos, {{G6, 1}}},                            // - 114 cos G6
    {      101, T1, Sin, {{G5, 2}, {G6, -5}}},                  // 101 T sin(2G5 - 5G6)
    {      -70, T0, Cos, {{L6, 2}}},                            // - 70 cos 2L6
    {       67, T0, Sin, {{L6, 2}}},                            // 67 sin 2L6
    {       66, T0, Sin, {{G5, 2}, {G6, -6}}},                  // 66 sin(2G5 - 6G6)
    {       60, T1, Cos, {{G5, 2}, {G6, -5}}},                  // 60 T cos(2G5 - 5G6)
    {       41, T0, Sin, {{G5, 1}, {G6, -3}}},                  // 41 sin(G5 - 3G6)
    {       39, T0, Sin, {{G6, 3}}},                            // 39 sin 3G6
    {       31, T0, Sin, {{G5, 1}, {G6, -1}}},                  // 31 sin(G5 - G6)
    {       31, T0, Sin, {{G5, 2}, {G6, -2}}},                  // 31 sin(2G5 - 2G6)
    {      -29, T0, Cos, {{G5, 2}, {G6, -3}}},                  // - 29 cos(2G5 - 3G6)
    {      -28, T0, Sin, {{G5, 2}, {G6, -6}, {G7, 3}}},         // - 28 sin(2G5 - 6G6 + 3G7)
    {       28, T0, Cos, {{G5, 1}, {G6, -3}}},                  // 28 cos(G5 - 3G6)
    {       22, T1, Sin, {{G5, 2}, {G6, -4}}},                  // 22 T sin(2G5 - 4G6)
    {      -22, T0, Sin, {{G6, 1}, {G7, -3}}},                  // - 22 sin(G6 - 3G7)
    {       20, T0, Sin, {{G5, 2}, {G6, -3}}},                  // 20 sin(2G5 - 3G6)
    {       20, T0, Cos, {{G5, 4}, {G6, -10}}},                 // 20 cos(4G5 - 10G6)
    {       19, T0, Cos, {{G6, 2}, {G7, -3}}},                  // 19 cos(2G6 - 3G7)
    {       19, T0, Sin, {{G5, 4}, {G6, -10}}},                 // 19 sin(4G5 - 10G6)
    {      -17, T1, Cos, {{G6, 2}}},                            // - 17 T cos 2G6
    {      -16, T0, Cos, {{G6, 1}, {G7, -3}}},                  // - 16 cos(G6 - 3G7)
    {      -12, T0, Sin, {{G5, 2}, {G6, -4}}},                  // - 12 sin(2G5 - 4G6)
    {       12, T0, Cos, {{G5, 1}}},                            // 12 cos G5
    {      -12, T0, Sin, {{G6, 2}, {G7, -2}}},                  // - 12 sin(2G6 - 2G7)
    {      -11, T1, Sin, {{G6, 2}}},                            // - 11 T sin 2G6
    {      -11, T0, Cos, {{G5, 2}, {G6, -7}}},                  // - 11 cos(2G5 - 7G6)
    {       10, T0, Sin, {{G6, 2}, {G7, -3}}},                  // 10 sin(2G6 - 3G7)
    {       10, T0, Cos, {{G5, 2}, {G6, 2}}},                   // 10 cos(2G5 + 2G6)
    {        9, T0, Sin, {{G5, 4}, {G6, -9}}},                  // 9 sin(4G5 - 9G6)
    {       -8, T0, Sin, {{G6, 1}, {G7, -2}}},                  // - 8 sin(G6 - 2G7)
    {       -8, T0, Cos, {{L6, 2}, {G6, 1}}},                   // - 8 cos(2L6 + G6)
    {        8, T0, Cos, {{L6, 2}, {G6, -1}}},                  // 8 cos(2L6 - G6)
    {       -8, T0, Sin, {{L6, 2}, {G6, -1}}},                  // - 8 sin(2L6 - G6)
    {        7, T0, Sin, {{L6, 2}, {G6, 1}}},                   // 7 sin(2L6 + G6)
    {       -7, T0, Cos, {{G5, 1}, {G6, -2}}},                  // - 7 cos(G5 - 2G6)
    {       -7, T0, Cos, {{G6, 2}}},                            // - 7 cos 2G6
    {       -6, T1, Sin, {{G5, 4}, {G6, -10}}},                 // - 6 T sin(4G5 - 10G6)
    {        6, T1, Cos, {{G5, 4}, {G6, -10}}},                 // 6 T cos(4G5 - 10G6)
    {        6, T1, Sin, {{G5, 2}, {G6, -6}}},                  // 6 T sin(2G5 - 6G6)
    {       -5, T0, Sin, {{G5, 3}, {G6, -7}}},                  // - 5 sin(3G5 - 7G6)
    {       -5, T0, Cos, {{G6, 2}, {G7, -2}}},                  // - 5 cos(2G6 - 2G7)
    {        5, T0, Sin, {{G5, 3}, {G6, -4}}},                  // 5 sin(3G5 - 4G6)
    {        5, T0, Sin, {{G5, 2}, {G6, -7}}},                  // 5 sin(2G5 - 7G6)
    {        4, T0, Sin, {{G5, 3}, {G6, -5}}},                  // 4 sin(3G5 - 5G6)
    {        4, T1, Cos, {{G5, 1}, {G6, -2}}},                  // 4 T cos(G5 - 2G6)
    {        3, T1, Cos, {{G5, 3}, {G6, -4}}},                  // 3 T cos(3G5 - 4G6)
    {        3, T0, Cos, {{G5, 2}, {G6, -6}, {G7, 3}}},         // 3 cos(2G5 - 6G6 + 3G7)
    {       -3, T1, Sin, {{L6, 2}}},                            // - 3 T sin 2L6
    {        3, T1, Cos, {{G5, 2}, {G6, -6}}},                  // 3 T cos(2G5 - 6G6)
    {       -3, T1, Cos, {{L6, 2}}},                            // - 3 T cos 2L6
    {        3, T0, Cos, {{G5, 4}, {G6, -9}}},                  // 3 cos(4G5 - 9G6)
    {        3, T0, Sin, {{G5, 3}, {G6, -6}}},                  // 3 sin(3G5 - 6G6)
    {        3, T0, Sin, {{G5, 2}, {G6, -1}}},                  // 3 sin(2G5 - G6)
    {        3, T0, Sin, {{G5, 1}, {G6, -4}}},                  // 3 sin(G5 - 4G6)
    {        2, T0, Cos, {{G6, 3}, {G7, -3}}},                  // 2 cos(3G6 - 3G7)
    {        2, T1, Sin, {{G5, 1}, {G6, -2}}},                  // 2 T sin(G5 - 2G6)
    {        2, T0, Sin, {{G6, 4}}},                            // 2 sin 4G6
    {       -2, T0, Cos, {{G5, 3}, {G6, -4}}},                  // - 2 cos(3G5 - 4G6)
    {       -2, T0, Cos, {{G5, 2}, {G6, -1}}},                  // - 2 cos(2G5 - G6)
    {       -2, T0, Sin, {{G5, 2}, {G6, -7}, {G7, 3}}},         // - 2 sin(2G5 - 7G6 + 3G7)
    {        2, T0, Cos, {{G5, 1}, {G6, -4}}},                  // 2 cos(G5 - 4G6)
    {        2, T0, Cos, {{G5, 4}, {G6, -11}}},                 // 2 cos(4G5 - 11G6)
    {     -826, T0, Cos, {{G5, 2}, {G6, -4}}},                  // - 826 cos(2G5 - 4G6)  (published series)
    {        8, T0, Cos, {{G6, 1}, {G7, -1}}},                  // 8 cos(G6 - G7)  (published series)
    {       -5, T0, Cos, {{G5, 3}, {G6, -3}}},                  // - 5 cos(3G5 - 3G6)  (published series)
    {        3, T1, Cos, {{G5, 2}, {G6, -4}}},                  // 3 T cos(2G5 - 4G6)  (published series)
    {        3, T0, Cos, {{G5, 3}, {G6, -7}}},                  // 3 cos(3G5 - 7G6)  (published series)
    {       -2, T0, Sin, {{G6, 1}, {G7, -1}}},                  // - 2 sin(G6 - G7)  (published series)
};
static_assert(std::size(saturn_longitude) == 72 + 6);

// Saturn latitude, arcseconds: 0 + 26 terms
constexpr Term saturn_latitude[] = {
    {     8297, T0, Sin, {{G6, 1}}},                            // 8297 sin G6
    {    -3346, T0, Cos, {{G6, 1}}},                            // - 3346 cos G6
    {      462, T0, Sin, {{G6, 2}}},                            // 462 sin 2G6
    {     -189, T0, Cos, {{G6, 2}}},                            // - 189 cos 2G6
    {      185, T0, Bare, {}},                                  // 185
    {      -79, T1, Cos, {{G6, 1}}},                            // - 79 T cos G6
    {      -71, T0, Cos, {{G5, 2}, {G6, -4}}},                  // - 71 cos(2G5 - 4G6)
    {       46, T0, Sin, {{G5, 2}, {G6, -4}}},                  // 46 sin(2G5 - 4G6)
    {      -45, T0, Cos, {{G5, 2}, {G6, -6}}},                  // - 45 cos(2G5 - 6G6)
    {      -29, T0, Sin, {{G6, 3}}},                            // - 29 sin 3G6
    {      -14, T0, Cos, {{G5, 2}, {G6, -5}}},                  // - 14 cos(2G5 - 5G6)
    {      -11, T0, Cos, {{G6, 3}}},                            // - 11 cos 3G6
    {      -10, T1, Bare, {}},                                  // - 10 T
    {        9, T0, Sin, {{G5, 1}, {G6, -3}}},                  // 9 sin(G5 - 3G6)
    {        8, T0, Sin, {{G5, 1}, {G6, -1}}},                  // 8 sin(G5 - G6)
    {       -6, T0, Sin, {{G5, 2}, {G6, -3}}},                  // - 6 sin(2G5 - 3G6)
    {        5, T0, Sin, {{G5, 2}, {G6, -7}}},                  // 5 sin(2G5 - 7G6)
    {       -5, T0, Cos, {{G5, 2}, {G6, -7}}},                  // - 5 cos(2G5 - 7G6)
    {        4, T0, Sin, {{G5, 2}, {G6, -5}}},                  // 4 sin(2G5 - 5G6)
    {       -4, T1, Sin, {{G6, 2}}},                            // - 4 T sin 2G6
    {       -3, T0, Cos, {{G5, 1}, {G6, -1}}},                  // - 3 cos(G5 - G6)
    {        3, T0, Cos, {{G5, 1}, {G6, -3}}},                  // 3 cos(G5 - 3G6)
    {        3, T1, Sin, {{G5, 2}, {G6, -4}}},                  // 3 T sin(2G5 - 4G6)
    {        3, T0, Sin, {{G5, 1}, {G6, -2}}},                  // 3 sin(G5 - 2G6)
    {        2, T0, Sin, {{G6, 4}}},                            // 2 sin 4G6
    {       -2, T0, Cos, {{G5, 2}, {G6, -2}}},                  // - 2 cos(2G5 - 2G6)
};
static_assert(std::size(saturn_latitude) == 26);

// Saturn radius vector, AU: 9.55774 + 23 terms
constexpr Term saturn_radius[] = {
    { -0.53252, T0, Cos, {{G6, 1}}},                            // - 0.53252 cos G6
    { -0.01878, T0, Sin, {{G5, 2}, {G6, -4}}},                  // - 0.01878 sin(2G5 - 4G6)
    { -0.01482, T0, Cos, {{G6, 2}}},                            // - 0.01482 cos 2G6
    {  0.00817, T0, Sin, {{G5, 1}, {G6, -1}}},                  // 0.00817 sin(G5 - G6)
    { -0.00539, T0, Cos, {{G5, 1}, {G6, -2}}},                  // - 0.00539 cos(G5 - 2G6)
    { -0.00524, T1, Sin, {{G6, 1}}},                            // - 0.00524 T sin G6
    {  0.00349, T0, Sin, {{G5, 2}, {G6, -5}}},                  // 0.00349 sin(2G5 - 5G6)
    {  0.00328, T1, Cos, {{G6, 1}}},                            // 0.00328 T cos G6
    { -0.00225, T0, Sin, {{G6, 1}}},                            // - 0.00225 sin G6
    {  0.00149, T0, Cos, {{G5, 2}, {G6, -6}}},                  // 0.00149 cos(2G5 - 6G6)
    { -0.00126, T0, Cos, {{G5, 2}, {G6, -2}}},                  // - 0.00126 cos(2G5 - 2G6)
    {  0.00104, T0, Cos, {{G5, 1}, {G6, -1}}},                  // 0.00104 cos(G5 - G6)
    {  0.00101, T0, Cos, {{G5, 2}, {G6, -5}}},                  // 0.00101 cos(2G5 - 5G6)
    {  0.00098, T0, Cos, {{G5, 1}, {G6, -3}}},                  // 0.00098 cos(G5 - 3G6)
    { -0.00073, T0, Cos, {{G5, 2}}},                            // - 0.00073 cos 2G5
    { -0.00062, T0, Cos, {{G6, 3}}},                            // - 0.00062 cos 3G6
    {  0.00042, T0, Sin, {{G6, 2}, {G7, -3}}},                  // 0.00042 sin(2G6 - 3G7)
    {  0.00041, T0, Sin, {{G5, 2}, {G6, -2}}},                  // 0.00041 sin(2G5 - 2G6)
    {  -0.0004, T0, Sin, {{G5, 1}, {G6, -3}}},                  // - 0.0004 sin(G5 - 3G6)
    {   0.0004, T0, Cos, {{G5, 2}, {G6, -4}}},                  // 0.0004 cos(2G5 - 4G6)
    { -0.00028, T1, Bare, {}},                                  // - 0.00028 T
    { -0.00023, T0, Sin, {{G5, 1}}},                            // - 0.00023 sin G5
    {   0.0002, T0, Sin, {{G5, 2}, {G6, -7}}},                  // 0.0002 sin(2G5 - 7G6)
};
static_assert(std::size(saturn_radius) == 23);

// Uranus longitude, arcseconds: L7 + 34 terms + 4 terms of the published series
constexpr Term uranus_longitude[] = {
    {    19397, T0, Sin, {{G7, 1}}},                            // 19397 sin G7
    {      570, T0, Sin, {{G7, 2}}},                            // 570 sin 2G7
    {     -536, T1, Cos, {{G7, 1}}},                            // - 536 T cos G7
    {      143, T0, Sin, {{G6, 1}, {G7, -2}}},                  // 143 sin(G6 - 2G7)
    {      110, T1, Sin, {{G7, 1}}},                            // 110 T sin G7
    {      102, T0, Sin, {{G6, 1}, {G7, -3}}},                  // 102 sin(G6 - 3G7)
    {       76, T0, Cos, {{G6, 1}, {G7, -3}}},                  // 76 cos(G6 - 3G7)
    {      -49, T0, Sin, {{G5, 1}, {G7, -1}}},                  // - 49 sin(G5 - G7)
    {       32, T2, Bare, {}},                                  // 32 T²
    {      -30, T1, Cos, {{G7, 2}}},                            // - 30 T cos 2G7
    {       29, T0, Sin, {{G5, 2}, {G6, -6}, {G7, 3}}},         // 29 sin(2G5 - 6G6 + 3G7)
    {       29, T0, Cos, {{G7, 2}, {G8, -2}}},                  // 29 cos(2G7 - 2G8)
    {      -28, T0, Cos, {{G7, 1}, {G8, -1}}},                  // - 28 cos(G7 - G8)
    {       23, T0, Sin, {{G7, 3}}},                            // 23 sin 3G7
    {      -21, T0, Cos, {{G5, 1}, {G7, -1}}},                  // - 21 cos(G5 - G7)
    {       20, T0, Sin, {{G7, 1}, {G8, -1}}},                  // 20 sin(G7 - G8)
    {       20, T0, Cos, {{G6, 1}, {G7, -2}}},                  // 20 cos(G6 - 2G7)
    {      -19, T0, Cos, {{G6, 1}, {G7, -1}}},                  // - 19 cos(G6 - G7)
    {       17, T0, Sin, {{G7, 2}, {G8, -3}}},                  // 17 sin(2G7 - 3G8)
    {       14, T0, Sin, {{G7, 3}, {G8, -3}}},                  // 14 sin(3G7 - 3G8)
    {       13, T0, Sin, {{G6, 1}, {G7, -1}}},                  // 13 sin(G6 - G7)
    {      -12, T2, Cos, {{G7, 1}}},                            // - 12 T² cos G7
    {      -12, T0, Cos, {{G7, 1}}},                            // - 12 cos G7
    {       10, T0, Sin, {{G7, 2}, {G8, -2}}},                  // 10 sin(2G7 - 2G8)
    {       -9, T0, Sin, {{F7, 2}}},                            // - 9 sin 2F7
    {       -9, T2, Sin, {{G7, 1}}},                            // - 9 T² sin G7
    {        9, T0, Cos, {{G7, 2}, {G8, -3}}},                  // 9 cos(2G7 - 3G8)
    {        6, T0, Sin, {{G5, 2}, {G6, -6}, {G7, 2}}},         // 6 sin(2G5 - 6G6 + 2G7)
    {        6, T0, Cos, {{G5, 2}, {G6, -6}, {G7, 2}}},         // 6 cos(2G5 - 6G6 + 2G7)
    {        5, T0, Sin, {{G6, 1}, {G7, -4}}},                  // 5 sin(G6 - 4G7)
    {       -4, T0, Sin, {{G7, 3}, {G8, -4}}},                  // - 4 sin(3G7 - 4G8)
    {        4, T0, Cos, {{G7, 3}, {G8, -3}}},                  // 4 cos(3G7 - 3G8)
    {       -3, T0, Cos, {{G8, 1}}},                            // - 3 cos G8
    {       -2, T0, Sin, {{G8, 1}}},                            // - 2 sin G8
    {        8, T1, Cos, {{G6, 1}, {G7, -2}}},                  // 8 T cos(G6 - 2G7)  (published series)
    {        7, T1, Cos, {{G6, 1}, {G7, -3}}},                  // 7 T cos(G6 - 3G7)  (published series)
    {       -7, T1, Sin, {{G6, 1}, {G7, -3}}},                  // - 7 T sin(G6 - 3G7)  (published series)
    {        7, T1, Sin, {{G7, 2}}},                            // 7 T sin 2G7  (published series)
};
static_assert(std::size(uranus_longitude) == 34 + 4);

// Uranus latitude, arcseconds: 0 + 3 terms
constexpr Term uranus_latitude[] = {
    {     2775, T0, Sin, {{F7, 1}}},                            // 2775 sin F7
    {      131, T0, Sin, {{G7, 1}, {F7, -1}}},                  // 131 sin(G7 - F7)
    {      130, T0, Sin, {{G7, 1}, {F7, 1}}},                   // 130 sin(G7 + F7)
};
static_assert(std::size(uranus_latitude) == 3);

// Uranus radius vector, AU: 19.21216 + 11 terms
constexpr Term uranus_radius[] = {
    { -0.90154, T0, Cos, {{G7, 1}}},                            // - 0.90154 cos G7
    { -0.02488, T1, Sin, {{G7, 1}}},                            // - 0.02488 T sin G7
    { -0.00585, T0, Cos, {{G6, 1}, {G7, -2}}},                  // - 0.00585 cos(G6 - 2G7)
    { -0.00508, T1, Cos, {{G7, 1}}},                            // - 0.00508 T cos G7
    { -0.00451, T0, Cos, {{G5, 1}, {G7, -1}}},                  // - 0.00451 cos(G5 - G7)
    {  0.00336, T0, Sin, {{G6, 1}, {G7, -1}}},                  // 0.00336 sin(G6 - G7)
    {  0.00198, T0, Sin, {{G5, 1}, {G7, -1}}},                  // 0.00198 sin(G5 - G7)
    {  0.00118, T0, Cos, {{G6, 1}, {G7, -3}}},                  // 0.00118 cos(G6 - 3G7)
    {  0.00107, T0, Sin, {{G6, 1}, {G7, -2}}},                  // 0.00107 sin(G6 - 2G7)
    { -0.00103, T1, Sin, {{G7, 2}}},                            // - 0.00103 T sin 2G7
    { -0.00081, T0, Cos, {{G7, 3}, {G8, -3}}},                  // - 0.00081 cos(3G7 - 3G8)
};
static_assert(std::size(uranus_radius) == 11);

// Neptune longitude, arcseconds: L8 + 13 terms + 1 term of the published series
constexpr Term neptune_longitude[] = {
    {     3523, T0, Sin, {{G8, 1}}},                            // 3523 sin G8
    {      -50, T0, Sin, {{F8, 2}}},                            // - 50 sin 2F8
    {      -43, T1, Cos, {{G8, 1}}},                            // - 43 T cos G8
    {       29, T0, Sin, {{G5, 1}, {G8, -1}}},                  // 29 sin(G5 - G8)
    {      -18, T0, Cos, {{G5, 1}, {G8, -1}}},                  // - 18 cos(G5 - G8)
    {       13, T0, Cos, {{G6, 1}, {G8, -1}}},                  // 13 cos(G6 - G8)
    {       13, T0, Sin, {{G6, 1}, {G8, 1}}},                   // 13 sin(G6 + G8)
    {       -9, T0, Sin, {{G7, 2}, {G8, -3}}},                  // - 9 sin(2G7 - 3G8)
    {        9, T0, Cos, {{G7, 2}, {G8, -2}}},                  // 9 cos(2G7 - 2G8)
    {       -5, T0, Cos, {{G7, 2}, {G8, -3}}},                  // - 5 cos(2G7 - 3G8)
    {       -4, T1, Sin, {{G8, 1}}},                            // - 4 T sin G8
    {        4, T0, Cos, {{G7, 1}, {G8, -2}}},                  // 4 cos(G7 - 2G8)
    {        4, T2, Sin, {{G8, 1}}},                            // 4 T² sin G8
    {       19, T0, Sin, {{G8, 2}}},                            // 19 sin 2G8  (published series)
};
static_assert(std::size(neptune_longitude) == 13 + 1);

// Neptune latitude, arcseconds: 0 + 4 terms
constexpr Term neptune_latitude[] = {
    {     6404, T0, Sin, {{F8, 1}}},                            // 6404 sin F8
    {       55, T0, Sin, {{G8, 1}, {F8, 1}}},                   // 55 sin(G8 + F8)
    {       55, T0, Sin, {{G8, 1}, {F8, -1}}},                  // 55 sin(G8 - F8)
    {      -33, T1, Sin, {{F8, 1}}},                            // - 33 T sin F8
};
static_assert(std::size(neptune_latitude) == 4);

// Neptune radius vector, AU: 30.07175 + 7 terms
constexpr Term neptune_radius[] = {
    { -0.25701, T0, Cos, {{G8, 1}}},                            // - 0.25701 cos G8
    { -0.00797, T0, Cos, {{L7, 2}, {L8, -2}, {G7, -1}}},        // - 0.00797 cos(2L7 - 2L8 - G7)
    {  0.00409, T0, Cos, {{G5, 1}, {G8, -1}}},                  // 0.00409 cos(G5 - G8)
    { -0.00314, T1, Sin, {{G8, 1}}},                            // - 0.00314 T sin G8
    {   0.0025, T0, Sin, {{G5, 1}, {G8, -1}}},                  // 0.0025 sin(G5 - G8)
    { -0.00194, T0, Sin, {{G6, 1}, {G8, -1}}},                  // - 0.00194 sin(G6 - G8)
    {  0.00185, T0, Cos, {{G6, 1}, {G8, -1}}},                  // 0.00185 cos(G6 - G8)
};
static_assert(std::size(neptune_radius) == 7);

// Pluto longitude, arcseconds: L9 + 9 terms + 2 terms of the published series
constexpr Term pluto_longitude[] = {
    {   101577, T0, Sin, {{G9, 1}}},                            // 101577 sin G9
    {    15517, T0, Sin, {{G9, 2}}},                            // 15517 sin 2G9
    {    -3593, T0, Sin, {{F9, 2}}},                            // - 3593 sin 2F9
    {      839, T0, Sin, {{G9, 4}}},                            // 839 sin 4G9
    {     -757, T0, Sin, {{G9, 2}, {F9, 2}}},                   // - 757 sin(2G9 + 2F9)
    {     -285, T0, Sin, {{G9, 3}, {F9, 2}}},                   // - 285 sin(3G9 + 2F9)
    {      227, T2, Sin, {{G9, 1}}},                            // 227 T² sin G9
    {      218, T0, Sin, {{G9, 2}, {F9, -2}}},                  // 218 sin(2G9 - 2F9)
    {      200, T1, Sin, {{G9, 1}}},                            // 200 T sin G9
    {     3414, T0, Sin, {{G9, 3}}},                            // 3414 sin 3G9  (published series)
    {    -1871, T0, Sin, {{G9, 1}, {F9, 2}}},                   // - 1871 sin(G9 + 2F9)  (published series)
};
static_assert(std::size(pluto_longitude) == 9 + 2);

// Pluto latitude, arcseconds: 0 + 10 terms
constexpr Term pluto_latitude[] = {
    {    57726, T0, Sin, {{F9, 1}}},                            // 57726 sin F9
    {    15257, T0, Sin, {{G9, 1}, {F9, -1}}},                  // 15257 sin(G9 - F9)
    {    14102, T0, Sin, {{G9, 1}, {F9, 1}}},                   // 14102 sin(G9 + F9)
    {     3870, T0, Sin, {{G9, 2}, {F9, 1}}},                   // 3870 sin(2G9 + F9)
    {     1138, T0, Sin, {{G9, 3}, {F9, 1}}},                   // 1138 sin(3G9 + F9)
    {      472, T0, Sin, {{G9, 2}, {F9, -1}}},                  // 472 sin(2G9 - F9)
    {      353, T0, Sin, {{G9, 4}, {F9, 1}}},                   // 353 sin(4G9 + F9)
    {     -144, T0, Sin, {{G9, 1}, {F9, -3}}},                  // - 144 sin(G9 - 3F9)
    {     -119, T0, Sin, {{F9, 3}}},                            // - 119 sin 3F9
    {     -111, T0, Sin, {{G9, 1}, {F9, 3}}},                   // - 111 sin(G9 + 3F9)
};
static_assert(std::size(pluto_latitude) == 10);

// Pluto radius vector, AU: 40.74638 + 4 terms
constexpr Term pluto_radius[] = {
    { -9.58235, T0, Cos, {{G9, 1}}},                            // - 9.58235 cos G9
    { -1.16703, T0, Cos, {{G9, 2}}},                            // - 1.16703 cos 2G9
    { -0.22649, T0, Cos, {{G9, 3}}},                            // - 0.22649 cos 3G9
    { -0.04996, T0, Cos, {{G9, 4}}},                            // - 0.04996 cos 4G9
};
static_assert(std::size(pluto_radius) == 4);
// clang-format on

// The places a series routine writes: longitude and latitude in arcseconds, radius vector in AU.
struct Helio_Out {
    double& lon;
    double& lat;
    double& r;
};

// The plan of a body's three series with the distinct arguments they share: longitude terms (added to the
// mean longitude), latitude terms, and the radius vector's terms (added to its constant).
template <std::size_t L, std::size_t B, std::size_t R>
constexpr auto Plan_Body(const Term (&longitude)[L], const Term (&latitude)[B], const Term (&radius)[R]) {
    Arg_List args{};
    const Compiled_Table<L> lon = Compile_Terms(longitude, args);
    const Compiled_Table<B> lat = Compile_Terms(latitude, args);
    const Compiled_Table<R> rad = Compile_Terms(radius, args);
    return Plan_Series(args, true, lon, lat, rad);
}

template <const auto& P>
void Sum_Body(double mean_longitude, double radius_constant, const Arg_Values& v, const Helio_Out& out) {
    Fund_Arg_Set& set = fund_args;
    const double t = set.cent_1900;
    Plan_Values_Of<P> values;
    Eval_Plan<P>(v, set, values);
    out.lon = Sum_Plan<P, 0>(mean_longitude, values, t);
    out.lat = Sum_Plan<P, 1>(0, values, t);
    out.r = Sum_Plan<P, 2>(radius_constant, values, t);
}

constexpr auto mercury = Plan_Body(mercury_longitude, mercury_latitude, mercury_radius);
constexpr auto venus = Plan_Body(venus_longitude, venus_latitude, venus_radius);
constexpr auto mars = Plan_Body(mars_longitude, mars_latitude, mars_radius);
constexpr auto jupiter = Plan_Body(jupiter_longitude, jupiter_latitude, jupiter_radius);
constexpr auto saturn = Plan_Body(saturn_longitude, saturn_latitude, saturn_radius);
constexpr auto uranus = Plan_Body(uranus_longitude, uranus_latitude, uranus_radius);
constexpr auto neptune = Plan_Body(neptune_longitude, neptune_latitude, neptune_radius);
constexpr auto pluto = Plan_Body(pluto_longitude, pluto_latitude, pluto_radius);

// The Earth's two series with their shared arguments.
constexpr auto Plan_Earth() {
    Arg_List args{};
    const auto lon = Compile_Terms(earth_longitude, args);
    const auto rad = Compile_Terms(earth_radius, args);
    return Plan_Series(args, true, lon, rad);
}
constexpr auto earth = Plan_Earth();
static_assert(earth.args.local_count == 0 && venus.args.local_count == 0, "no argument of their own");

// The argument values of a series whose base arguments are all in the shared set (none to form).
constexpr Arg_Values no_own_values{};

// The Earth: the Sun's geocentric series turned by 180 degrees; latitude exactly zero. Every base argument
// of its series is one of the shared set's.
void Earth_Series(const Helio_Out& out) {
    Fund_Arg_Set& set = fund_args;
    const double t = set.cent_1900;
    Plan_Values_Of<earth> values;
    Eval_Plan<earth>(no_own_values, set, values);
    out.lon = Sum_Plan<earth, 0>(set.arg_ls, values, t) + 648000;
    out.lat = 0;
    out.r = Sum_Plan<earth, 1>(1.00014, values, t);
}

// Each planet's routine forms its own arguments, those that are not in the shared set (d in days from
// J2000).
void Mercury_Series(const Helio_Out& out) {
    double d = fund_args.days_j2000;
    Arg_Values v;
    v[G1] = Anomaly(0.01136759566, 0.485541, d);
    v[F1] = Anomaly(0.01136762384, 0.566441, d);
    Sum_Body<mercury>(Mean_Longitude(40.9237704, 2522.502, d), 0.39528, v, out);
}

void Venus_Series(const Helio_Out& out) { Sum_Body<venus>(fund_args.arg_l2, 0.72335, no_own_values, out); }

void Mars_Series(const Helio_Out& out) {
    double d = fund_args.days_j2000;
    Arg_Values v;
    v[F4] = Anomaly(0.00145569465, 0.849694, d);
    Sum_Body<mars>(Mean_Longitude(5.240711808, 3554.4708, d), 1.53031, v, out);
}

void Jupiter_Series(const Helio_Out& out) {
    Arg_Values v;
    v[L5] = Mean_Longitude(0.830912148, 322.5888, fund_args.days_j2000);
    Sum_Body<jupiter>(v[L5], 5.20883, v, out);
}

void Saturn_Series(const Helio_Out& out) {
    Arg_Values v;
    v[L6] = Mean_Longitude(0.334597356, 479.862, fund_args.days_j2000);
    Sum_Body<saturn>(v[L6], 9.55774, v, out);
}

void Uranus_Series(const Helio_Out& out) {
    Arg_Values v;
    v[F7] = Anomaly(0.00003265562, 0.664614, fund_args.days_j2000);
    Sum_Body<uranus>(fund_args.arg_l7, 19.21216, v, out);
}

void Neptune_Series(const Helio_Out& out) {
    double d = fund_args.days_j2000;
    Arg_Values v;
    v[L8] = Mean_Longitude(0.060195312, 3048.8832, d);
    v[F8] = Anomaly(0.00001663715, 0.480856, d);
    Sum_Body<neptune>(v[L8], 30.07175, v, out);
}

void Pluto_Series(const Helio_Out& out) {
    double d = fund_args.days_j2000;
    Arg_Values v;
    v[G9] = Anomaly(0.00001104864, 0.04102, d);
    v[F9] = Anomaly(0.00001104864, 0.357355, d);
    Sum_Body<pluto>(Mean_Longitude(0.040157352, 2389.8744, d), 40.74638, v, out);
}

// The Earth's heliocentric longitude (degrees) and radius vector (AU) for the Julian date of its last
// evaluation in this thread: the Sun and every body of a moment need the Earth of the same instant, which
// is then evaluated once. A memo cache keyed by its whole input (jd) and thread-local; the same values as a
// fresh evaluation, bit for bit.
struct Earth_Place {
    double jd = std::numeric_limits<double>::quiet_NaN();
    double lon = 0.0, r = 0.0;
};
thread_local Earth_Place earth_place;

using Series_Routine = void (*)(const Helio_Out&);
constexpr Series_Routine series_of_body[10] = {nullptr,        Mercury_Series, Venus_Series,  Earth_Series,
                                               Mars_Series,    Jupiter_Series, Saturn_Series, Uranus_Series,
                                               Neptune_Series, Pluto_Series};

}  // namespace

void Planet_Helio(Body body, double jd, double& lon, double& lat, double& r) {
    Fund_Args(jd);
    if (body == Body::Earth && jd == earth_place.jd) {  // NaN never matches
        lon = earth_place.lon;
        lat = 0.0;
        r = earth_place.r;
        return;
    }
    // The Sun and the Moon run no series: the places keep what the caller held.
    int number = Body_No(body);
    if (number >= 1 && number <= 9) series_of_body[number](Helio_Out{lon, lat, r});
    lon = Bas_Int(lon / 3600, 360);
    lat = lat / 3600;
    if (body == Body::Earth) earth_place = {jd, lon, r};
}

void Geocentric(double jd, double lon, double lat, double r, double& glon, double& glat, double& delta) {
    double earth_lon, earth_lat, earth_r;
    Planet_Helio(Body::Earth, jd, earth_lon, earth_lat, earth_r);
    double x, y, z, earth_x, earth_y;
    Sph_To_Rect_Deg(r, lon, lat, x, y, z);
    Polar_To_Rect_Deg(earth_r, earth_lon, earth_x, earth_y);
    Rect_To_Sph_Deg(x - earth_x, y - earth_y, z, delta, glon, glat);
}
}  // namespace zorev::internal
