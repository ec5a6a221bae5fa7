// Frames found in a byte stream as the tool finds them.
#include "DecodedFrames.h"

// Scans one byte at a time. A candidate starts at a 0x00 sync. A passing candidate is taken whole,
// and the scan jumps past its four bytes. A failing one adds to the bad count and moves on by one
// byte only, so a real frame that overlaps it is still found.
std::vector<Word> DecodeFrames(const std::vector<std::uint8_t>& bytes, int* bad) {
    std::vector<Word> words;
    int rejected = 0;
    std::size_t i = 0;
    // A candidate needs four bytes starting at i, so one to three trailing bytes are left unread
    // and are not counted as bad.
    while (i + 3 < bytes.size()) {
        if (bytes[i] != 0) {
            ++i;
            continue;
        }
        const int high = bytes[i + 1];
        const int low = bytes[i + 2];
        if (((high + low) & 0xFF) != bytes[i + 3] || high + low + bytes[i + 3] == 0) {
            ++rejected;
            ++i;
            continue;
        }
        const int word = high << 8 | low;
        // The top 3 bits of the 16-bit word give a kind from 0 to 7, and the low 13 bits give the
        // payload.
        words.push_back({word >> 13, word & 0x1FFF});
        i += 4;
    }
    if (bad) {
        *bad = rejected;
    }
    return words;
}
