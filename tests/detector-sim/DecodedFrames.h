// The tool's frame scan, written again from the wire rules, to read what the simulator sends.
#pragma once

#include <cstdint>
#include <vector>

// One good telemetry frame as the tool would decode it.
struct Word {
    int kind;
    int payload;
    int Field(int lowBit, int width) const { return (payload >> lowBit) & ((1 << width) - 1); }
};

// Splits a byte stream into good frames: sync 0x00, checksum over the data bytes, not all zero.
// bad counts candidates that failed, skipped the stray bytes between frames.
std::vector<Word> DecodeFrames(const std::vector<std::uint8_t>& bytes, int* bad = nullptr);
