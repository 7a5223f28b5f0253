// Placeholder until the physical data land.
#include "ephem/physical.h"
void Reset_Physical_State() {}
double Magnitude(int, double, double, double) { return 0; }
void Pole_Aspect(int, double, double, double, double, double& pa, double& b) { pa = b = 0; }
double Central_Meridian(int, int, double, double, double, double) { return 0; }
void Moon_Pole(double) {}
void Node_Angles_Init() {}
