#include "base/clock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

namespace {

Clock_Reading System_Clock() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm utc{};
    gmtime_r(&now.tv_sec, &utc);
    return {utc.tm_year + 1900,
            utc.tm_mon + 1,
            utc.tm_mday,
            utc.tm_hour,
            utc.tm_min,
            utc.tm_sec,
            static_cast<int>(now.tv_nsec / 10000000)};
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

Clock_Reading Read_System_Clock() { return clock_source ? clock_source() : System_Clock(); }

void Set_Clock_Source(Clock_Source source) { clock_source = source; }

Zone_Reading Read_Zone(const std::string& zone, long long unix_seconds) {
    return zone_source ? zone_source(zone, unix_seconds) : System_Zone(zone, unix_seconds);
}

void Set_Zone_Source(Zone_Source source) { zone_source = source; }
