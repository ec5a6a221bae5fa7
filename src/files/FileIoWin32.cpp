#include "files/FileIoWin32.h"

#include <algorithm>
#include <cstddef>
#include <windows.h>

namespace files {

namespace {
// Well below a DWORD, so a read or write of a huge buffer is never cut to its low 32 bits.
constexpr std::size_t kMostPerCall = std::size_t{1} << 30;
} // namespace

unsigned long WriteAll(void* file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD wanted = static_cast<DWORD>(std::min(bytes.size(), kMostPerCall));
        if (!WriteFile(file, bytes.data(), wanted, &written, nullptr))
            return GetLastError();
        // Nothing written without an error: a full disk on some file systems.
        if (written == 0)
            return ERROR_DISK_FULL;
        bytes.remove_prefix(written);
    }
    return 0;
}

unsigned long ReadMore(void* file, std::string& bytes, std::size_t most) {
    const std::size_t filled = bytes.size();
    const DWORD wanted = static_cast<DWORD>(std::min(most, kMostPerCall));
    bytes.resize(filled + wanted);
    DWORD read = 0;
    DWORD error = ERROR_SUCCESS;
    if (!ReadFile(file, bytes.data() + filled, wanted, &read, nullptr)) {
        error = GetLastError();
        read = 0;
    }
    bytes.resize(filled + read);
    return error;
}

unsigned long WriteWholeOrNothing(void* file, std::string_view bytes, std::uint64_t end) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(end);
    at.OffsetHigh = static_cast<DWORD>(end >> 32);
    DWORD written = 0;
    const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, &at);
    const DWORD error = ok ? ERROR_DISK_FULL : GetLastError();
    if (ok && written == bytes.size())
        return 0;
    if (written > 0) {
        FILE_END_OF_FILE_INFO former{};
        former.EndOfFile.QuadPart = static_cast<LONGLONG>(end);
        SetFileInformationByHandle(file, FileEndOfFileInfo, &former, sizeof former);
    }
    return error;
}

} // namespace files
