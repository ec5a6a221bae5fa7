// A window program gets no console of its own: started from a Command Prompt, its standard
// handles lead nowhere and its text would be lost, unless it writes to the Prompt's console.
#include "app/ParentConsole.h"

#include <windows.h>

#include <cstdio>

namespace app {

namespace {

// A stream redirected to a file, a pipe or NUL has a handle of a known type; a window program
// started from a console without redirection has none.
bool LeadsSomewhere(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

void PointAtConsole(std::FILE* stream) {
    // Failing, the stream leads nowhere as before.
    static_cast<void>(std::freopen("CONOUT$", "w", stream));
}

} // namespace

void UseParentConsole() {
    const bool bOutput = LeadsSomewhere(STD_OUTPUT_HANDLE);
    const bool bError = LeadsSomewhere(STD_ERROR_HANDLE);
    // Attached even when both streams are redirected, so that Ctrl+C in the Prompt ends a
    // long page as it would a console program. Refused as "access denied" when the process
    // already has one (Wine hands its console to a window program started from it).
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) {
        return;
    }
    if (!bOutput) {
        PointAtConsole(stdout);
    }
    if (!bError) {
        PointAtConsole(stderr);
    }
}

} // namespace app
