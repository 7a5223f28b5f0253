// The checks the fuzz target applies to every run: a sound run passes, and each kind of damage to its
// output or exit code is reported.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../../fuzz/run_checks.h"
#include "test_support.h"

using namespace zorev::internal;
using namespace zorev::cli;

namespace {

// 19:00 UTC, 20:00 in the used time of the season rule.
Clock_Reading Christmas_Eve() { return {2026, 12, 24, 19, 0, 0, 0}; }

struct Program_Run {
    std::string output;
    int code;
    Request ended;  // the request as the run left it, for the checks
};

// The program's run, with the request it ends with.
Program_Run Sound_Run(const std::vector<std::string>& args) {
    Program_Run run;
    test_support::Captured c = test_support::Run_Program(args, Christmas_Eve, &run.ended);
    run.output = c.output;
    run.code = c.code;
    return run;
}

std::string Fault(const Program_Run& run, bool cut = false) {
    return Run_Fault({run.output, cut, run.code, &run.ended.settings});
}

// The output with the first occurrence of `from` replaced by `to` (which must exist).
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(RunChecks, SoundRunsPass) {
    const std::vector<std::vector<std::string>> runs = {{},
                                                        {"K1"},
                                                        {"K3", "I"},
                                                        {"K4", "N2", "CC#"},
                                                        {"K5", "ZM"},
                                                        {"Z", "A"},
                                                        {"M", "C4:10"},
                                                        {"I30:45", "NT"},
                                                        {"C", "C10"},
                                                        {"K9"},
                                                        {"H"},
                                                        {"NE", "NB"},
                                                        {"S6h", "N8", "C4"},
                                                        {"CC?", "K4"},
                                                        {"C10", "TT-10d"},
                                                        {"OC", "K4", "I"},
                                                        {"OJ", "N2", "A"},
                                                        {"OC", "C", "C4"},
                                                        {"OJ", "K9"},
                                                        {"OC", "K1"},
                                                        {"C7", "d1.1.2100", "t0"},
                                                        {"C4:10", "I", "A"},
                                                        {"K2", "I", "A"},
                                                        {"E", "ET", "d2.1.2027", "L14.42", "F50.09"},
                                                        {"E", "ET", "C0:10", "d21.6.2027", "F78.2", "CC#"},
                                                        {"E", "C10", "d30.5.2027", "F80", "N1"},
                                                        {"C", "E", "d21.6.2027", "F78.2"},
                                                        {"OC", "E", "ET", "N1"},
                                                        {"OJ", "E", "ET", "d21.12.2027", "F78.2", "UT-11"},
                                                        {"OC", "E", "FJ", "N2", "d24.12.2027"},
                                                        {"OJ", "E", "UTZ=Europe/Prague", "N3", "d27.3.2027"}};
    for (const auto& args : runs) {
        Program_Run run = Sound_Run(args);
        EXPECT_EQ(Fault(run), "") << testing::PrintToString(args) << "\n" << run.output;
    }
}

TEST(RunChecks, DamageIsReported) {
    struct Case {
        std::vector<std::string> args;
        std::string from, to;  // the damage to the output
        std::string fault;     // a part of the report
    };
    const std::vector<Case> cases = {
        {{"K4"}, "Saturn :  33.77", "Saturn :    NaN", "NaN"},
        {{"K4"}, "Saturn :  33.77", "Saturn :  +Inf", "Inf"},
        {{"K4"}, "Saturn :  33.77", "Saturn : 1133.77", "leaves the column grid"},
        {{"K4"}, "  36.67 =", " 136.67 =", "beyond 90 degrees"},
        {{"K4"}, "  36.67 = 36:40", "  96.67 = 36:40", "beyond 90 degrees"},
        {{"K4"}, "   9.27   95", "   9.27   95 ", "leaves the column grid"},
        // Fields that touch: Uranus's position angle -103.9 without its blank.
        {{"C7", "d1.1.2100", "t0"}, "28.4 -103.9", "28.4-103.9", "leaves the column grid"},
        {{}, "Height =", "Height =      95.00", "leaves the column grid"},
        {{"CC?"}, "(its PhA", "(NaN PhA", "legend holds \"NaN\""},
        {{"K4", "I"}, "E-", "X-", "leaves the column grid"},
        {{"K4", "I"}, "  5.2E-7", " -5.2E-7", "negative illuminance"},
        {{"K4"}, "   3.5    \r\n", "   3.5     \r\n", "characters, its grid"},
        {{"K4"}, "Julian date :  2461399.2917", "Julian date :            NaN", "holds \"NaN\""},
        {{}, "Pluto  :", "Pluto  :\r", "a lone CR or LF"},
        {{"K2"}, "\r\nMoon   ", "\nMoon   ", "a lone CR or LF"},
        {{"K4"}, "> far  <", "> far  <\r\n\r\nan argument of Bas_Int was outside", "exit code 0"},
        {{"OJ", "K4"}, "\"alt\":", "\"alt\":-91,\"x\":", "altitude beyond 90 degrees"},
        {{"OJ", "K4", "I"}, "\"illuminance_lux\":5.2", "\"illuminance_lux\":-5.2", "negative illuminance"},
        {{"OJ"}, "\"jd_tt\":", "\"jd_tt\":NaN,\"x\":", "holds NaN"},
        {{"OJ"}, "}\n", "}\r\n", "a lone CR or LF"},
        {{"OJ"}, "\"body\":", "\"bodies\":", "key body missing"},
        {{"OC"}, "\r\n", "\n", "a lone CR or LF"},
        {{"OC"}, "jd_ut,jd_tt", "jd_tt,jd_ut", "not the header line"},
        {{"OC"}, ",sun,", ",sun,,", "fields, not"},
        {{"OJ", "--version"}, "\n", "\n{}\n", "not one object"},
        // The events of option E (Saturn sets at 0: 0 and again at 23:56 on 2 January 2027 at Prague).
        {{"E", "d2.1.2027", "L14.42", "F50.09"}, " 0: 0   92.3", "23:58   92.3", "out of order"},
        {{"E", "d2.1.2027", "L14.42", "F50.09"}, "23:56   92.4", "23:56  192.4", "angle beyond its range"},
        {{"E", "d2.1.2027", "L14.42", "F50.09"}, "11:41  -92.3", "++:++       ", "all-day mark beside"},
        {{"E", "d2.1.2027", "L14.42", "F50.09"}, "11:41  -92.3", "11:41       ", "angle without its time"},
        {{"E", "d2.1.2027", "L14.42", "F50.09"}, "11:41  -92.3", "11:61  -92.3", "no time, mark or blank"},
        {{"E", "d2.1.2027", "L14.42", "F50.09"}, "17:49   41.0", "17:49    NaN", "holds \"NaN\""},
        {{"E", "ET", "d21.6.2027", "F78.2"}, "++:++  ++:++  ++:++", "++:++  ..:..  ++:++", "all-day mark"},
        {{"C", "E", "d1.1.2027"}, " T", " X", "off its form"},
        {{"OJ", "E", "d2.1.2027"}, "\"alt\":-0.8333333333333333", "\"alt\":-90.5", "beyond 90 degrees"},
        {{"OJ", "E", "d2.1.2027"}, "\"jd_ut\":2461407.", "\"jd_ut\":2461409.", "outside the civil day"},
        {{"OJ", "E", "d2.1.2027", "L14.42", "F50.09"},
         "\"jd_ut\":2461407.7924777176",
         "\"jd_ut\":null",
         "not all present"},
        {{"OC", "E", "d2.1.2027"}, "date,body", "body,date", "not the header line"},
        {{"OC", "E", "d2.1.2027", "C0"}, ",sun,transit,2461407.9", ",sun,transit,2461407.6", "out of order"},
        {{"OC", "K4"},
         ",mars,topocentric_horizontal,,,,,",
         ",mars,topocentric_horizontal,,,,,-inf",
         "holds inf"},
    };
    for (const Case& c : cases) {
        Program_Run run = Sound_Run(c.args);
        run.output = Replaced(run.output, c.from, c.to);
        EXPECT_NE(Fault(run).find(c.fault), std::string::npos)
            << testing::PrintToString(c.args) << " " << c.from << " -> " << c.to << ": " << Fault(run);
    }
}

TEST(RunChecks, ExitCodesAndTheCap) {
    Program_Run run = Sound_Run({"K4", "N1"});
    std::string whole = run.output;
    EXPECT_EQ(Fault({whole, 0, run.ended}), "");
    EXPECT_NE(Fault({whole, 70, run.ended}), "");
    EXPECT_NE(Fault({whole, 74, run.ended}), "");  // a write error without the cap
    EXPECT_NE(Fault({whole, -1, run.ended}), "");

    // A run cut by the cap ends with the write-error code; its cut last line is not judged.
    std::string cut = whole.substr(0, whole.find("Mars   ") + 12);
    EXPECT_EQ(Fault({cut, 74, run.ended}, true), "");
    EXPECT_NE(Fault({cut, 0, run.ended}, true), "");

    // A table that ends with exit code 0 before its legend reported success for a failure.
    std::string early = whole.substr(0, whole.find("> far"));
    EXPECT_NE(Fault({early, 0, run.ended}).find("without its legend"), std::string::npos);

    // The checks follow the settings of the run.
    Program_Run plain = Sound_Run({"NE"});
    EXPECT_NE(Fault({plain.output.substr(0, plain.output.size() - 2), 0, plain.ended}).find("without CR LF"),
              std::string::npos);
}

namespace {

// The direct run of the program's last run, judged against it; empty arguments give "no direct run".
std::string Last_Moment_Check(const std::vector<std::string>& args, const std::string& damage_field = "",
                              double delta = 0) {
    Program_Run run = Sound_Run(args);
    const std::vector<std::string> direct_args =
        Direct_Run_Arguments(args, {run.output, false, run.code, &run.ended.settings});
    if (direct_args.empty()) return "no direct run";
    if (!damage_field.empty()) {
        // The field's number in the last record, moved by delta.
        const std::size_t last = run.output.rfind('\n', run.output.size() - 2) + 1;
        const std::string key = "\"" + damage_field + "\":";
        const std::size_t at = run.output.find(key, last) + key.size();
        const std::size_t end = run.output.find_first_of(",}", at);
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", std::stod(run.output.substr(at, end - at)) + delta);
        run.output.replace(at, end - at, text);
    }
    Program_Run direct = Sound_Run(direct_args);
    return Last_Moment_Fault({run.output, false, run.code}, {direct.output, false, direct.code});
}

}  // namespace

TEST(RunChecks, DirectRunOfTheLastMoment) {
    // 21:00 UTC and 3 steps of 1.5 h: 1:30 UTC the next day, named in UTC.
    const std::vector<std::string> args = {"OJ", "N3", "S1.5h", "d1.1.2027", "t22"};
    Program_Run run = Sound_Run(args);
    std::vector<std::string> expected = args;
    expected.insert(expected.end(), {"N0", "UT0", "d2.1.2027", "t1.30.0.0"});
    EXPECT_EQ(Direct_Run_Arguments(args, {run.output, false, run.code, &run.ended.settings}), expected);

    // Runs whose last moment agrees with a direct run, and runs that have none.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"OJ", "N3", "S1.5h", "d1.1.2027", "t22"}, ""},
        {{"OJ", "K4", "C10", "N40", "S7d"}, ""},
        {{"OJ", "K5", "C4:5", "N33", "S-39.21m", "d12.6.1882", "t6.9.57.74", "UT0"}, ""},
        {{"OJ", "K4", "N30", "S1h", "UTZ=America/New_York", "d14.3.2027", "t0"}, ""},
        {{"OJ", "K3", "FJ", "N3", "S10d", "d1.3.1500", "t12"}, ""},
        {{"OJ", "K1", "N2", "S-1000d", "d1.1.1800", "t0"}, ""},
        {{"K4", "N3"}, "no direct run"},
        {{"OC", "N3"}, "no direct run"},
        {{"OJ"}, "no direct run"},
        {{"OJ", "C", "N3"}, "no direct run"},
        {{"OJ", "E", "N2"}, "no direct run"},
        {{"OJ", "N3", "S0.001s"}, "no direct run"},
    };
    for (const auto& [run_args, fault] : cases)
        EXPECT_EQ(Last_Moment_Check(run_args), fault) << testing::PrintToString(run_args);
}

