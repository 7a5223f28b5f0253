#pragma once
// The rows of a moment, computed into records of values from the moment's context and the row options; the
// writers (writers/) turn them into text.
#include <optional>
#include <string>
#include <vector>

#include "base/bodies.h"
#include "context/context.h"
#include "zorev/zorev.h"

namespace zorev::internal {
// One row of a moment: its record (zorev::Record, the fields of the CSV and JSON forms, angles in degrees
// and distances as named; a field the row does not have is empty) and beside it what only the table reads.
// The record's utc text is left empty: the writers and Compute form it once per moment from jd_ut.
struct Row {
    zorev::Record record;
    // The pair the table prints, also in the record's members of its frame (Set_Pair): ecliptic longitude
    // and latitude (frames 1 and 2; heliocentric in 1), right ascension and declination of date (3),
    // azimuth from South (positive West, in (-180, 180]) and apparent altitude (4), hour angle in [0, 360)
    // and declination (5).
    double lon = 0.0, lat = 0.0;
    double sign_lon = 0.0;  // the ecliptic longitude whose zodiac sign the table shows (frame 2)
    // The Moon's apparent azimuth from South and altitude, degrees, when topocentric (the table's note line);
    // a Moon left geocentric has its geocentric direction's.
    double hor_az = 0.0, hor_alt = 0.0;
};

// Sets the printed pair of a row of the record's frame: beside the record, and in the record under the
// names of the frame: lon lat (1, 2), ra dec (3), az alt (4), ha dec (5).
void Set_Pair(Row& row, double lon, double lat);

// The rows of one moment in table order: the Sun (frames 2..5), Mercury, Venus, the Earth (frame 1),
// Mars .. Pluto, as selected; the Moon (frames 2..5) when selected.
struct Moment_Rows {
    std::vector<Row> planets;
    std::optional<Row> moon;
};

// The rows of the moment of ctx over its source of places: the series, or the ephemeris file of ctx.precise
// (whose places are apparent, of date). A state the file cannot give throws Ephemeris_Failure
// (sources/source.h).
Moment_Rows Compute_Moment_Rows(const Moment_Context& ctx, const Row_Options& opt);

// The record of the RA/Dec line of option C: right ascension and declination of date (frame 3) and nothing
// else. The Earth has none (the caller runs the table instead).
Row Radec_Record(const Moment_Context& ctx, const Row_Options& opt, Body body);

// The disc of a row's body in frames 2..5: its angular diameter in arcseconds from the row's distance (the
// equatorial radius; Saturn without its rings; the Moon from its distance in Earth radii) and the
// illuminated fraction from the phase angle (the Sun: 1). Rows of frame 1 and the Earth get neither.
void Fill_Disc(zorev::Record& rec);

// Brightness values of a row from its magnitude: faintness and air mass in the topocentric frames, the
// illuminance with option I. hor_az, hor_alt: apparent azimuth from South and altitude, degrees (below the
// horizon limit only the sign of hor_alt counts).
void Fill_Brightness(const Row_Options& opt, zorev::Record& rec, double magnitude, double air_mass,
                     double hor_az, double hor_alt);
}  // namespace zorev::internal
