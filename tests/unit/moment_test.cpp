// The civil moment of the command line: civil time to UT with whole days carried, the start-up from the clock
// with the season rule, the calendar rule of the options FJ and FG.
#include "cli/moment.h"

#include <gtest/gtest.h>

#include "cli/clock.h"
#include "cli/request.h"
#include "timecal/calendar.h"
#include "timecal/time_scales.h"

using namespace zorev::internal;
using namespace zorev::cli;

namespace {

// A request whose civil moment is the given date and time, offset hours ahead of UTC.
Request Civil(int y, int m, int d, int hour, int min, double offset) {
    Request rq;
    rq.moment.cal_year = y;
    rq.moment.cal_month = m;
    rq.moment.civil_day = d;
    rq.moment.clock_hour = hour;
    rq.moment.clock_min = min;
    rq.moment.clock_sec = rq.moment.clock_hund = 0;
    rq.settings.ut_offset = offset;
    return rq;
}

Clock_Reading clock_reading;
Clock_Reading Fixed_Clock() { return clock_reading; }

}  // namespace

TEST(Moment, ClockToUtCarriesWholeDays) {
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
        Request rq = Civil(c.y, c.m, c.d, c.hour, c.min, c.offset);
        Clock_To_UT(rq);
        EXPECT_EQ(rq.moment.cal_day, c.cal_day) << c.d << " " << c.hour << " " << c.offset;
        EXPECT_NEAR(rq.moment.ut_hours, c.ut_hours, 1e-9);
        EXPECT_NEAR(rq.moment.jd_ut, c.jd, 1e-8);
        EXPECT_NEAR(rq.moment.day_jd, c.jd - c.ut_hours / 24, 1e-8);
        EXPECT_EQ(rq.moment.jd_ut, Jd_Of_Day(rq.moment.day_jd, rq.moment.ut_hours));
    }
}

TEST(Moment, TimeInitReadsTheClockAndAppliesTheSeasonRule) {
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
    Request rq;
    for (const Case& c : cases) {
        rq = Request();
        clock_reading = c.clock;
        Set_Clock_Source(Fixed_Clock);
        Time_Init(rq);
        Set_Clock_Source(nullptr);
        EXPECT_EQ(rq.settings.ut_offset, c.offset) << c.clock.month;
        EXPECT_NEAR(rq.moment.jd_ut, c.jd, 1e-8) << c.clock.month;
    }
    EXPECT_EQ(rq.moment.date_text, "2026-11- 1");
    EXPECT_EQ(rq.moment.time_text, " 0:30: 0.50");
}

// The options FJ and FG as the calendar of the dates: each clears the other, and neither gives the switch of
// 15 October 1582.
TEST(Moment, CalendarRuleOfTheOptions) {
    struct Case {
        bool force_julian, force_gregorian;
        Calendar cal;
    } cases[] = {{false, false, Calendar::Standard},
                 {true, false, Calendar::Julian},
                 {false, true, Calendar::Gregorian}};
    for (const Case& c : cases) {
        Settings settings;
        settings.force_julian = c.force_julian;
        settings.force_gregorian = c.force_gregorian;
        EXPECT_EQ(Calendar_Rule(settings), c.cal) << c.force_julian << c.force_gregorian;
    }
}
