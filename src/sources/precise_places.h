#pragma once
// The precise mode's places: a JPL SPK file for the positions, ERFA for the reductions to apparent places
// of date. Every routine here is a pure function of its arguments: the opened file is read, never changed.
#include <bitset>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/bodies.h"
#include "sources/source.h"
#include "sources/spk.h"

namespace zorev::internal {
// An opened ephemeris file and the NAIF codes it gives the bodies: the planet's centre where the file has
// it (199, 299, 499, ...), else its system's barycentre (1, 2, 4, ...); the Sun 10, the Earth 399, the Moon
// 301; -1 for a body the file lacks.
struct Precise_Source {
    std::unique_ptr<Spk_File> file;
    std::string name;  // the file's name without its directories, for the records and the header
    int codes[body_count] = {};
    bool Has(Body body) const { return codes[Body_No(body)] >= 0; }
};

// Opens path. Returned: the source, or nullptr with the reason in message. The file must give the Sun and
// the Earth (the observer stands on it); a body it lacks is refused only when a row asks for it.
std::unique_ptr<Precise_Source> Open_Precise_Source(const std::string& path, std::string& message);
// The English name of a body and the codes the file was searched for: "Mars (499 or 4)".
std::string Body_Codes_Text(Body body);
// The message for a body that the opened file lacks: the ephemeris file "NAME" has no segment for Mars (499
// or 4).
std::string Missing_Body_Message(const Precise_Source& source, Body body);

// The NAIF codes that the places of the bodies in wanted (by Body_No) are formed from: the Earth and the
// Sun, each wanted body that the file has, and Jupiter and Saturn (the deflectors) where the file has them.
std::vector<int> Needed_Codes(const Precise_Source& source, const std::bitset<body_count>& wanted);
// The longest light time from the Earth to the body of a NAIF code, with a tenth to spare, days: how far
// before a moment the file must cover that body (0 for the Earth, the observer; 0.32 for Pluto).
double Light_Time_Margin_Days(int code);
// Whether the file covers the codes at the moment of UTC jd_ut, TT jd_tt (Julian dates; TDB is taken as TT,
// within 2 ms), and each over its light time before it. Returned: empty when it does, else the message: the
// moment outside the file's span, which it gives as TDB dates, or in a gap between its records (an
// excerpt's).
std::string Coverage_Message(const Precise_Source& source, const std::vector<int>& codes, double jd_ut,
                             double jd_tt);

// The quantities of one precise moment, formed once (Make_Precise_Moment) and shared by its rows.
//   tt, tdb, ut1      two-part Julian dates (the second part the fraction)
//   npb               GCRS to the true equator and equinox of date (IAU 2006 precession, IAU 2000A nutation)
//   true_obliquity    of date, radians (IAU 2006 mean obliquity plus the nutation in obliquity)
//   gast              Greenwich apparent sidereal time, radians (IAU 2006, from UT1 and TT)
//   earth, sun        barycentric states, AU and AU/day, at TDB
//   deflectors        the barycentric states at TDB of the Sun and of Jupiter's and Saturn's system
//                     barycentres (the bodies that deflect the light), has false for one the file lacks
//   ecliptic          the true equator and equinox of date to the true ecliptic of date
//   horizon           the true equator and equinox of date to the observer's horizon: x toward the South
//                     point, y toward the West point, z the zenith of the geodetic latitude
//   observer_*        the observer's geocentric GCRS position (AU) and velocity (AU/day): WGS84 place and
//                     height, the Earth's rotation; polar motion is left out
struct Precise_Moment {
    const Precise_Source* source = nullptr;
    double tt1 = 0, tt2 = 0, tdb1 = 0, tdb2 = 0, ut11 = 0, ut12 = 0;
    double npb[3][3] = {};
    double true_obliquity = 0;
    double gast = 0;
    double earth_pos[3] = {}, earth_vel[3] = {}, sun_pos[3] = {}, sun_vel[3] = {};
    struct Deflector_State {
        bool has = false;
        double pos[3] = {}, vel[3] = {};
    } deflectors[3];
    double ecliptic[3][3] = {}, horizon[3][3] = {};
    double observer_pos[3] = {}, observer_vel[3] = {};
    double lon_rad = 0, lat_rad = 0;  // the observer's geodetic east longitude and latitude
    bool ok = false;
    std::string message;  // when not ok: why (a body or a moment the file does not cover)
};

// The moment of UTC jd_utc1 + jd_utc2 (a two-part Julian date, split as the caller likes), with TT = UTC +
// tt_minus_utc_days and UT1 = UTC + ut1_minus_utc_s seconds, for the observer at geodetic east longitude
// lon_rad, latitude lat_rad and height_m above the WGS84 ellipsoid.
Precise_Moment Make_Precise_Moment(const Precise_Source& source, double jd_utc1, double jd_utc2,
                                   double tt_minus_utc_days, double ut1_minus_utc_s, double lon_rad,
                                   double lat_rad, double height_m);

// The Earth's and the deflectors' states of the moment pm, whose source and TDB are set (the first step of
// Make_Precise_Moment; a search over a span forms its moments' rotations itself): through kept[0..3] (the
// Earth, the Sun, Jupiter, Saturn) where given. Returned: false with pm.message when the file cannot give
// one.
bool Read_Moment_States(const Precise_Source& source, Precise_Moment& pm, Spk_Kept_Records* kept);

// The apparent place of a body: seen from the geocentre or the observer, light time iterated, light
// deflected by the Sun, Jupiter and Saturn (not by the Earth), annual (and for the observer diurnal)
// aberration, referred to the true equator and equinox of date.
//   ra, dec         true equator of date, degrees (ra in [0, 360))
//   lon, lat        true ecliptic of date, degrees (lon in [0, 360))
//   ra_gcrs, dec_gcrs  the same direction on the GCRS axes (for the pole's position angle)
//   distance        AU, from the observer to the body at the time the light left it
//   helio_r         AU, the body from the Sun at that time; phase_angle, degrees (Sun-body-observer)
//   ha, az, alt     at the observer's site: hour angle in [0, 360), azimuth from South positive West in
//                   (-180, 180], altitude without refraction, degrees (for a geocentric place those of the
//                   geocentric direction: the Moon's horizon rule tests its altitude)
struct Apparent_Place {
    double ra = 0, dec = 0, lon = 0, lat = 0, ra_gcrs = 0, dec_gcrs = 0;
    double distance = 0, helio_r = 0, phase_angle = 0;
    double ha = 0, az = 0, alt = 0;
};
// Returned: true, or false with the reason in message. kept: the records of the body's chain kept for the
// caller across moments (a search's places of one body; null: read for this place alone).
bool Apparent(const Precise_Moment& pm, Body body, bool topocentric, Apparent_Place& place,
              std::string& message, Spk_Kept_Records* kept = nullptr);
// The geometric heliocentric place of a body (or the Earth) on the true ecliptic of date: lon in [0, 360),
// lat in degrees, r in AU.
bool Heliocentric(const Precise_Moment& pm, Body body, double& lon, double& lat, double& r,
                  std::string& message);

// From an altitude refracted as the rows refract it back to the hour angle (degrees, [0, 360)) and the
// declination (degrees) of date, and to the true ecliptic (lon, lat degrees): the Moon's topocentric place
// in frames 2, 3 and 5.
void Refracted_Equatorial(const Precise_Moment& pm, double az_south_deg, double alt_deg, double& ha,
                          double& dec, double& ra, double& lon, double& lat);

// The file as a source of places (sources/source.h): the apparent places of Apparent, of the true equator,
// ecliptic and equinox of date at TDB, the Sun and the planets at the observer in K4 and K5; refracted by
// the rows' refraction (factor refr_factor) above the horizon limit and turned back to the hour angle and
// declination with Refracted_Equatorial. A state the file cannot give throws Ephemeris_Failure.
class File_Places final : public Source {
  public:
    // The places of the moment pm (which outlives the source).
    File_Places(const Precise_Moment& pm, double refr_factor);
    const char* Name() const override { return pm_.source->name.c_str(); }
    void Sun_Lon_Dist(double& lon, double& dist) const override;
    Source_Place Place(Body body, const Place_Request& request) const override;
    void Radec(Body body, const Place_Request& request, double& ra, double& dec) const override;
    void Heliocentric(Body body, double& lon, double& lat, double& r) const override;

  private:
    Source_Place Moon_Place_Of(const Place_Request& request) const;
    const Apparent_Place& Sun_Geocentric() const;
    const Precise_Moment& pm_;
    double refr_factor_;
    // The Sun's geocentric place, formed at the first call that reads it (a search's places at the observer
    // never do); a source belongs to one computation and is never shared between threads.
    mutable std::optional<Apparent_Place> sun_geo_;
};
}  // namespace zorev::internal
