// The names of the adapters behind the system's COM ports, read afresh on every call so that
// an adapter plugged in or swapped later is named rightly.
#pragma once

#include "link/AdapterNames.h"

namespace detlink {

AdapterNames SystemAdapterNames();

} // namespace detlink
