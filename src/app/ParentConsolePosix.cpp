// A program started from a terminal already writes to it: nothing to do.
#include "app/ParentConsole.h"

namespace app {

void UseParentConsole() {}

} // namespace app
