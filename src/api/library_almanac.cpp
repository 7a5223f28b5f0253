// The library's entry point of the almanac (include/zorev/zorev.h): the checks of the inputs, the span
// source of the mode, the search, the events.
#include <cmath>
#include <memory>

#include "api/library_inputs.h"
#include "search/almanac.h"
#include "sources/span_source.h"
#include "timecal/calendar.h"
#include "timecal/time_scales.h"

namespace zorev {
using namespace internal;

namespace {

constexpr double max_tt_minus_ut_seconds = 16 * 86400.0;  // as Compute allows
constexpr int max_days = 32768;

bool Within(double x, double low, double high) { return x >= low && x <= high; }  // false for a NaN

// The civil date of a Julian date (of the used time), ISO 8601.
std::string Date_Text(double jd, Calendar calendar) {
    int year, month, day;
    Day_Number_Date(std::floor(jd + 0.5), calendar, year, month, day);
    return Iso_Date_Text(year, month, day);
}

bool Planet_Of_Phenomena(Body b) { return Within(Body_No(b), 1, 9) && b != Body::Earth; }

Status Check_Inputs(const Almanac_Span& span, const Almanac_Options& options) {
    if (!Within(static_cast<int>(span.calendar), 0, 2) || !Within(span.ut_offset_hours, -24, 24))
        return Status::Invalid_Input;
    if (span.days && !Within(*span.days, 1, max_days)) return Status::Invalid_Input;
    if (span.tt_minus_ut_seconds &&
        !Within(*span.tt_minus_ut_seconds, -max_tt_minus_ut_seconds, max_tt_minus_ut_seconds))
        return Status::Invalid_Input;
    for (Body b : options.bodies)
        if (!Planet_Of_Phenomena(b)) return Status::Invalid_Input;
    if (options.observer &&
        (!Observer_In_Range(*options.observer) || !Precise_Inputs_In_Range(0.0, options.observer->height_m)))
        return Status::Invalid_Input;
    if (!Within(span.year, computable_first_year - 1, computable_last_year + 1) ||
        !Within(span.month, 1, 12) || !Within(span.day, -40000, 40000))
        return Status::Outside_Computable_Years;
    return Status::Ok;
}

Almanac_Selection Selection_Of(const Almanac_Options& options) {
    Almanac_Selection s;
    s.eclipses = options.eclipses;
    s.transits = options.transits;
    if (options.observer) {
        s.local = options.eclipses;
        s.lat_deg = options.observer->latitude_deg;
        s.lon_deg = options.observer->longitude_deg;
        s.height_m = options.observer->height_m;
    }
    s.phases = options.moon_phases;
    s.seasons = options.seasons;
    s.moon_orbit = options.moon_orbit;
    s.planet_phenomena = options.planet_phenomena;
    if (options.bodies.empty()) {
        for (int b = 1; b <= 9; ++b)
            if (b != Body_No(Body::Earth)) s.planets.set(static_cast<std::size_t>(b));
    }
    for (Body b : options.bodies) s.planets.set(static_cast<std::size_t>(Body_No(b)));
    if (!s.planet_phenomena) s.planets.reset();
    return s;
}

// The bodies whose places the search reads: the Sun always, the Moon for its kinds, the planets.
std::bitset<body_count> Bodies_Read(const Almanac_Selection& s) {
    std::bitset<body_count> bodies = s.planets;
    bodies.set(static_cast<std::size_t>(Body_No(Body::Sun)));
    if (s.phases || s.moon_orbit || s.eclipses) bodies.set(static_cast<std::size_t>(Body_No(Body::Moon)));
    if (s.transits) {
        bodies.set(static_cast<std::size_t>(Body_No(Body::Mercury)));
        bodies.set(static_cast<std::size_t>(Body_No(Body::Venus)));
    }
    return bodies;
}

// The precise mode's checks: DUT1 in its range, the bodies in the file, the span (with the search's pad on
// either side) covered. Returned: Ok, or the status with its message in result.
Status Check_Precise(const Precise_Source& source, const Almanac_Span& span, const Span_Source& places,
                     const std::bitset<body_count>& bodies, double begin_ut, double end_ut,
                     Almanac_Result& result) {
    const double offset_days = span.ut_offset_hours / 24;
    if (!Precise_Inputs_In_Range(span.dut1_seconds, 0.0)) return Status::Invalid_Input;
    for (int n = 0; n < body_count; ++n) {
        const Body body = Body_Of(n);
        if (!bodies.test(static_cast<std::size_t>(n)) || source.Has(body)) continue;
        result.message = Missing_Body_Message(source, body);
        return Status::Ephemeris_Unusable;
    }
    const std::vector<int> codes = Needed_Codes(source, bodies);
    for (double jd_ut : {begin_ut - span_pad_days, end_ut + span_pad_days}) {
        const std::string message = Coverage_Message(source, codes, jd_ut, places.Tt_Of_Ut(jd_ut));
        if (message.empty()) continue;
        // The search reads places beyond the span's ends: say so, with the file's reason.
        result.message = "the almanac of " + Date_Text(begin_ut + offset_days, span.calendar) + " to " +
                         Date_Text(end_ut + offset_days - 1, span.calendar) + " reads places " +
                         std::to_string(static_cast<int>(span_pad_days)) + " days beyond either end; " +
                         message;
        return Status::Ephemeris_Unusable;
    }
    return Status::Ok;
}

std::optional<double> Given(double x) { return std::isnan(x) ? std::nullopt : std::optional<double>(x); }

// An eclipse's circumstances into the event: its contacts as UTC texts, the NaNs of what does not apply
// left absent.
void Take_Eclipse(const Eclipse_Details& d, const Span_Source& places, Calendar calendar, Almanac_Event& e) {
    if (e.kind < Almanac_Event_Kind::Solar_Eclipse) return;
    if (d.kind) e.eclipse_kind = d.kind;
    e.gamma = Given(d.gamma);
    e.magnitude = Given(d.magnitude);
    e.obscuration = Given(d.obscuration);
    e.umbral_magnitude = Given(d.umbral_magnitude);
    e.penumbral_magnitude = Given(d.penumbral_magnitude);
    e.lat = Given(d.lat);
    e.lon = Given(d.lon);
    const auto text = [&](double jd_tt) {
        return std::isnan(jd_tt) ? std::string() : Iso_Utc_Text(places.Ut_Of_Tt(jd_tt), calendar);
    };
    const bool transit = e.kind == Almanac_Event_Kind::Transit;
    std::string* const four[4] = {transit ? &e.t1 : &e.c1, transit ? &e.t2 : &e.c2, transit ? &e.t3 : &e.c3,
                                  transit ? &e.t4 : &e.c4};
    for (int k = 0; k < 4; ++k) *four[k] = text(d.contacts[k]);
    std::string* const six[6] = {&e.p1, &e.u1, &e.u2, &e.u3, &e.u4, &e.p4};
    for (int k = 0; k < 6; ++k) *six[k] = text(d.lunar_contacts[k]);
    std::optional<double>* const alts[5] = {&e.sun_alt_c1, &e.sun_alt_c2, &e.sun_alt_c3, &e.sun_alt_c4,
                                            &e.sun_alt_max};
    for (int k = 0; k < 5; ++k) *alts[k] = Given(d.sun_alt[k]);
    e.separation_arcsec = Given(d.separation_arcsec);
}

}  // namespace

Almanac_Result Compute_Almanac_From(const Almanac_Span& span, const Almanac_Options& options,
                                    const Precise_Source* source) {
    Almanac_Result result;
    result.status = Check_Inputs(span, options);
    if (result.status != Status::Ok) return result;
    const double offset_days = span.ut_offset_hours / 24;
    const double begin_ut = Jul_Date(span.year, span.month, span.day, span.calendar) - offset_days;
    const double end_ut = span.days
                              ? begin_ut + *span.days
                              : Jul_Date(span.year + 1, span.month, span.day, span.calendar) - offset_days;
    if (!Within_Years(begin_ut - span_pad_days, computable_first_year, computable_last_year, span.calendar) ||
        !Within_Years(end_ut + span_pad_days, computable_first_year, computable_last_year, span.calendar)) {
        result.status = Status::Outside_Computable_Years;
        return result;
    }
    Span_Time time;
    time.tt_fixed = span.tt_minus_ut_seconds.has_value();
    if (time.tt_fixed) time.tt_minus_ut_days = *span.tt_minus_ut_seconds / 86400;
    time.dut1_s = span.dut1_seconds;
    const std::unique_ptr<Span_Source> places =
        source ? Make_File_Span_Source(*source, time) : Make_Series_Span_Source(time);
    const Almanac_Selection selection = Selection_Of(options);
    if (source) {
        result.status =
            Check_Precise(*source, span, *places, Bodies_Read(selection), begin_ut, end_ut, result);
        if (result.status != Status::Ok) return result;
    }
    result.status = Status_Of_Run(result.message, [&] {
        const Almanac_Found found =
            Search_Almanac(*places, places->Tt_Of_Ut(begin_ut), places->Tt_Of_Ut(end_ut), selection);
        result.evaluations = found.evaluations;
        result.events.reserve(found.events.size());
        for (const Found_Almanac_Event& f : found.events) {
            Almanac_Event e;
            e.body = f.body;
            e.kind = f.kind;
            e.jd_tt = f.jd_tt;
            e.jd_ut = places->Ut_Of_Tt(f.jd_tt);
            e.date = Date_Text(e.jd_ut + offset_days, span.calendar);
            e.utc = Iso_Utc_Text(e.jd_ut, span.calendar);
            e.value = f.value;
            Take_Eclipse(f.eclipse, *places, span.calendar, e);
            result.events.push_back(std::move(e));
        }
    });
    if (result.status != Status::Ok) result.events.clear();
    return result;
}

Almanac_Result Compute_Almanac(const Almanac_Span& span, const Almanac_Options& options) {
    return Compute_Almanac_From(span, options, nullptr);
}

Almanac_Result Compute_Almanac(const Almanac_Span& span, const Almanac_Options& options,
                               const Ephemeris& ephemeris) {
    if (ephemeris.Source() == nullptr) {
        Almanac_Result result;
        result.status = Check_Inputs(span, options);
        if (result.status != Status::Ok) return result;
        result.status = Status::Ephemeris_Unusable;
        result.message = Not_Opened_Message(ephemeris);
        return result;
    }
    return Compute_Almanac_From(span, options, ephemeris.Source()->source.get());
}

}  // namespace zorev
