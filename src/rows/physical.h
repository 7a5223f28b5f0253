#pragma once
// Physical data: magnitudes, the aspect of the rotation poles and the central meridians.
#include "base/bodies.h"
#include "base/vector3.h"

// Rotation pole and orbit plane of a body, degrees: the north pole (ra0, dec0) on the J2000 equator, the
// inclination and ascending node of the orbit on the ecliptic. For the Sun incl and node are those of the
// solar equator (unused); for the Moon incl is that of the lunar equator, and the record of a date, from
// Moon_Pole, has its own ra0, dec0 and in node the ecliptic longitude of the Moon's pole.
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

// The rotation pole of a body from the table (the Moon's: the start-up record; Moon_Pole gives its pole of
// a date).
Pole_Record Body_Pole(Body body);
// The north pole (ra0, dec0) of Body_Pole as a J2000 unit vector (the Moon's: that of the start-up record).
const Vector3& Body_Pole_Direction(Body body);

// Position angle pa in (-180, 180] of the rotation pole `pole` of a body seen at (ra, dec), counted from the
// reference direction (ra_n, dec_n), and the planetocentric latitude b of the Earth; all degrees, J2000.
void Pole_Aspect(const Pole_Record& pole, double ra, double dec, double ra_n, double dec_n, double& pa,
                 double& b);

// Longitude of the central meridian in [0, 360) for Mars, Jupiter (system 1 or 2), the Sun and the Moon;
// 0 for every other body. The moment: jd_ut, a Julian date of UT, and delta_t, TT - UT in days (the rotation
// runs on TT, jd_ut + delta_t); ra, dec degrees (J2000); delta AU; pole the body's rotation pole (for the
// Moon that of Moon_Pole for the same moment).
double Central_Meridian(Body body, int system, double jd_ut, double delta_t, double ra, double dec,
                        double delta, const Pole_Record& pole);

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

// Central_Meridian for the body seen in the J2000 direction dir (a unit vector) instead of (ra, dec): the
// same value to the roundings of the angles' conversions.
double Central_Meridian_Dir(Body body, int system, double jd_ut, double delta_t, const Vector3& dir,
                            double delta, const Body_Frame& frame);

// The longitude (radians, as Rect_To_Sph gives it) in a body's equatorial frame of a direction at lon, lat
// (radians) whose longitude is already counted from the ascending node of the body's equator on the J2000
// equator (ra - (ra0 + 90)), tilt the tilt 90 - dec0 of the pole (radians): the longitude that Rotate_X(tilt)
// gives, bit for bit (the same sine, cosine and arctangent and the same sums), without the latitude, which
// Central_Meridian does not need.
double Body_Equator_Lon(double tilt, double lon, double lat);

// The Moon's rotation pole at jd (UT), turned to the equator with the obliquity of the date (radians).
Pole_Record Moon_Pole(double jd, double obliquity);
// The pole of Moon_Pole(jd, obliquity) as a unit vector, turned by ecl_to_equ, the rotation about the x axis
// by the obliquity (the moment's, Moment_Context): the same direction to the roundings of the angles'
// conversions.
Vector3 Moon_Pole_Dir(double jd, const Matrix3& ecl_to_equ);
