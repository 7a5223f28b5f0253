// The span sources: geocentric apparent places of any moment of TT from the series or from a JPL file.
#include "sources/span_source.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <limits>
#include <vector>

#include "base/mathx.h"
#include "coords/angles.h"
#include "coords/wrap360.h"
#include "sources/precise_places.h"
#include "sources/series.h"
#include "timecal/time_scales.h"

namespace zorev::internal {
namespace {

constexpr double light_days_per_au = ERFA_AULT / ERFA_DAYSEC;
constexpr double aberration_constant_deg = 20.49552 / 3600;  // the annual aberration's constant

// The nutation of date (IAU 2000B, with the IAU 2006 adjustment of its amplitudes as eraNut06a applies it
// to IAU 2000A) from nodes every half day of TT, by the cubic through the four nodes around the moment:
// within 0.03 mas of the series at the node's own moment over the shortest period of the series' largest
// terms (5.6 days), and within 1 mas of IAU 2000A (1995-2050). The nodes kept are the object's own (a span
// source belongs to one computation), keyed by their index on the fixed grid, so the value at a moment is
// a function of the moment alone.
class Nutation_Nodes {
  public:
    // dpsi, deps in radians at TT jd_tt.
    void At(double jd_tt, double& dpsi, double& deps) const {
        const double u = (jd_tt - j2000_jd) / step;
        const double base = std::floor(u);
        const double x = u - base;  // in [0, 1) between nodes 0 and 1 of -1 .. 2
        double p[4], e[4];
        for (int k = 0; k < 4; ++k) Node(static_cast<long long>(base) + k - 1, p[k], e[k]);
        // Lagrange's cubic through x = -1, 0, 1, 2.
        const double w0 = -x * (x - 1) * (x - 2) / 6, w1 = (x + 1) * (x - 1) * (x - 2) / 2,
                     w2 = -(x + 1) * x * (x - 2) / 2, w3 = (x + 1) * x * (x - 1) / 6;
        dpsi = w0 * p[0] + w1 * p[1] + w2 * p[2] + w3 * p[3];
        deps = w0 * e[0] + w1 * e[1] + w2 * e[2] + w3 * e[3];
    }

  private:
    static constexpr double step = 0.5;  // days
    static constexpr int kept_count = 8;
    struct Kept {
        long long index = std::numeric_limits<long long>::min();
        double dpsi = 0, deps = 0;
    };
    void Node(long long index, double& dpsi, double& deps) const {
        Kept& k = kept_[static_cast<std::size_t>(((index % kept_count) + kept_count) % kept_count)];
        if (k.index != index) {
            const double t_days = static_cast<double>(index) * step;
            double p, e;
            eraNut00b(j2000_jd, t_days, &p, &e);
            const double t = t_days / 36525;
            const double fj2 = -2.7774e-6 * t;  // the IAU 2006 adjustment (eraNut06a)
            k.dpsi = p * (1 + 0.4697e-6 + fj2);
            k.deps = e * (1 + fj2);
            k.index = index;
        }
        dpsi = k.dpsi;
        deps = k.deps;
    }
    mutable Kept kept_[kept_count];
};

// The rectangular coordinates on the true equator of date of an ecliptic place (degrees, AU).
Vector3 Equatorial(double lon_deg, double lat_deg, double dist, double eps) {
    const double l = Deg_To_Rad(lon_deg), b = Deg_To_Rad(lat_deg);
    const double x = std::cos(b) * std::cos(l), y = std::cos(b) * std::sin(l), z = std::sin(b);
    const double ce = std::cos(eps), se = std::sin(eps);
    return {dist * x, dist * (y * ce - z * se), dist * (y * se + z * ce)};
}

// UT of TT for a model of TT - UT read at UT: a few fixed-point steps (the model's TT - UT changes by under
// a second a year).
template <class Model>
double Ut_By_Steps(double jd_tt, Model&& tt_minus_ut_days) {
    double jd_ut = jd_tt - tt_minus_ut_days(jd_tt);
    for (int k = 0; k < 3; ++k) jd_ut = jd_tt - tt_minus_ut_days(jd_ut);
    return jd_ut;
}

class Series_Span final : public Span_Source {
  public:
    explicit Series_Span(const Span_Time& time) : time_(time) {}
    const char* Name() const override { return series_source_name; }

