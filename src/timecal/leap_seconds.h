#pragma once
// TAI - UTC from 1960 on: ERFA's table of leap seconds (eraDat, with the drifting UTC of 1960-1971), or the
// leap-second list of the system's time-zone data (leap-seconds.list, the IERS format) where that list is
// valid for longer. Past the validity of the table in use TAI - UTC is held at its last value, as Skyfield
// and astropy hold it: a leap second announced since is missed, and the caller says so.
#include <optional>
#include <string_view>
#include <vector>

namespace zorev::internal {
// From the Julian date jd (UTC, 0 h of a day) on, TAI - UTC is tai_minus_utc seconds.
struct Leap_Step {
    double jd = 0.0;
    int tai_minus_utc = 0;
};

// A leap-second list: its steps in time order and the first Julian date of UTC past its validity.
struct Leap_List {
    std::vector<Leap_Step> steps;
    double expires_jd = 0.0;
};

// The list in the IERS format: lines "NTP-seconds TAI-UTC [# comment]" (NTP seconds from 1900-01-01 0 h UTC,
// each step at 0 h of a day, one second more than the last, from 10 s in 1972), the expiry as "#@
// NTP-seconds", other comment lines "#...". Nullopt when the text is not such a list (an unreadable line,
// steps out of order or by other than a second, no expiry), so that a damaged file is never half-read.
std::optional<Leap_List> Parse_Leap_Seconds_List(std::string_view text);

// TAI - UTC in seconds at the Julian date jd_utc (from 1960-01-01 on), from list where list has a step at
// or before jd_utc and ERFA's table otherwise (null: ERFA's table alone); past the table's validity, its
// last value.
double Tai_Minus_Utc_Seconds(double jd_utc, const Leap_List* list);

// The first Julian date of UTC past the validity of ERFA's table: 1 January of the first year that eraDat
// calls dubious (five years after the table's release).
double Erfa_Leap_Table_Expires_Jd();

// The list in use: the system's leap-seconds.list (read once, at the first call) where it is valid for
// longer than ERFA's table, else null (ERFA's table). A file that is missing, not a regular file, too
// long or not a list is not used.
const Leap_List* System_Leap_List();

// The first Julian date of UTC past the validity of the table in use.
double Leap_Table_Expires_Jd();
}  // namespace zorev::internal
