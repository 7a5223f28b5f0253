#pragma once
// The almanac's search: the Moon's phases, the seasons, the Earth's perihelion and aphelion, the Moon's
// perigee, apogee and nodes, and the planets' conjunctions, oppositions, greatest elongations, stations,
// perihelia and aphelia, over a span of TT, from a span source (sources/span_source.h) in either mode.
// Times are Julian dates of TT; angles degrees.
#include <bitset>
#include <cmath>
#include <vector>

#include "base/bodies.h"
#include "sources/span_source.h"

namespace zorev::internal {
// The kinds asked for: the phases, the seasons (with the Earth's perihelion and aphelion), the Moon's
// perigee, apogee and nodes, the planets' phenomena of the planets in `planets` (by body number, Mercury ..
// Pluto), the eclipses (global solar and lunar; with local, the solar eclipses seen by the observer at
// geodetic lat_deg, lon_deg, height_m) and the transits of Mercury and Venus.
struct Almanac_Selection {
    bool phases = true, seasons = true, moon_orbit = true, planet_phenomena = true;
    std::bitset<body_count> planets;
    bool eclipses = false, transits = false;
    bool local = false;
    double lat_deg = 0.0, lon_deg = 0.0, height_m = 0.0;
};

// The circumstances of an eclipse or a transit (NaN where they do not apply): the kind's name, the
// quantities of search/eclipses.h, the contacts as Julian dates of TT (c1..c4 of a local eclipse, t1..t4
// of a transit in the same places; p1, u1, u2, u3, u4, p4 of a lunar eclipse) and the Sun's altitudes at
// c1..c4 and at the maximum.
struct Eclipse_Details {
    const char* kind = nullptr;
    double gamma = NAN, magnitude = NAN, obscuration = NAN, umbral_magnitude = NAN, penumbral_magnitude = NAN;
    double lat = NAN, lon = NAN;
    double contacts[4] = {NAN, NAN, NAN, NAN};
    double lunar_contacts[6] = {NAN, NAN, NAN, NAN, NAN, NAN};
    double sun_alt[5] = {NAN, NAN, NAN, NAN, NAN};
    double separation_arcsec = NAN;
};

// One event: its body, kind, moment (TT) and value (zorev::Almanac_Event's meaning of value), and an
// eclipse's or a transit's circumstances.
struct Found_Almanac_Event {
    Body body = Body::Sun;
    zorev::Almanac_Event_Kind kind = zorev::Almanac_Event_Kind::New_Moon;
    double jd_tt = 0.0;
    double value = 0.0;
    Eclipse_Details eclipse;
};

struct Almanac_Found {
    std::vector<Found_Almanac_Event> events;  // in the order of time (ties in the order of the bodies)
    long evaluations = 0;                     // the places the search computed
};

// The events of the selection from TT begin_tt (included) to end_tt (excluded).
// Notes: the Sun and the Moon are sampled every day at 0 h TT and the planets every 1 (Mercury), 2 (Venus),
// 4 (Mars) or 8 days (Jupiter .. Pluto), from two steps before the span to two after it (span_pad_days): the
// fastest of the functions turns by less than a quarter of its period between samples. A sign change of a
// function between two samples is refined to 0.01 s (Find_Root), a sampled extreme to about 0.1 s over the
// two steps around it (Find_Minimum). The eclipses are searched at every new and full Moon, the transits at
// every inferior conjunction of Mercury and Venus (search/eclipses.h), each listed at its greatest eclipse
// (the local one at its maximum) when that lies in the span. Every search is bounded; a place the source
// cannot give throws Ephemeris_Failure.
Almanac_Found Search_Almanac(const Span_Source& source, double begin_tt, double end_tt,
                             const Almanac_Selection& selection);

// How far beyond the span the search reads places, days: what a file must cover.
constexpr double span_pad_days = 17.0;
}  // namespace zorev::internal

namespace zorev {
// Compute_Almanac from the precise mode's source (null: the series): the library's two entry points and the
// program's run of option Y.
Almanac_Result Compute_Almanac_From(const Almanac_Span& span, const Almanac_Options& options,
                                    const internal::Precise_Source* source);
}  // namespace zorev
