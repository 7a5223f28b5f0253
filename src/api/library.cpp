// The library's entry points (include/zorev/zorev.h): moments, the checks of the inputs, and the records of
// a moment through the same computation as the program's rows.
#include <cmath>

#include "api/library_inputs.h"
#include "api/moment_records.h"
#include "base/status.h"
#include "coords/angles.h"
#include "rows/rows.h"
#include "sources/precise_places.h"
#include "timecal/calendar.h"
#include "timecal/leap_seconds.h"
#include "timecal/time_scales.h"
#include "writers/record_writer.h"

namespace zorev::internal {
bool Observer_In_Range(const zorev::Observer& obs) {
    const auto within = [](double x, double low, double high) { return x >= low && x <= high; };
    return within(obs.longitude_deg, -360, 360) && within(obs.latitude_deg, -90, 90) &&
           within(obs.pressure_ratio, 0, 2) && within(obs.temperature_c, -100, 100) &&
           within(obs.humidity_percent, 0, 100);
}

bool Precise_Inputs_In_Range(double dut1_seconds, double height_m) {
    return std::fabs(dut1_seconds) < 0.9 && height_m > -12000 && height_m < 100000;
}

std::string Not_Opened_Message(const zorev::Ephemeris& ephemeris) {
    return ephemeris.Message().empty() ? "the ephemeris was not opened" : ephemeris.Message();
}
}  // namespace zorev::internal

namespace zorev {
using namespace internal;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// TT - UT of a moment: the model stays within a few days over the computable years, option TT within ten.
constexpr double max_tt_minus_ut_days = 16.0;
// Hours of a date beyond which Moment_From_Utc gives an invalid moment (far beyond the computable years).
constexpr double max_hours = 24.0 * 366 * 20000;

double Tt_Minus_Ut_Days(double jd_ut, std::optional<double> seconds) {
    if (seconds) return *seconds / 86400;
    if (!std::isfinite(jd_ut) || std::fabs(jd_ut) > 1e9) return nan;
    return Delta_T_Days(jd_ut);
}

bool Within(double x, double low, double high) { return x >= low && x <= high; }  // false for a NaN

// The moment, the observer and the options lie in the ranges the computation is made for.
Status Check_Inputs(const Moment& m, const Observer& obs, const Options& opt) {
    if (!std::isfinite(m.jd_ut) || !Within(static_cast<int>(m.calendar), 0, 2)) return Status::Invalid_Input;
    if (!Within_Years(m.jd_ut, computable_first_year, computable_last_year, m.calendar))
        return Status::Outside_Computable_Years;
    const bool moment_ok = std::isfinite(m.day_jd) && Within(m.ut_hours, 0, 24) &&
                           Within(m.tt_minus_ut_days, -max_tt_minus_ut_days, max_tt_minus_ut_days) &&
                           Within(m.ut_offset_hours, -24, 24);
    if (!moment_ok) return Status::Invalid_Input;
    if (!Observer_In_Range(obs)) return Status::Invalid_Input;
    bool options_ok = Within(Frame_No(opt.frame), 1, 5) && Within(opt.zenith_extinction_cmag, 15, 500) &&
                      Within(opt.surface_azimuth_deg, -360, 360) && Within(opt.surface_height_deg, -90, 90);
    for (Body b : opt.bodies) options_ok = options_ok && Within(Body_No(b), 0, body_count - 1);
    return options_ok ? Status::Ok : Status::Invalid_Input;
}

Moment_Context Context_Of(const Moment& m, const Observer_Place& place) {
    return Make_Context(m.jd_ut, m.tt_minus_ut_days, Sidereal_Time(m.day_jd, m.ut_hours, place.lon_rad),
                        place, m.calendar);
}

// The texts of a moment that its records share: utc and time_used (formed once for its rows).
struct Moment_Texts {
    std::string utc, time_used;
};
Moment_Texts Texts_Of(const Moment& m) {
    return {Iso_Utc_Text(m.jd_ut, m.calendar), Iso_Time_Used_Text(m.jd_ut, m.ut_offset_hours, m.calendar)};
}

// The record of a row, with the moment's texts.
Record Record_Of(Row& row, const Moment_Texts& texts) {
    Record record = std::move(row.record);
    record.utc = texts.utc;
    record.time_used = texts.time_used;
    return record;
}

// The records of the moment's rows, in the table's order.
void Append_Records(const Moment_Context& ctx, const Options& options, const Moment& moment, Result& result) {
    Moment_Rows rows = Compute_Records(ctx, Row_Options_Of(options));
    const Moment_Texts texts = Texts_Of(moment);
    result.records.reserve(rows.planets.size() + 1);
    for (Row& row : rows.planets) result.records.push_back(Record_Of(row, texts));
    if (rows.moon) result.records.push_back(Record_Of(*rows.moon, texts));
}

}  // namespace

