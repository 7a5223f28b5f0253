#pragma once
// The one place the system clock is read, behind a seam that tests can replace.
#include <cstdint>

// A reading of the clock as a civil date and time of day. The system clock is read in UTC, whatever zone
// the machine is set to; the time unit turns the reading into the used time (UTC + ut_offset).
struct Clock_Reading {
    int year, month, day;                  // Gregorian date
    int hour, minute, second, hundredths;  // time of day
};

using Clock_Source = Clock_Reading (*)();

Clock_Reading Read_System_Clock();           // UTC, through the current source
void Set_Clock_Source(Clock_Source source);  // nullptr restores the system clock

// The UTC reading of a system clock time: seconds since 1970-01-01 00:00:00 UTC (leap seconds not
// counted, as the clock counts them) and the nanoseconds of that second.
Clock_Reading Utc_Reading(std::int64_t seconds, long nanoseconds);
