#include "cli/zone_time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/numtext.h"
#include "cli/clock.h"
#include "cli/moment.h"
#include "cli/number_read.h"
#include "cli/request.h"
#include "timecal/calendar.h"

namespace zorev::cli {
using namespace zorev::internal;
namespace {

// The reading of the settings' zone at the moment jd.
Zone_Reading Reading_At(const Settings& settings, double jd) {
    return Zone_Reading_At(settings.zone_name, jd);
}

void Take_Reading(Settings& settings, const Zone_Reading& r) {
    settings.ut_offset = r.offset_seconds / 3600.0;
    settings.zone_abbreviation = r.abbreviation;
    settings.zone_label = r.name;
}

// The edits (insertions, deletions, changes of a letter, case aside) that turn a into b, or limit + 1 when
// there are more than limit.
std::size_t Edits(const std::string& a, const std::string& b, std::size_t limit) {
    const std::size_t longer = std::max(a.size(), b.size()), shorter = std::min(a.size(), b.size());
    if (longer - shorter > limit) return limit + 1;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        std::size_t best = row[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min(
                {row[j] + 1, row[j - 1] + 1, diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1)});
            diagonal = above;
            best = std::min(best, row[j]);
        }
        if (best > limit) return limit + 1;
    }
    return row[b.size()];
}

// The files under dir (relative names with "/") that begin as the zone files do ("TZif").
void Add_Zone_Files(const std::filesystem::path& dir, const std::string& prefix, int depth,
                    std::vector<std::string>& names) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.' || name == "posix" || name == "right") continue;
        if (entry.is_directory(error)) {
            if (depth < 3) Add_Zone_Files(entry.path(), prefix + name + "/", depth + 1, names);
        } else if (entry.is_regular_file(error)) {
            // The C library's streams, not the C++ ones, whose locale machinery the loader would bind at
            // every start of the program.
            std::FILE* in = std::fopen(entry.path().c_str(), "rb");
            if (in == nullptr) continue;
            char magic[4] = {};
            const bool zone = std::fread(magic, 1, 4, in) == 4 && std::string(magic, 4) == "TZif";
            std::fclose(in);
            if (zone) names.push_back(prefix + name);
        }
    }
}

}  // namespace

std::string Nearest_Zone_Name(const std::string& name, const std::vector<std::string>& names) {
    const std::size_t limit = std::min<std::size_t>(3, name.size() / 3);
    std::string nearest;
    std::size_t fewest = limit + 1;
    for (const std::string& candidate : names) {
        const std::size_t edits = Edits(name, candidate, limit);
        // The same letters in another case count as no edit; among those, the name itself would have been
        // found, so an equal count keeps the first (the list's order).
        if (edits < fewest) {
            fewest = edits;
            nearest = candidate;
        }
    }
    return nearest;
}

std::vector<std::string> System_Zone_Names() {
    std::vector<std::string> names;
    Add_Zone_Files("/usr/share/zoneinfo", "", 0, names);
    std::sort(names.begin(), names.end());
    return names;
}

bool Zone_Option(Settings& settings, const std::string& raw) {
    const std::size_t equals = raw.find('=');
    settings.zone_name = equals == std::string::npos ? std::string() : raw.substr(equals + 1);
    if (equals != std::string::npos && settings.zone_name.empty()) {
        Param_Error("The UTZ= parameter names no time zone.");
        return false;
    }
    // The zone must be known now, at J2000, so that every later reading finds it.
    if (!Read_Zone(settings.zone_name, 946684800).found) {
        const std::string nearest = Nearest_Zone_Name(settings.zone_name, System_Zone_Names());
        Param_Error("The UTZ parameter names no time zone of the system: \"" + settings.zone_name + "\"" +
                    (nearest.empty() ? "" : " (did you mean UTZ=" + nearest + "?)"));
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

Zone_Reading Zone_Reading_At(const std::string& zone, double jd) {
    constexpr double unix_epoch_jd = 2440587.5;  // 1970-01-01 0 h UTC
    const double seconds = (jd - unix_epoch_jd) * 86400;
    if (!(std::fabs(seconds) < 1e15)) return {};  // no instant the zone database knows
    return Read_Zone(zone, std::llround(seconds));
}

void Zone_At_Moment(Settings& settings, double jd) { Take_Reading(settings, Reading_At(settings, jd)); }

Zone_Reading Zone_At_Civil_Midnight(const Settings& settings, double midnight_jd) {
    Zone_Reading r = Reading_At(settings, midnight_jd - settings.ut_offset / 24);
    return Reading_At(settings, midnight_jd - r.offset_seconds / 86400.0);
}

double Zone_Change_Jd(const Settings& settings, double from_jd, double to_jd) {
    const int before = Reading_At(settings, from_jd).offset_seconds;
    for (int k = 0; k < 40 && (to_jd - from_jd) * 86400 > 1; ++k) {
        const double middle = 0.5 * (from_jd + to_jd);
        (Reading_At(settings, middle).offset_seconds == before ? from_jd : to_jd) = middle;
    }
    return to_jd;
}

std::string Zone_Note(const Settings& settings) {
    if (!settings.zone_wanted) return {};
    return " (" + settings.zone_label + ", " + settings.zone_abbreviation + ")";
}
}  // namespace zorev::cli
