#pragma once
// The one place the system clock is read, behind a seam that tests can replace.
#include <cstdint>
#include <string>

#include "timecal/clock_reading.h"

namespace zorev::cli {
using namespace zorev::internal;
// The system clock is read in UTC (a Clock_Reading), whatever zone the machine is set to; the time unit
// turns the reading into the used time (UTC + ut_offset).

using Clock_Source = Clock_Reading (*)();

Clock_Reading Read_System_Clock();           // UTC, through the current source
void Set_Clock_Source(Clock_Source source);  // nullptr restores the system clock

// The one place the system's time zones are read (the C library's localtime_r and tm_gmtoff), behind a seam
// like the clock's. A zone is the machine's (zone empty: TZ, else the system's default zone) or one named
// in the system's zone database ("America/New_York"); the reading is that of the instant unix_seconds (UTC
// seconds since 1970-01-01), so daylight-saving time follows the instant.
struct Zone_Reading {
    bool found = false;        // false: no such zone in the system's database
    int offset_seconds = 0;    // local time minus UTC
    std::string abbreviation;  // "EST", "ACDT", "+0530"
    std::string name;          // the zone's name: as given, or the machine's (TZ, or the default zone's)
};
using Zone_Source = Zone_Reading (*)(const std::string& zone, long long unix_seconds);

Zone_Reading Read_Zone(const std::string& zone, long long unix_seconds);  // through the current source
void Set_Zone_Source(Zone_Source source);  // nullptr restores the system's zones

// The UTC reading of a system clock time: seconds since 1970-01-01 00:00:00 UTC (leap seconds not
// counted, as the clock counts them) and the nanoseconds of that second.
Clock_Reading Utc_Reading(std::int64_t seconds, long nanoseconds);
}  // namespace zorev::cli
