// A POSIX terminal reads UTF-8 as it comes.
#include "app/ConsoleText.h"

namespace app {

void WriteText(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

} // namespace app
