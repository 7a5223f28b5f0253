#pragma once
// The used time of a time zone (option UTZ, UTZ=Area/City): the zone offset of each moment, with its
// daylight-saving rules, from the system's zone database through the zone seam (cli/clock.h).
#include <string>
#include <vector>

#include "cli/clock.h"

namespace zorev::cli {
struct Request;
struct Settings;

// UTZ or UTZ=NAME: the machine's zone or a named one; false (with the message) for a zone the system does
// not know. raw is the argument as typed (zone names are case-sensitive).
bool Zone_Option(Settings& settings, const std::string& raw);
// The zone offset of the present (before the options' open parts are filled from it), then that of the
// civil moment the options give: the offset at the moment's UT, found again once the offset is known.
void Settle_Zone_Of_First_Moment(Request& rq);
// The reading of a zone (empty: the machine's) at the moment jd (UT, taken as UTC), to the nearest second;
// not found for a moment beyond the zone database's reach.
Zone_Reading Zone_Reading_At(const std::string& zone, double jd);
// The offset and abbreviation of the zone at the moment jd (UT) into the settings.
void Zone_At_Moment(Settings& settings, double jd);
// The zone's reading at 0 h of the civil day whose 0 h, as a Julian date of the civil calendar, is
// midnight_jd: read at the instant of that 0 h at the offset read before it (two readings settle it).
Zone_Reading Zone_At_Civil_Midnight(const Settings& settings, double midnight_jd);
// The instant (JD of UT) within (from_jd, to_jd] where the zone's offset changes from its offset at from_jd,
// to the second.
double Zone_Change_Jd(const Settings& settings, double from_jd, double to_jd);
// The zone name of names nearest to name, for a name the system does not know: the one that equals it but
// for case, else the one fewest edits away (letters compared without case, at most a third of the name's
// length and 3 edits); empty when none is that near.
std::string Nearest_Zone_Name(const std::string& name, const std::vector<std::string>& names);
// The names of the system's zones (the files under /usr/share/zoneinfo that are zones: Area/City, UTC ...).
std::vector<std::string> System_Zone_Names();
// " (America/New_York, EST)" in zone mode, else empty.
std::string Zone_Note(const Settings& settings);
}  // namespace zorev::cli