static_assert(computable_first_year == -4712 && computable_last_year == 8499,
              "Status_Text names the computable years");

std::string_view Status_Text(Status status) {
    switch (status) {
        case Status::Ok:
            return "ok";
        case Status::Outside_Computable_Years:
            return "the moment is outside the years [-4712..8499]";
        case Status::Invalid_Input:
            return "a value of the moment, the observer or the options is out of its range";
        case Status::Internal_Limit:
            return "an angle left the range of the reductions";
        case Status::Ephemeris_Unusable:
            return "the ephemeris file cannot give the places asked for";
    }
    return "unknown status";
}

Moment Moment_From_Utc(int year, int month, int day, double hours, std::optional<double> tt_minus_ut_seconds,
                       Calendar calendar) {
    Moment m;
    m.calendar = calendar;
    if (!Within(hours, -max_hours, max_hours)) {
        m.jd_ut = m.day_jd = m.ut_hours = m.tt_minus_ut_days = nan;
        return m;
    }
    // As the program turns a civil date and time into UT: whole days of the hours carried into the date.
    auto day_of_ut = static_cast<long long>(day) + static_cast<long long>(std::floor(hours / 24));
    if (!Within(static_cast<double>(day_of_ut), -1e9, 1e9)) {
        m.jd_ut = m.day_jd = m.ut_hours = m.tt_minus_ut_days = nan;
        return m;
    }
    m.jd_ut = Jd_Of_Day(Jul_Date(year, month, static_cast<int>(day_of_ut), calendar), Bas_Int(hours, 24));
    // The day and hours of the Julian date, as Moment_From_Jd forms them: the same jd_ut, the same records.
    const Ut_Day d = Ut_Day_Of(m.jd_ut);
    m.day_jd = d.day_jd;
    m.ut_hours = d.ut_hours;
    m.tt_minus_ut_days = Tt_Minus_Ut_Days(m.jd_ut, tt_minus_ut_seconds);
    return m;
}

Moment Moment_From_Jd(double jd_ut, std::optional<double> tt_minus_ut_seconds, Calendar calendar) {
    Moment m;
    m.calendar = calendar;
    m.jd_ut = jd_ut;
    const Ut_Day d = Ut_Day_Of(jd_ut);
    m.day_jd = d.day_jd;
    m.ut_hours = d.ut_hours;
    m.tt_minus_ut_days = Tt_Minus_Ut_Days(jd_ut, tt_minus_ut_seconds);
    return m;
}

double Tt_Minus_Ut_Seconds(double jd_ut) {
    if (!std::isfinite(jd_ut) || std::fabs(jd_ut) > 1e9) return nan;
    return static_cast<double>(Delta_T(jd_ut));
}

Result Compute(const Moment& moment, const Observer& observer, const Options& options) {
    Result result;
    result.status = Check_Inputs(moment, observer, options);
    if (result.status != Status::Ok) return result;
    result.status = Status_Of_Run(result.message, [&] {
        Append_Records(Context_Of(moment, Place_Of(observer)), options, moment, result);
    });
    if (result.status != Status::Ok) result.records.clear();
    return result;
}

Result Compute_Radec(const Moment& moment, const Observer& observer, Body body, bool topocentric_moon) {
    Options options;
    options.frame = Frame::Geocentric_Equatorial;
    Result result;
    result.status = Check_Inputs(moment, observer, options);
    if (result.status == Status::Ok && !Within(Body_No(body), 0, body_count - 1))
        result.status = Status::Invalid_Input;
    if (body == Body::Earth) result.status = Status::Invalid_Input;
    if (result.status != Status::Ok) return result;
    result.status = Status_Of_Run(result.message, [&] {
        Row_Options row_options = Row_Options_Of(options);
        row_options.topocentric_moon = topocentric_moon;
        const Moment_Context ctx = Context_Of(moment, Place_Of(observer));
        Row row = Compute_Radec_Record(ctx, row_options, body);
        result.records.push_back(Record_Of(row, Texts_Of(moment)));
    });
    if (result.status != Status::Ok) result.records.clear();
    return result;
}

double Precise_Tt_Minus_Utc_Seconds(double jd_utc) {
    if (!std::isfinite(jd_utc) || std::fabs(jd_utc) > 1e9) return nan;
    return internal::Precise_Tt_Minus_Utc_Seconds(jd_utc);
}

