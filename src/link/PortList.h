// The port table built from spooler-style port names and named by the adapters' names, the
// parsing of "COMn" texts, and the merge of the table into the port combo box's entries.
#pragma once

#include "link/AdapterNames.h"

#include <array>
#include <string>
#include <vector>

namespace detlink {

inline constexpr int kMaxPortRows = 255;

struct PortEntry {
    int Number = 0;
    unsigned char Present = 0;
    // The adapter's shown name, empty when it has none.
    std::string Name;
    // The system lists the devices holding its ports and none holds this one: a port the
    // spooler keeps from a board that never had it or an adapter since unplugged.
    bool bNoDevice = false;
};

struct PortTable {
    std::array<PortEntry, kMaxPortRows> Rows{};
    int iPortCount = 0;
};

// The drop-down list of ports as the merge sees it; the console plugs its combo box in.
class PortListView {
public:
    virtual ~PortListView() = default;
    virtual int Count() const = 0;
    // The entry's port text ("COM3"), without the name shown beside it.
    virtual std::string Text(int index) const = 0;
    virtual void Insert(int index, const std::string& text) = 0;
    // Shows the adapter's name beside the entry's port, or that no device holds it; an empty
    // name of a held port shows the port alone.
    virtual void Describe(int index, const std::string& name, bool noDevice) = 0;
    virtual void Remove(int index) = 0;
    // -1 for none.
    virtual int Selected() const = 0;
    virtual void Select(int index) = 0;
};

// Number after "COM" in an entry's text: characters 4 to the end as a decimal integer,
// 0 when empty or not a number.
int ParsePortNumber(const std::string& text);
// "COM%d".
std::string PortText(int number);
// Rows for the COM names (first three characters "com" in any case), number from the
// up to three characters before ":" or the end; further ports beyond 255 rows are dropped.
void EnumeratePorts(const std::vector<std::string>& names, PortTable& table);
// Gives each row its adapter's name, or none, and marks the rows no device holds where the
// system lists at least one device: a system that lists none (Wine) tells nothing.
void NamePorts(const PortDevices& devices, PortTable& table);
// Merges the rows (ascending numbers) into the list, each described by its name, selects
// iComPort's entry, else the last one a device holds (none when no device holds any).
// Entries beyond the last reported port are removed: their ports have gone.
void MergePortList(const PortTable& table, int iComPort, PortListView& list);

} // namespace detlink
