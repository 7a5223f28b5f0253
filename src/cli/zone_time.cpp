#include "cli/zone_time.h"

#include <cmath>

#include "base/numtext.h"
#include "cli/clock.h"
#include "cli/moment.h"
#include "cli/number_read.h"
#include "cli/request.h"
#include "timecal/calendar.h"

namespace {

constexpr double unix_epoch_jd = 2440587.5;  // 1970-01-01 0 h UTC

// The zone's reading at the moment jd (UT, taken as UTC), to the nearest second.
Zone_Reading Reading_At(const Settings& settings, double jd) {
    return Read_Zone(settings.zone_name, std::llround((jd - unix_epoch_jd) * 86400));
}

void Take_Reading(Settings& settings, const Zone_Reading& r) {
    settings.ut_offset = r.offset_seconds / 3600.0;
    settings.zone_abbreviation = r.abbreviation;
    settings.zone_label = r.name;
}

}  // namespace

bool Zone_Option(Settings& settings, const std::string& raw) {
    const std::size_t equals = raw.find('=');
    settings.zone_name = equals == std::string::npos ? std::string() : raw.substr(equals + 1);
    if (equals != std::string::npos && settings.zone_name.empty()) {
        Param_Error("The UTZ= parameter names no time zone.");
        return false;
    }
    // The zone must be known now, at J2000, so that every later reading finds it.
    if (!Read_Zone(settings.zone_name, 946684800).found) {
        Param_Error("The UTZ parameter names no time zone of the system: \"" + settings.zone_name + "\"");
        return false;
    }
    settings.zone_wanted = true;
    settings.ut_offset_given = true;
    return true;
}

void Settle_Zone_Of_First_Moment(Request& rq) {
    const Clock_Reading& now = rq.moment.present_utc;
    Take_Reading(rq.settings,
                 Reading_At(rq.settings, Jul_Date(now.year, now.month, now.day, Calendar::Gregorian) +
                                             ((now.second / 60.0 + now.minute) / 60 + now.hour) / 24));
    Complete_Moment(rq);
    // The civil moment taken first at the offset of the present, then at the offset of its own UT; near a
    // change of the offset the second reading settles it (a time that the change skips moves by the change).
    for (int pass = 0; pass < 2; ++pass) {
        Clock_To_UT(rq);
        Take_Reading(rq.settings, Reading_At(rq.settings, rq.moment.jd_ut));
    }
    Clock_To_UT(rq);
}

void Zone_At_Moment(Settings& settings, double jd) { Take_Reading(settings, Reading_At(settings, jd)); }

std::string Zone_Note(const Settings& settings) {
    if (!settings.zone_wanted) return {};
    return " (" + settings.zone_label + ", " + settings.zone_abbreviation + ")";
}
