// The alignment tone in the window: off until "Tone <Ctrl+T>" turns it on, remembered in the
// settings file; it sounds only while the detector calibrates on the Calibration page, stops
// when the calibration ends or the page is left, and a device that fails is said once.
#include "ConsoleFixture.h"

#include "catalogue/DetectorCatalogue.h"
#include "console/CalibrationPage.h"
#include "console/ErrorNotice.h"
#include "records/SettingsFile.h"
#include "tone/ToneDevice.h"

#include <QCheckBox>
#include <QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace console {
namespace {

// What the window's tone did to its device, read from the test's thread.
struct DeviceLog {
    std::atomic<int> opens{0};
    std::atomic<int> failures{0};
    std::atomic<int> samples{0};
    std::atomic<bool> open{false};
    std::atomic<bool> fails{false};
    // Opens wait while bHang is set, as one behind a FIFO nobody reads does; 20 s at most.
    std::mutex mutex;
    std::condition_variable released;
    bool bHang = false;
    std::atomic<bool> opening{false};
    std::atomic<bool> gone{false};

    void Release() {
        {
            std::lock_guard lock(mutex);
            bHang = false;
        }
        released.notify_all();
    }
};

class FakeToneDevice final : public tone::ToneDevice {
public:
    explicit FakeToneDevice(std::shared_ptr<DeviceLog> log)
        : log(std::move(log)) {}
    ~FakeToneDevice() override { log->gone = true; }
    bool Open(int, std::string& error) override {
        {
            std::unique_lock lock(log->mutex);
            log->opening = true;
            log->released.wait_for(lock, std::chrono::seconds(20), [this] { return !log->bHang; });
            log->opening = false;
        }
        if (log->fails) {
            ++log->failures;
            error = "The sound device \"default\" cannot be opened: Device or resource busy";
            return false;
        }
        ++log->opens;
        log->open = true;
        return true;
    }
    bool Write(std::span<const std::int16_t> samples, std::string&) override {
        log->samples += static_cast<int>(samples.size());
        return true;
    }
    void Close() override { log->open = false; }

private:
    std::shared_ptr<DeviceLog> log;
};

class Tone : public ConsoleFixture {
protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        window->makeToneDevice = [log = this->log] {
            return std::make_unique<FakeToneDevice>(log);
        };
        SendCycle(Detector());
        Drain();
        QTest::keyClick(window.get(), Qt::Key_F2);
        ASSERT_EQ(window->ActivePage(), Page::TuneUp);
    }
    // Signal words of a calibration, the fake clock moving with them, until `done`.
    template <typename Done> bool CalibrateUntil(Done done) {
        auto d = Detector();
        d.w2.state = catalogue::StateCalibration;
        return QTest::qWaitFor([&] {
            clock.AdvanceSeconds(0.01);
            d.w1.sig = 300 + (d.w1.sig + 7) % 200;
            Send({d.Word(2), d.Word(1)});
            return done();
        });
    }
    // Time passing with no signal word, until `done`.
    template <typename Done> bool QuietUntil(Done done) {
        return QTest::qWaitFor([&] {
            clock.AdvanceSeconds(0.01);
            return done();
        });
    }
    QCheckBox* Box() const { return window->tsTuneUp->chbTone; }
    std::shared_ptr<DeviceLog> log = std::make_shared<DeviceLog>();
};

TEST_F(Tone, OffUntilTurnedOnAndRememberedInTheSettingsFile) {
    EXPECT_FALSE(Box()->isChecked());
    EXPECT_EQ(CaptionKey(Box()), window->actTone->shortcut());
    int words = 0;
    ASSERT_TRUE(CalibrateUntil([&] { return ++words == 30; }));
    EXPECT_EQ(log->opens, 0) << "off: nothing plays";

    QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(Box()->isChecked());
    EXPECT_TRUE(records::SettingsFile("Mirelund.ini", '.').ReadToneOn());
    EXPECT_TRUE(CalibrateUntil([&] { return log->samples > 0; }));

    QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_FALSE(records::SettingsFile("Mirelund.ini", '.').ReadToneOn());
    EXPECT_TRUE(QuietUntil([&] { return !log->open; })) << "turned off, the device is let go";
}

TEST_F(Tone, SoundsOnlyWhileTheDetectorCalibratesOnThePage) {
    Box()->click();
    ASSERT_TRUE(CalibrateUntil([&] { return log->open.load(); }));

    // The calibration ends: the tone stops and the device is released.
    auto d = Detector();
    d.w2.state = catalogue::StateNormal;
    Send({d.Word(2)});
    EXPECT_TRUE(QuietUntil([&] { return !log->open; }));

    // Calibrating again, then the page is left.
    window->SetActivePage(Page::TuneUp);
    ASSERT_TRUE(CalibrateUntil([&] { return log->open.load(); }));
    window->SetActivePage(Page::About);
    EXPECT_TRUE(QuietUntil([&] { return !log->open; }));
}

TEST_F(Tone, ADeviceThatFailsIsSaidOnceAndTheLinkGoesOn) {
    log->fails = true;
    Box()->click();
    // Many words, one line: the failure is not said again for each.
    int words = 0;
    ASSERT_TRUE(CalibrateUntil([&] {
        return ++words > 50 && window->errorNotice && !window->errorNotice->Shown().isEmpty();
    }));
    ASSERT_EQ(window->errorNotice->Shown().size(), 1);
    EXPECT_TRUE(window->errorNotice->Shown().front().contains("cannot be opened"));
    EXPECT_EQ(window->Status().w2.state, catalogue::StateCalibration);
}

// Each start of the tone tries the device again, but one that keeps failing is said once:
// leaving and entering the page and turning the tone off and on do not say it again.
TEST_F(Tone, ADeviceThatKeepsFailingIsSaidOnceAcrossStarts) {
    log->fails = true;
    Box()->click();
    ASSERT_TRUE(CalibrateUntil([&] { return log->failures == 1; }));
    const auto triedAgainAfter = [&](auto restart) {
        const int before = log->failures;
        restart();
        return CalibrateUntil([&] { return log->failures > before; });
    };
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(triedAgainAfter([&] {
            window->SetActivePage(Page::About);
            window->SetActivePage(Page::TuneUp);
        }));
        ASSERT_TRUE(triedAgainAfter([&] {
            // Ctrl+T's action: the notice may hold the keyboard's focus on a test display.
            window->actTone->trigger();
            window->actTone->trigger();
        }));
    }
    // The notices come through the event loop: a few more words let the last arrive.
    int words = 0;
    ASSERT_TRUE(CalibrateUntil([&] { return ++words == 20; }));
    ASSERT_TRUE(window->errorNotice);
    EXPECT_EQ(window->errorNotice->Shown().size(), 1);
}

// A device whose open never returns (ALSA's file plugin on a FIFO nobody reads, a sound server
// that never answers): the window closes without waiting for it, and the open that comes back
// afterwards reaches no window.
TEST_F(Tone, ClosesWhileTheDeviceNeverOpens) {
    log->bHang = true;
    log->fails = true;
    Box()->click();
    ASSERT_TRUE(CalibrateUntil([&] { return log->opening.load(); }));
    // The detector goes on talking, so that the close's wait for its last command can end.
    auto d = Detector();
    d.w2.state = catalogue::StateCalibration;
    port.chatter = WireFrame(d.Word(1));
    window->close();
    EXPECT_TRUE(log->opening) << "the close waited for the device";
    window.reset();
    log->Release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return log->gone.load(); })) << "the sound thread ended";
}

} // namespace
} // namespace console
