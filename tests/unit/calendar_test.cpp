// Calendar dates and Julian dates across the calendar switch, day 0 and overflow, the forced calendars, the
// weekday and the round trip date -> JD -> date.
#include "timecal/calendar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/settings.h"
#include "timecal/time_scales.h"

namespace {

struct Calendar_Flags {
    bool julian, gregorian;
};

class CalendarTest : public ::testing::Test {
  protected:
    void TearDown() override {
        Reset_Settings();
        Reset_Time_State();
    }
    static void Force(Calendar_Flags flags) {
        settings.force_julian = flags.julian;
        settings.force_gregorian = flags.gregorian;
    }
};

}  // namespace

TEST_F(CalendarTest, JulDateOfKnownDates) {
    struct Case {
        int y, m, d;
        Calendar_Flags flags;
        double jd;
    } cases[] = {
        {2000, 1, 1, {false, false}, 2451544.5},   {1900, 1, 1, {false, false}, 2415020.5},
        {1970, 1, 1, {false, false}, 2440587.5},   {1984, 1, 1, {false, false}, 2445700.5},
        {1, 1, 1, {false, false}, 1721423.5},      {0, 1, 1, {false, false}, 1721057.5},
        {-4712, 1, 1, {false, false}, -0.5},       {1582, 10, 15, {false, false}, 2299160.5},
        {1582, 10, 4, {false, false}, 2299159.5},  {1582, 10, 14, {false, false}, 2299169.5},
        {1582, 10, 15, {true, false}, 2299170.5},  {1500, 3, 1, {false, true}, 2268982.5},
        {1582, 10, 15, {true, true}, 2299160.5},  // both flags: an entered date is Gregorian
        {2024, 3, 0, {false, false}, 2460369.5},   {2024, 2, 29, {false, false}, 2460369.5},
        {2025, 2, 29, {false, false}, 2460735.5},   // 1 March 2025
        {2026, 12, 32, {false, false}, 2461406.5},  // 1 January 2027
    };
    for (const Case& c : cases) {
        Force(c.flags);
        EXPECT_EQ(Jul_Date(c.y, c.m, c.d), c.jd) << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST_F(CalendarTest, CalDateOfKnownJulianDates) {
    struct Case {
        double jd, offset;
        Calendar_Flags flags;
        int y, m, d;
        const char* weekday;
    } cases[] = {
        {2451544.5, 0, {false, false}, 2000, 1, 1, "Saturday "},
        {2299160.5, 0, {false, false}, 1582, 10, 15, "Friday   "},
        {2299159.5, 0, {false, false}, 1582, 10, 4, "Thursday "},
        {-0.5, 0, {false, false}, -4712, 1, 1, "Monday   "},
        {2451544.5 - 0.4 / 86400, 0, {false, false}, 2000, 1, 1, "Saturday "},    // 0.4 s before midnight
        {2451544.5 - 0.7 / 86400, 0, {false, false}, 1999, 12, 31, "Friday   "},  // shows 23:59:59
        {2451544.5 - 2.0 / 86400, 0, {false, false}, 1999, 12, 31, "Friday   "},
        {2461399.5 - 0.5 / 24, 1, {false, false}, 2026, 12, 25, "Friday   "},  // 23:30 UT = 0:30 local
        {2299160.5, 0, {true, true}, 1582, 10, 5, "Friday   "},  // both flags: printed as Julian
        {2268982.5, 0, {false, true}, 1500, 3, 1, "Thursday "},
    };
    for (const Case& c : cases) {
        Force(c.flags);
        EXPECT_EQ(Cal_Date(c.jd, c.offset), c.weekday) << c.jd;
        EXPECT_EQ(moment.cal_year, c.y) << c.jd;
        EXPECT_EQ(moment.cal_month, c.m) << c.jd;
        EXPECT_EQ(moment.cal_day, c.d) << c.jd;
    }
}

TEST_F(CalendarTest, TheDateChangesWhenTheRoundedTimeReachesMidnight) {
    for (double seconds = 0.05; seconds < 1.2; seconds += 0.1) {
        Cal_Date(2461399.5 - seconds / 86400, 0);  // before 2026-12-25 0h UT
        bool next_day = moment.cal_day == 25;
        EXPECT_EQ(next_day, moment.time_text == "24: 0: 0") << seconds << " " << moment.time_text;
        EXPECT_EQ(next_day, seconds < 0.5) << seconds;
    }
}

TEST_F(CalendarTest, CalDateSetsTheTimesOfDay) {
    Cal_Date(2461399.5 - 0.5 / 24, 1);  // 2026-12-24 23:30 UT, one hour ahead
    EXPECT_NEAR(moment.ut_hours, 23.5, 1e-6);
    EXPECT_EQ(moment.time_text, " 0:30: 0");
    EXPECT_EQ(moment.clock_hour, 0);
    EXPECT_EQ(moment.clock_min, 30);
}

TEST_F(CalendarTest, RoundTripsEveryDayAcrossTheCalendars) {
    for (Calendar_Flags flags :
         {Calendar_Flags{false, false}, Calendar_Flags{true, false}, Calendar_Flags{false, true}}) {
        Force(flags);
        for (double jd = -1000000.5; jd < 3000000; jd += 997.25) {
            Cal_Date(jd, 0);
            EXPECT_EQ(Jul_Date(moment.cal_year, moment.cal_month, moment.cal_day), std::floor(jd + 0.5) - 0.5)
                << jd << " " << flags.julian << flags.gregorian;
        }
    }
}

TEST_F(CalendarTest, WeekDayCountsFromTheFloorOfTheDayNumber) {
    struct Case {
        double jd, offset;
        int w;
    } cases[] = {{2451544.5, 0, 6}, {2451545.0, 0, 6}, {2451547.0, 0, 1}, {0.0, 0, 1},      {6.0, 0, 7},
                 {-1.0, 0, 7},      {-0.5, 0, 1},      {-7.0, 0, 1},      {2451544.4, 3, 6}};
    for (const Case& c : cases) EXPECT_EQ(Week_Day(c.jd, c.offset), c.w) << c.jd;
}
