// A Windows console reads bytes in its own code page, so UTF-8 bytes show as other characters
// there; given UTF-16 through WriteConsoleW it shows them as they are. A file or a pipe keeps
// the UTF-8 bytes, which is what a script reading them expects.
#include "app/ConsoleText.h"

#include <windows.h>

#include <io.h>

#include <string>

namespace app {

void WriteText(std::FILE* stream, std::string_view text) {
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (text.empty() || handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) {
        std::fwrite(text.data(), 1, text.size(), stream);
        return;
    }
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    // What the stream holds goes first, so that the text keeps its order.
    std::fflush(stream);
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

} // namespace app
