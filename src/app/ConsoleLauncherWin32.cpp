// mirelund.com: the console program a Command Prompt finds first when one types "mirelund". It
// runs mirelund.exe from its own folder with the same command line and the caller's standard
// handles, waits for it and ends with its exit code, so that the Prompt and a script wait for
// the tool and see its exit code. It waits for the window too, like any console program: a
// script gets the window's exit code as well, and a person gets the prompt back when the window
// closes (or at Ctrl+C, which leaves the window open).
#include <windows.h>

#include <string>

namespace {

// The launcher's own failure: it could not start the tool.
constexpr DWORD kExitCannotRun = 1;

// Standard error as UTF-16 on a console (whatever its code page), as UTF-8 elsewhere.
void SayOnStandardError(const std::wstring& text) {
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(error, &mode)) {
        WriteConsoleW(error, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    WriteFile(error, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::wstring SystemMessage(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message =
        length > 0 ? std::wstring(text, length) : L"error " + std::to_wstring(code);
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L'.' || message.back() == L' ')) {
        message.pop_back();
    }
    return message;
}

// mirelund.exe beside this program, however long its folder's path.
std::wstring ToolBesideThisProgram() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L'\\') + 1) + L"mirelund.exe";
}

} // namespace

int main() {
    const std::wstring tool = ToolBesideThisProgram();
    // The caller's command line as it was typed, quoting included; the tool skips its first
    // word as it would its own name.
    std::wstring commandLine = GetCommandLineW();
    // A window program gets no standard handles from CreateProcess unless they are handed over.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(tool.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &process)) {
        SayOnStandardError(L"mirelund: cannot start " + tool + L": " +
                           SystemMessage(GetLastError()) + L".\r\n");
        return static_cast<int>(kExitCannotRun);
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = kExitCannotRun;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}
