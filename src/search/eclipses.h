#pragma once
// Eclipses of the Sun and the Moon, and transits of Mercury and Venus across the Sun: their circumstances
// computed directly from the geocentric apparent places of a span source (sources/span_source.h), the true
// equator and equinox of date. Times are Julian dates of TT; angles degrees unless named otherwise.
//
// The shadow geometry (Besselian in substance, formed from the vectors at each moment): the shadow axis is
// the line through the Moon's centre along the Sun-to-Moon direction; the fundamental plane passes through
// the Earth's centre perpendicular to it, its y axis toward the celestial north pole of date. The Earth is
// the WGS84 ellipsoid (a = 6378137 m, f = 1/298.257223563).
//
// Constants and their sources:
//   k_penumbra 0.2725076   the Moon's radius in Earth equatorial radii (IAU 1982), for the penumbral
//                          cone, the magnitude of a partial eclipse, the local contacts C1 and C4, the local
//                          magnitude and obscuration, and the lunar eclipses;
//   k_umbra    0.272281    the Moon's mean radius to the bottoms of its limb's valleys, which the five
//                          millennium canon of solar eclipses uses for the umbral cone: the total and annular
//                          phases, their kind, the magnitude of a central eclipse (the ratio of the discs:
//                          1.0306 for 2017 August 21 with it, 1.0315 with k_penumbra) and the local contacts
//                          C2 and C3, because light shines through the limb's valleys until the smaller
//                          radius covers the Sun (totality comes out a few seconds shorter, as observed);
//   sun_radius 959.63"     the Sun's semidiameter at 1 AU (695,990 km) for the eclipses, as the almanacs'
//                          eclipse tables since 1984 use it; the transits use the IAU 2015 nominal solar
//                          radius 695,700 km and the IAU 2015 mean radii of Mercury (2439.4 km) and Venus
//                          (6051.8 km);
//   the Earth's shadow     Chauvenet's rule, the Explanatory Supplement's (and Skyfield's eclipselib's): the
//                          umbral and penumbral radii enlarged by 1/50 for the atmosphere, the Moon's
//                          parallax reduced by 0.998340 for the Earth's mean radius at the Moon's latitude.
//
// Every routine is bounded (a fixed number of places at most, stated with each) and throws nothing but the
// source's Ephemeris_Failure. Accuracy against Skyfield's places on DE405 and the canons: docs/eclipses.md.
#include <optional>

#include "base/bodies.h"
#include "sources/span_source.h"

