#include "cli/clock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>

namespace zorev::cli {
namespace {

// The Gregorian date of a day counted from 1970-01-01 (day 0), for any day a time_t can hold: the days
// are counted in eras of 400 years (146097 days) from 0000-03-01, so that the leap day ends each year.
// Computed here rather than by gmtime_r, which reads the zone file on every call.
void Civil_From_Days(std::int64_t days, int& year, int& month, int& day) {
    days += 719468;  // from 0000-03-01
    std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    std::int64_t day_of_era = days - era * 146097;  // [0, 146096]
    std::int64_t year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    std::int64_t day_of_year =
        day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);  // from March
    std::int64_t month_from_march = (5 * day_of_year + 2) / 153;                 // [0, 11]
    day = static_cast<int>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
    month = static_cast<int>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
    year = static_cast<int>(year_of_era + era * 400 + (month <= 2 ? 1 : 0));
}

Clock_Reading System_Clock() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return Utc_Reading(now.tv_sec, now.tv_nsec);
}

Clock_Source clock_source = nullptr;

// The directory of the zone database: TZDIR, as the C library reads it, else the system's.
std::string Zone_Directory() {
    const char* dir = std::getenv("TZDIR");
    return dir != nullptr && *dir != 0 ? dir : "/usr/share/zoneinfo";
}

// A zone name of the database: relative, without "." or ".." parts, a file of the database.
bool Zone_File_Exists(const std::string& zone) {
    if (zone.empty() || zone[0] == '/' || zone.find("..") != std::string::npos) return false;
    struct stat info {};
    return stat((Zone_Directory() + "/" + zone).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The machine's zone: TZ (without a leading ":"), else the zone that /etc/localtime links to.
std::string Machine_Zone_Name() {
    const char* tz = std::getenv("TZ");
    if (tz != nullptr && *tz != 0) return tz[0] == ':' ? tz + 1 : tz;
    char target[512];
    ssize_t n = readlink("/etc/localtime", target, sizeof target - 1);
    if (n <= 0) return "localtime";
    std::string link(target, static_cast<std::size_t>(n));
    std::size_t at = link.find("zoneinfo/");
    return at == std::string::npos ? link : link.substr(at + 9);
}

Zone_Reading System_Zone(const std::string& zone, long long unix_seconds) {
    Zone_Reading r;
    if (!zone.empty() && !Zone_File_Exists(zone)) return r;
    // A named zone is read by setting TZ for the one conversion, then restoring it.
    const char* old = std::getenv("TZ");
    const std::string saved = old != nullptr ? old : "";
    if (!zone.empty()) setenv("TZ", zone.c_str(), 1);
    tzset();
    const auto t = static_cast<std::time_t>(unix_seconds);
    std::tm local{};
    if (localtime_r(&t, &local) != nullptr) {
        r.found = true;
        r.offset_seconds = static_cast<int>(local.tm_gmtoff);
        r.abbreviation = local.tm_zone != nullptr ? local.tm_zone : "";
        r.name = zone.empty() ? Machine_Zone_Name() : zone;
    }
    if (!zone.empty()) {
        if (old != nullptr) {
            setenv("TZ", saved.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    return r;
}

Zone_Source zone_source = nullptr;

}  // namespace

Clock_Reading Utc_Reading(std::int64_t seconds, long nanoseconds) {
    std::int64_t days = (seconds >= 0 ? seconds : seconds - 86399) / 86400;
    std::int64_t of_day = seconds - days * 86400;
    Clock_Reading r{};
    Civil_From_Days(days, r.year, r.month, r.day);
    r.hour = static_cast<int>(of_day / 3600);
    r.minute = static_cast<int>(of_day / 60 % 60);
    r.second = static_cast<int>(of_day % 60);
    r.hundredths = static_cast<int>(nanoseconds / 10000000);
    return r;
}

Clock_Reading Read_System_Clock() { return clock_source ? clock_source() : System_Clock(); }

void Set_Clock_Source(Clock_Source source) { clock_source = source; }

Zone_Reading Read_Zone(const std::string& zone, long long unix_seconds) {
    return zone_source ? zone_source(zone, unix_seconds) : System_Zone(zone, unix_seconds);
}

void Set_Zone_Source(Zone_Source source) { zone_source = source; }
}  // namespace zorev::cli
