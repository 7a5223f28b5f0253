#pragma once
// The one body numbering of the program (also the numbers of option C), the frames, and the constants that
// several layers share. Body and Frame are the library's own enums (include/zorev/zorev.h).
#include "zorev/zorev.h"

namespace zorev::internal {
using zorev::Body;
using zorev::body_count;
using zorev::Calendar;
using zorev::Frame;

constexpr int Body_No(Body body) { return static_cast<int>(body); }
constexpr Body Body_Of(int number) { return static_cast<Body>(number); }

constexpr int Frame_No(Frame frame) { return static_cast<int>(frame); }
constexpr Frame Frame_Of(int number) { return static_cast<Frame>(number); }
// The frames seen from the observer: azimuth and altitude, hour angle and declination.
constexpr bool Topocentric_Frame(Frame frame) { return Frame_No(frame) > 3; }

constexpr double j2000_jd = 2451545.0;  // JD of J2000.0, 2000 January 1, 12:00 TT

// The astronomical unit in Earth radii, as the colongitude formula has it, and the metre values from which
// the Moon's distance in Earth radii is turned into AU (their quotient is 23454.791, not 23454.8003).
constexpr double au_earth_radii = 23454.8003;
constexpr double earth_radius_m = 6378140;  // metres
constexpr double au_m = 149597870000;       // metres

// The names of each body, a row per body in its numbering: in the table's first column (7 characters), in
// the body list of the MJD header (blank-padded to 7, trimmed when written) and in the records.
struct Body_Names {
    const char* table;
    const char* header;
    const char* key;
};
// clang-format off
constexpr Body_Names body_names[body_count] = {
    {"SUN    ", "Sun    ", "sun"},
    {"Mercury", "Mercury", "mercury"},
    {"Venus  ", "Venus  ", "venus"},
    {"Earth  ", "Earth  ", "earth"},
    {"Mars   ", "Mars   ", "mars"},
    {"Jupiter", "Jupiter", "jupiter"},
    {"Saturn ", "Saturn ", "saturn"},
    {"Uranus ", "Uranus ", "uranus"},
    {"Neptune", "Neptune", "neptune"},
    {"Pluto  ", "Pluto  ", "pluto"},
    {"Moon   ", "Moon   ", "moon"},
};
// clang-format on
// The names of a body; those of the Sun for a number outside the table.
constexpr const Body_Names& Names_Of(Body body) {
    return body_names[Body_No(body) >= 0 && Body_No(body) < body_count ? Body_No(body) : 0];
}
}  // namespace zorev::internal
