#pragma once
// Rising, transit, setting and twilight: the search over the altitude curve of a body on one civil day.
// The places come from a source of places (sources/source.h) in the topocentric horizontal frame (the
// Moon topocentric): the series made apparent by the day's nutation and the bodies' light times
// (sources/series_apparent.h), each moment with its own context (its sidereal time and TT - UT), or the
// ephemeris file's apparent places; the search only chooses the moments. Times are Julian dates of UT; angles
// degrees.
#include <bitset>
#include <string>
#include <vector>

#include "context/context.h"

namespace zorev::internal {
struct Precise_Source;  // sources/precise_places.h

// The conventions and the time scale of a search.
struct Event_Setup {
    Observer_Place observer;  // with its air: the refracted altitude at transit
    Calendar calendar = Calendar::Standard;
    bool tt_fixed = false;  // TT - UT is tt_minus_ut_days at every moment, else the model's
    double tt_minus_ut_days = 0.0;
    double horizon_height = 0.0;            // of the local horizon, degrees, added to the standard one
    double horizon_refraction = 34.0 / 60;  // at the horizon, degrees
    bool twilight = false;
    // The precise mode: the apparent topocentric places of the ephemeris file (light time, deflection,
    // aberration, IAU 2006/2000A), each moment with its own nutation and sidereal time, UT1 = UTC + dut1_s,
    // the observer height_m above the WGS84 ellipsoid; the day's times are then of UTC. Null: the series.
    const internal::Precise_Source* precise = nullptr;
    double dut1_s = 0.0;
    double height_m = 0.0;
};

// The refraction (degrees) that lifts a body seen at the apparent altitude `height` (degrees): the x with
// Refraction(height - x, factor) = height, by bisection over 0..5 degrees (60 halvings).
double Refraction_At_Height(double height, double factor);

// The semidiameter of the Sun at rising and setting, degrees (16').
constexpr double sun_semidiameter = 16.0 / 60;
// The Moon's radius in Earth radii, for its semidiameter from its distance.
constexpr double moon_radius_earth_radii = 0.2725076;

// One event of the search: its kind (zorev::Event_Kind), its moment, the azimuth there and the altitude of
// the record (the refracted one at a transit, the convention's at the other events). The classifications
// of a day without crossings have no moment (jd_ut NaN).
struct Found_Event {
    Body body = Body::Sun;
    zorev::Event_Kind kind = zorev::Event_Kind::Rise;
    double jd_ut = 0.0;
    double az = 0.0, alt = 0.0;
};

struct Day_Events {
    std::vector<Found_Event> events;  // in the order of zorev::Event_Result::events
    long evaluations = 0;
};

// The events of the selected bodies (the Earth is passed over) on the day from day_start_jd (a JD of UT)
// to one day later.
// Notes: the altitude (and the hour angle) is sampled every 3 hours from 3 hours before the day to 3 hours
// after it, every body from one context per moment. A sign change of the altitude less the horizon line
// between two samples is refined to 1 second from the cubic through four samples (Find_Root_From, at most
// 40 places); a sampled extreme whose parabola comes near the line is located to 20 seconds (Find_Minimum,
// at most 30 places) and, when it lies beyond the line, gives two crossings: a pass whose extreme lies
// beyond the line by more than about 0.0001 degree (a few seconds long) is found. About 20 places a
// body-day on average (evaluations).
// With setup.precise the places are the file's (and a place it cannot give throws Ephemeris_Failure); the
// search is the same.
// Internal_Limit (base/status.h) may be thrown by the computation of a place.
// The day lasts day_seconds from day_start_jd (86400, or 23 or 25 hours across a change of the zone's
// offset); the samples reach 3 hours beyond either end.
Day_Events Search_Day(const Event_Setup& setup, double day_start_jd, const std::bitset<body_count>& bodies,
                      double day_seconds = 86400);

// The precise mode: whether the file of setup.precise covers every moment that Search_Day may evaluate for
// the day from day_start_jd (from 3 hours before it to 3 hours after it, checked every hour) for the bodies
// (the Earth and the Sun, the deflectors). Returned: empty, or the precise mode's message for the first
// moment it does not cover (the file's span).
std::string Day_Coverage_Message(const Event_Setup& setup, double day_start_jd,
                                 const std::bitset<body_count>& bodies);
}  // namespace zorev::internal

namespace zorev {
// Compute_Events from the precise mode's source (null: the series): the library's two entry points and the
// program's run of option E. With a source it checks DUT1 and the height, the bodies the file lacks and
// its coverage of the day (Ephemeris_Unusable with the message), before the search.
Event_Result Compute_Events_From(const Event_Day& day, const Observer& observer, const Event_Options& options,
                                 const internal::Precise_Source* source);
}  // namespace zorev
