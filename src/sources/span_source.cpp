// The span sources: geocentric apparent places of any moment of TT from the series or from a JPL file.
#include "sources/span_source.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

#include "base/mathx.h"
#include "coords/angles.h"
#include "coords/wrap360.h"
#include "sources/precise_nutation.h"
#include "sources/precise_places.h"
#include "sources/series.h"
#include "timecal/time_scales.h"

namespace zorev::internal {
namespace {

constexpr double light_days_per_au = ERFA_AULT / ERFA_DAYSEC;
constexpr double moon_mass_share = 1 / 82.30057;  // the Moon's mass over the Earth's and the Moon's

// Quantities of TT interpolated from fixed nodes node_days apart (at 0 h TT and every node_days after it),
// by the cubic through the four nodes around the moment, each node formed once by form(jd_tt, values). The
// nodes are kept by the object (a span source belongs to one computation) in chunks of consecutive nodes,
// keyed by their index on the fixed grid: the value at a moment is a function of the moment alone, and a
// search that passes over its span once per body forms each node once.
template <int count>
class Node_Grid {
  public:
    using Form = void (*)(double jd_tt, double (&values)[count]);
    Node_Grid(double node_days, Form form) : node_days_(node_days), form_(form) {}

    void At(double jd_tt, double (&values)[count]) const {
        const double u = (jd_tt - j2000_jd) / node_days_;
        const double base = std::floor(u);
        const double x = u - base;  // in [0, 1) between nodes 0 and 1 of -1 .. 2
        // Lagrange's cubic through x = -1, 0, 1, 2.
        const double w[4] = {-x * (x - 1) * (x - 2) / 6, (x + 1) * (x - 1) * (x - 2) / 2,
                             -(x + 1) * x * (x - 2) / 2, (x + 1) * x * (x - 1) / 6};
        for (int v = 0; v < count; ++v) values[v] = 0;
        for (int k = 0; k < 4; ++k) {
            const double* node = Node(static_cast<long long>(base) + k - 1);
            for (int v = 0; v < count; ++v) values[v] += w[k] * node[v];
        }
    }

  private:
    static constexpr long long chunk_nodes = 64;
    struct Chunk {
        double values[chunk_nodes][count];
        bool formed[chunk_nodes] = {};
    };
    const double* Node(long long index) const {
        const long long chunk_index = index >= 0 ? index / chunk_nodes : -((-index - 1) / chunk_nodes) - 1;
        if (last_ == nullptr || last_index_ != chunk_index) {
            std::unique_ptr<Chunk>& c = chunks_[chunk_index];
            if (!c) c.reset(new Chunk());
            last_ = c.get();
            last_index_ = chunk_index;
        }
        const auto k = static_cast<std::size_t>(index - chunk_index * chunk_nodes);
        if (!last_->formed[k]) {
            form_(j2000_jd + static_cast<double>(index) * node_days_, last_->values[k]);
            last_->formed[k] = true;
        }
        return last_->values[k];
    }
    double node_days_;
    Form form_;
    mutable std::unordered_map<long long, std::unique_ptr<Chunk>> chunks_;
    mutable Chunk* last_ = nullptr;
    mutable long long last_index_ = 0;
};

// IAU 2000B (dpsi, deps, radians), with the IAU 2006 adjustment of its amplitudes as eraNut06a applies it
// to IAU 2000A.
void Nutation_2000B(double jd_tt, double (&values)[2]) {
    double p, e;
    eraNut00b(j2000_jd, jd_tt - j2000_jd, &p, &e);
    const double fj2 = -2.7774e-6 * ((jd_tt - j2000_jd) / 36525);
    values[0] = p * (1 + 0.4697e-6 + fj2);
    values[1] = e * (1 + fj2);
}

// IAU 2006/2000A (dpsi, deps, radians) in full from the precise mode's own sum of its terms.
void Nutation_2000A(double jd_tt, double (&values)[2]) {
    Series_Nutation(j2000_jd, jd_tt - j2000_jd, values[0], values[1]);
}

// TDB - TT at the geocentre (seconds, eraDtdb without the observer's term).
void Tdb_Minus_Tt(double jd_tt, double (&values)[1]) {
    values[0] = eraDtdb(j2000_jd, jd_tt - j2000_jd, 0, 0, 0, 0);
}

// The series' nutation of date: IAU 2000B from nodes half a day apart: within 0.04 mas of the series
// itself (measured over 2000-2010 with python3-erfa), its rate within 0.05 mas a day; within 3 mas of IAU
// 2006/2000A, which the series' own errors far exceed.
class Nutation_Nodes {
  public:
    void At(double jd_tt, double& dpsi, double& deps) const {
        double v[2];
        b_.At(jd_tt, v);
        dpsi = v[0];
        deps = v[1];
    }

  private:
    Node_Grid<2> b_{0.5, Nutation_2000B};
};

// A file's nutation of date and TDB - TT: IAU 2006/2000A from nodes half a day apart, within 0.05 mas of
// the series and its rate within 0.05 mas a day (the stations of Pluto, flat extremes of its longitude,
// move by a minute for each mas a day of error in the nutation's rate; IAU 2000B's would move them by up to
// 49 s from IAU 2000A's); TDB - TT from nodes 8 days apart, within 0.3 microseconds of eraDtdb.
class Full_Nutation_Nodes {
  public:
    void At(double jd_tt, double& dpsi, double& deps, double& tdb_minus_tt_s) const {
        double a[2], t[1];
        a_.At(jd_tt, a);
        tdb_.At(jd_tt, t);
        dpsi = a[0];
        deps = a[1];
        tdb_minus_tt_s = t[0];
    }

