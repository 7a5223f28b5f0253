// Apparent places from an SPK file, reduced with ERFA (IAU 2006/2000A).
#include "sources/precise_places.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <iterator>

#include "sources/precise_nutation.h"
#include "timecal/calendar.h"

namespace zorev::internal {
namespace {

constexpr double km_per_au = 149597870.700;             // IAU 2012
constexpr double light_au_per_day = 173.1446326846693;  // c in AU/day (ERFA_CMPS * 86400 / ERFA_DAU)
constexpr double earth_rotation_rad_s = 7.2921150e-5;   // mean angular velocity of the Earth's rotation
// The deflecting bodies after the Sun and the reciprocals of their masses in solar masses (their system
// barycentres as the deflectors' places): the values of the IERS Conventions and of Skyfield.
struct Deflector {
    int code;
    double reciprocal_mass;
};
constexpr Deflector deflectors[] = {{naif::sun, 1.0}, {5, 1047.3486}, {6, 3497.898}};

// The NAIF code of a planet's centre (its system's barycentre is the code / 100).
int Centre_Code(Body body) { return Body_No(body) * 100 + 99; }

double Deg(double rad) { return rad * ERFA_DR2D; }

// ERFA's routines take their inputs by non-const pointers and do not change them.
double* In(const double* v) { return const_cast<double*>(v); }
double (*In(const double (*m)[3]))[3] { return const_cast<double(*)[3]>(m); }

// Barycentric position (AU) and velocity (AU/day) of a NAIF body at TDB tdb1 + tdb2 (with kept, from the
// records kept there where they serve).
bool State_Au(const Precise_Source& src, int code, double tdb1, double tdb2, double pos[3], double vel[3],
              std::string& message, Spk_Kept_Records* kept = nullptr) {
    Spk_State s;
    if (!src.file->Barycentric_State(code, Et_Of_Jd(tdb1, tdb2), s, message, kept)) return false;
    for (int k = 0; k < 3; ++k) {
        pos[k] = s.pos[k] / km_per_au;
        vel[k] = s.vel[k] * 86400 / km_per_au;
    }
    return true;
}

void Ra_Dec_Deg(const double v[3], double& ra, double& dec) {
    double a, d;
    eraC2s(In(v), &a, &d);
    ra = Deg(eraAnp(a));
    dec = Deg(d);
}

}  // namespace

std::string Body_Codes_Text(Body body) {
    const char* names[body_count] = {"the Sun", "Mercury", "Venus",   "the Earth", "Mars",    "Jupiter",
                                     "Saturn",  "Uranus",  "Neptune", "Pluto",     "the Moon"};
    std::string codes;
    switch (body) {
        case Body::Sun:
            codes = "10";
            break;
        case Body::Earth:
            codes = "399";
            break;
        case Body::Moon:
            codes = "301";
            break;
        default:
            codes = std::to_string(Centre_Code(body)) + " or " + std::to_string(Body_No(body));
    }
    return std::string(names[Body_No(body)]) + " (" + codes + ")";
}

std::unique_ptr<Precise_Source> Open_Precise_Source(const std::string& path, std::string& message) {
    std::unique_ptr<Precise_Source> src(new Precise_Source());
    src->file = Open_Spk_File(path, message);
    if (!src->file) return nullptr;
    const std::size_t slash = path.find_last_of('/');
    src->name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (int n = 0; n < body_count; ++n) {
        const Body body = Body_Of(n);
        int code = body == Body::Sun     ? naif::sun
                   : body == Body::Earth ? naif::earth
                   : body == Body::Moon  ? naif::moon
                                         : Centre_Code(body);
        // A planet's centre, else its system's barycentre; the Earth's centre itself (the Earth-Moon
        // barycentre is 4,700 km from it).
        if (!src->file->Has_Body(code) && code % 100 == 99 && body != Body::Earth) code /= 100;
        src->codes[n] = src->file->Has_Body(code) ? code : -1;
    }
    for (Body needed : {Body::Sun, Body::Earth}) {
        if (!src->Has(needed)) {
            message = "the ephemeris file \"" + path + "\" has no segment for " + Body_Codes_Text(needed);
            return nullptr;
        }
    }
    return src;
}

std::string Missing_Body_Message(const Precise_Source& source, Body body) {
    return "the ephemeris file \"" + source.name + "\" has no segment for " + Body_Codes_Text(body);
}

std::vector<int> Needed_Codes(const Precise_Source& source, const std::bitset<body_count>& wanted) {
    std::vector<int> codes = {naif::earth, naif::sun};
    for (int n = 0; n < body_count; ++n)
        if (wanted.test(static_cast<std::size_t>(n)) && source.codes[n] >= 0)
            codes.push_back(source.codes[n]);
    for (int deflector : {5, 6})
        if (source.file->Has_Body(deflector)) codes.push_back(deflector);
    return codes;
}

namespace {

std::string Date_Of(double jd) {
    int year, month, day;
    Day_Number_Date(std::floor(jd + 0.5), Calendar::Gregorian, year, month, day);
    return Iso_Date_Text(year, month, day);
}

}  // namespace

double Light_Time_Margin_Days(int code) {
    // The aphelia of the planets 1..9 (their centres and system barycentres alike) and the Earth's, AU.
    constexpr double aphelion_au[10] = {0, 0.467, 0.728, 1.017, 1.666, 5.46, 10.12, 20.1, 30.4, 49.3};
    if (code == naif::earth) return 0;  // the observer's place: at the moment itself
    double farthest_au = 0.003;         // the Moon
    if (code == naif::sun) {
        farthest_au = aphelion_au[3];
    } else if (code != naif::moon) {
        const int planet = code >= 100 ? code / 100 : code;
        if (planet >= 1 && planet <= 9) farthest_au = aphelion_au[planet] + aphelion_au[3];
    }
    return 1.1 * farthest_au / light_au_per_day;
}

std::string Coverage_Message(const Precise_Source& source, const std::vector<int>& codes, double jd_ut,
                             double jd_tt) {
    const double et = Et_Of_Jd(jd_tt, 0);
    bool covered = std::isfinite(et);
    for (int code : codes)
        covered = covered && source.file->Covers(code, et) &&
                  source.file->Covers(code, et - Light_Time_Margin_Days(code) * 86400);
    if (covered) return {};
    // The span that all the codes share, each from its light time after its first record.
    double first_jd = -HUGE_VAL, last_jd = HUGE_VAL;
    for (int code : codes) {
        double a, b;
        if (source.file->Body_Span(code, a, b)) {
            first_jd = std::fmax(first_jd, a / 86400 + 2451545.0 + Light_Time_Margin_Days(code));
            last_jd = std::fmin(last_jd, b / 86400 + 2451545.0);
        }
    }
    const std::string span = Date_Of(first_jd) + " to " + Date_Of(last_jd) + " (TDB)";
    const std::string file = "the ephemeris file \"" + source.name + "\"";
    if (std::isfinite(et) && jd_tt >= first_jd && jd_tt <= last_jd)
        return "the moment " + Date_Of(jd_ut) + " falls in a gap between the records of " + file +
               "; its span is " + span;
    return "the moment " + Date_Of(jd_ut) + " is outside the span of " + file + ": " + span;
}

// The states that every place of the moment pm (its TDB set) uses, each read once: the Earth's, and the
// deflectors' (the Sun's among them) at the moment, from which their places a little earlier are
// extrapolated; through kept[0..3] (the Earth, the Sun, Jupiter, Saturn) where given. Returned: false with
// pm.message when the file cannot give one.
bool Read_Moment_States(const Precise_Source& source, Precise_Moment& pm, Spk_Kept_Records* kept) {
    if (!State_Au(source, naif::earth, pm.tdb1, pm.tdb2, pm.earth_pos, pm.earth_vel, pm.message,
                  kept ? &kept[0] : nullptr))
        return false;
    for (std::size_t n = 0; n < std::size(deflectors); ++n) {
        Precise_Moment::Deflector_State& d = pm.deflectors[n];
        d.has = source.file->Has_Body(deflectors[n].code);
        if (d.has && !State_Au(source, deflectors[n].code, pm.tdb1, pm.tdb2, d.pos, d.vel, pm.message,
                               kept ? &kept[1 + n] : nullptr))
            return false;
    }
    eraCp(pm.deflectors[0].pos, pm.sun_pos);
    eraCp(pm.deflectors[0].vel, pm.sun_vel);
    return true;
}

Precise_Moment Make_Precise_Moment(const Precise_Source& source, double jd_utc1, double jd_utc2,
                                   double tt_minus_utc_days, double ut1_minus_utc_s, double lon_rad,
                                   double lat_rad, double height_m) {
    Precise_Moment pm;
    pm.source = &source;
    pm.lon_rad = lon_rad;
    pm.lat_rad = lat_rad;
    // Two-part dates: the whole day apart from its fraction keeps the fraction's precision.
    double day = std::floor(jd_utc1);
    double fraction = (jd_utc1 - day) + jd_utc2;
    const double whole = std::floor(fraction);
    day += whole;
    fraction -= whole;
    pm.tt1 = pm.ut11 = day;
    pm.tt2 = fraction + tt_minus_utc_days;
    pm.ut12 = fraction + ut1_minus_utc_s / 86400;
    // TDB - TT at the geocentre (the observer's own term of about 2 microseconds is left out) and the
    // nutation, their slow parts interpolated from daily nodes (sources/precise_nutation.h).
    const Nutation_Tdb nutation = Interpolated_Nutation_Tdb(pm.tt1, pm.tt2);
    pm.tdb1 = pm.tt1;
    pm.tdb2 = pm.tt2 + nutation.tdb_minus_tt_s / 86400;

    const double dpsi = nutation.dpsi, deps = nutation.deps;
    double epsa, rb[3][3], rp[3][3], rbp[3][3], rn[3][3];
    eraPn06(pm.tt1, pm.tt2, dpsi, deps, &epsa, rb, rp, rbp, rn, pm.npb);
    pm.true_obliquity = epsa + deps;
    // The equinox-based form of the sidereal time, from the nutation in longitude already at hand: within
    // 0.5 microarcseconds of the CIO-based eraGst06 over 1960-2060, without its series of s. The equation
    // of the equinoxes as eraEe00 forms it, its complementary terms from sources/precise_nutation.h.
    const double equation_of_equinoxes = dpsi * std::cos(epsa) + nutation.ee_complementary;
    pm.gast = eraAnp(eraGmst06(pm.ut11, pm.ut12, pm.tt1, pm.tt2) + equation_of_equinoxes);

    double r[3][3];
    eraIr(r);
    eraRx(pm.true_obliquity, r);
    eraCr(r, pm.ecliptic);
    // The local horizon: the true equator of date turned by the local sidereal angle, then its axes
    // toward the South point, the West point and the zenith (a left-handed frame, as the azimuths are).
    {
        const double c = std::cos(pm.gast + lon_rad), s = std::sin(pm.gast + lon_rad);
        const double cl = std::cos(lat_rad), sl = std::sin(lat_rad);
        const double horizon[3][3] = {{sl * c, sl * s, -cl}, {s, -c, 0}, {cl * c, cl * s, sl}};
        eraCr(In(horizon), pm.horizon);
    }

    if (!Read_Moment_States(source, pm, nullptr)) return pm;

    // The observer: WGS84 geocentric place (metres), turned by the sidereal time to the true equator of
    // date, its velocity that of the rotation, both then referred to the GCRS axes.
    double itrs[3];
    if (eraGd2gc(ERFA_WGS84, lon_rad, lat_rad, height_m, itrs) != 0) {
        pm.message = "the observer's place is outside the ellipsoid's range";
        return pm;
    }
    const double c = std::cos(pm.gast), s = std::sin(pm.gast);
    const double of_date[3] = {itrs[0] * c - itrs[1] * s, itrs[0] * s + itrs[1] * c, itrs[2]};
    const double w = earth_rotation_rad_s * 86400;  // rad/day
    const double vel_of_date[3] = {-w * of_date[1], w * of_date[0], 0};
    double pos_m[3], vel_m[3];
    eraTrxp(In(pm.npb), In(of_date), pos_m);
    eraTrxp(In(pm.npb), In(vel_of_date), vel_m);
    for (int k = 0; k < 3; ++k) {
        pm.observer_pos[k] = pos_m[k] / ERFA_DAU;
        pm.observer_vel[k] = vel_m[k] / ERFA_DAU;
    }
    pm.ok = true;
    return pm;
}

bool Apparent(const Precise_Moment& pm, Body body, bool topocentric, Apparent_Place& place,
              std::string& message, Spk_Kept_Records* kept) {
    const Precise_Source& src = *pm.source;
    const int code = src.codes[Body_No(body)];
    if (code < 0 || body == Body::Earth) {
        message = Missing_Body_Message(src, body);
        return false;
    }
    double obs[3], obs_vel[3];
    for (int k = 0; k < 3; ++k) {
        obs[k] = pm.earth_pos[k] + (topocentric ? pm.observer_pos[k] : 0);
        obs_vel[k] = pm.earth_vel[k] + (topocentric ? pm.observer_vel[k] : 0);
    }
    // Light time: the body where the light that arrives at TDB t left it. Each state read at t - tau gives
    // the next light time by solving |x + v (tau - tau') - obs| = c tau' on its tangent (x, v), exactly:
    // the first from the state at t is off by the body's acceleration over the light time (under 1e-9
    // days), the second by that over the first's error (below 1e-15 days). The place is the last state
    // moved along its velocity to the light time found; once the step is under 1e-8 days (1 ms, the
    // acceleration's part below a micrometre) no further state is read.
    // The two states are mostly of one record of the file, read once.
    double target[3], vel[3], p[3];
    Spk_Kept_Records own;
    if (kept == nullptr) kept = &own;
    if (body == Body::Sun) {
        eraCp(In(pm.sun_pos), target);
        eraCp(In(pm.sun_vel), vel);
    } else if (!State_Au(src, code, pm.tdb1, pm.tdb2, target, vel, message, kept)) {
        return false;
    }
    double light_time = 0;
    for (int iteration = 0; iteration < 10; ++iteration) {
        double a[3];
        for (int k = 0; k < 3; ++k) a[k] = target[k] + vel[k] * light_time - obs[k];
        const double av = eraPdp(a, vel), aa = eraPdp(a, a);
        const double cc = light_au_per_day * light_au_per_day - eraPdp(vel, vel);
        const double disc = av * av + cc * aa, denominator = av + std::sqrt(disc);
        // Where the tangent has no root (a body at the observer, or faster than light in a damaged file)
        // the plain step |a| / c.
        const double next =
            aa > 0 && disc >= 0 && denominator > 0 ? aa / denominator : std::sqrt(aa) / light_au_per_day;
        const double step = next - light_time;
        if (std::fabs(step) < 1e-8 || iteration == 9) {
            for (int k = 0; k < 3; ++k) target[k] -= vel[k] * step;
            light_time = next;
            break;
        }
        light_time = next;
        if (!State_Au(src, code, pm.tdb1, pm.tdb2 - light_time, target, vel, message, kept)) return false;
    }
    eraPmp(target, obs, p);
    place.distance = eraPm(p);
    // The Sun when the light left the body (its acceleration, under 3e-7 m/s^2, moves it less than 50 m
    // in Pluto's light time).
    double sun_at_emission[3], helio[3];
    for (int k = 0; k < 3; ++k) sun_at_emission[k] = pm.sun_pos[k] - pm.sun_vel[k] * light_time;
    eraPmp(target, sun_at_emission, helio);
    place.helio_r = eraPm(helio);
    // The angle at the body between the Sun and the observer.
    place.phase_angle = body == Body::Sun ? 0 : Deg(eraSepp(helio, p));

    // Light deflection by the Sun, Jupiter and Saturn, each taken where the light passed closest to it
    // (moved there from its place at t along its velocity: Jupiter's acceleration displaces it by less
    // than 1 km over the 0.03 days, some 1e-4 mas of the deflection at its limb).
    double dir[3];
    eraPn(p, &place.distance, dir);
    for (std::size_t n = 0; n < std::size(deflectors); ++n) {
        const Deflector& d = deflectors[n];
        const Precise_Moment::Deflector_State& state = pm.deflectors[n];
        if (d.code == code || d.code == code / 100 || !state.has) continue;
        double dpos[3], toward[3];
        eraPmp(In(state.pos), obs, toward);
        const double closest = eraPdp(dir, toward) / light_au_per_day;
        double back = closest > 0 ? closest : 0;
        if (light_time < closest) back = light_time;
        for (int k = 0; k < 3; ++k) dpos[k] = state.pos[k] - state.vel[k] * back;
        double e[3], q[3], e_unit[3], q_unit[3], em, qm;
        eraPmp(obs, dpos, e);
        for (int k = 0; k < 3; ++k) q[k] = obs[k] + dir[k] * place.distance - dpos[k];
        eraPn(e, &em, e_unit);
        eraPn(q, &qm, q_unit);
        if (std::fabs(eraPdp(e_unit, dir)) > 0.99999999999) continue;  // the body behind or before it
        double deflected[3];
        eraLd(1 / d.reciprocal_mass, dir, q_unit, e_unit, em, 1e-9, deflected);
        eraCp(deflected, dir);
    }
    // Aberration (relativistic), by the observer's barycentric velocity.
    double v[3], s[3], apparent[3];
    for (int k = 0; k < 3; ++k) v[k] = obs_vel[k] / light_au_per_day;
    eraPmp(obs, In(pm.sun_pos), s);
    eraAb(dir, v, eraPm(s), std::sqrt(1 - eraPdp(v, v)), apparent);

    Ra_Dec_Deg(apparent, place.ra_gcrs, place.dec_gcrs);
    double of_date[3];
    eraRxp(In(pm.npb), apparent, of_date);
    Ra_Dec_Deg(of_date, place.ra, place.dec);
    double ecliptic[3];
    eraRxp(In(pm.ecliptic), of_date, ecliptic);
    Ra_Dec_Deg(ecliptic, place.lon, place.lat);
    {  // the horizontal place at the observer's site (of the geocentric direction for a geocentric place)
        place.ha = Deg(eraAnp(pm.gast + pm.lon_rad - place.ra * ERFA_DD2R));
        double h[3];
        eraRxp(In(pm.horizon), of_date, h);
        double south = Deg(std::atan2(h[1], h[0]));  // from South, positive toward West
        if (south <= -180) south += 360;
        place.az = south;
        place.alt = Deg(std::atan2(h[2], std::sqrt(h[0] * h[0] + h[1] * h[1])));
    }
    return true;
}

bool Heliocentric(const Precise_Moment& pm, Body body, double& lon, double& lat, double& r,
                  std::string& message) {
    const Precise_Source& src = *pm.source;
    const int code = src.codes[Body_No(body)];
    if (code < 0) {
        message = Missing_Body_Message(src, body);
        return false;
    }
    double pos[3], vel[3], helio[3], of_date[3], ecliptic[3];
    if (!State_Au(src, code, pm.tdb1, pm.tdb2, pos, vel, message)) return false;
    eraPmp(pos, In(pm.sun_pos), helio);
    r = eraPm(helio);
    eraRxp(In(pm.npb), helio, of_date);
    eraRxp(In(pm.ecliptic), of_date, ecliptic);
    Ra_Dec_Deg(ecliptic, lon, lat);
    return true;
}

void Refracted_Equatorial(const Precise_Moment& pm, double az_south_deg, double alt_deg, double& ha,
                          double& dec, double& ra, double& lon, double& lat) {
    double h, d;
    eraAe2hd((az_south_deg + 180) * ERFA_DD2R, alt_deg * ERFA_DD2R, pm.lat_rad, &h, &d);
    ha = Deg(eraAnp(h));
    dec = Deg(d);
    const double ra_rad = eraAnp(pm.gast + pm.lon_rad - h);
    ra = Deg(ra_rad);
    double v[3], ecliptic[3];
    eraS2c(ra_rad, d, v);
    eraRxp(In(pm.ecliptic), v, ecliptic);
    Ra_Dec_Deg(ecliptic, lon, lat);
}
}  // namespace zorev::internal
