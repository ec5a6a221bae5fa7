// The real clock's wall time is the local time, whether it worked the date out just now or
// earlier in the same second.
#include "catalogue/DateTime.h"
#include "link/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace {

TEST(SystemClockPosix, ReadsTheLocalTimeEveryTime) {
    const detlink::SystemClock clock;
    int compared = 0;
    // Readings that straddle a second's end say nothing exact; the next ones will not.
    for (int attempt = 0; attempt < 10 && compared < 3; ++attempt) {
        // The clock the tool reads; time() may lag it by a tick.
        const auto seconds = [] {
            return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        };
        const std::time_t before = seconds();
        const catalogue::DateTimeParts read = catalogue::DecodeDateTime(clock.Now());
        if (seconds() != before)
            continue;
        std::tm local{};
        localtime_r(&before, &local);
        EXPECT_EQ(read.year, local.tm_year + 1900);
        EXPECT_EQ(read.month, local.tm_mon + 1);
        EXPECT_EQ(read.day, local.tm_mday);
        EXPECT_EQ(read.hour, local.tm_hour);
        EXPECT_EQ(read.minute, local.tm_min);
        EXPECT_EQ(read.second, local.tm_sec);
        ++compared;
    }
    EXPECT_EQ(compared, 3);
}

} // namespace
