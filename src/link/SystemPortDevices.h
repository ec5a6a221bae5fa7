// The system's serial devices: the names of the adapters behind its COM ports and, where it can
// tell, which ports a device holds; read afresh on every call so that an adapter plugged in,
// swapped or unplugged later is seen rightly.
#pragma once

#include "link/AdapterNames.h"

namespace detlink {

PortDevices SystemPortDevices();

} // namespace detlink