  private:
    Node_Grid<2> a_{0.5, Nutation_2000A};
    Node_Grid<1> tdb_{8.0, Tdb_Minus_Tt};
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
        double dpsi, eps;
        Nutation_Of(jd_tt, dpsi, eps);
        double lon = 0, lat = 0, dist = 0;
        if (body == Body::Moon) {
            double r_er, age;
            Moon_Series(jd_tt, lon, lat, r_er, age);
            dist = r_er / au_earth_radii;
            // The place of the moment less the light time: the Earth's motion over that time and the annual
            // aberration cancel for a body that moves with the Earth (within 0.05" of the file's apparent
            // Moon).
            Moon_Series(jd_tt - dist * light_days_per_au, lon, lat, r_er, age);
            dist = r_er / au_earth_radii;
        } else {
            // The body and the Earth's centre at the moment less the light time, which the geometric
            // distance at the moment gives (its change over the light time moves the place by under 0.01").
            Vector3 g = Geometric(body, jd_tt);
            g = Geometric(body, jd_tt - std::sqrt(Dot(g, g)) * light_days_per_au);
            Rect_To_Sph_Deg(g[0], g[1], g[2], dist, lon, lat);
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
        if (body == Body::Earth || body == Body::Moon) {
            Vector3 e = Earth_Centre(jd_tt);
            if (body == Body::Moon) {
                const Vector3 m = Moon_Geocentric(jd_tt);
                for (int k = 0; k < 3; ++k) e[k] += m[k];
            }
            return std::sqrt(Dot(e, e));
        }
        double l, b, r;
        Planet_Helio(body, jd_tt, l, b, r);
        return r;
    }

    double True_Obliquity(double jd_tt) const override {
        double dpsi, eps;
        Nutation_Of(jd_tt, dpsi, eps);
        return eps;
    }

    double Ut_Of_Tt(double jd_tt) const override {
        if (time_.tt_fixed) return jd_tt - time_.tt_minus_ut_days;
        return Ut_By_Steps(jd_tt, [](double jd) { return Delta_T_Days(jd); });
    }
    double Tt_Of_Ut(double jd_ut) const override {
        return jd_ut + (time_.tt_fixed ? time_.tt_minus_ut_days : Delta_T_Days(jd_ut));
    }
    double Gast(double jd_tt) const override {
        double dpsi, eps;
        Nutation_Of(jd_tt, dpsi, eps);
        const double gmst_hours = Sidereal_Time_At(Ut_Of_Tt(jd_tt), 0.0);
        return eraAnp(gmst_hours * (pi / 12) + dpsi * std::cos(eps));
    }

  private:
    // The nutation in longitude and the true obliquity (the IAU 2006 mean one plus the nutation in
    // obliquity) at TT jd_tt, radians.
    void Nutation_Of(double jd_tt, double& dpsi, double& eps) const {
        double deps;
        nutation_.At(jd_tt, dpsi, deps);
        eps = eraObl06(j2000_jd, jd_tt - j2000_jd) + deps;
    }
    // The Moon's geometric geocentric place, mean ecliptic of date, AU.
    Vector3 Moon_Geocentric(double jd_tt) const {
        double l, b, r, age;
        Moon_Series(jd_tt, l, b, r, age);
        Vector3 m;
        Sph_To_Rect_Deg(r / au_earth_radii, l, b, m[0], m[1], m[2]);
        return m;
    }
    // The Earth's centre, heliocentric, mean ecliptic of date, AU: the series' Earth, which follows the
    // Earth-Moon barycentre, less the Moon's share (its mass over the two's) of the Moon's geocentric place:
    // 4,700 km, which moves the Earth's perihelion by up to a day and the Sun by 6".
    Vector3 Earth_Centre(double jd_tt) const {
        double l, b, r;
        Planet_Helio(Body::Earth, jd_tt, l, b, r);
        Vector3 e;
        Sph_To_Rect_Deg(r, l, b, e[0], e[1], e[2]);
        const Vector3 m = Moon_Geocentric(jd_tt);
        for (int k = 0; k < 3; ++k) e[k] -= moon_mass_share * m[k];
        return e;
    }
    // The geometric place of the Sun or a planet from the Earth's centre at TT jd_tt, mean ecliptic of date.
    Vector3 Geometric(Body body, double jd_tt) const {
        const Vector3 e = Earth_Centre(jd_tt);
        Vector3 p{0.0, 0.0, 0.0};
        if (body != Body::Sun) {
            double l, b, r;
            Planet_Helio(body, jd_tt, l, b, r);
            Sph_To_Rect_Deg(r, l, b, p[0], p[1], p[2]);
        }
        return {p[0] - e[0], p[1] - e[1], p[2] - e[2]};
    }

    Span_Time time_;
    Nutation_Nodes nutation_;
};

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
        double dpsi, deps, tdb_minus_tt;
        nutation_.At(jd_tt, dpsi, deps, tdb_minus_tt);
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
        double dpsi, deps, tdb_minus_tt, gamb, phib, psib, epsa;
        nutation_.At(jd_tt, dpsi, deps, tdb_minus_tt);
        pm.tdb1 = pm.tt1;
        pm.tdb2 = pm.tt2 + tdb_minus_tt / 86400;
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
    Full_Nutation_Nodes nutation_;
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
