// The player between the window and the sound device: what a failing or slow device costs the
// window, how far it renders ahead, and when it holds the device. The fake device tells the
// test what the sound thread did; the waits only let that thread reach its next step.
#include "tone/TonePlayer.h"
#include "support/FakeClock.h"
#include "tone/ToneSynth.h"

#include "catalogue/DateTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>

namespace {

using namespace std::chrono_literals;

// Long enough for any machine; a wait that ends here has failed.
constexpr auto kPatience = 20s;

// A clock that moves on a little at every reading, so that the sound thread's time passes
// as it works, without the test sleeping.
class MovingClock final : public detlink::Clock {
public:
    explicit MovingClock(double stepSeconds)
        : step(stepSeconds * catalogue::kOneSecond) {}
    double Now() const override { return SteadyNow(); }
    double SteadyNow() const override { return steady.fetch_add(step); }
    double Peek() const { return steady.load(); }

private:
    double step;
    mutable std::atomic<double> steady{1000.0};
};

// What the sound thread did to the device, and what the device does next.
struct DeviceLog {
    std::mutex mutex;
    std::condition_variable changed;
    int opens = 0;
    int closes = 0;
    int writes = 0;
    int problems = 0;
    std::string lastProblem;
    bool bFailOpen = false;
    bool bFailWrite = false;
    // Writes wait while this is set, as a device with a full buffer does.
    bool bHoldWrites = false;
    int writesHeld = 0;
    // Opens wait while this is set, up to kPatience, as a sound server that never answers.
    bool bHoldOpens = false;
    int opensHeld = 0;
    // Counted last of all in the device's destructor: the sound thread has let go of it.
    int devicesGone = 0;
    // Since the last open.
    long samplesWritten = 0;
    bool bHeardSound = false;
    bool bLastPieceSilent = false;
    // Set, it checks each write against the clock (see FakeDevice::Write).
    const MovingClock* clock = nullptr;
    double firstWriteDays = 0;
    double mostAheadSeconds = 0;

    template <class Predicate> bool WaitUntil(Predicate predicate) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, kPatience, predicate);
    }
    template <class Change> void Record(Change change) {
        {
            std::lock_guard lock(mutex);
            change();
        }
        changed.notify_all();
    }
};

class FakeDevice final : public tone::ToneDevice {
public:
    explicit FakeDevice(DeviceLog& log)
        : log(log) {}
    ~FakeDevice() override {
        // Told under the lock: once a test sees it, the thread no longer touches the log.
        std::lock_guard lock(log.mutex);
        ++log.devicesGone;
        log.changed.notify_all();
    }

    bool Open(int sampleRate, std::string& error) override {
        EXPECT_EQ(sampleRate, tone::kSampleRate);
        bool bOk = false;
        {
            std::unique_lock lock(log.mutex);
            ++log.opens;
            ++log.opensHeld;
            log.changed.notify_all();
            log.changed.wait_for(lock, kPatience, [this] { return !log.bHoldOpens; });
            --log.opensHeld;
            log.samplesWritten = 0;
            bOk = !log.bFailOpen;
        }
        log.changed.notify_all();
        if (!bOk) {
            error = "no sound device";
        }
        return bOk;
    }

    bool Write(std::span<const std::int16_t> samples, std::string& error) override {
        bool bOk = false;
        {
            std::unique_lock lock(log.mutex);
            ++log.writes;
            ++log.writesHeld;
            log.changed.notify_all();
            log.changed.wait(lock, [this] { return !log.bHoldWrites; });
            --log.writesHeld;
            const bool bSilent =
                std::all_of(samples.begin(), samples.end(), [](std::int16_t s) { return s == 0; });
            log.bHeardSound = log.bHeardSound || !bSilent;
            log.bLastPieceSilent = bSilent;
            if (log.clock != nullptr) {
                // How far the end of this piece lies ahead of the clock since the first write.
                if (log.samplesWritten == 0) {
                    log.firstWriteDays = log.clock->Peek();
                }
                const double played =
                    (log.clock->Peek() - log.firstWriteDays) / catalogue::kOneSecond;
                const double written =
                    static_cast<double>(log.samplesWritten + static_cast<long>(samples.size())) /
                    tone::kSampleRate;
                log.mostAheadSeconds = std::max(log.mostAheadSeconds, written - played);
            }
            log.samplesWritten += static_cast<long>(samples.size());
            bOk = !log.bFailWrite;
        }
        log.changed.notify_all();
        if (!bOk) {
            error = "the sound device went away";
        }
        return bOk;
    }

