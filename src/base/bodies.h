#pragma once
// The one body numbering of the program (also the numbers of option C) and the constants that several
// layers share.

enum class Body : int { Sun, Mercury, Venus, Earth, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto, Moon };
constexpr int body_count = 11;

constexpr int Body_No(Body body) { return static_cast<int>(body); }
constexpr Body Body_Of(int number) { return static_cast<Body>(number); }

constexpr double j2000_jd = 2451545.0;  // JD of J2000.0, 2000 January 1, 12:00 TT

// The astronomical unit in Earth radii, as the colongitude formula has it, and the metre values from which
// the Moon's distance in Earth radii is turned into AU (their quotient is 23454.791, not 23454.8003).
constexpr double au_earth_radii = 23454.8003;
constexpr double earth_radius_m = 6378140;  // metres
constexpr double au_m = 149597870000;       // metres