double Leap_Seconds_Expire_Jd() { return Leap_Table_Expires_Jd(); }

Ephemeris::Ephemeris(const std::string& path) {
    std::unique_ptr<Precise_Source> source = Open_Precise_Source(path, message_);
    if (source) opened_.reset(new Opened{std::move(source)});
}
Ephemeris::~Ephemeris() = default;
Ephemeris::Ephemeris(Ephemeris&& other) noexcept = default;
Ephemeris& Ephemeris::operator=(Ephemeris&& other) noexcept = default;
bool Ephemeris::Ok() const { return opened_ != nullptr; }
const std::string& Ephemeris::Message() const {
    // Only a moved-from Ephemeris is neither open nor has a reason.
    static const std::string moved_from = "the ephemeris was moved to another Ephemeris";
    return opened_ == nullptr && message_.empty() ? moved_from : message_;
}
const std::string& Ephemeris::Name() const {
    static const std::string none;  // an immutable empty name for an Ephemeris that did not open
    return opened_ ? opened_->source->name : none;
}

namespace {

// The precise moment of a computation with an ephemeris, after the checks of Compute: the inputs (with DUT1
// and the height), the file opened, its coverage of the bodies of options at the moment. Returned: true, or
// false with result's status and message set.
bool Precise_Moment_Of(const Moment& moment, const Observer& observer, const Options& options,
                       const Ephemeris& ephemeris, const Ephemeris::Opened* opened, Precise_Moment& pm,
                       Result& result) {
    result.status = Check_Inputs(moment, observer, options);
    if (result.status == Status::Ok && !Precise_Inputs_In_Range(moment.dut1_seconds, observer.height_m))
        result.status = Status::Invalid_Input;
    if (result.status != Status::Ok) return false;
    if (opened == nullptr) {
        result.status = Status::Ephemeris_Unusable;
        result.message = Not_Opened_Message(ephemeris);
        return false;
    }
    const Precise_Source& source = *opened->source;
    result.message = Coverage_Message(source, Needed_Codes(source, Row_Options_Of(options).bodies),
                                      moment.jd_ut, moment.jd_ut + moment.tt_minus_ut_days);
    if (!result.message.empty()) {
        result.status = Status::Ephemeris_Unusable;
        return false;
    }
    const Observer_Place place = Place_Of(observer);
    pm = Make_Precise_Moment(source, moment.day_jd, moment.ut_hours / 24, moment.tt_minus_ut_days,
                             moment.dut1_seconds, place.lon_rad, place.lat_rad, observer.height_m);
    if (!pm.ok) {
        result.status = Status::Ephemeris_Unusable;
        result.message = pm.message;
        return false;
    }
    return true;
}

}  // namespace

Result Compute(const Moment& moment, const Observer& observer, const Options& options,
               const Ephemeris& ephemeris) {
    Result result;
    Precise_Moment pm;
    if (!Precise_Moment_Of(moment, observer, options, ephemeris, ephemeris.Source(), pm, result))
        return result;
    Moment_Context ctx = Context_Of(moment, Place_Of(observer));
    ctx.precise = &pm;
    result.status = Status_Of_Run(result.message, [&] { Append_Records(ctx, options, moment, result); });
    if (result.status != Status::Ok) result.records.clear();
    return result;
}

Result Compute_Radec(const Moment& moment, const Observer& observer, Body body, const Ephemeris& ephemeris,
                     bool topocentric_moon) {
    Options options;
    options.frame = Frame::Geocentric_Equatorial;
    Result result;
    if (!Within(Body_No(body), 0, body_count - 1) || body == Body::Earth) {
        result.status = Status::Invalid_Input;
        return result;
    }
    options.bodies = {body};
    Precise_Moment pm;
    if (!Precise_Moment_Of(moment, observer, options, ephemeris, ephemeris.Source(), pm, result))
        return result;
    Row_Options row_options = Row_Options_Of(options);
    row_options.topocentric_moon = topocentric_moon;
    Moment_Context ctx = Context_Of(moment, Place_Of(observer));
    ctx.precise = &pm;
    result.status = Status_Of_Run(result.message, [&] {
        Row row = Compute_Radec_Record(ctx, row_options, body);
        result.records.push_back(Record_Of(row, Texts_Of(moment)));
    });
    if (result.status != Status::Ok) result.records.clear();
    return result;
}

std::string_view Version() { return ZOREV_VERSION; }

}  // namespace zorev