    Span_Place Geocentric(Body body, double jd_tt) const override {
        double dpsi, deps;
        nutation_.At(jd_tt, dpsi, deps);
        const double eps = eraObl06(j2000_jd, jd_tt - j2000_jd) + deps;
        double lon = 0, lat = 0, dist = 0;
        if (body == Body::Moon) {
            double r_er, age;
            Moon_Series(jd_tt, lon, lat, r_er, age);
            dist = r_er / au_earth_radii;
            Moon_Series(jd_tt - dist * light_days_per_au, lon, lat, r_er, age);
            dist = r_er / au_earth_radii;
            // The annual aberration, from the Sun's true longitude (the Earth's motion about the Sun).
            double el, eb, er;
            Planet_Helio(Body::Earth, jd_tt, el, eb, er);
            const double d = Deg_To_Rad(el + 180 - lon), b = Deg_To_Rad(lat);
            lon -= aberration_constant_deg * std::cos(d) / std::cos(b);
            lat -= aberration_constant_deg * std::sin(d) * std::sin(b);
        } else if (body == Body::Sun) {
            double el, eb, er;
            Planet_Helio(Body::Earth, jd_tt, el, eb, er);
            Planet_Helio(Body::Earth, jd_tt - er * light_days_per_au, el, eb, er);
            lon = el + 180;
            lat = -eb;
            dist = er;
        } else {
            double l, b, r;
            Planet_Helio(body, jd_tt, l, b, r);
            zorev::internal::Geocentric(jd_tt, l, b, r, lon, lat, dist);
            const double t = jd_tt - dist * light_days_per_au;
            Planet_Helio(body, t, l, b, r);
            zorev::internal::Geocentric(t, l, b, r, lon, lat, dist);
        }
        Span_Place place;
        place.lon = Wrap_360(lon + Rad_To_Deg(dpsi));
        place.lat = lat;
        place.dist_au = dist;
        place.equ = Equatorial(place.lon, place.lat, dist, eps);
        return place;
    }

    double Heliocentric_Distance(Body body, double jd_tt) const override {
        if (body == Body::Sun) return 0;
        double l, b, r;
        if (body != Body::Moon) {
            Planet_Helio(body, jd_tt, l, b, r);
            return r;
        }
        Planet_Helio(Body::Earth, jd_tt, l, b, r);
        double ml, mb, mr, age;
        Moon_Series(jd_tt, ml, mb, mr, age);
        const Vector3 e = Equatorial(l, b, r, 0), m = Equatorial(ml, mb, mr / au_earth_radii, 0);
        return std::sqrt(Dot(Vector3{e[0] + m[0], e[1] + m[1], e[2] + m[2]},
                             Vector3{e[0] + m[0], e[1] + m[1], e[2] + m[2]}));
    }

    double True_Obliquity(double jd_tt) const override {
        double dpsi, deps;
        nutation_.At(jd_tt, dpsi, deps);
        return eraObl06(j2000_jd, jd_tt - j2000_jd) + deps;
    }

    double Ut_Of_Tt(double jd_tt) const override {
        if (time_.tt_fixed) return jd_tt - time_.tt_minus_ut_days;
        return Ut_By_Steps(jd_tt, [](double jd) { return Delta_T_Days(jd); });
    }
    double Tt_Of_Ut(double jd_ut) const override {
        return jd_ut + (time_.tt_fixed ? time_.tt_minus_ut_days : Delta_T_Days(jd_ut));
    }
    double Gast(double jd_tt) const override {
        double dpsi, deps;
        nutation_.At(jd_tt, dpsi, deps);
        const double eps = eraObl06(j2000_jd, jd_tt - j2000_jd) + deps;
        const double gmst_hours = Sidereal_Time_At(Ut_Of_Tt(jd_tt), 0.0);
        return eraAnp(gmst_hours * (pi / 12) + dpsi * std::cos(eps));
    }

  private:
    Span_Time time_;
    Nutation_Nodes nutation_;
};

// TDB - TT at the geocentre, seconds: the two largest terms of the series (within 30 microseconds).
double Tdb_Minus_Tt(double jd_tt) {
    const double g = Deg_To_Rad(357.53 + 0.98560028 * (jd_tt - j2000_jd));
    return 0.001657 * std::sin(g) + 0.000014 * std::sin(2 * g);
}

class File_Span final : public Span_Source {
  public:
    File_Span(const Precise_Source& source, const Span_Time& time)
        : source_(source), time_(time), kept_(body_count + 4) {}
    const char* Name() const override { return source_.name.c_str(); }

