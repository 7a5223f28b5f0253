#pragma once
// Refraction and air mass for the horizontal place.

constexpr double horizon_limit_rad = -0.04;  // a body counts as above the horizon above this altitude

struct Atmosphere_State {
    double refr_factor = 1.0;       // scale of the standard refraction, from pressure, temperature, humidity
    bool refr_factor_stale = true;  // while true, every Refraction call recomputes refr_factor
    double air_mass = 0.0;          // of the last Air_Mass call; 0 below the horizon
};
extern Atmosphere_State atmosphere_state;

// Apparent altitude (degrees) for the true altitude h (degrees); pr relative pressure, ct degrees Celsius,
// rh percent, read only while refr_factor_stale.
double Refraction(double h, double pr, double ct, double rh);
// Sets air_mass for the apparent altitude h (degrees).
void Air_Mass(double h);

void Reset_Atmosphere_State();
