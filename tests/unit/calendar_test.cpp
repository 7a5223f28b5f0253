// Calendar dates and Julian dates across the calendar switch, day 0 and overflow, the forced calendars, the
// weekday and the round trip date -> JD -> date.
#include "timecal/calendar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "timecal/time_scales.h"

using namespace zorev::internal;

namespace {

constexpr Calendar standard = Calendar::Standard, julian = Calendar::Julian, gregorian = Calendar::Gregorian;

}  // namespace

TEST(CalendarTest, JulDateOfKnownDates) {
    struct Case {
        int y, m, d;
        Calendar cal;
        double jd;
    } cases[] = {
        {2000, 1, 1, standard, 2451544.5},    {1900, 1, 1, standard, 2415020.5},
        {1970, 1, 1, standard, 2440587.5},    {1984, 1, 1, standard, 2445700.5},
        {1, 1, 1, standard, 1721423.5},       {0, 1, 1, standard, 1721057.5},
        {-4712, 1, 1, standard, -0.5},        {1582, 10, 15, standard, 2299160.5},
        {1582, 10, 4, standard, 2299159.5},   {1582, 10, 14, standard, 2299169.5},
        {1582, 10, 15, julian, 2299170.5},    {1500, 3, 1, gregorian, 2268982.5},
        {1582, 10, 15, gregorian, 2299160.5}, {2024, 3, 0, standard, 2460369.5},
        {2024, 2, 29, standard, 2460369.5},   {2025, 2, 29, standard, 2460735.5},  // 1 March 2025
        {2026, 12, 32, standard, 2461406.5},                                       // 1 January 2027
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Jul_Date(c.y, c.m, c.d, c.cal), c.jd) << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST(CalendarTest, CalDateOfKnownJulianDates) {
    struct Case {
        double jd, offset;
        Calendar cal;
        int y, m, d;
        const char* weekday;
    } cases[] = {
        {2451544.5, 0, standard, 2000, 1, 1, "Saturday "},
        {2299160.5, 0, standard, 1582, 10, 15, "Friday   "},
        {2299159.5, 0, standard, 1582, 10, 4, "Thursday "},
        {-0.5, 0, standard, -4712, 1, 1, "Monday   "},
        {2451544.5 - 0.4 / 86400, 0, standard, 2000, 1, 1, "Saturday "},    // 0.4 s before midnight
        {2451544.5 - 0.7 / 86400, 0, standard, 1999, 12, 31, "Friday   "},  // shows 23:59:59
        {2451544.5 - 2.0 / 86400, 0, standard, 1999, 12, 31, "Friday   "},
        {2461399.5 - 0.5 / 24, 1, standard, 2026, 12, 25, "Friday   "},  // 23:30 UT = 0:30 local
        {2299160.5, 0, julian, 1582, 10, 5, "Friday   "},
        {2268982.5, 0, gregorian, 1500, 3, 1, "Thursday "},
    };
    for (const Case& c : cases) {
        const Civil_Moment civil = Cal_Date(c.jd, c.offset, c.cal);
        EXPECT_STREQ(civil.weekday, c.weekday) << c.jd;
        EXPECT_EQ(civil.year, c.y) << c.jd;
        EXPECT_EQ(civil.month, c.m) << c.jd;
        EXPECT_EQ(civil.day, c.d) << c.jd;
    }
}

TEST(CalendarTest, TheDateChangesWhenTheRoundedTimeReachesMidnight) {
    for (double seconds = 0.05; seconds < 1.2; seconds += 0.1) {
        const Civil_Moment civil =
            Cal_Date(2461399.5 - seconds / 86400, 0, standard);  // before 2026-12-25 0h UT
        bool next_day = civil.day == 25;
        EXPECT_EQ(next_day, civil.time_text == "24: 0: 0") << seconds << " " << civil.time_text;
        EXPECT_EQ(next_day, seconds < 0.5) << seconds;
    }
}

TEST(CalendarTest, CalDateSetsTheTimesOfDay) {
    const Civil_Moment civil =
        Cal_Date(2461399.5 - 0.5 / 24, 1, standard);  // 2026-12-24 23:30 UT, one hour ahead
    EXPECT_NEAR(civil.ut_hours, 23.5, 1e-6);
    EXPECT_EQ(civil.time_text, " 0:30: 0");
    EXPECT_EQ(civil.hour, 0);
    EXPECT_EQ(civil.min, 30);
    EXPECT_EQ(civil.sec, 0);
}

TEST(CalendarTest, RoundTripsEveryDayAcrossTheCalendars) {
    for (Calendar cal : {standard, julian, gregorian}) {
        for (double jd = -1000000.5; jd < 3000000; jd += 997.25) {
            const Civil_Moment civil = Cal_Date(jd, 0, cal);
            EXPECT_EQ(Jul_Date(civil.year, civil.month, civil.day, cal), std::floor(jd + 0.5) - 0.5)
                << jd << " " << static_cast<int>(cal);
        }
    }
}

TEST(CalendarTest, WeekDayCountsFromTheFloorOfTheDayNumber) {
    struct Case {
        double jd, offset;
        int w;
    } cases[] = {{2451544.5, 0, 6}, {2451545.0, 0, 6}, {2451547.0, 0, 1}, {0.0, 0, 1},      {6.0, 0, 7},
                 {-1.0, 0, 7},      {-0.5, 0, 1},      {-7.0, 0, 1},      {2451544.4, 3, 6}};
    for (const Case& c : cases) EXPECT_EQ(Week_Day(c.jd, c.offset), c.w) << c.jd;
}
