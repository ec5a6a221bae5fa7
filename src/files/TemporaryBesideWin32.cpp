// The temporary file beside a final name on Windows: CREATE_NEW, so that no other file is
// reused.
#include "files/TemporaryBesideWin32.h"

#include "files/Utf8Path.h"

namespace files {

HANDLE CreateTemporaryBeside(const std::string& target, std::string& tempPath, DWORD access,
                             DWORD attributes) {
    // The counter goes on across calls in the process. Joined with the process id, it gives each
    // try a new name.
    static unsigned counter = 0;
    // Both kinds of separator count. For "d\book.txt" the name begins after the backslash, giving
    // "d\.book.txt.<pid>.<n>.tmp"; with no separator it begins at 0.
    const std::size_t slash = target.find_last_of("\\/");
    const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = target.substr(0, nameAt) + "." + target.substr(nameAt) + "." +
                   std::to_string(GetCurrentProcessId()) + "." + std::to_string(++counter) + ".tmp";
        // Share mode 0 refuses any other open of the file while this handle lives.
        const HANDLE file = CreateFileW(PathFromUtf8(tempPath).c_str(), access, 0, nullptr,
                                        CREATE_NEW, attributes, nullptr);
        // Only a name that is taken leads to another try. Any other failure returns at once, with
        // GetLastError still set for the caller.
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
            return file;
        }
    }
    return INVALID_HANDLE_VALUE;
}

} // namespace files
