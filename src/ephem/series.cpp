// Placeholder until the series land.
#include "ephem/series.h"
Fund_Arg_Set fund_args;
void Reset_Series_State() { fund_args = Fund_Arg_Set(); }
void Fund_Args(double) {}
void Planet_Helio(int, double, double& lon, double& lat, double& r, std::string& name) {
    lon = lat = 0;
    r = 1;
    name = "       ";
}
void Geocentric(double, double, double, double, double& glon, double& glat, double& delta) {
    glon = glat = 0;
    delta = 1;
}
void Moon_Series(double, double& lon, double& lat, double& dist, double& age) {
    lon = lat = age = 0;
    dist = 60;
}
