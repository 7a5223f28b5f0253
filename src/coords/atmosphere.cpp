// Placeholder until refraction and air mass land.
#include "coords/atmosphere.h"
Atmosphere_State atmosphere_state;
void Reset_Atmosphere_State() { atmosphere_state = Atmosphere_State(); }
double Refraction(double h, double, double, double) { return h; }
void Air_Mass(double) {}
