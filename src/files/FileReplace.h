// A file replaced whole: written under a temporary name beside its final one, flushed to the
// disk and renamed over the final name once complete, so that no one ever finds half of it and
// a failure leaves the final name as it was.
#pragma once

#include "files/FolderHandle.h"
#include "files/Links.h"
#include "files/WriteOutcome.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace files {

// Links::Follow writes through a symbolic link, or a chain of them: the file it names is
// replaced in its own folder and the link stays; a dangling link gets the file it names created.
// Links::Refuse refuses a link at the final name and leaves it as it is. Either way anything but
// a regular file there (a FIFO, a folder, a device, a socket) is left alone and the write fails,
// and an existing file keeps its permission bits. On Windows a read-only file refuses the write.
class ReplacingFile {
public:
    // Checks the final name in the folder and creates the temporary file beside it; a failure
    // shows in Outcome().
    ReplacingFile(const FolderHandle& folder, const std::filesystem::path& name, Links links);
    // The same for a path (UTF-8), from its own folder.
    ReplacingFile(const std::string& path, Links links);
    // Removes the temporary file unless Finish put it in place.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Appends the bytes; after a failure nothing more is written.
    void Write(std::string_view bytes);
    // Flushes the file to the disk and renames it over the final name, once: the rename
    // replaces that entry itself, so a link made there meanwhile is replaced and its target
    // left untouched.
    WriteOutcome Finish();
    // The first failure so far; written when there was none.
    const WriteOutcome& Outcome() const { return outcome; }

private:
    // `shown` names the file in the operator's messages.
    ReplacingFile(const FolderHandle& folder, const std::filesystem::path& name, Links links,
                  std::string shown);

    struct Temporary;  // the platform's handles of the folder and the temporary file, its name
    std::string sPath; // the final name's whole path as the caller gave it, for the operator
    std::unique_ptr<Temporary> temporary;
    WriteOutcome outcome;
};

// The whole of `bytes` put in place at `path` (UTF-8), in one call.
WriteOutcome ReplaceFile(const std::string& path, std::string_view bytes, Links links);

} // namespace files
