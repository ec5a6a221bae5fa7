// When the tone's device failures are said: sequences of failures and plays, one letter each.
#include "tone/FailureNotice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One test case: the name becomes the test's suffix, and notices is how many times Failed should
// return true over the events.
struct NoticeCase {
    const char* name;
    // 'f' a failure, 'p' a piece played.
    std::string events;
    int notices;
};

class FailureNoticeTest : public ::testing::TestWithParam<NoticeCase> {};

// Each 'f' adds one when Failed returns true, and any other letter calls Played. For "ffpff", the
// first 'f' counts and the second does not; 'p' resets the notice, so the next 'f' counts again,
// giving 2.
TEST_P(FailureNoticeTest, SaysAFailureOnceUntilTheDevicePlays) {
    tone::FailureNotice notice;
    int notices = 0;
    for (const char event : GetParam().events) {
        if (event == 'f') {
            notices += notice.Failed() ? 1 : 0;
        } else {
            notice.Played();
        }
    }
    // The event string is printed with a failure to show which sequence broke.
    EXPECT_EQ(notices, GetParam().notices) << GetParam().events;
}

INSTANTIATE_TEST_SUITE_P(Sequences, FailureNoticeTest,
                         ::testing::Values(NoticeCase{"FailuresInARow", "fff", 1},
                                           NoticeCase{"FailurePlayFailure", "fpf", 2},
                                           NoticeCase{"PlayedBeforeTheFirst", "pppf", 1},
                                           NoticeCase{"RepeatsAroundOnePlay", "ffpff", 2},
                                           NoticeCase{"EveryRecovery", "fpfpfp", 3},
                                           NoticeCase{"NeverFailed", "pp", 0}),
                         [](const ::testing::TestParamInfo<NoticeCase>& info) {
                             // gtest requires these names to be unique and made only of letters,
                             // digits and underscores.
                             return info.param.name;
                         });

} // namespace
