// The leap-second lists: reading the IERS format, refusing a damaged list whole, TAI - UTC from a list newer
// than ERFA's table, and TT - UTC of the precise mode held at the table's last value past its validity.
#include "timecal/leap_seconds.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "timecal/time_scales.h"

using namespace zorev::internal;

namespace {

// The head and tail of the IERS list as tzdata ships it (NTP seconds: 1972-01-01 is 2272060800, 2017-01-01
// 3692217600), with a step of 2030-01-01 (4102444800) that no table has: a list newer
// than ERFA's. Expiry 2031-01-01 (JD 2462867.5).
constexpr double jd_1972 = 2441317.5, jd_2017 = 2457754.5, jd_2030 = 2462502.5, jd_2031 = 2462867.5;
std::string List_Text(const std::string& extra_steps, const std::string& expiry) {
    return "#\tleap-seconds.list\n#$\t3960835200\n" + expiry +
           "\n2272060800\t10\t# 1 Jan 1972\n2287785600\t11\t# 1 Jul 1972\n" + extra_steps + "#h\t0 0 0 0 0\n";
}
const std::string two_steps = List_Text("", "#@\t3991593600");
const std::string newer = List_Text(
    "3692217600\t12\t# (shifted for the fixture)\n"
    "4102444800\t13\t# 1 Jan 2030\n",
    "#@\t4133980800");

TEST(LeapSeconds, ReadsTheStepsAndTheExpiry) {
    const std::optional<Leap_List> list = Parse_Leap_Seconds_List(newer);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->steps.size(), 4u);
    EXPECT_EQ(list->steps[0].jd, jd_1972);
    EXPECT_EQ(list->steps[0].tai_minus_utc, 10);
    EXPECT_EQ(list->steps[2].jd, jd_2017);
    EXPECT_EQ(list->steps[3].jd, jd_2030);
    EXPECT_EQ(list->steps[3].tai_minus_utc, 13);
    EXPECT_EQ(list->expires_jd, jd_2031);
    // CR LF line ends read as LF.
    std::string crlf;
    for (char c : two_steps) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    EXPECT_TRUE(Parse_Leap_Seconds_List(crlf));
}

TEST(LeapSeconds, RefusesADamagedListWhole) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"no expiry", List_Text("", "")},
        {"two expiries", List_Text("", "#@\t3991593600\n#@\t3991593600")},
        {"an expiry before the last step", List_Text("", "#@\t2287785600")},
        {"a step of two seconds", List_Text("2303683200\t13\n", "#@\t3991593600")},
        {"a step back in time", List_Text("2272060800\t12\n", "#@\t3991593600")},
        {"a step not at 0 h", List_Text("2303683201\t12\n", "#@\t3991593600")},
        {"a first value but 10", "#@\t3991593600\n2272060800\t11\n"},
        {"a letter in the seconds", List_Text("23036832x0\t12\n", "#@\t3991593600")},
        {"a value missing", List_Text("2303683200\n", "#@\t3991593600")},
        {"a number too long", List_Text("2303683200000000000000\t12\n", "#@\t3991593600")},
        {"no steps", "#@\t3991593600\n"},
        {"empty", ""},
    };
    for (const Case& c : cases) EXPECT_FALSE(Parse_Leap_Seconds_List(c.text)) << c.what;
}

TEST(LeapSeconds, TaiMinusUtcFromAListAndFromErfasTable) {
    const std::optional<Leap_List> list = Parse_Leap_Seconds_List(newer);
    ASSERT_TRUE(list);
    struct Case {
        double jd;
        const Leap_List* list;
        double seconds;
    };
    const Case cases[] = {
        {jd_1972 - 1, &*list, 9.8896},  // before the list's first step: ERFA's drifting UTC of 1971
        {jd_1972, &*list, 10},         {jd_2017 - 1e-6, &*list, 11}, {jd_2017, &*list, 12},
        {jd_2030 - 1e-6, &*list, 12},  {jd_2030, &*list, 13},  // the list's own step, that ERFA's table lacks
        {jd_2031 + 3650, &*list, 13},                          // past the list's expiry: its last value
        {jd_2017, nullptr, 37},        {jd_2030, nullptr, 37},  // past ERFA's validity: its last value
                                                                // (eraDat's status 1)
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Tai_Minus_Utc_Seconds(c.jd, c.list), c.seconds, 1e-4)
            << c.jd << (c.list ? " list" : " ERFA");
}

// ERFA's table is valid to the end of the year before the first that eraDat calls dubious.
TEST(LeapSeconds, ErfasValidityIsWhereEraDatTurnsDubious) {
    int year, month, day;
    double fraction, d;
    ASSERT_EQ(eraJd2cal(Erfa_Leap_Table_Expires_Jd(), 0, &year, &month, &day, &fraction), 0);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(day, 1);
    EXPECT_EQ(eraDat(year - 1, 12, 31, 0, &d), 0);
    EXPECT_EQ(eraDat(year, 1, 1, 0, &d), 1);
    EXPECT_GE(Leap_Table_Expires_Jd(), Erfa_Leap_Table_Expires_Jd());
}

// The system's list, where the machine has one, is a list (the format check against the real file).
TEST(LeapSeconds, TheSystemsListReads) {
    std::ifstream in("/usr/share/zoneinfo/leap-seconds.list");
    if (!in) GTEST_SKIP() << "no /usr/share/zoneinfo/leap-seconds.list (Debian's tzdata)";
    std::stringstream text;
    text << in.rdbuf();
    const std::optional<Leap_List> list = Parse_Leap_Seconds_List(text.str());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->steps.back().jd, jd_2017);
    EXPECT_EQ(list->steps.back().tai_minus_utc, 37);
}

// TT - UTC past the table's validity is held (it once switched to the model there, 6.5 s off at 2027-01-01,
// 3.4" of the Moon); the model only before 1960 and from 2100 on. The 69.184 s of 2027 is Skyfield's and
// astropy's TT - UTC for the date.
TEST(LeapSeconds, PreciseTtMinusUtcHoldsTheLastValueUntil2100) {
    struct Case {
        const char* what;
        double jd;
        double seconds, tolerance;
    };
    const Case cases[] = {
        {"2027-01-01", 2461406.5, 69.184, 1e-9},
        {"2060-07-01", 2473641.5, 69.184, 1e-9},
        {"2099-12-31 23:59", 2488069.5 - 1.0 / 1440, 69.184, 1e-9},
        {"2100-01-01, the model", 2488069.5, 202.7448, 1e-3},
        {"1959-12-31, the model", 2436934.5 - 1, 33.10, 0.01},
        {"1960-01-01, the drifting UTC", 2436934.5, 32.184 + 1.4178180 - 366 * 0.001296, 1e-6},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Precise_Tt_Minus_Utc_Seconds(c.jd), c.seconds, c.tolerance) << c.what;
}

}  // namespace
