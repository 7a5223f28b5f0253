#pragma once
// Geocentric apparent places for the searches over long spans (the almanac, eclipses): one source object
// serves any number of moments of TT, cheaply enough for a century of daily samples. Its two kinds are the
// series and the JPL file (Make_Series_Span_Source, Make_File_Span_Source).
//
// Contract of every span source:
//   moment   any Julian date of TT, in any order; the same moment gives the same place bit for bit, whatever
//            was asked before (a cache a source keeps is keyed by a pure function of the moment, a node of
//            its own grid). A source belongs to one computation: it is never shared between threads.
//   frame    the true equator and equinox of date (equ) and the true ecliptic of date (lon, lat): the
//            nutation of date in both modes, from nodes half a day apart by the cubic through four of them
//            (the series: IAU 2000B, within 3 mas of IAU 2006/2000A, which the series' own errors far
//            exceed; a file: IAU 2006/2000A within 0.05 mas, with the IAU 2006 precession).
//   kind     apparent, seen from the Earth's centre: light time, the annual aberration, and for a file the
//            Sun's deflection of the light.
//   distance the distance (AU) from the Earth's centre at the moment to the body at the moment the light
//            left it.
// A place the source cannot give (a body or a moment the file lacks) throws Ephemeris_Failure.
#include <memory>

#include "base/bodies.h"
#include "base/vector3.h"
#include "sources/source.h"

namespace zorev::internal {
struct Precise_Source;  // sources/precise_places.h

// A body's apparent geocentric place at a moment.
//   equ        rectangular coordinates on the true equator and equinox of date, AU (its length the distance)
//   lon, lat   true ecliptic of date, degrees, lon in [0, 360)
//   dist_au    the distance, AU
struct Span_Place {
    Vector3 equ{};
    double lon = 0.0, lat = 0.0;
    double dist_au = 0.0;
};

class Span_Source {
  public:
    virtual ~Span_Source() = default;
    // "series", or the file's name (the records' field ephemeris).
    virtual const char* Name() const = 0;
    // The apparent geocentric place of a body (not the Earth) at TT jd_tt.
    virtual Span_Place Geocentric(Body body, double jd_tt) const = 0;
    // The geometric distance of a body (or the Earth's centre) from the Sun's centre at TT jd_tt, AU.
    virtual double Heliocentric_Distance(Body body, double jd_tt) const = 0;
    // The true obliquity of the ecliptic of date at TT jd_tt, radians (the one that turns equ to lon, lat).
    virtual double True_Obliquity(double jd_tt) const = 0;
    // The used time of the mode at TT jd_tt and back, Julian dates: UT for the series (TT - UT of the model,
    // or the fixed one), UTC for a file (TT - UTC of Precise_Tt_Minus_Utc_Seconds, or the fixed one).
    virtual double Ut_Of_Tt(double jd_tt) const = 0;
    virtual double Tt_Of_Ut(double jd_ut) const = 0;
    // The Greenwich apparent sidereal time at TT jd_tt, radians in [0, 2 pi) (from UT1 = UTC + DUT1 for a
    // file): the angle that turns a terrestrial position into the true equator of date.
    virtual double Gast(double jd_tt) const = 0;
};

// The time scales of a span source: TT - UT fixed (tt_fixed, tt_minus_ut_days) or the mode's model, and
// for a file UT1 - UTC in seconds.
struct Span_Time {
    bool tt_fixed = false;
    double tt_minus_ut_days = 0.0;
    double dut1_s = 0.0;
};

// A span source that counts the places (geocentric and heliocentric) asked of another, into count.
class Counting_Span_Source final : public Span_Source {
  public:
    Counting_Span_Source(const Span_Source& source, long& count) : source_(source), count_(count) {}
    const char* Name() const override { return source_.Name(); }
    Span_Place Geocentric(Body body, double jd_tt) const override {
        ++count_;
        return source_.Geocentric(body, jd_tt);
    }
    double Heliocentric_Distance(Body body, double jd_tt) const override {
        ++count_;
        return source_.Heliocentric_Distance(body, jd_tt);
    }
    double True_Obliquity(double jd_tt) const override { return source_.True_Obliquity(jd_tt); }
    double Ut_Of_Tt(double jd_tt) const override { return source_.Ut_Of_Tt(jd_tt); }
    double Tt_Of_Ut(double jd_ut) const override { return source_.Tt_Of_Ut(jd_ut); }
    double Gast(double jd_tt) const override { return source_.Gast(jd_tt); }

  private:
    const Span_Source& source_;
    long& count_;
};

// The series as a span source: the series' geometric places at the moment less each body's light time (the
// Earth's motion over it gives the annual aberration of the Sun and the planets; for the Moon the two
// cancel), the Earth's centre as the series' Earth-Moon barycentre less the Moon's share; the mean places of
// date turned to the true equinox by the nutation.
std::unique_ptr<Span_Source> Make_Series_Span_Source(const Span_Time& time);
// The file as a span source (source outlives it): barycentric states from the file at TDB, light time
// iterated, the Sun's deflection, the annual aberration (ERFA's eraLdsun and eraAb), GCRS to the true
// equator of date by the IAU 2006 precession and the nutation above.
std::unique_ptr<Span_Source> Make_File_Span_Source(const Precise_Source& source, const Span_Time& time);
}  // namespace zorev::internal