    void Close() override {
        log.Record([&] { ++log.closes; });
    }

private:
    DeviceLog& log;
};

class TonePlayerTest : public ::testing::Test {
protected:
    std::unique_ptr<tone::TonePlayer> MakePlayer(const detlink::Clock& clock) {
        return std::make_unique<tone::TonePlayer>(
            std::make_unique<FakeDevice>(log),
            [this](const std::string& text) {
                log.Record([&] {
                    ++log.problems;
                    log.lastProblem = text;
                });
            },
            clock);
    }
    int Count(const int& counter) {
        std::lock_guard lock(log.mutex);
        return counter;
    }

    DeviceLog log;
    testing_support::FakeClock frozenClock;
};

// An unplugged or busy device costs the window one line, however many words come and however
// often the tone starts again: each start (a Silence and a Follow) tries the device again, but
// only a device that has played since is news when it fails.
class TonePlayerFailureTest : public TonePlayerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TonePlayerFailureTest, SaysAFailureOnceUntilTheDeviceHasPlayed) {
    const bool bOpenFails = GetParam();
    const auto breakDevice = [&](bool bBroken) {
        log.Record([&] {
            log.bFailOpen = bBroken && bOpenFails;
            log.bFailWrite = bBroken && !bOpenFails;
            log.bHeardSound = false;
        });
    };
    const auto tried = [&](int times) {
        return log.WaitUntil([&] { return (bOpenFails ? log.opens : log.writes) == times; });
    };
    MovingClock clock(0.003);
    breakDevice(true);
    auto player = MakePlayer(clock);
    player->Follow(50, 100);
    ASSERT_TRUE(log.WaitUntil([&] { return log.problems == 1; }));
    EXPECT_EQ(log.lastProblem, bOpenFails ? "no sound device" : "the sound device went away");
    for (int start = 2; start <= 4; ++start) {
        for (int i = 0; i < 200; ++i) {
            player->Follow(50 + i % 7, 100);
        }
        player->Silence();
        player->Follow(50, 100);
        ASSERT_TRUE(tried(start));
    }
    EXPECT_EQ(Count(log.opens), 4);
    EXPECT_EQ(Count(log.problems), 1) << "said again, though the device has not played since";

    // It plays, goes quiet and is released; then it fails again, and that is said.
    breakDevice(false);
    player->Silence();
    player->Follow(50, 100);
    ASSERT_TRUE(log.WaitUntil([&] { return log.bHeardSound; }));
    player->Silence();
    const int closes = Count(log.closes);
    ASSERT_TRUE(log.WaitUntil([&] { return log.closes > closes; }));
    breakDevice(true);
    player->Follow(50, 100);
    ASSERT_TRUE(log.WaitUntil([&] { return log.problems >= 2; }));
    player.reset();
    EXPECT_EQ(log.problems, 2);
    EXPECT_EQ(log.opens, 6);
}

INSTANTIATE_TEST_SUITE_P(Device, TonePlayerFailureTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "OpenFails" : "WriteFails";
                         });

