#pragma once
// Precession (IAU 1976) between the mean equator and equinox of two epochs, in Julian years. The program
// refers directions of date to J2000 with it: Prec_Setup(epoch of the moment, 2000.0), then Prec_Apply.
#include "base/vector3.h"

struct Precession_State {
    Matrix3 prec_from{};    // P(e1)
    Matrix3 prec_to{};      // P(e2)
    double pole_lon = 0.0;  // the celestial pole of date in the frame of e2, degrees
    double pole_lat = 90.0;
};
extern Precession_State precession_state;

// P, the precession matrix from J2000 to the epoch 2000 + dt_years (a rotation: its inverse is its
// transpose).
void Prec_Matrix(double dt_years, Matrix3& m);

// Prepares the transformation P(e2) P(e1)^T from epoch e1 to epoch e2. Equal epochs give the identity.
void Prec_Setup(double e1, double e2);
// Transforms a direction (right ascension, declination; degrees) from e1 to e2 in place.
void Prec_Apply(double& lon, double& lat);

void Reset_Precession_State();
