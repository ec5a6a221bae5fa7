// Whole lines appended to a file that several copies of the program, and the people reading it,
// share: one write at the file's end under a lock that the copies take in turn.
#pragma once

#include "files/WriteOutcome.h"

#include <string>

namespace files {

// One write of `lines` at the file's end, `header` first when the file is new or empty. Copies
// of the program appending to the same file take turns through a lock on it, so the header is
// written once and a write cut short (a full disk) is taken back to the file's former end: no
// half line stays. A lock held far longer than an append is met with a refusal, like a full
// disk, not with a wait; so is anything but a regular file at `path` (UTF-8).
WriteOutcome AppendWholeLines(const std::string& path, const std::string& header,
                              const std::string& lines);

// Takes `lines` off the file's end, where AppendWholeLines put them, under the same lock; only
// while the file still ends with them, so that a line another copy appended since, or a
// person's edit, is never cut. A refusal when it does not.
WriteOutcome TakeBackLines(const std::string& path, const std::string& lines);

} // namespace files
