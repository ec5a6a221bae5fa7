// What a file job does with a symbolic link (on Windows, a reparse point) at the name it is
// given: go through it to the file it names, or refuse it and leave it as it is.
#pragma once

namespace files {

enum class Links { Follow, Refuse };

} // namespace files
