// The command-line actions' text, written so that a Command Prompt shows the characters it
// names: a folder named in Cyrillic reads as such, whatever the console's code page.
#pragma once

#include <cstdio>
#include <string_view>

namespace app {

// Writes UTF-8 text whole, NUL bytes included: to a Windows console as UTF-16, elsewhere (a
// file, a pipe, a POSIX terminal) as the UTF-8 bytes.
void WriteText(std::FILE* stream, std::string_view text);

} // namespace app
