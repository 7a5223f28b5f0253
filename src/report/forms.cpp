#include "base/mathx.h"
#include "base/numtext.h"
#include "base/settings.h"
#include "coords/angles.h"
#include "report/rows.h"
#include "timecal/calendar.h"
#include "timecal/time_scales.h"

Row_State row_state;

void Reset_Row_State() { row_state = Row_State(); }

namespace {

const char* const zodiac_abbrev[12] = {"Ari", "Tau", "Gem", "Cnc", "Leo", "Vir",
                                       "Lib", "Sco", "Sgr", "Cap", "Aqr", "Psc"};

const char* const display_names[body_count] = {"SUN    ", "Mercury", "Venus  ", "Earth  ",
                                               "Mars   ", "Jupiter", "Saturn ", "Uranus ",
                                               "Neptune", "Pluto  ", "Moon   "};

}  // namespace

const char* Display_Name(Body body) { return display_names[Body_No(body)]; }

std::string First_Column(const std::string& name) {
    if (settings.mjd_mode) return Fixed(moment.jd_ut - mjd_offset, 8, 3);
    return name;
}

std::string Zodiac_Text(double lon) {
    std::int64_t i = Int_Div(Trunc_Int(lon), 30);
    if (i < 0) i = 0;  // lon is reduced into [0, 360) by the callers; keep the index in the table anyway
    if (i > 11) i = 11;
    return std::string(zodiac_abbrev[i]) + Fixed(lon - 30.0 * static_cast<double>(i), 6, 2);
}

std::string Longitude_Part(double lon, double sign_lon, char zodiac_lead) {
    if (!settings.babylonian_wanted) return " " + Fixed(lon, 7, 2);
    if (settings.coord_kind == 1) return ":" + Fixed(lon, 7, 2) + " = " + Hour_Min_Text(lon);
    if (settings.zodiac_signs) return zodiac_lead + Fixed(lon, 7, 2) + " " + Zodiac_Text(sign_lon);
    return ":" + Fixed(lon, 7, 2) + " =" + Sexa_Text(Bas_Int(lon, 360) / 15);
}

std::string Latitude_Part(double lat) {
    if (!settings.babylonian_wanted) return Fixed(lat, 7, 2);
    return Fixed(lat, 7, 2) + (settings.coord_kind == 1 ? " = " : " =") + Deg_Min_Text(lat);
}
