// Placeholder until the precession lands.
#include "coords/precession.h"
Precession_State precession_state;
void Reset_Precession_State() { precession_state = Precession_State(); }
void Prec_Matrix(double, Prec_Mat&) {}
void Lu_Decomp(int, Prec_Mat&, int[10]) {}
void Lu_Solve(int, const Prec_Mat&, double[10], const int[10]) {}
void Prec_Setup(double, double) {}
void Prec_Apply(double&, double&) {}