namespace zorev::internal {
enum class Solar_Kind { Partial, Annular, Total, Hybrid };
enum class Lunar_Kind { Penumbral, Partial, Total };

// The kinds' names as the records have them: "total", "annular", "hybrid", "partial", "penumbral".
const char* Kind_Name(Solar_Kind kind);
const char* Kind_Name(Lunar_Kind kind);

constexpr double k_penumbra = 0.2725076;
constexpr double k_umbra = 0.272281;

// A solar eclipse on the Earth as a whole.
//   jd_tt        greatest eclipse: the least distance of the shadow axis from the Earth's centre
//   gamma        that distance, Earth equatorial radii, positive when the axis passes north of the centre
//   magnitude    of greatest eclipse: for a central eclipse the ratio of the Moon's apparent diameter (of
//                k_umbra) to the Sun's at the point of greatest eclipse; otherwise the fraction of the Sun's
//                diameter covered at the point of the Earth nearest the axis
//   lat, lon     geodetic latitude and longitude (East positive, in (-180, 180]) of that point: where the
//                axis meets the ellipsoid, or where the ellipsoid comes nearest the axis
//   central      the axis meets the Earth at greatest eclipse
struct Solar_Eclipse {
    Solar_Kind kind = Solar_Kind::Partial;
    double jd_tt = 0.0;
    double gamma = 0.0;
    double magnitude = 0.0;
    double lat = 0.0, lon = 0.0;
    bool central = false;
};

// The solar eclipse at the new Moon near jd_tt_new_moon (the conjunction in longitude, within an hour or
// so), if there is one: none when the penumbra misses the Earth.
// Notes: the axis's track on the fundamental plane is taken as straight over the two places at the given
// moment and 20 minutes later (a new Moon whose track passes further than 1.75 Earth radii from the
// centre ends there); greatest eclipse to 0.1 s by Brent's minimisation over +-40 minutes of the track's
// nearest point, the ends of a central line by a root search each. Places of the source (a body at a
// moment): about 40 for an eclipse, 5 for a new Moon without one, at most 296.
// Measured (DE405, 1960-2059): the 222 eclipses of Skyfield's places with the same geometry, greatest
// eclipse within 0.03 s, gamma and magnitude within 1e-6; the canon's gamma and central magnitudes to its
// four decimals. On the series: greatest eclipse within 2.3 minutes, gamma within 0.021.
std::optional<Solar_Eclipse> Solar_Eclipse_Near(const Span_Source& source, double jd_tt_new_moon);

enum class Local_Kind { Partial, Annular, Total };
const char* Kind_Name(Local_Kind kind);

// A solar eclipse seen by an observer on the Earth's surface (the Earth transparent: the contacts are
// those of the topocentric discs whether the Sun is above the horizon or not).
//   c1, c4          the outer contacts (the discs' limbs touching outside), jd_tt
//   c2, c3          the inner contacts of a total or annular phase (NaN without one), jd_tt
//   jd_tt           the maximum: the least distance of the topocentric centres
//   magnitude       at the maximum: the fraction of the Sun's diameter covered, (s + m - c) / (2 s) of the
//                   semidiameters s, m and the separation c
//   obscuration     at the maximum: the fraction of the Sun's disc's area covered
//   sun_alt_*       the Sun's geometric altitude (of its centre, no refraction), degrees, at each contact
//                   (NaN where there is no contact) and at the maximum
//   visible         the Sun's centre is above the horizon at some moment between c1 and c4
struct Local_Solar_Eclipse {
    Local_Kind kind = Local_Kind::Partial;
    double c1 = 0.0, c2 = 0.0, c3 = 0.0, c4 = 0.0;
    double jd_tt = 0.0;
    double magnitude = 0.0, obscuration = 0.0;
    double sun_alt_c1 = 0.0, sun_alt_c2 = 0.0, sun_alt_c3 = 0.0, sun_alt_c4 = 0.0, sun_alt_max = 0.0;
    bool visible = false;
};

// The solar eclipse at the new Moon near jd_tt_new_moon as seen from geodetic latitude lat_deg, longitude
// lon_deg (East positive) and height_m metres above the WGS84 ellipsoid, if the discs overlap there.
// Notes: the observer is turned to the true equator of date by the source's apparent sidereal time; the
// Sun and the Moon are the geocentric places less the observer's position (the diurnal aberration, 0.3",
// left out). The Moon's radius is k_penumbra for c1, c4 and the magnitude, k_umbra for c2, c3 and the kind.
// The maximum to 0.1 s (Brent's minimisation over +-4 hours of the global greatest eclipse: the penumbra
// stays on the Earth at most 3.2 hours either side of it), the contacts to 0.1 s by root searches. Places:
// about 120 where the eclipse is seen, at most 778 (with the global search's).
// Measured (DE405): the contacts and the maximum within 0.5 s of Skyfield's topocentric places (0.2 s
// but for a grazing eclipse), the Sun's altitude within 0.003 degree.
std::optional<Local_Solar_Eclipse> Local_Solar_Eclipse_Near(const Span_Source& source, double jd_tt_new_moon,
                                                            double lat_deg, double lon_deg, double height_m);

// A lunar eclipse.
//   jd_tt              greatest eclipse: the least angular distance of the Moon's centre from the shadow's
//                      axis (the antisolar direction seen from the Earth's centre)
//   umbral_magnitude   the fraction of the Moon's diameter within the umbra at greatest eclipse (negative
//                      for a penumbral eclipse); penumbral_magnitude the same for the penumbra
//   p1, u1, u2, u3, u4, p4   the contacts with the penumbra (P), the umbra (U) outside (1, 4) and inside
//                      (2, 3), jd_tt; NaN where the eclipse has no such contact
//   distance_deg       the least distance of the centres, degrees
struct Lunar_Eclipse {
    Lunar_Kind kind = Lunar_Kind::Penumbral;
    double jd_tt = 0.0;
    double umbral_magnitude = 0.0, penumbral_magnitude = 0.0;
    double p1 = 0.0, u1 = 0.0, u2 = 0.0, u3 = 0.0, u4 = 0.0, p4 = 0.0;
    double distance_deg = 0.0;
};

// The lunar eclipse at the full Moon near jd_tt_full_moon (the opposition in longitude, within an hour or
// so), if there is one: none when the Moon misses the penumbra.
// Notes: the shadow's radii by Chauvenet's rule (above), from the Sun's and the Moon's distances at each
// moment; greatest eclipse to 0.1 s as for the Sun; the contacts to 0.1 s by root searches. Places: about 75
// for an eclipse, 5 for a full Moon without one, at most 618.
// Measured (DE405, 1960-2059): the 229 eclipses of Skyfield's eclipselib, the same kinds, greatest eclipse
// 0.9 to 1.9 s after its (whose Moon lacks the light time of 1.28 s), the magnitudes within 1e-5 with the
// same constants. On the series: greatest eclipse within 1.1 minutes, the magnitudes within 0.04.
std::optional<Lunar_Eclipse> Lunar_Eclipse_Near(const Span_Source& source, double jd_tt_full_moon);

// A transit of Mercury or Venus across the Sun, seen from the Earth's centre.
//   t1, t2, t3, t4    contacts I (exterior ingress), II (interior ingress), III (interior egress), IV
//                     (exterior egress), jd_tt; t2 and t3 NaN for a grazing transit that has no interior
//                     contacts
//   jd_tt             greatest transit: the least distance of the centres
//   separation_arcsec that distance, arcseconds
struct Transit {
    Body body = Body::Venus;
    double t1 = 0.0, t2 = 0.0, t3 = 0.0, t4 = 0.0;
    double jd_tt = 0.0;
    double separation_arcsec = 0.0;
};

// The transit of body (Mercury or Venus; any other body gives none) at the inferior conjunction near
// jd_tt_inferior_conjunction (in longitude, within a few hours), if the planet's disc meets the Sun's.
// Notes: the track taken as straight over the places at the given moment and 0.05 day later; the least
// separation to 0.1 s by Brent's minimisation over +-0.1 day of the track's nearest point, the contacts to
// 0.1 s by root searches over 0.4 day on either side. Places: about 82 for a transit, 4 for a conjunction
// without one, at most 454.
// Measured (DE405, 1960-2059): the 16 transits of Skyfield's places, the contacts within 0.03 s; NASA's
// published contacts of 2004, 2012 (Venus), 2016 and 2019 (Mercury) within 13 s. On the series: the
// contacts within 9 minutes (Mercury) and 17 minutes (Venus).
std::optional<Transit> Transit_Near(const Span_Source& source, Body body, double jd_tt_inferior_conjunction);
}  // namespace zorev::internal
