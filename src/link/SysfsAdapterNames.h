// The USB product names of the adapters behind POSIX serial devices, read from sysfs.
#pragma once

#include "link/AdapterNames.h"

#include <map>
#include <string>

namespace detlink {

// devices: COM number → device path, as PortDirectory::Map gives it (links are followed to the
// device node); sysRoot: where sysfs is mounted, "/sys" but for tests. A device whose tty is
// not on a USB device, or whose USB device has no product name, has no name.
AdapterNames SysfsAdapterNames(const std::map<int, std::string>& devices,
                               const std::string& sysRoot);

} // namespace detlink
