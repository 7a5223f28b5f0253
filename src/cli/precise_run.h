#pragma once
// The precise mode of a run: the long options (--ephemeris FILE, --dut1 SECONDS, --height METRES), the
// environment's ZOREV_EPHEMERIS, the ephemeris file opened and checked against the run before anything is
// written, and the precise quantities of each moment.
#include <bitset>
#include <memory>
#include <string>
#include <vector>

#include "sources/precise_places.h"

namespace zorev::cli {
using namespace zorev::internal;
struct Precise_Settings {
    std::string path;         // the ephemeris file; empty: the series
    bool path_given = false;  // by --ephemeris (else from ZOREV_EPHEMERIS)
    double dut1_s = 0.0;      // UT1 - UTC, seconds, |DUT1| < 0.9
    double height_m = 0.0;    // the observer's height above the WGS84 ellipsoid, metres
};

struct Request;

// The arguments without the long options of the precise mode, which it reads into precise; other
// long options stay for the options. A missing or invalid value: the message and the usage text, which
// end the program.
std::vector<std::string> Take_Long_Options(const std::vector<std::string>& args, Precise_Settings& precise);

// The end of a run whose ephemeris file cannot give what it needs: the message on standard error ("zorev: ")
// and the error exit code 2, in every form.
[[noreturn]] void Ephemeris_Error(const std::string& message);

// The ephemeris file of the run (nullptr: the series). A file that cannot be used, a body of the run that
// it lacks (named), a moment of the run outside its span (the span given): the message, and the end with
// the error exit code, before anything is written.
std::unique_ptr<Precise_Source> Open_Run_Ephemeris(const Request& rq, double first_jd_ut, double time_step,
                                                   int step_count);

// TT - UTC of the precise mode (days), unless option TT fixed it.
double Precise_Delta_T_Days(double jd_ut);

// The header line of the precise mode: the file and the reductions.
std::string Precise_Header_Text(const Precise_Settings& precise, const Precise_Source& source);
// The header line after it: for each planet of bodies (by Body_No) that the file gives (codes as in
// Precise_Source), whether its place is the planet's centre or its system's barycentre, with the largest
// angle between the two seen from the Earth; and that polar motion is left out.
std::string Precise_Places_Text(const int (&codes)[body_count], const std::bitset<body_count>& bodies);
}  // namespace zorev::cli
