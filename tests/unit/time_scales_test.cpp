// Sidereal time, TT - UT at the joins of its regimes and its independence of the calendar rule, the season
// rule.
#include "timecal/time_scales.h"

#include <gtest/gtest.h>

#include <cmath>

#include "coords/angles.h"
#include "timecal/calendar.h"

using namespace zorev::internal;

TEST(TimeScales, SiderealTimeAtJ2000) {
    const double j0 = Jul_Date(2000, 1, 1, Calendar::Standard);
    EXPECT_EQ(Jd_Of_Day(j0, 12.0), 2451545.0);
    double lst = Sidereal_Time(j0, 12.0, 0.0);
    // theta0 = 6.697374558 + T * 2400.05133691 with T = -0.5 / 36525 = -0.0000136893, plus 12 h
    // * 1.0027379093
    EXPECT_NEAR(lst, 6.697374558 - 0.0000136893 * 2400.05133691 + 12 * 1.0027379093, 1e-6);
    EXPECT_NEAR(lst, 18.697375, 2e-6);
    lst = Sidereal_Time(j0, 12.0, Deg_To_Rad(16.6));  // 16.6 degrees east: 1.10667 h later
    EXPECT_NEAR(lst, 18.697375 + 16.6 / 15, 2e-6);
    lst = Sidereal_Time(j0, 12.0, Deg_To_Rad(100));  // past 24 h: reduced into [0, 24)
    EXPECT_NEAR(lst, 18.697375 + 100.0 / 15 - 24, 2e-6);
}

TEST(TimeScales, DeltaTAtTheJoinsOfItsRegimes) {
    const double j1900 = Jul_Date(1900, 1, 1, Calendar::Standard),
                 j1984 = Jul_Date(1984, 1, 1, Calendar::Standard);
    struct Case {
        double jd;
        std::int64_t seconds;
    } cases[] = {
        {j1984, 51},
        {j1984 + 1, 53},
        {j1900, -3},
        {j1900 + 1, -7},
        {j1984 + 18000 - 1, 91},
        {j1984 + 18000, 82},
        {Jul_Date(2000, 1, 1, Calendar::Standard), 65},
        {Jul_Date(0, 1, 1, Calendar::Standard), 13940},
        {Jul_Date(1000, 1, 1, Calendar::Standard), 1670},
        // t = -1000 Julian years before year 0: 13940 + 20500 + 9323 + 759.4 - 410.7 - 77.23 = 44034.47,
        // beyond 16 bits (it would wrap to -21502)
        {Jul_Date(-1000, 1, 1, Calendar::Standard), 44034},
    };
    for (const Case& c : cases) EXPECT_EQ(Delta_T(c.jd), c.seconds) << c.jd;
    EXPECT_DOUBLE_EQ(Delta_T_Days(Jul_Date(2000, 1, 1, Calendar::Standard)), 65.0 / 86400);
    EXPECT_GT(Delta_T(1e300), 0);  // saturates, never undefined
}

// The model's epochs are dates of the standard calendar (Delta_T takes no calendar rule, whatever FJ or FG
// force on the dates that are read): under FJ the Julian 1984 January 1 would lie 13 days later and move the
// join of the first two regimes (51 s against 53 s on the days between), under FG year 0 would move by 2
// days.
TEST(TimeScales, DeltaTDoesNotDependOnTheForcedCalendar) {
    const double j1900 = Jul_Date(1900, 1, 1, Calendar::Standard),
                 j1970 = Jul_Date(1970, 1, 1, Calendar::Standard),
                 j1984 = Jul_Date(1984, 1, 1, Calendar::Standard), j0 = Jul_Date(0, 1, 1, Calendar::Standard);
    EXPECT_EQ(j1900, 2415020.5);
    EXPECT_EQ(j1970, 2440587.5);
    EXPECT_EQ(j1984, 2445700.5);
    EXPECT_EQ(j0, 1721057.5);
    EXPECT_EQ(Jul_Date(1984, 1, 1, Calendar::Julian), j1984 + 13);  // the date that FJ would read
    EXPECT_EQ(Jul_Date(0, 1, 1, Calendar::Gregorian), j0 + 2);      // and FG
    EXPECT_EQ(Delta_T(j1984 + 5), 53);  // between the standard and the Julian 1984 January 1
}

// The season rule: the used time is 2 h ahead of UTC from April to October, 1 h in the other months.
TEST(TimeScales, SeasonRuleByMonth) {
    for (int month = 1; month <= 12; ++month)
        EXPECT_DOUBLE_EQ(Season_Offset(month), month >= 4 && month <= 10 ? 2.0 : 1.0) << month;
}