TEST(RunChecks, LastMomentDamageIsReported) {
    struct Case {
        std::vector<std::string> args;
        std::string field;  // the last record's field, moved by delta
        double delta;
    };
    const std::vector<Case> cases = {
        {{"OJ", "C10", "N24", "S1h"}, "lon", 1e-3},
        // The hour angle 0.0012 degrees off, as an advanced sidereal time left it.
        {{"OJ", "K5", "C4", "N100", "S1d"}, "ha", 1.2e-3},
        // The last moment 0.44 s early, as added steps left it.
        {{"OJ", "K3", "C0", "N500", "S1h", "d1.1.2000", "t0", "UT0"}, "jd_ut", -0.44 / 86400},
        {{"OJ", "K4", "C0:10", "N3", "S6h"}, "alt", -2e-5},
        {{"OJ", "K2", "N3", "S6h"}, "distance_au", 1e-5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Last_Moment_Check(c.args), "") << testing::PrintToString(c.args);
        const std::string fault = Last_Moment_Check(c.args, c.field, c.delta);
        EXPECT_NE(fault.find("the last moment's " + c.field), std::string::npos)
            << testing::PrintToString(c.args) << ": " << fault;
    }

    // A run that lost its last record: the direct run's bodies meet the wrong records.
    Program_Run run = Sound_Run({"OJ", "C4:5", "N2"});
    const std::vector<std::string> direct_args =
        Direct_Run_Arguments({"OJ", "C4:5", "N2"}, {run.output, false, 0, &run.ended.settings});
    ASSERT_FALSE(direct_args.empty());
    Program_Run direct = Sound_Run(direct_args);
    const std::string lost = run.output.substr(0, run.output.rfind('\n', run.output.size() - 2) + 1);
    EXPECT_NE(Last_Moment_Fault({lost, false, 0}, {direct.output, false, 0}).find("differs"),
              std::string::npos);
    EXPECT_NE(Last_Moment_Fault({"", false, 0}, {direct.output, false, 0}).find("writes 2 records"),
              std::string::npos);
    // A refused direct run is not judged.
    EXPECT_EQ(Last_Moment_Fault({lost, false, 0}, {"", false, 2}), "");
}
