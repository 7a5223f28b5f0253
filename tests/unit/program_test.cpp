// The whole program in-process: a run ends with an exit code and leaves nothing behind, so that the next
// run from the reset state gives the same output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/settings.h"
#include "driver/main_program.h"
#include "test_support.h"
#include "timecal/clock.h"
#include "timecal/time_scales.h"

namespace {

using test_support::Captured;

Clock_Reading Christmas_Eve() { return {2026, 12, 24, 20, 0, 0, 0}; }

Captured Run_In_Process(const std::vector<std::string>& args) {
    return test_support::Run_Program(args, Christmas_Eve);
}

}  // namespace

TEST(Program, RunsRepeatedlyFromAResetState) {
    const std::vector<std::vector<std::string>> runs = {{}, {"K4", "N2"}, {"C", "C4"}, {"H"}, {"K9"}, {}};
    std::vector<Captured> first, second;
    for (const auto& args : runs) first.push_back(Run_In_Process(args));
    for (const auto& args : runs) second.push_back(Run_In_Process(args));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(first[i].code, second[i].code) << i;
        EXPECT_EQ(first[i].output, second[i].output) << i;
    }
    EXPECT_EQ(first.front().output, first.back().output);
    EXPECT_EQ(first.front().code, 0);
}

TEST(Program, TheDefaultMomentComesFromTheClock) {
    Run_In_Process({});
    EXPECT_EQ(settings.ut_offset, 1.0);  // December
    EXPECT_DOUBLE_EQ(moment.jd_ut, 2461398.5 + 19.0 / 24);
}

TEST(Program, OptionCWithTheEarthFirstGivesTheNormalTable) {
    // The Moon row of such a run is refracted like that of any other run.
    Captured with_c = Run_In_Process({"C3:10", "C", "K4"});
    Captured without_c = Run_In_Process({"C3:10", "K4"});
    EXPECT_EQ(with_c.code, 0);
    EXPECT_EQ(with_c.output, without_c.output);
    EXPECT_NE(with_c.output.find("Moon   "), std::string::npos);
}
