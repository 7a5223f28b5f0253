#pragma once
// Precession (IAU 1976) between the mean equator and equinox of two epochs, in Julian years. The program
// refers directions of date to J2000 with it: Prec_Setup(epoch of the moment, 2000.0), then Prec_Apply.
#include "base/vector3.h"

namespace zorev::internal {
// The transformation P(e2) P(e1)^T from epoch e1 to epoch e2, kept as its two factors: applying them in
// turn is the arithmetic the program's values are defined by.
struct Precession {
    Matrix3 prec_from{};  // P(e1)
    Matrix3 prec_to{};    // P(e2)
    Matrix3 turn{};       // their product P(e2) P(e1)^T, for Prec_Apply_Dir
};

// P, the precession matrix from J2000 to the epoch 2000 + dt_years (a rotation: its inverse is its
// transpose).
void Prec_Matrix(double dt_years, Matrix3& m);

// The transformation from epoch e1 to epoch e2. Equal epochs give the identity.
Precession Prec_Setup(double e1, double e2);
// Transforms a direction (right ascension, declination; degrees) from e1 to e2 in place.
void Prec_Apply(const Precession& p, double& lon, double& lat);
// The celestial pole of e1 (right ascension 0, declination 90) in the frame of e2, degrees: Prec_Apply's
// angles, and the exact pole (360, 90) where the arithmetic that defines the values, P(e1)^-1 applied by
// Gaussian elimination with partial pivoting, gives the pole's third coordinate as exactly 1 (or -1), and
// only there. Its transpose, which Prec_Apply uses, differs from it in the last bit: for e2 = 2000.0 both
// round the pole to the exact one within about 57 minutes of J2000.0, the elimination a little further out
// (11:00 UT of 1 January 2000, where the transpose kept the pole 6.4e-7 degree from it).
void Prec_Pole(const Precession& p, double& lon, double& lat);

// The unit vector of the direction that Prec_Apply gives for the angles of the unit vector e (its longitude
// in [0, 360) and latitude, degrees), taken back to a vector with the exact degree: the same direction to
// about 2e-15, without the angles. Prec_Apply's conversions by its rounded degree constant scale the angles
// it reads and writes by about 1.4e-12 of their size; the vector carries that scaling as a first-order
// correction, from angles of a short arctangent series (accurate to 2e-8 rad, which the factor 1.4e-12 makes
// invisible).
Vector3 Prec_Apply_Dir(const Precession& p, const Vector3& e);
}  // namespace zorev::internal
