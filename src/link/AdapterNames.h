// The names of the adapters behind the COM ports, as the port list shows them beside the port:
// what the system calls each one (a USB product name, a Device Manager friendly name), made
// safe to show. Shared by the POSIX and the Win32 readers.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace detlink {

// COM number → the adapter's shown name; a port without a name is absent.
using AdapterNames = std::map<int, std::string>;

// The drop-down is as wide as its longest entry, so a name is cut at this many characters.
inline constexpr std::size_t kMaxAdapterNameLength = 60;

// One port as the system describes it: its port name ("COM12") and its adapter's name, UTF-8.
struct AdapterEntry {
    std::string sPortName;
    std::string sName;
};

// The system's serial devices at one moment: the adapters' names and, where the system lists
// every device that holds a port (Windows' Ports class), the COM numbers they hold. The POSIX
// port directory has ports no adapter stands behind, so there it cannot tell.
struct PortDevices {
    AdapterNames names;
    std::optional<std::set<int>> held;
};

// The name to show: each run of control characters and blanks one space, trimmed, without a
// trailing "(COM12)" that repeats the port name, at most kMaxAdapterNameLength characters (a
// cut one ends in "…"); empty when nothing is left or only the port name.
std::string ShownAdapterName(std::string_view name, std::string_view portName);
// The shown names by COM number (1 to 255); an entry without a COM port name or without a name
// is left out, and the first entry of a port wins.
AdapterNames NameAdapters(const std::vector<AdapterEntry>& entries);
// The COM numbers (1 to 255) the entries hold, named or not.
std::set<int> HeldPorts(const std::vector<AdapterEntry>& entries);
// Windows' UTF-16 in UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);

} // namespace detlink
