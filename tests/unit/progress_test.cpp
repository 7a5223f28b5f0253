// The progress line of long runs: shown on the watched standard error after the first second, at most four
// times a second, cleared at the end; never where nobody watches, and the output the same.
#include "cli/progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

using namespace zorev::internal;
using namespace zorev::cli;

namespace {

struct Watched_Run {
    test_support::Captured run;
    std::string progress;
};

// The run with a clock that moves 0.3 s at each reading.
Watched_Run Run_Watched(const std::vector<std::string>& args, bool watched) {
    Watched_Run w;
    double now = 0;
    Set_Progress_Seams({[&now] { return now += 0.3; }, [watched] { return watched; },
                        [&w](std::string_view text) { w.progress.append(text); }});
    w.run = test_support::Run_Program(args, test_support::November_Morning);
    Set_Progress_Seams({});
    return w;
}

}  // namespace

TEST(Progress, LongRunsShowTheirProgressWhereSomeoneWatches) {
    struct Case {
        std::vector<std::string> args;
        const char* first_line;  // the first progress text, or "" for none
    } cases[] = {
        {{"d1.1.2027", "t0", "UT0", "N20", "S1h", "NE"}, "\rzorev: 4 of 21 moments, 5 s left"},
        {{"d1.1.2027", "UT0", "E", "N9", "NE"}, "\rzorev: 4 of 10 days, 2 s left"},
        {{"d1.1.2027", "t0", "UT0", "N2", "S1h", "NE"}, ""},  // over before the first second
    };
    for (const Case& c : cases) {
        const Watched_Run watched = Run_Watched(c.args, true);
        const Watched_Run unwatched = Run_Watched(c.args, false);
        EXPECT_EQ(watched.run.output, unwatched.run.output) << c.args[3];
        EXPECT_EQ(unwatched.progress, "") << c.args[3];
        const std::string& p = watched.progress;
        EXPECT_EQ(p.substr(0, std::string(c.first_line).size()), c.first_line) << c.args[3] << ": " << p;
        if (p.empty()) continue;
        // Ended by a clear of the longest line: a carriage return, blanks, a carriage return.
        const std::size_t clear = p.rfind('\r', p.size() - 2);
        EXPECT_EQ(p.back(), '\r');
        EXPECT_EQ(p.substr(clear + 1, p.size() - clear - 2).find_first_not_of(' '), std::string::npos) << p;
        EXPECT_EQ(p.find('\n'), std::string::npos) << p;
    }
}

TEST(Progress, DurationsInTheirUnits) {
    const std::pair<double, const char*> cases[] = {
        {0, "0 s"},          {44.6, "45 s"},        {59.4, "59 s"},
        {130, "2 min 10 s"}, {3599, "59 min 59 s"}, {3600 * 3 + 5 * 60, "3 h 05 min"},
        {-3, "0 s"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Duration_Text(seconds), text) << seconds;
}
