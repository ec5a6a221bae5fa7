// The alignment tone through the real sound path: the real program on a virtual display with
// the tone on, ALSA's "default" device made a file by the test's own configuration, and a
// detector calibrating while an assistant walks the signal down, up and down again. Read from
// the recorded samples: the pitch rose and fell with the signal, and stopped when the
// calibration ended. And a device whose open never returns does not keep the program alive.
#include "EndToEndFixture.h"

#include <QDirIterator>
#include <QFileInfo>

#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using e2e::ReadAll;
using e2e::WaitFor;

constexpr int kSampleRate = 22050;
constexpr int kWindowSamples = kSampleRate / 20; // 50 ms

// Pitch in each 50 ms of the recording, by zero crossings; 0 for a window that is silent.
std::vector<double> PitchTrack(const QByteArray& raw) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(raw.size()) / 2);
    std::memcpy(samples.data(), raw.constData(), samples.size() * 2);
    std::vector<double> track;
    for (std::size_t start = 0; start + kWindowSamples <= samples.size(); start += kWindowSamples) {
        int crossings = 0;
        double energy = 0;
        for (std::size_t i = start; i < start + kWindowSamples; ++i) {
            energy += double(samples[i]) * samples[i];
            if (i > start && (samples[i - 1] < 0) != (samples[i] < 0))
                ++crossings;
        }
        const bool silent = std::sqrt(energy / kWindowSamples) < 100;
        track.push_back(silent ? 0 : crossings / 2.0 * kSampleRate / kWindowSamples);
    }
    return track;
}

// The tone turned on in the settings file, and ALSA's "default" made a file plugin writing the
// raw samples into `file`, through a configuration in a home folder of the test's own.
void PlayToneInto(const QString& file, const QString& home, const QString& settings,
                  QProcessEnvironment& env) {
    ASSERT_TRUE(QDir().mkpath(home));
    QFile asoundrc(home + "/.asoundrc");
    ASSERT_TRUE(asoundrc.open(QIODevice::WriteOnly));
    asoundrc.write("pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" + file.toUtf8() +
                   "\"\n  format \"raw\"\n}\n");
    asoundrc.close();
    env.insert("HOME", home);
    QFile ini(settings);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Tone]\nOn=1\nVolume=50\n");
}

class ToneRun : public e2e::EndToEndOnDisplay {
protected:
    // Calibrating at a resting 100 counts under thresholds it never reaches; a walk to 700
    // counts sets the page's maximum, a second returns to it.
    QStringList SimulatorOptions() const override {
        return {
            "--rate",       "200",     "--calibrating", "--sig", "100",      "--noise", "0",
            "--senspp",     "31",      "--sensmp",      "31",    "--sensbp", "31",      "--event",
            "4 walk 3 700", "--event", "10 walk 3 700"};
    }
    void AdjustEnvironment(QProcessEnvironment& env) override {
        EndToEndOnDisplay::AdjustEnvironment(env);
        if (HasFatalFailure() || IsSkipped())
            return;
        PlayToneInto(Recording(), root.filePath("home"), Work("Mirelund.ini"), env);
    }
    QString Recording() const { return root.filePath("tone.raw"); }
};

TEST_F(ToneRun, ThePitchRisesAndFallsWithTheSignalAndStopsWithTheCalibration) {
    // Both walks over: the signal is back at rest under the maximum of the first.
    ASSERT_TRUE(
        WaitFor([&] { return QFileInfo(Recording()).size() > 15 * 2 * kSampleRate; }, 40000))
        << "no tone recorded; the tool said:\n"
        << tool.readAllStandardError().toStdString();
    Press("F3");
    ASSERT_TRUE(WaitFor(
        [&] { return ReadAll(root.filePath("commands.log")).contains("o_state:0"); }, 10000))
        << "the calibration did not end";
    // The device is let go once the tone has faded: the file stops growing.
    qint64 size = -1;
    ASSERT_TRUE(WaitFor(
        [&] {
            const qint64 now = QFileInfo(Recording()).size();
            const bool still = now == size;
            size = now;
            QThread::msleep(500);
            return still;
        },
        10000));

    const std::vector<double> track = PitchTrack(ReadAll(Recording()));
    ASSERT_GT(track.size(), 100u);
    // After the first walk and at the second's peak, in order: low at rest under the maximum,
    // high at the maximum, low again.
    const auto near = [](double hz, double target) {
        return std::fabs(hz - target) < target * 0.12;
    };
    // 100 counts is 16.9 dB under 700: 300 Hz times 5 to the (30 - 16.9) / 30.
    const double rest = 300 * std::pow(5.0, (30 - 20 * std::log10(700.0 / 100)) / 30);
    std::size_t i = 0;
    const auto find = [&](double target, int windows) {
        for (int run = 0; i < track.size(); ++i) {
            run = near(track[i], target) ? run + 1 : 0;
            if (run == windows)
                return true;
        }
        return false;
    };
    std::string shown;
    for (double hz : track)
        shown += std::to_string(static_cast<int>(hz)) + " ";
    EXPECT_TRUE(find(rest, 10)) << "no rest after the first walk: " << shown;
    EXPECT_TRUE(find(1500, 3)) << "no peak in the second walk: " << shown;
    EXPECT_TRUE(find(rest, 10)) << "no rest after the second walk: " << shown;
    // The end: silence, a fade rather than a cut.
    ASSERT_GE(track.size(), 4u);
    EXPECT_EQ(track.back(), 0) << shown;
}

// A sound device whose open never returns: ALSA's "default" made a file written into a FIFO
// that nobody reads. Asked to end while its sound thread waits in that open, the program ends
// within seconds, not never.
class ToneIntoAStuckDevice : public e2e::EndToEnd {
protected:
    QStringList SimulatorOptions() const override { return {"--calibrating"}; }
    void AdjustEnvironment(QProcessEnvironment& env) override {
        const QString fifo = root.filePath("tone.fifo");
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        PlayToneInto(fifo, root.filePath("home"), Work("Mirelund.ini"), env);
    }
    // A thread of the tool waits for a reader at the other end of a FIFO: the tone's open.
    bool WaitsInTheOpen() const {
        QDirIterator tasks(QStringLiteral("/proc/%1/task").arg(tool.processId()),
                           QDir::Dirs | QDir::NoDotAndDotDot);
        while (tasks.hasNext())
            if (ReadAll(tasks.next() + "/wchan") == "wait_for_partner")
                return true;
        return false;
    }
};

TEST_F(ToneIntoAStuckDevice, EndsWhileTheSoundThreadWaitsInTheOpen) {
    ASSERT_TRUE(WaitFor([&] { return WaitsInTheOpen(); }, 20000))
        << "the tone never opened its device; the tool said:\n"
        << tool.readAllStandardError().toStdString();
    ASSERT_EQ(::kill(static_cast<pid_t>(tool.processId()), SIGTERM), 0);
    ASSERT_TRUE(tool.waitForFinished(5000)) << "still running 5 s after SIGTERM";
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 0);
}

} // namespace
