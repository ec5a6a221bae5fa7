// The adapters' names on POSIX: the USB product names of the port directory's devices.
#include "link/SystemAdapterNames.h"

#include "link/PortDirectory.h"
#include "link/SysfsAdapterNames.h"

namespace detlink {

AdapterNames SystemAdapterNames() {
    return SysfsAdapterNames(PortDirectory::FromEnvironment().Map(), "/sys");
}

} // namespace detlink
