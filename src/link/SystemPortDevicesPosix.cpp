// The adapters' names on POSIX: the USB product names of the port directory's devices. Which
// ports a device holds is not told: a simulated port has no device behind it.
#include "link/SystemPortDevices.h"

#include "link/PortDirectory.h"
#include "link/SysfsAdapterNames.h"

namespace detlink {

PortDevices SystemPortDevices() {
    return {SysfsAdapterNames(PortDirectory::FromEnvironment().Map(), "/sys"), std::nullopt};
}

} // namespace detlink
