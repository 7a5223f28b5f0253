#pragma once
// The almanac's search: the Moon's phases, the seasons, the Earth's perihelion and aphelion, the Moon's
// perigee, apogee and nodes, and the planets' conjunctions, oppositions, greatest elongations, stations,
// perihelia and aphelia, over a span of TT, from a span source (sources/span_source.h) in either mode.
// Times are Julian dates of TT; angles degrees.
#include <bitset>
#include <vector>

#include "base/bodies.h"
#include "sources/span_source.h"

namespace zorev::internal {
// The kinds asked for: the phases, the seasons (with the Earth's perihelion and aphelion), the Moon's
// perigee, apogee and nodes, and the planets' phenomena of the planets in `planets` (by body number,
// Mercury .. Pluto).
struct Almanac_Selection {
    bool phases = true, seasons = true, moon_orbit = true, planet_phenomena = true;
    std::bitset<body_count> planets;
};

// One event: its body, kind, moment (TT) and value (zorev::Almanac_Event's meaning of value).
struct Found_Almanac_Event {
    Body body = Body::Sun;
    zorev::Almanac_Event_Kind kind = zorev::Almanac_Event_Kind::New_Moon;
    double jd_tt = 0.0;
    double value = 0.0;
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
// two steps around it (Find_Minimum). Every search is bounded; a place the source cannot give throws
// Ephemeris_Failure.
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
