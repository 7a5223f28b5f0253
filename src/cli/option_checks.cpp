#include "cli/option_checks.h"

#include <string>
#include <vector>

#include "base/bodies.h"
#include "cli/number_read.h"
#include "cli/settings.h"
#include "cli/usage.h"
#include "cli/warning.h"

namespace zorev::cli {
using namespace zorev::internal;
namespace {

// The names of the bodies, by number, as option C takes them (upper-cased) and as the warnings write them.
const char* const body_words[body_count] = {"SUN",    "MERCURY", "VENUS",   "EARTH", "MARS", "JUPITER",
                                            "SATURN", "URANUS",  "NEPTUNE", "PLUTO", "MOON"};
const char* const body_phrases[body_count] = {"the Sun", "Mercury", "Venus",   "the Earth",
                                              "Mars",    "Jupiter", "Saturn",  "Uranus",
                                              "Neptune", "Pluto",   "the Moon"};

// The frame of option K as the warnings name it.
const char* const frame_names[6] = {"",
                                    "heliocentric ecliptic",
                                    "geocentric ecliptic",
                                    "geocentric equatorial",
                                    "topocentric horizontal",
                                    "topocentric hour angle"};

// The heliocentric frame has no row for the Sun and the Moon, the others none for the Earth.
bool Has_Row(int body, Frame frame) {
    if (frame == Frame::Heliocentric_Ecliptic)
        return body != Body_No(Body::Sun) && body != Body_No(Body::Moon);
    return body != Body_No(Body::Earth);
}

// "a", "a and b", "a, b and c".
std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (std::size_t k = 0; k < words.size(); ++k) {
        if (k > 0) text += k + 1 == words.size() ? " and " : ", ";
        text += words[k];
    }
    return text;
}

// The bodies of a C list that the table of the frame leaves out.
void Warn_Bodies_Without_Row(const Settings& settings) {
    if (settings.radec_body_unset) return;  // no C list: every body the frame has
    std::vector<std::string> missing;
    for (int body = 0; body < body_count; ++body) {
        if (settings.selected_bodies.test(static_cast<std::size_t>(body)) && !Has_Row(body, settings.frame))
            missing.push_back(body_phrases[body]);
    }
    if (missing.empty()) return;
    Warn("no row for " + Joined(missing) + " in frame K" + std::to_string(Frame_No(settings.frame)) + " (" +
         frame_names[Frame_No(settings.frame)] + ")");
}

}  // namespace

int Body_Number_Of_Name(const std::string& name) {
    for (int body = 0; body < body_count; ++body) {
        if (name == body_words[body]) return body;
    }
    return -1;
}

void Refuse_Negative_Steps(const Settings& settings) {
    if (settings.step_count >= 0) return;
    Param_Error(steps_range_message);
    Usage();
}

void Check_Option_Combinations(Settings& settings) {
    if (settings.radec_only && settings.radec_body != Body_No(Body::Earth)) {
        settings.step_count = 0;
        return;
    }
    Refuse_Negative_Steps(settings);
    if (settings.step_count > 0 && settings.time_step == 0)
        Warn("the step S is 0: the " + std::to_string(settings.step_count + 1) +
             " moments of the run are the same");
    Warn_Bodies_Without_Row(settings);
}
}  // namespace zorev::cli
