#pragma once

namespace zorev::internal {
// A reading of a clock as a civil date and time of day.

struct Clock_Reading {
    int year, month, day;                  // Gregorian date
    int hour, minute, second, hundredths;  // time of day
};
}  // namespace zorev::internal
