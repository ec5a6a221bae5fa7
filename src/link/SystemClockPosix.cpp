// The real clock on POSIX: local wall time by localtime_r, steady_clock for durations.
#include "catalogue/DateTime.h"
#include "link/Clock.h"

#include <chrono>
#include <ctime>

namespace detlink {

double SystemClock::Now() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The local date and time are worked out once a second: the traffic log stamps hundreds of
    // lines a second, and localtime_r costs more than the rest of a line. Each thread keeps
    // its own, so no reading waits for another.
    thread_local std::time_t partsSecond = -1;
    thread_local catalogue::DateTimeParts parts;
    if (seconds != partsSecond) {
        std::tm local{};
        localtime_r(&seconds, &local);
        parts.year = local.tm_year + 1900;
        parts.month = local.tm_mon + 1;
        parts.day = local.tm_mday;
        parts.hour = local.tm_hour;
        parts.minute = local.tm_min;
        parts.second = local.tm_sec;
        partsSecond = seconds;
    }
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    catalogue::DateTimeParts p = parts;
    p.millisecond = static_cast<int>(ms < 0 ? ms + 1000 : ms);
    return catalogue::EncodeDateTime(p);
}

double SystemClock::SteadyNow() const {
    using namespace std::chrono;
    const duration<double> elapsed = steady_clock::now().time_since_epoch();
    return elapsed.count() * catalogue::kOneSecond;
}

} // namespace detlink
