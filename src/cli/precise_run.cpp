#include "cli/precise_run.h"

#include <bitset>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "base/number_conv.h"
#include "base/numtext.h"
#include "cli/moment.h"
#include "cli/number_read.h"
#include "cli/output.h"
#include "cli/program_end.h"
#include "cli/request.h"
#include "cli/usage.h"
#include "cli/warning.h"
#include "timecal/time_scales.h"

namespace zorev::cli {
using namespace zorev::internal;
namespace {

constexpr double max_dut1_s = 0.9;
constexpr double min_height_m = -12000, max_height_m = 100000;

[[noreturn]] void Long_Option_Error(const std::string& message) {
    Param_Error(message);
    Usage();
    End_Program(1);  // not reached: the usage text ends the program
}

double Long_Number(const std::string& name, const std::string& text, double low, double high,
                   const char* what) {
    double value;
    if (text.empty() || Convert_Real(text, value) != 0 || !(value > low && value < high))
        Long_Option_Error("The option --" + name + " needs " + what + ".");
    return value;
}

}  // namespace

[[noreturn]] void Ephemeris_Error(const std::string& message) {
    Warn(message);
    End_Program(machine_error_exit_code);
}

std::vector<std::string> Take_Long_Options(const std::vector<std::string>& args, Precise_Settings& precise) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.size() < 3 || a.compare(0, 2, "--") != 0 || a[2] == '-') {
            rest.push_back(a);
            continue;
        }
        const std::size_t equals = a.find('=');
        const std::string name = a.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        // Any other long option goes on to the options, which name it and write the usage text.
        if (name != "ephemeris" && name != "dut1" && name != "height") {
            rest.push_back(a);
            continue;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = a.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            Long_Option_Error("The option --" + name + " needs a value.");
        }
        if (name == "ephemeris") {
            if (value.empty()) Long_Option_Error("The option --ephemeris needs a file name.");
            precise.path = value;
            precise.path_given = true;
        } else if (name == "dut1") {
            precise.dut1_s = Long_Number(name, value, -max_dut1_s, max_dut1_s,
                                         "a number of seconds (UT1 - UTC) within (-0.9, 0.9)");
        } else {
            precise.height_m = Long_Number(name, value, min_height_m, max_height_m,
                                           "a height in metres within (-12000, 100000)");
        }
    }
    if (!precise.path_given) {
        const char* env = std::getenv("ZOREV_EPHEMERIS");
        if (env != nullptr) precise.path = env;
    }
    return rest;
}

double Precise_Delta_T_Days(double jd_ut) { return internal::Precise_Tt_Minus_Utc_Seconds(jd_ut) / 86400; }

std::unique_ptr<Precise_Source> Open_Run_Ephemeris(const Request& rq, double first_jd_ut, double time_step,
                                                   int step_count) {
    if (rq.precise.path.empty()) return nullptr;
    std::string message;
    std::unique_ptr<Precise_Source> source = Open_Precise_Source(rq.precise.path, message);
    if (!source) Ephemeris_Error(message);
    // A deflector the file lacks is left out of the deflection of light, which the run says.
    for (const auto& [code, name] : {std::pair<int, const char*>{5, "Jupiter (5)"}, {6, "Saturn (6)"}})
        if (!source->file->Has_Body(code))
            Warn("the ephemeris file \"" + source->name + "\" has no segment for " + name +
                 ": its deflection of light (up to " + (code == 5 ? "16" : "6") +
                 " mas at the planet's limb) is left out");
    // The bodies of the run (the Earth's place only in frame 1; it is needed as the observer's anyway).
    std::bitset<body_count> wanted;
    for (int n = 0; n < body_count; ++n) {
        const Body body = Body_Of(n);
        const bool in_run = rq.settings.radec_only
                                ? rq.settings.radec_body == n
                                : rq.settings.selected_bodies.test(static_cast<std::size_t>(n));
        if (!in_run || (body == Body::Earth && rq.settings.frame != Frame::Heliocentric_Ecliptic &&
                        !rq.settings.radec_only))
            continue;
        if (!source->Has(body)) Ephemeris_Error(Missing_Body_Message(*source, body));
        wanted.set(static_cast<std::size_t>(n));
    }
    const std::vector<int> codes = Needed_Codes(*source, wanted);
    for (int k = 0; k <= step_count; ++k) {
        const double jd_ut = first_jd_ut + k * time_step;
        const double tt = jd_ut + (rq.settings.tt_given ? rq.moment.delta_t : Precise_Delta_T_Days(jd_ut));
        const std::string message = Coverage_Message(*source, codes, jd_ut, tt);
        if (!message.empty()) Ephemeris_Error(message);
    }
    return source;
}

std::string Precise_Header_Text(const Precise_Settings& precise, const Precise_Source& source) {
    return "Ephemeris " + source.name +
           ": apparent places (light time, deflection, aberration, IAU 2006/2000A, true equinox), UT1 = UTC" +
           (precise.dut1_s < 0 ? " - " : " + ") + Fixed(std::fabs(precise.dut1_s), 5, 3) + " s";
}

namespace {

// The largest angle between each planet's centre and its system's barycentre seen from the Earth over
// 1960-2060, mas (tools/centre_offsets.py: the moons' GM and semi-major axes of JPL's satellite tables, the
// least geocentric distances of DE405); by Body_No, empty for the bodies without a barycentre of their own.
constexpr const char* barycentre_offset_mas[body_count] = {"",   "",    "",    "",    "0.001", "79",
                                                           "52", "3.6", "3.5", "102", ""};

}  // namespace

std::string Precise_Places_Text(const int (&codes)[body_count], const std::bitset<body_count>& bodies) {
    std::string centres, barycentres;
    for (int n = Body_No(Body::Mercury); n <= Body_No(Body::Pluto); ++n) {
        const Body body = Body_Of(n);
        if (body == Body::Earth || !bodies.test(static_cast<std::size_t>(n)) || codes[n] < 0) continue;
        // Mercury and Venus have no moons: their system barycentre is their centre.
        const bool centre = codes[n] % 100 == 99 || body == Body::Mercury || body == Body::Venus;
        std::string& list = centre ? centres : barycentres;
        if (!list.empty()) list += ", ";
        const std::string name = Names_Of(body).header;
        list += name.substr(0, name.find(' '));
        if (!centre) list += std::string(" ") + barycentre_offset_mas[n];
    }
    std::string text;
    if (!centres.empty()) text += "centres: " + centres + "; ";
    if (!barycentres.empty())
        text += "system barycentres (their largest angle from the centre, mas): " + barycentres + "; ";
    return "Planets: " + text + "polar motion left out (up to 0.35\")";
}
}  // namespace zorev::cli
