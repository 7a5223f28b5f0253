#pragma once
// The series as a source of places (sources/source.h): geometric places on the mean ecliptic and equator of
// date at TT, the J2000 directions by the IAU 1976 precession; the Moon's topocentric place by its parallax
// in altitude, the planets' and the Sun's parallax neglected. The reductions to the horizon turn the
// directions with the rotations of the moment and refract above the horizon limit.
#include "coords/precession.h"
#include "sources/source.h"

namespace zorev::internal {
// The Sun's geocentric place of a moment (mean ecliptic and equinox of date), formed once per moment.
struct Sun_Place {
    double lon = 0.0;                     // ecliptic longitude, degrees in [0, 360)
    double dist = 0.0;                    // AU (the Earth's radius vector)
    Vector3 dir{};                        // the unit vector of (lon, 0), ecliptic of date
    double earth_x = 0.0, earth_y = 0.0;  // the Earth's heliocentric ecliptic place, AU (z is 0)
};

// What the series' places of a moment are reduced with, as the moment's context holds them: TT, the mean
// obliquity (radians), the local sidereal time (hours), the refraction's factor, the precession from the mean
// equator of date to J2000, and the rotations (v <- m v) ecliptic of date -> equator of date -> hour-angle
// frame (x toward the meridian, y West, z the pole) -> horizontal (x South, y West, z the zenith).
struct Series_Moment {
    double jd_tt = 0.0, obliquity = 0.0, lst_hours = 0.0, refr_factor = 1.0;
    const Precession* prec = nullptr;
    const Matrix3* ecl_to_equ = nullptr;
    const Matrix3* equ_to_hour = nullptr;
    const Matrix3* hour_to_hor = nullptr;
    const Matrix3* equ_to_hor = nullptr;
};

// The Sun's place of the moment of TT jd_tt.
Sun_Place Sun_Of_Moment(double jd_tt);

class Series_Places final : public Source {
  public:
    // The places of the moment m (whose values outlive the source).
    explicit Series_Places(const Series_Moment& m);
    const char* Name() const override { return series_source_name; }
    void Sun_Lon_Dist(double& lon, double& dist) const override;
    Source_Place Place(Body body, const Place_Request& request) const override;
    void Radec(Body body, const Place_Request& request, double& ra, double& dec) const override;
    void Heliocentric(Body body, double& lon, double& lat, double& r) const override;

  private:
    Source_Place Sun_Place_Of(const Place_Request& request) const;
    Source_Place Planet_Place_Of(Body body, const Place_Request& request) const;
    Source_Place Moon_Place_Of(const Place_Request& request) const;
    Series_Moment m_;
    Sun_Place sun_{};
};
}  // namespace zorev::internal
