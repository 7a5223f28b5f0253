#pragma once
// Precession (IAU 1976) between the mean equator and equinox of two epochs, in Julian years. The program
// refers directions of date to J2000 with it: Prec_Setup(epoch of the moment, 2000.0), then Prec_Apply.

// Matrix declared with room for order 10, used with order 3 (indices 0..n-1).
using Prec_Mat = double[10][10];

struct Precession_State {
    double prec_from[10][10] = {};  // P(e1), replaced by its LU factors
    int prec_pivot[10] = {};        // pivot rows of that factorisation; [n-1] holds the parity +-1
    double prec_to[10][10] = {};    // P(e2)
    double pole_lon = 0.0;          // the celestial pole of date in the frame of e2, degrees
    double pole_lat = 90.0;
};
extern Precession_State precession_state;

// P, the precession matrix from J2000 to the epoch 2000 + dt_years; writes the 3 x 3 elements only.
void Prec_Matrix(double dt_years, Prec_Mat& m);
// Gaussian elimination with partial pivoting (in place); multipliers stored negated below the diagonal.
void Lu_Decomp(int n, Prec_Mat& a, int pivot[10]);
// b <- the solution x of A x = b, with A and pivot from Lu_Decomp.
void Lu_Solve(int n, const Prec_Mat& a, double b[10], const int pivot[10]);

// Prepares the transformation from epoch e1 to epoch e2. Equal epochs give the identity transformation.
void Prec_Setup(double e1, double e2);
// Transforms a direction (right ascension, declination; degrees) from e1 to e2 in place.
void Prec_Apply(double& lon, double& lat);

void Reset_Precession_State();
