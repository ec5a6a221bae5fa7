// Batches of line bytes in which garbage never passes for a frame.
#include "LineBatch.h"

#include <algorithm>

namespace sim {

namespace {
constexpr std::uint8_t kNotSync = 0x01;
}

void LineBatch::AddFrame(const Frame& frame) {
    frameStarts.push_back(bytes.size());
    bytes.insert(bytes.end(), frame.begin(), frame.end());
}

void LineBatch::AddGarbage(const std::uint8_t* data, std::size_t count) {
    bytes.insert(bytes.end(), data, data + count);
}

// Scans as a receiver does, from the end of the last frame sent. It only ever stands on a
// whole frame's start or on garbage, since it steps byte by byte until a whole frame
// consumes four; so a 0x00 that opens a passing candidate anywhere else is garbage, and it
// is made no sync byte. That byte may lie in the candidates of the three bytes before it,
// which the scan then reads again; each pass takes a 0x00 away, so the scan ends.
void LineBatch::BreakForgedFrames() {
    auto frame = frameStarts.begin();
    std::size_t scanFrom = 0; // the end of the last whole frame
    std::size_t pos = 0;
    while (pos + 3 < bytes.size()) {
        while (frame != frameStarts.end() && *frame < pos) {
            ++frame;
        }
        if (frame != frameStarts.end() && *frame == pos) {
            pos += 4;
            scanFrom = pos;
            continue;
        }
        const std::uint8_t* c = bytes.data() + pos;
        const bool passes =
            c[0] == 0 && static_cast<std::uint8_t>(c[1] + c[2]) == c[3] && c[1] + c[2] + c[3] != 0;
        if (!passes) {
            ++pos;
            continue;
        }
        bytes[pos] = kNotSync;
        pos = std::max(scanFrom, pos < 3 ? 0 : pos - 3);
        frame = frameStarts.begin();
    }
}

std::vector<std::uint8_t> LineBatch::Take() {
    BreakForgedFrames();
    const std::size_t ready = frameStarts.empty() ? 0 : frameStarts.back() + 4;
    std::vector<std::uint8_t> out(bytes.begin(), bytes.begin() + static_cast<long>(ready));
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<long>(ready));
    frameStarts.clear();
    return out;
}

void LineBatch::Clear() {
    bytes.clear();
    frameStarts.clear();
}

} // namespace sim
