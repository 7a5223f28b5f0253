#pragma once
// Physical data: magnitudes, the aspect of the rotation poles and the central meridians. Body index 1
// Mercury .. 9 Pluto, 10 the Sun, 11 the Moon.

// Apparent visual magnitude; phase in degrees, r (from the Sun) and delta (from the Earth) in AU.
double Magnitude(int body, double phase, double r, double delta);

// Position angle pa in (-180, 180] of the body's rotation pole, counted from the reference direction
// (ra_n, dec_n), and the planetocentric latitude b of the Earth; all degrees, J2000 equator.
void Pole_Aspect(int body, double ra, double dec, double ra_n, double dec_n, double& pa, double& b);

// Longitude of the central meridian in [0, 360) for Mars (4), Jupiter (5, system 1 or 2), the Sun (10) and
// the Moon (11); 0 for every other body. jd is UT; ra, dec degrees (J2000); delta AU.
double Central_Meridian(int body, int system, double jd, double ra, double dec, double delta);

// Moves the Moon's rotation pole to jd (uses the obliquity of the last Obliquity call).
void Moon_Pole(double jd);

// Start-up of the ephemeris unit: the node angle of every body, with the J2000 obliquity.
void Node_Angles_Init();

void Reset_Physical_State();
