// Simulator main loop.
#include "Simulator.h"

#include "FrameEncoder.h"
#include "SteadyTime.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace sim {

namespace {

constexpr long kTickNanoseconds = 10'000'000;
constexpr double kMaxCatchUpSeconds = 0.1; // after a stall, send no more than this much at once
// While corrupting or cutting, every third frame goes out bad or short.
constexpr int kDamageEvery = 3;
constexpr double kLineBytesPerSecond = kMaxFrameRate * 4; // what 57,600 baud carries
// A serial port nobody has open loses what arrives; a pty would keep it for the next reader, so
// unread output beyond this much is dropped.
constexpr double kMaxBacklogSeconds = 0.2;
constexpr int kMinBacklogBytes = 256;

} // namespace

int Simulator::Run() {
    const int timer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    itimerspec period{{0, kTickNanoseconds}, {0, kTickNanoseconds}};
    if (timer < 0 || timerfd_settime(timer, 0, &period, nullptr) != 0) {
        std::perror("detector-sim: timer");
        return 1;
    }
    start = SteadyNow();
    int result = 0;
    pollfd fds[2] = {{timer, POLLIN, 0}, {line.Fd(), POLLIN, 0}};
    while (!stop) {
        // A replug brings a new descriptor; while the line is out it is -1, which poll skips.
        fds[1].fd = line.Fd();
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            std::perror("detector-sim: poll");
            break;
        }
        if (fds[1].revents & POLLIN) {
            Receive();
        }
        // Our own slave keeps a pty from hanging up, so this is a serial device that went away;
        // polling it further would only spin.
        if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            std::fprintf(stderr, "detector-sim: the line hung up\n");
            result = 1;
            break;
        }
        if (fds[0].revents & POLLIN) {
            std::uint64_t expirations = 0;
            if (read(timer, &expirations, sizeof expirations) < 0) {
                continue;
            }
            const double t = SteadyNow() - start;
            if (options.duration > 0 && t >= options.duration) {
                break;
            }
            line.AllowReopen();
            events.Advance(t);
            if (!FollowPlug(t)) {
                result = 1;
                break;
            }
            SendDue(t);
        }
    }
    close(timer);
    return result;
}

bool Simulator::FollowPlug(double t) {
    const bool pulledOut = options.scenario.Active(EventKind::Replug, t);
    if (pulledOut && line.Plugged()) {
        line.Unplug();
        batch.Clear();
    } else if (!pulledOut && !line.Plugged()) {
        std::string error;
        if (!line.Replug(error)) {
            std::fprintf(stderr, "detector-sim: cannot plug the line back in: %s\n", error.c_str());
            return false;
        }
    }
    return true;
}

void Simulator::Receive() {
    std::uint8_t buffer[256];
    ssize_t n;
    while ((n = read(line.Fd(), buffer, sizeof buffer)) > 0) {
        parser.SetThreeByteForm(model.Fields().cs == 1);
        const double t = SteadyNow() - start;
        for (const auto& command : parser.Feed(buffer, static_cast<std::size_t>(n))) {
            const std::string text = model.Apply(command, t);
            if (commandLog) {
                std::fprintf(commandLog, "%s\n", text.c_str());
                std::fflush(commandLog);
            }
        }
    }
}

void Simulator::SendDue(double t) {
    const long long target = static_cast<long long>(t * options.rate);
    const long long limit = static_cast<long long>(kMaxCatchUpSeconds * options.rate) + 1;
    const long long count = std::min(target - framesDue, limit);
    framesDue = target;
    if (count <= 0 || options.scenario.Active(EventKind::Silence, t) || !line.Plugged()) {
        return;
    }
    // A flood fills what the line carries beside the frames since the last batch, bounded as
    // the frames are after a stall.
    const long long lineTarget = static_cast<long long>(t * kLineBytesPerSecond);
    const long long room =
        std::min(lineTarget - lineBytesDue,
                 static_cast<long long>(kMaxCatchUpSeconds * kLineBytesPerSecond));
    lineBytesDue = lineTarget;
    const bool flooding = options.scenario.Active(EventKind::Flood, t);
    const long long floodBytes = flooding ? std::max(0LL, room - count * 4) : 0;

    const double bytesPerSecond = flooding ? kLineBytesPerSecond : options.rate * 4;
    const int backlog =
        std::max(kMinBacklogBytes, static_cast<int>(bytesPerSecond * kMaxBacklogSeconds));
    if (line.Unread() > backlog) {
        line.DiscardUnread();
    }
    for (long long i = 0; i < count; ++i) {
        AppendFrame(t, static_cast<int>(floodBytes / count + (i < floodBytes % count)));
    }
    const std::vector<std::uint8_t> out = batch.Take();
    const ssize_t written = write(line.Fd(), out.data(), out.size());
    if (written < static_cast<ssize_t>(out.size())) {
        // The line is full: the rest is lost, as on a real line, and the stale backlog goes.
        line.DiscardUnread();
    }
}

void Simulator::AppendStrays(int count) {
    for (int i = 0; i < count; ++i) {
        const auto byte = static_cast<std::uint8_t>(random());
        batch.AddGarbage(&byte, 1);
    }
}

void Simulator::AppendFrame(double t, int strays) {
    const Scenario& scenario = options.scenario;
    if (scenario.Active(EventKind::Noise, t)) {
        strays += std::uniform_int_distribution<int>(0, 3)(random);
    }
    AppendStrays(strays);
    const int kind = schedule.NextKind();
    Frame frame = EncodeFrame(model.TelemetryWord(kind, scenario.At(t), t));
    const bool corrupting = scenario.Active(EventKind::Corrupt, t);
    const bool cutting = scenario.Active(EventKind::Cut, t);
    if (!(corrupting || cutting) || ++frameCount % kDamageEvery != 0) {
        batch.AddFrame(frame);
        return;
    }
    if (corrupting) {
        frame[3] ^= 0x5A;
    }
    const int lost = cutting ? std::uniform_int_distribution<int>(1, 3)(random) : 0;
    batch.AddGarbage(frame.data(), frame.size() - static_cast<std::size_t>(lost));
}

} // namespace sim