TEST_F(TonePlayerTest, CallsReturnWhileTheDeviceIsBlocked) {
    log.bHoldWrites = true;
    auto player = MakePlayer(frozenClock);
    player->Follow(50, 100);
    ASSERT_TRUE(log.WaitUntil([&] { return log.writesHeld == 1; }));
    auto calls = std::async(std::launch::async, [&] {
        for (int i = 0; i < 100; ++i) {
            player->Follow(60 + i, 100 + i);
        }
        player->SetVolume(0.5);
        player->Silence();
        player->Follow(70, 200);
        return Count(log.writesHeld);
    });
    const bool bReturned = calls.wait_for(kPatience) == std::future_status::ready;
    log.Record([&] { log.bHoldWrites = false; });
    const int writesHeldMeanwhile = calls.get();
    EXPECT_TRUE(bReturned);
    EXPECT_EQ(writesHeldMeanwhile, 1) << "the calls ran while the device held the sound thread";
}

// A device that takes every piece at once (a null sink, a file) still gets the tone no more
// than 40 ms ahead of the clock, so that the pitch never lags the unit's turning.
TEST_F(TonePlayerTest, KeepsAtMost40MillisecondsAhead) {
    MovingClock clock(0.003);
    log.clock = &clock;
    auto player = MakePlayer(clock);
    player->Follow(50, 100);
    ASSERT_TRUE(log.WaitUntil([&] { return log.writes >= 30; }));
    player.reset();
    EXPECT_LE(log.mostAheadSeconds, 0.040 + 1e-6);
    EXPECT_GE(log.mostAheadSeconds, 0.030) << "it does render ahead";
}

// After the tone has faded (here: the words stopped), the device goes back to other programs,
// and the next word takes it again.
TEST_F(TonePlayerTest, ReleasesTheDeviceWhenQuietAndTakesItAgain) {
    MovingClock clock(0.02);
    auto player = MakePlayer(clock);
    player->Follow(50, 100);
    ASSERT_TRUE(log.WaitUntil([&] { return log.closes == 1; }));
    EXPECT_EQ(Count(log.opens), 1);
    EXPECT_TRUE(log.bHeardSound);
    EXPECT_TRUE(log.bLastPieceSilent) << "released only after the tone faded";

    log.Record([&] { log.bHeardSound = false; });
    player->Follow(50, 100);
    ASSERT_TRUE(log.WaitUntil([&] { return log.opens == 2 && log.bHeardSound; }));
    player.reset();
    EXPECT_EQ(log.closes, 2);
}

// A device whose open never returns (ALSA's file plugin on a FIFO nobody reads, a sound server
// that never answers): the window's close does not wait for it, and when the open comes back
// at last, the thread left in it calls neither the window nor its clock, which are gone by then.
TEST_F(TonePlayerTest, StopsWithoutWaitingForAnOpenThatDoesNotReturn) {
    log.bHoldOpens = true;
    log.bFailOpen = true;
    MovingClock clock(0.001);
    auto player = MakePlayer(clock);
    player->Follow(50, 100);
    ASSERT_TRUE(log.WaitUntil([&] { return log.opensHeld == 1; }));
    player.reset();
    const double readAtStop = clock.Peek();
    EXPECT_EQ(Count(log.opensHeld), 1) << "the player waited for the device";

    log.Record([&] { log.bHoldOpens = false; });
    ASSERT_TRUE(log.WaitUntil([&] { return log.devicesGone == 1; }));
    EXPECT_EQ(log.problems, 0) << "a failure after the stop is said to nobody";
    EXPECT_EQ(clock.Peek(), readAtStop) << "the clock was read after the stop";
}

// The thread is stopped wherever it waits: between pieces, or asleep after a failure.
TEST_F(TonePlayerTest, DestructorStopsTheSoundThread) {
    for (const bool bFailOpen : {false, true}) {
        log.bFailOpen = bFailOpen;
        const int opens = Count(log.opens);
        const int closes = Count(log.closes);
        auto player = MakePlayer(frozenClock);
        player->Follow(50, 100);
        ASSERT_TRUE(log.WaitUntil([&] { return bFailOpen ? log.problems > 0 : log.writes >= 4; }));
        player.reset();
        EXPECT_EQ(log.opens, opens + 1);
        EXPECT_EQ(log.closes, closes + (bFailOpen ? 0 : 1)) << "an open device is released";
    }
}

} // namespace
