#include "files/WriteAllWin32.h"

#include <algorithm>
#include <cstddef>
#include <windows.h>

namespace files {

namespace {
// Well below a DWORD, so a write of a huge buffer is never cut to its low 32 bits.
constexpr std::size_t kMostPerWrite = std::size_t{1} << 30;
} // namespace

unsigned long WriteAll(void* file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD wanted = static_cast<DWORD>(std::min(bytes.size(), kMostPerWrite));
        if (!WriteFile(file, bytes.data(), wanted, &written, nullptr))
            return GetLastError();
        // Nothing written without an error: a full disk on some file systems.
        if (written == 0)
            return ERROR_DISK_FULL;
        bytes.remove_prefix(written);
    }
    return 0;
}

} // namespace files
