#pragma once
// The command line's settings, a part of its request (cli/request.h): written while the options are read and
// during the derivation that follows them. The main program hands the computation its part (the observer,
// the row options, the calendar) and the table writer its form; nothing below the command line reads them.
#include <bitset>
#include <cstdint>
#include <string>

#include "base/bodies.h"
#include "coords/angles.h"
#include "timecal/calendar.h"

namespace zorev::cli {
using namespace zorev::internal;
struct Settings {
    Frame frame = Frame::Geocentric_Ecliptic;  // option K: the frame of the coordinates, K1..K5
    bool kind_defaulted = true;                // K was not given
    int step_count = 0;                        // further moments after the first (16-bit)
    double time_step = 1.0;                    // days between moments
    bool zodiac_signs = false;                 // longitudes in zodiac signs (K2 only)
    bool babylonian_wanted = true;             // sexagesimal expression of the coordinates
    bool mjd_mode = false;                     // first column shows the MJD
    std::string first_column_title = "Planet";
    std::string comment_prefix;    // at most one character, written before non-data lines
    bool topocentric_moon = true;  // Moon reduced to the observer
    bool legend_wanted = true;
    bool radec_only = false;  // write one RA/Dec line and stop
    bool radec_body_unset = true;
    int radec_body = 0;
    std::bitset<256> selected_bodies = std::bitset<256>(0x7FF);  // bodies 0..10
    int selected_count = 11;                                     // items of the last C list
    bool moon_age_wanted = false;
    bool illuminance_wanted = false;
    bool horizontal_surface = true;
    double surface_azimuth = 0.0;  // degrees from South
    double surface_height = 90.0;  // degrees
    bool air_mass_wanted = false;
    int zenith_extinction = 20;  // cmag per air mass (16-bit)
    double ut_offset = 1.0;      // used time minus UTC, hours
    bool ut_offset_given = false;
    bool zone_wanted = false;       // option UTZ: the offset of each moment from a time zone
    std::string zone_name;          // as given after "UTZ="; empty: the machine's zone
    std::string zone_label;         // the zone's name in the header
    std::string zone_abbreviation;  // of the current moment: "EST", "EDT"
    bool tt_given = false;          // TT - UT fixed by option TT
    bool force_julian = false;
    bool force_gregorian = false;
    double pressure = 0.97;    // relative to 1013.25 hPa
    double temp_c = 10.0;      // degrees Celsius
    double rel_hum = 70.0;     // percent
    double obs_lon_deg = 0.0;  // east positive, degrees; the time unit's start-up sets the default place
    double obs_lat_deg = 0.0;  // north positive, degrees
};

// The observer's longitude or latitude (degrees) as the headers print it: read back from the radians the
// computation holds (Rad_To_Deg of Deg_To_Rad), so that a value on a rounding edge prints as it always has
// (F85:32:33 gives "85.542").
inline double Header_Degrees(double deg) { return Rad_To_Deg(Deg_To_Rad(deg)); }

// The calendar rule of the options FJ and FG.
inline Calendar Calendar_Rule(const Settings& settings) {
    if (settings.force_julian) return Calendar::Julian;
    if (settings.force_gregorian) return Calendar::Gregorian;
    return Calendar::Standard;
}
}  // namespace zorev::cli
