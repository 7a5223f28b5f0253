#include "base/clock.h"

#include <ctime>

namespace {

Clock_Reading System_Clock() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm utc{};
    gmtime_r(&now.tv_sec, &utc);
    return {utc.tm_year + 1900,
            utc.tm_mon + 1,
            utc.tm_mday,
            utc.tm_hour,
            utc.tm_min,
            utc.tm_sec,
            static_cast<int>(now.tv_nsec / 10000000)};
}

Clock_Source clock_source = nullptr;

}  // namespace

Clock_Reading Read_System_Clock() { return clock_source ? clock_source() : System_Clock(); }

void Set_Clock_Source(Clock_Source source) { clock_source = source; }