    Span_Place Geocentric(Body body, double jd_tt) const override {
        const Precise_Moment& pm = Moment(jd_tt);
        Apparent_Place a;
        std::string message;
        if (!Apparent(pm, body, false, a, message, &kept_[static_cast<std::size_t>(4 + Body_No(body))]))
            throw Ephemeris_Failure{message};
        Span_Place place;
        place.lon = a.lon;
        place.lat = a.lat;
        place.dist_au = a.distance;
        double v[3];
        eraS2p(Deg_To_Rad(a.ra), Deg_To_Rad(a.dec), a.distance, v);
        place.equ = {v[0], v[1], v[2]};
        return place;
    }

    double Heliocentric_Distance(Body body, double jd_tt) const override {
        if (body == Body::Sun) return 0;
        const Precise_Moment& pm = Moment(jd_tt);
        double lon, lat, r;
        std::string message;
        if (body == Body::Earth) {
            double d[3];
            eraPmp(const_cast<double*>(pm.earth_pos), const_cast<double*>(pm.sun_pos), d);
            return eraPm(d);
        }
        if (!internal::Heliocentric(pm, body, lon, lat, r, message)) throw Ephemeris_Failure{message};
        return r;
    }

    double True_Obliquity(double jd_tt) const override { return Moment(jd_tt).true_obliquity; }

    double Ut_Of_Tt(double jd_tt) const override {
        if (time_.tt_fixed) return jd_tt - time_.tt_minus_ut_days;
        return Ut_By_Steps(jd_tt, [](double jd) { return Precise_Tt_Minus_Utc_Seconds(jd) / 86400; });
    }
    double Tt_Of_Ut(double jd_ut) const override {
        return jd_ut +
               (time_.tt_fixed ? time_.tt_minus_ut_days : Precise_Tt_Minus_Utc_Seconds(jd_ut) / 86400);
    }
    double Gast(double jd_tt) const override {
        const Precise_Moment& pm = Moment(jd_tt);
        const double ut1 = Ut_Of_Tt(jd_tt) + time_.dut1_s / 86400;
        const double day = std::floor(ut1);
        double epsa = eraObl06(pm.tt1, pm.tt2);
        double dpsi, deps;
        nutation_.At(jd_tt, dpsi, deps);
        return eraAnp(eraGmst06(day, ut1 - day, pm.tt1, pm.tt2) + eraEe00(pm.tt1, pm.tt2, epsa, dpsi));
    }

  private:
    // The moment's states and rotations, kept for the places of the same moment.
    const Precise_Moment& Moment(double jd_tt) const {
        if (jd_tt == moment_tt_) return pm_;
        moment_tt_ = std::nan("");
        Precise_Moment& pm = pm_;
        pm = Precise_Moment();
        pm.source = &source_;
        pm.tt1 = std::floor(jd_tt);
        pm.tt2 = jd_tt - pm.tt1;
        pm.tdb1 = pm.tt1;
        pm.tdb2 = pm.tt2 + Tdb_Minus_Tt(jd_tt) / 86400;
        double dpsi, deps, gamb, phib, psib, epsa;
        nutation_.At(jd_tt, dpsi, deps);
        eraPfw06(pm.tt1, pm.tt2, &gamb, &phib, &psib, &epsa);
        eraFw2m(gamb, phib, psib + dpsi, epsa + deps, pm.npb);
        pm.true_obliquity = epsa + deps;
        double r[3][3];
        eraIr(r);
        eraRx(pm.true_obliquity, r);
        eraCr(r, pm.ecliptic);
        if (!Read_Moment_States(source_, pm, kept_.data())) throw Ephemeris_Failure{pm.message};
        pm.ok = true;
        moment_tt_ = jd_tt;
        return pm;
    }

    const Precise_Source& source_;
    Span_Time time_;
    Nutation_Nodes nutation_;
    mutable std::vector<Spk_Kept_Records> kept_;  // the Earth, the Sun, Jupiter, Saturn, then by body
    mutable Precise_Moment pm_;
    mutable double moment_tt_ = std::nan("");
};

}  // namespace

std::unique_ptr<Span_Source> Make_Series_Span_Source(const Span_Time& time) {
    return std::unique_ptr<Span_Source>(new Series_Span(time));
}

std::unique_ptr<Span_Source> Make_File_Span_Source(const Precise_Source& source, const Span_Time& time) {
    return std::unique_ptr<Span_Source>(new File_Span(source, time));
}
}  // namespace zorev::internal
