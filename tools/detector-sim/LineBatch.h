// One tick's bytes on the line: the detector's whole frames and the garbage a scenario puts
// between and into them (stray bytes, cut and corrupt frames).
#pragma once

#include "FrameEncoder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sim {

// A receiver takes any four bytes from a 0x00 whose checksum holds as a frame. Garbage that
// happened to form one would be a report the detector never made, so no garbage ever does:
// the detector's own frames are the only ones a receiver finds.
class LineBatch {
public:
    void AddFrame(const Frame& frame);
    void AddGarbage(const std::uint8_t* data, std::size_t count);

    // The bytes to send, up to the end of the last whole frame. Garbage after it waits for
    // the next batch: what a receiver makes of it depends on the bytes that follow.
    std::vector<std::uint8_t> Take();
    // The line is gone: nothing waits.
    void Clear();

private:
    void BreakForgedFrames();

    std::vector<std::uint8_t> bytes;
    std::vector<std::size_t> frameStarts; // in bytes, ascending
};

} // namespace sim
