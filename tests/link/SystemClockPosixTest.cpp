// The real clock's wall time is the local time, whether it worked the date out just now or
// earlier in the same second.
#include "catalogue/DateTime.h"
#include "link/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

double LocalNowByHand() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    catalogue::DateTimeParts p;
    p.year = local.tm_year + 1900;
    p.month = local.tm_mon + 1;
    p.day = local.tm_mday;
    p.hour = local.tm_hour;
    p.minute = local.tm_min;
    p.second = local.tm_sec;
    return catalogue::EncodeDateTime(p);
}

TEST(SystemClockPosix, ReadsTheLocalTimeEveryTime) {
    const detlink::SystemClock clock;
    double previous = 0;
    for (int i = 0; i < 3; ++i) {
        const double before = LocalNowByHand();
        const double now = clock.Now();
        const double after = LocalNowByHand();
        EXPECT_GE(now, before);
        EXPECT_LT(now, after + catalogue::kOneSecond);
        EXPECT_GE(now, previous);
        previous = now;
    }
}

} // namespace
