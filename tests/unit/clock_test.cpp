// The system clock's UTC reading against the C library's gmtime_r: the epoch and the days around it, leap
// days of the Gregorian rule (1900 and 2100 none, 2000 one), the ends of eras of 400 years, far years of
// either sign, and the hundredths from the nanoseconds.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>

#include "cli/clock.h"

using namespace zorev::internal;
using namespace zorev::cli;

namespace {

const std::int64_t seconds_cases[] = {
    0,
    -1,
    86399,
    86400,
    -86400,
    -86401,
    951782399,  // 2000-02-28
                // 23:59:59
    951868799,
    951868800,
    4107542399,
    4107542400,
    4107628800,
    -2203891200,
    -2208988800,
    -2203977600,
    1798142400,
    946684800,
    -62135596800,
    253402300799,
    -12219292800,
    13569465600,
    -62167219200,
    100000012345,
    -100000000007,
};

TEST(System_Clock, UtcReadingAsGmtime) {
    for (std::int64_t s : seconds_cases) {
        for (std::int64_t step : {0, 1, 59, 3600, 43200}) {
            std::int64_t seconds = s + step;
            std::time_t t = static_cast<std::time_t>(seconds);
            std::tm utc{};
            ASSERT_NE(gmtime_r(&t, &utc), nullptr);
            Clock_Reading r = Utc_Reading(seconds, 987654321);
            EXPECT_EQ(r.year, utc.tm_year + 1900) << seconds;
            EXPECT_EQ(r.month, utc.tm_mon + 1) << seconds;
            EXPECT_EQ(r.day, utc.tm_mday) << seconds;
            EXPECT_EQ(r.hour, utc.tm_hour) << seconds;
            EXPECT_EQ(r.minute, utc.tm_min) << seconds;
            EXPECT_EQ(r.second, utc.tm_sec) << seconds;
            EXPECT_EQ(r.hundredths, 98) << seconds;
        }
    }
}

// Every day of 1600 .. 2400 at noon, so that each month length and leap rule is met.
TEST(System_Clock, EveryDayOfEightCenturiesAsGmtime) {
    for (std::int64_t day = -135140; day <= 157054; ++day) {
        std::time_t t = static_cast<std::time_t>(day * 86400 + 43200);
        std::tm utc{};
        gmtime_r(&t, &utc);
        Clock_Reading r = Utc_Reading(day * 86400 + 43200, 0);
        ASSERT_TRUE(r.year == utc.tm_year + 1900 && r.month == utc.tm_mon + 1 && r.day == utc.tm_mday) << day;
    }
}

}  // namespace
