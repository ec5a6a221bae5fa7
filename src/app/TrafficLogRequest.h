// "--traffic-log": the traffic log is kept when its file is in the working folder at start;
// this makes the file for a person who cannot make an empty file by hand (Explorer would
// name it Mirelund.log.txt).
#pragma once

#include <optional>
#include <string>

namespace app {

// Makes an empty Mirelund.log in the working folder when nothing of that name is there; what
// is there already is left to the log, which judges it. On failure, what went wrong as a
// sentence with the system's reason.
std::optional<std::string> MakeTrafficLogFile();

} // namespace app
