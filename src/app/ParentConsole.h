// Where the command-line actions' text goes when the window program was started from a
// Command Prompt.
#pragma once

namespace app {

// Points standard output and error that lead nowhere at the console of the process that
// started the tool, when it has one; a stream redirected to a file or a pipe stays there. Never
// makes a console of its own, so the window started from a menu never shows one.
void UseParentConsole();

} // namespace app
