#pragma once
// The used time of a time zone (option UTZ, UTZ=Area/City): the zone offset of each moment, with its
// daylight-saving rules, from the system's zone database through the zone seam (cli/clock.h).
#include <string>

struct Request;
struct Settings;

// UTZ or UTZ=NAME: the machine's zone or a named one; false (with the message) for a zone the system does
// not know. raw is the argument as typed (zone names are case-sensitive).
bool Zone_Option(Settings& settings, const std::string& raw);
// The zone offset of the present (before the options' open parts are filled from it), then that of the
// civil moment the options give: the offset at the moment's UT, found again once the offset is known.
void Settle_Zone_Of_First_Moment(Request& rq);
// The offset and abbreviation of the zone at the moment jd (UT) into the settings.
void Zone_At_Moment(Settings& settings, double jd);
// " (America/New_York, EST)" in zone mode, else empty.
std::string Zone_Note(const Settings& settings);
