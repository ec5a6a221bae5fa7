// A fresh temporary file in a final name's folder, for the writers that rename it over that
// name once it is complete: the rename then stays on one file system, and the leading dot keeps
// it out of ordinary listings should the process die. Included only from POSIX files.
#pragma once

#include <fcntl.h>
#include <filesystem>
#include <string>

namespace files {

// -1, with errno set, when no file could be made. `target` is taken from the open folder
// `folder`, as the *at() calls take it; `access` as open() takes it.
int CreateTemporaryBeside(int folder, const std::filesystem::path& target, std::string& tempPath,
                          int access = O_WRONLY);
// Flushes the folder of `target`, so that a rename into it survives a crash.
void SyncFolderOf(int folder, const std::filesystem::path& target);

} // namespace files
