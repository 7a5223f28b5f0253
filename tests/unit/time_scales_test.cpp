// Civil time to UT and sidereal time, the season rule, TT - UT at the joins of its regimes, the clock seam.
#include "timecal/time_scales.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cli/clock.h"
#include "cli/moment.h"
#include "cli/settings.h"
#include "coords/angles.h"
#include "timecal/calendar.h"

namespace {

class TimeTest : public ::testing::Test {
  protected:
    void TearDown() override {
        Set_Clock_Source(nullptr);
        Reset_Settings();
        Reset_Time_State();
    }
    static void Civil(int y, int m, int d, int hour, int min, double offset) {
        moment.cal_year = y;
        moment.cal_month = m;
        moment.civil_day = d;
        moment.clock_hour = hour;
        moment.clock_min = min;
        moment.clock_sec = moment.clock_hund = 0;
        settings.ut_offset = offset;
    }
};

Clock_Reading clock_reading;
Clock_Reading Fixed_Clock() { return clock_reading; }

}  // namespace

TEST_F(TimeTest, ClockToUtCarriesWholeDays) {
    struct Case {
        int y, m, d, hour, min;
        double offset;
        int cal_day;
        double ut_hours, jd;
    } cases[] = {
        {2024, 3, 1, 0, 30, 1, 0, 23.5, 2460369.5 + 23.5 / 24},  // 29 February 2024, 23:30 UT
        {2023, 3, 1, 0, 30, 1, 0, 23.5, 2460003.5 + 23.5 / 24},  // 28 February 2023
        {2026, 12, 24, 23, 30, -1, 25, 0.5, 2461399.5 + 0.5 / 24},
        {2026, 12, 24, 24, 0, -24, 26, 0.0, 2461400.5},  // 'T24 UT-24': two days on
        {2026, 12, 24, 0, 0, 24, 23, 0.0, 2461397.5},    // 'T0 UT24': a whole day back
        {2026, 12, 24, 20, 0, 1, 24, 19.0, 2461398.5 + 19.0 / 24},
    };
    for (const Case& c : cases) {
        Civil(c.y, c.m, c.d, c.hour, c.min, c.offset);
        Clock_To_UT();
        EXPECT_EQ(moment.cal_day, c.cal_day) << c.d << " " << c.hour << " " << c.offset;
        EXPECT_NEAR(moment.ut_hours, c.ut_hours, 1e-9);
        EXPECT_NEAR(moment.jd_ut, c.jd, 1e-8);
        EXPECT_NEAR(moment.day_jd, c.jd - c.ut_hours / 24, 1e-8);
        EXPECT_EQ(moment.jd_ut, Jd_Of_Day(moment.day_jd, moment.ut_hours));
    }
}

TEST_F(TimeTest, SiderealTimeAtJ2000) {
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

TEST_F(TimeTest, DeltaTAtTheJoinsOfItsRegimes) {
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

// The model's epochs are dates of the standard calendar, whatever FJ or FG force on the dates that are read:
// under FJ the Julian 1984 January 1 would lie 13 days later and move the join of the first two regimes (51
// s against 53 s on the days between), under FG year 0 would move by 2 days.
TEST_F(TimeTest, DeltaTDoesNotDependOnTheForcedCalendar) {
    const double j1900 = Jul_Date(1900, 1, 1, Calendar::Standard),
                 j1970 = Jul_Date(1970, 1, 1, Calendar::Standard),
                 j1984 = Jul_Date(1984, 1, 1, Calendar::Standard), j0 = Jul_Date(0, 1, 1, Calendar::Standard);
    EXPECT_EQ(j1900, 2415020.5);
    EXPECT_EQ(j1970, 2440587.5);
    EXPECT_EQ(j1984, 2445700.5);
    EXPECT_EQ(j0, 1721057.5);
    EXPECT_EQ(Jul_Date(1984, 1, 1, Calendar::Julian), j1984 + 13);  // the date that FJ would read
    EXPECT_EQ(Jul_Date(0, 1, 1, Calendar::Gregorian), j0 + 2);      // and FG
    const double jds[] = {j1984 + 5,   j1984 + 12.5, j1900 + 3, j1984 + 18000 + 7,
                          j0 - 400.25, 2461399.29,   2000000.5};
    for (double jd : jds) {
        std::int64_t standard = Delta_T(jd);
        settings.force_julian = true;
        EXPECT_EQ(Delta_T(jd), standard) << "FJ " << jd;
        settings.force_julian = false;
        settings.force_gregorian = true;
        EXPECT_EQ(Delta_T(jd), standard) << "FG " << jd;
        settings.force_gregorian = false;
    }
}

TEST_F(TimeTest, TimeInitReadsTheClockAndAppliesTheSeasonRule) {
    struct Case {
        Clock_Reading clock;
        double offset;
        double jd;
    } cases[] = {
        // The clock reads UTC; the season rule looks at the month of the used time.
        {{2026, 3, 31, 11, 0, 0, 0}, 1.0, 2461130.5 + 11.0 / 24},
        {{2026, 4, 1, 10, 0, 0, 0}, 2.0, 2461131.5 + 10.0 / 24},
        {{2026, 10, 30, 23, 0, 0, 0}, 2.0, 2461344.5 - 1.0 / 24},  // 31 October, 1:00 in the used time
        // 31 October in UTC, but 1 November in the used time with either offset: 1 h, 0:30 on the 1st
        {{2026, 10, 31, 23, 30, 0, 50}, 1.0, 2461345.5 - (0.5 - 0.5 / 3600) / 24},
    };
    for (const Case& c : cases) {
        Reset_Settings();
        clock_reading = c.clock;
        Set_Clock_Source(Fixed_Clock);
        Time_Init();
        EXPECT_EQ(settings.ut_offset, c.offset) << c.clock.month;
        EXPECT_NEAR(moment.jd_ut, c.jd, 1e-8) << c.clock.month;
    }
    EXPECT_EQ(moment.date_text, "2026-11- 1");
    EXPECT_EQ(moment.time_text, " 0:30: 0.50");
    EXPECT_DOUBLE_EQ(Season_Offset(4), 2.0);
    EXPECT_DOUBLE_EQ(Season_Offset(3), 1.0);
}
