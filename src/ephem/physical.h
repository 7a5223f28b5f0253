#pragma once
// Physical data: magnitudes, the aspect of the rotation poles and the central meridians. Body index 1
// Mercury .. 9 Pluto, 10 the Sun, 11 the Moon.

// Rotation pole and orbit plane of a body, degrees: the north pole (ra0, dec0) on the J2000 equator, the
// inclination and ascending node of the orbit on the ecliptic. For the Sun incl and node are those of the
// solar equator (unused); for the Moon incl is that of the lunar equator, and Moon_Pole overwrites ra0, dec0
// and node (then the ecliptic longitude of the Moon's pole).
struct Pole_Record {
    double ra0, dec0, incl, node;
};

// What changes at run time: the Moon's pole record and the node angles (index 1..11; 0 unused). Node angle:
// the longitude, in the body's equatorial frame, of the reference direction of its prime meridian, counted
// from the ascending node of the body's equator on the J2000 equator; degrees, not reduced.
struct Physical_State {
    Pole_Record moon_pole;
    double node_angle[12];
};
extern Physical_State physical_state;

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

// Back to the start-up values: the Moon's pole record of the table, node angles 0 until Node_Angles_Init.
void Reset_Physical_State();
