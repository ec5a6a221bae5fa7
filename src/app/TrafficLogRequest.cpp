// Making the traffic log's file; its name is ASCII and relative, so the C library opens it in
// the working folder on either platform, whatever that folder is named.
#include "app/TrafficLogRequest.h"

#include "files/Utf8Path.h"
#include "link/TrafficLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace app {

std::optional<std::string> MakeTrafficLogFile() {
    const std::filesystem::path name = detlink::kTrafficLogFileName;
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(name, error))) {
        return std::nullopt;
    }
    // Appending: should the file appear meanwhile, nothing of it is lost.
    std::FILE* file = std::fopen(detlink::kTrafficLogFileName, "ab");
    if (file == nullptr) {
        const std::string reason = std::strerror(errno);
        const std::filesystem::path full = std::filesystem::absolute(name, error);
        return "cannot make the file \"" + files::Utf8FromPath(error ? name : full) +
               "\": " + reason + ".";
    }
    std::fclose(file);
    return std::nullopt;
}

} // namespace app
