#pragma once
// The precise mode's nutation (IAU 2000A, adjusted for IAU 2006), TDB - TT and the complementary terms of
// the equation of the equinoxes: the nutation's terms of periods under 40 days and the equinoxes' terms
// evaluated at the moment, the rest of the nutation and TDB - TT interpolated from fixed nodes a day apart.
namespace zorev::internal {

// The nutation in longitude and in obliquity (radians) of IAU 2000A as adjusted for IAU 2006 (as eraNut06a
// gives them), TDB - TT at the geocentre (seconds, eraDtdb without the observer's term) and the
// complementary terms of the equation of the equinoxes (radians, eraEect00: the equation of the equinoxes
// is dpsi cos(mean obliquity) plus these).
struct Nutation_Tdb {
    double dpsi;
    double deps;
    double tdb_minus_tt_s;
    double ee_complementary;
};

// The three at TT tt1 + tt2 (a two-part Julian date) from ERFA's full series (eraNut06a, eraDtdb, eraEect00).
Nutation_Tdb Direct_Nutation_Tdb(double tt1, double tt2);

// The three at TT tt1 + tt2 as the precise mode takes them. The nutation's terms of periods under 40 days
// are summed at the moment; the sum of the others (periods from 40 days to 18.6 years, and the planetary
// terms of centuries) is interpolated by the polynomial of degree 5 through its values at the six nodes
// around the moment, and TDB - TT by the cubic through the four nodes around it; the nodes are at 0 h TT of
// each day. The equinoxes' complementary terms are summed at the moment.
// A moment's values are a pure function of it: the node values are kept in thread-local caches keyed by
// the node, so the same moment gives the same values bit for bit whatever was asked before it and on any
// thread. Over a year of moments the interpolated nutation and the equinoxes' terms keep within 1e-6 mas
// of ERFA's full series and TDB - TT within 0.2 ns (tests/unit/precise_nutation_test.cpp prints the measured
// figures). A moment beyond a billion days from J2000, or not finite, is given Direct_Nutation_Tdb's values.
Nutation_Tdb Interpolated_Nutation_Tdb(double tt1, double tt2);

// The nutation of IAU 2000A adjusted for IAU 2006 (radians) summed in full at TT tt1 + tt2 from the terms
// that Interpolated_Nutation_Tdb uses, without interpolation: the program's own evaluation of the series.
void Series_Nutation(double tt1, double tt2, double& dpsi, double& deps);

}  // namespace zorev::internal
