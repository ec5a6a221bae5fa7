// Whole lines appended under a lock on Windows: one write at the end under a lock that copies
// of the program take in turn, so that the header is written once and a cut write is taken
// back without touching another copy's line.
#include "files/LockedAppend.h"

#include "files/FileIoWin32.h"

#include "files/Utf8Path.h"

#include <functional>
#include <windows.h>

namespace files {

namespace {

// An append holds the lock for one write: a lock held for a tenth of a second is not another
// copy's append, and the caller is not kept waiting for it.
// Sleep rounds up to the system timer's tick (some 16 ms): fewer, longer pauses.
constexpr int kLockTries = 10;
constexpr DWORD kLockPauseMilliseconds = 10;

// One byte far beyond any book's end: Windows' locks bar reading and writing the bytes they
// cover, and these bytes are never written.
OVERLAPPED LockPlace() {
    OVERLAPPED place{};
    place.OffsetHigh = 0x7FFFFFFF;
    return place;
}

bool TakeLock(HANDLE file) {
    for (int i = 0; i < kLockTries; ++i) {
        OVERLAPPED place = LockPlace();
        if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &place))
            return true;
        if (GetLastError() != ERROR_LOCK_VIOLATION)
            return false;
        Sleep(kLockPauseMilliseconds);
    }
    return false;
}

WriteOutcome Failure(const std::string& path, DWORD error) {
    return WriteOutcome::Failed(SystemErrorText("Cannot write", path, static_cast<int>(error)));
}

// Under the lock the file's end found here stays where this write begins.
WriteOutcome WriteAtEnd(HANDLE file, const std::string& path, const std::string& header,
                        const std::string& lines) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size))
        return Failure(path, GetLastError());
    const std::string text = size.QuadPart == 0 ? header + lines : lines;
    if (const DWORD error =
            WriteWholeOrNothing(file, text, static_cast<std::uint64_t>(size.QuadPart)))
        return Failure(path, error);
    return {};
}

// The work done on an opened regular file under its lock; the file is closed after.
WriteOutcome UnderLock(HANDLE file, const std::string& path,
                       const std::function<WriteOutcome()>& work) {
    if (file == INVALID_HANDLE_VALUE)
        return Failure(path, GetLastError());
    WriteOutcome outcome;
    if (GetFileType(file) != FILE_TYPE_DISK) {
        outcome = WriteOutcome::Failed("Cannot write \"" + path + "\": not a regular file");
    } else if (!TakeLock(file)) {
        outcome =
            WriteOutcome::Failed("Cannot write \"" + path + "\": another program holds it locked");
    } else {
        outcome = work();
        OVERLAPPED place = LockPlace();
        UnlockFileEx(file, 0, 1, 0, &place);
    }
    CloseHandle(file);
    return outcome;
}

} // namespace

WriteOutcome AppendWholeLines(const std::string& path, const std::string& header,
                              const std::string& lines) {
    // Write access, not append-only access: taking a cut write back needs it.
    const HANDLE file = CreateFileW(
        PathFromUtf8(path).c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    return UnderLock(file, path, [&] { return WriteAtEnd(file, path, header, lines); });
}

namespace {

// Under the lock the file still ends with the lines, or is left as it is.
WriteOutcome CutAtEnd(HANDLE file, const std::string& path, const std::string& lines) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size))
        return Failure(path, GetLastError());
    LARGE_INTEGER start{};
    start.QuadPart = size.QuadPart - static_cast<LONGLONG>(lines.size());
    std::string tail;
    if (start.QuadPart < 0 || !SetFilePointerEx(file, start, nullptr, FILE_BEGIN) ||
        ReadMore(file, tail, lines.size()) != 0 || tail != lines)
        return WriteOutcome::Failed("\"" + path + "\" no longer ends with those lines");
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile = start;
    if (!SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end))
        return Failure(path, GetLastError());
    return {};
}

} // namespace

WriteOutcome TakeBackLines(const std::string& path, const std::string& lines) {
    const HANDLE file = CreateFileW(PathFromUtf8(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    return UnderLock(file, path, [&] { return CutAtEnd(file, path, lines); });
}

} // namespace files
