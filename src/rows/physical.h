#pragma once
// Physical data: magnitudes, the aspect of the rotation poles and the central meridians.
#include "base/bodies.h"
#include "base/vector3.h"

namespace zorev::internal {
// Rotation pole and orbit plane of a body, degrees: the north pole (ra0, dec0) on the J2000 equator, the
// inclination and ascending node of the orbit on the ecliptic. For the Sun incl and node are those of the
// solar equator (unused); for the Moon incl is that of the lunar equator, and ra0, dec0 and node are those
// of the start-up record (Moon_Pole_Dir gives its pole of a date).
struct Pole_Record {
    double ra0, dec0, incl, node;
};

// The node angle of a body with a central meridian (Mars, Jupiter, the Sun; the Moon's comes from its pole
// of the date): the longitude, in the body's equatorial frame, of the reference direction of its prime
// meridian, counted from the ascending node of the body's equator on the J2000 equator; degrees, not
// reduced. A constant of the pole and orbit tables (the test of the physical data derives it again).
double Node_Angle(Body body);

// Apparent visual magnitude; phase in degrees, r (from the Sun) and delta (from the Earth) in AU.
double Magnitude(Body body, double phase, double r, double delta);

// The rotation pole of a body from the table (the Moon's: the start-up record; Moon_Pole_Dir gives its pole
// of a date).
Pole_Record Body_Pole(Body body);
// The north pole (ra0, dec0) of Body_Pole as a J2000 unit vector (the Moon's: that of the start-up record).
const Vector3& Body_Pole_Direction(Body body);

// The position angle pa in (-180, 180] of the rotation pole p of a body seen in the direction c, counted
// from the direction a of the celestial pole of date, and the planetocentric latitude b of the Earth;
// degrees; J2000 unit vectors. An azimuth about c is counted as the westward azimuth from the direction
// away from the pole of c's frame: for x it is atan2(n, d) with n = c1 x0 - c0 x1 and
// d = c2 (c0 x0 + c1 x1) - (c0^2 + c1^2) x2 (both scaled by the distance of c from the frame's axis).
void Pole_Aspect_Of(const Vector3& c, const Vector3& a, const Vector3& p, double& pa, double& b);

// A body's equatorial frame for its central meridian, from its pole's J2000 unit vector (cos dec0 cos ra0,
// cos dec0 sin ra0, sin dec0): the cosine and sine of ra0 and of the tilt 90 - dec0, and the node angle
// (Node_Angle; for the Moon that of its pole of the date). Formed without sines or cosines.
struct Body_Frame {
    double cos_ra0, sin_ra0, cos_tilt, sin_tilt, node_angle;
};
// The frame of Mars, Jupiter or the Sun from the table.
Body_Frame Body_Frame_Of(Body body);
// The Moon's frame for its pole of the date, of J2000 unit vector pole_dir.
Body_Frame Moon_Frame(const Vector3& pole_dir);

// Longitude of the central meridian in [0, 360) for Mars, Jupiter (system 1 or 2), the Sun and the Moon;
// 0 for every other body. The moment: jd_ut, a Julian date of UT, and delta_t, TT - UT in days (the rotation
// runs on TT, jd_ut + delta_t); dir the body's J2000 direction (a unit vector); delta AU; frame the body's
// (Body_Frame_Of, for the Moon Moon_Frame of its pole of the same moment).
double Central_Meridian_Dir(Body body, int system, double jd_ut, double delta_t, const Vector3& dir,
                            double delta, const Body_Frame& frame);

// The Moon's rotation pole at jd (UT) as a J2000 unit vector: the ecliptic direction of longitude the mean
// ascending node plus 90 degrees and latitude 90 less the inclination of the lunar equator, turned by
// ecl_to_equ, the rotation about the x axis by the obliquity of the date (the moment's, Moment_Context).
Vector3 Moon_Pole_Dir(double jd, const Matrix3& ecl_to_equ);
}  // namespace zorev::internal
