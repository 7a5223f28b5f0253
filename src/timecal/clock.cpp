#include "timecal/clock.h"

#include <ctime>

namespace {

Clock_Reading System_Clock() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    return {local.tm_year + 1900,
            local.tm_mon + 1,
            local.tm_mday,
            local.tm_hour,
            local.tm_min,
            local.tm_sec,
            static_cast<int>(now.tv_nsec / 10000000)};
}

Clock_Source clock_source = nullptr;

}  // namespace

Clock_Reading Read_System_Clock() { return clock_source ? clock_source() : System_Clock(); }

void Set_Clock_Source(Clock_Source source) { clock_source = source; }
