// The library's entry point of the events (include/zorev/zorev.h): the checks of the inputs, the search of
// the day, the records.
#include <cmath>

#include "api/library_inputs.h"
#include "base/status.h"
#include "coords/angles.h"
#include "coords/atmosphere.h"
#include "search/events.h"
#include "sources/precise_places.h"
#include "timecal/calendar.h"
#include "timecal/time_scales.h"

namespace zorev {
using namespace internal;

namespace {

constexpr double max_tt_minus_ut_seconds = 16 * 86400.0;  // as Compute allows
constexpr double max_horizon_height = 10.0;               // degrees

bool Within(double x, double low, double high) { return x >= low && x <= high; }  // false for a NaN

Status Check_Inputs(const Event_Day& day, const Observer& observer, const Event_Options& options) {
    if (!Within(static_cast<int>(day.calendar), 0, 2) || !Within(day.ut_offset_hours, -24, 24))
        return Status::Invalid_Input;
    if (day.end_ut_offset_hours && !Within(*day.end_ut_offset_hours - day.ut_offset_hours, -3, 3))
        return Status::Invalid_Input;
    if (day.tt_minus_ut_seconds &&
        !Within(*day.tt_minus_ut_seconds, -max_tt_minus_ut_seconds, max_tt_minus_ut_seconds))
        return Status::Invalid_Input;
    if (!Observer_In_Range(observer) ||
        !Within(options.horizon_height_deg, -max_horizon_height, max_horizon_height))
        return Status::Invalid_Input;
    for (Body b : options.bodies)
        if (!Within(Body_No(b), 0, body_count - 1) || b == Body::Earth) return Status::Invalid_Input;
    // A date far outside the years (a day number beyond 16 bits reaches them as well) is refused before
    // its Julian date is formed.
    if (!Within(day.year, computable_first_year - 1, computable_last_year + 1) || !Within(day.month, 1, 12) ||
        !Within(day.day, -40000, 40000))
        return Status::Outside_Computable_Years;
    return Status::Ok;
}

Event_Setup Setup_Of(const Event_Day& day, const Observer& observer, const Event_Options& options,
                     const Precise_Source* source) {
    Event_Setup setup;
    setup.precise = source;
    setup.dut1_s = day.dut1_seconds;
    setup.height_m = observer.height_m;
    setup.observer = Place_Of(observer);
    setup.calendar = day.calendar;
    setup.tt_fixed = day.tt_minus_ut_seconds.has_value();
    if (setup.tt_fixed) setup.tt_minus_ut_days = *day.tt_minus_ut_seconds / 86400;
    setup.horizon_height = options.horizon_height_deg;
    if (options.refraction_from_air) {
        const double factor =
            Refraction_Factor(observer.pressure_ratio, observer.temperature_c, observer.humidity_percent);
        setup.horizon_refraction = Refraction_At_Height(options.horizon_height_deg, factor);
    }
    setup.twilight = options.twilight;
    return setup;
}

// The precise mode's checks: DUT1 and the height in their ranges, every body in the file, the day covered.
// Returned: Ok, or the status with its message in result.
Status Check_Precise(const Precise_Source& source, const Event_Day& day, const Observer& observer,
                     const Event_Setup& setup, double day_start, const std::bitset<body_count>& bodies,
                     Event_Result& result) {
    if (!Precise_Inputs_In_Range(day.dut1_seconds, observer.height_m)) return Status::Invalid_Input;
    for (int n = 0; n < body_count; ++n) {
        const Body body = Body_Of(n);
        if (!bodies.test(static_cast<std::size_t>(n)) || body == Body::Earth || source.Has(body)) continue;
        result.message = Missing_Body_Message(source, body);
        return Status::Ephemeris_Unusable;
    }
    result.message = Day_Coverage_Message(setup, day_start, bodies);
    return result.message.empty() ? Status::Ok : Status::Ephemeris_Unusable;
}

}  // namespace

Event_Result Compute_Events(const Event_Day& day, const Observer& observer, const Event_Options& options) {
    return Compute_Events_From(day, observer, options, nullptr);
}

Event_Result Compute_Events(const Event_Day& day, const Observer& observer, const Event_Options& options,
                            const Ephemeris& ephemeris) {
    if (ephemeris.Source() == nullptr) {
        Event_Result result;
        result.status = Check_Inputs(day, observer, options);
        if (result.status != Status::Ok) return result;
        result.status = Status::Ephemeris_Unusable;
        result.message = Not_Opened_Message(ephemeris);
        return result;
    }
    return Compute_Events_From(day, observer, options, ephemeris.Source()->source.get());
}

Event_Result Compute_Events_From(const Event_Day& day, const Observer& observer, const Event_Options& options,
                                 const Precise_Source* source) {
    Event_Result result;
    result.status = Check_Inputs(day, observer, options);
    if (result.status != Status::Ok) return result;
    const double day_start = Jul_Date(day.year, day.month, day.day, day.calendar) - day.ut_offset_hours / 24;
    if (!Within_Years(day_start, computable_first_year, computable_last_year, day.calendar) ||
        !Within_Years(day_start + 1, computable_first_year, computable_last_year, day.calendar)) {
        result.status = Status::Outside_Computable_Years;
        return result;
    }
    std::bitset<body_count> bodies;
    if (options.bodies.empty()) bodies.set();
    for (Body b : options.bodies) bodies.set(static_cast<std::size_t>(Body_No(b)));
    int year, month, date_day;
    Day_Number_Date(Jul_Date(day.year, day.month, day.day, day.calendar) + 0.5, day.calendar, year, month,
                    date_day);
    const std::string date = Iso_Date_Text(year, month, date_day);
    const Event_Setup setup = Setup_Of(day, observer, options, source);
    if (source) {
        result.status = Check_Precise(*source, day, observer, setup, day_start, bodies, result);
        if (result.status != Status::Ok) return result;
    }
    result.status = Status_Of_Run(result.message, [&] {
        // The day's length: 24 hours, less (more) the hours its offset gains (loses) by its end.
        const double day_seconds =
            day.end_ut_offset_hours ? 86400 + (day.ut_offset_hours - *day.end_ut_offset_hours) * 3600 : 86400;
        const Day_Events found = Search_Day(setup, day_start, bodies, day_seconds);
        result.evaluations = found.evaluations;
        result.events.reserve(found.events.size());
        for (const Found_Event& f : found.events) {
            Event e;
            e.date = date;
            e.body = f.body;
            e.kind = f.kind;
            if (!std::isnan(f.jd_ut)) {
                e.jd_ut = f.jd_ut;
                e.utc = Iso_Utc_Text(f.jd_ut, day.calendar);
                e.time_used = Iso_Time_Used_Text(f.jd_ut, day.ut_offset_hours, day.calendar);
                e.az = f.az;
                e.alt = f.alt;
            }
            result.events.push_back(std::move(e));
        }
    });
    if (result.status != Status::Ok) result.events.clear();
    return result;
}

}  // namespace zorev
