// Port-name parsing, enumeration into the port table and the merge into the list.
#include "link/PortList.h"

#include <charconv>

namespace detlink {

// Skips the first three characters without checking them, and needs the rest to parse wholly as a
// decimal int. "COM12" gives 12, while "COM12x", "COM" or a number out of int's range give 0.
int ParsePortNumber(const std::string& text) {
    if (text.size() <= 3) {
        return 0;
    }
    const char* first = text.data() + 3;
    const char* last = text.data() + text.size();
    // std::from_chars takes no leading plus sign, so one is stepped over here.
    if (*first == '+') {
        ++first;
    }
    int value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && ptr == last ? value : 0;
}

std::string PortText(int number) {
    return "COM" + std::to_string(number);
}

void EnumeratePorts(const std::vector<std::string>& names, PortTable& table) {
    table.iPortCount = 0;
    for (const std::string& name : names) {
        if (table.iPortCount >= kMaxPortRows) {
            break;
        }
        // OR-ing with 0x20 lowers an upper-case letter, so "COM", "com" and "Com" all pass.
        if (name.size() < 3 || (name[0] | 0x20) != 'c' || (name[1] | 0x20) != 'o' ||
            (name[2] | 0x20) != 'm') {
            continue;
        }
        int number = 0;
        // Reads up to three digits and stops at ':' or a non-digit. "COM12:" gives 12, "COM1234"
        // gives 123, and "COMx" still gets a row numbered 0.
        for (std::size_t i = 3; i < name.size() && i < 6 && name[i] != ':'; ++i) {
            if (name[i] < '0' || name[i] > '9') {
                break;
            }
            number = number * 10 + (name[i] - '0');
        }
        table.Rows[static_cast<std::size_t>(table.iPortCount++)] = PortEntry{number, 1, {}};
    }
}

void NamePorts(const PortDevices& devices, PortTable& table) {
    // Without a non-empty held set no row is marked, so every bNoDevice stays false.
    const bool tells = devices.held && !devices.held->empty();
    for (int r = 0; r < table.iPortCount; ++r) {
        PortEntry& row = table.Rows[static_cast<std::size_t>(r)];
        const auto name = devices.names.find(row.Number);
        row.Name = name == devices.names.end() ? std::string() : name->second;
        row.bNoDevice = tells && !devices.held->contains(row.Number);
    }
}

void MergePortList(const PortTable& table, int iComPort, PortListView& list) {
    // The selection is decided afresh: iComPort's entry, otherwise the last entry a device
    // holds.
    list.Select(-1);
    int selected = -1;
    int lastHeld = -1;
    // Rows and entries are both taken as ascending. Every edit happens at index j or beyond, so
    // the indices saved in selected and lastHeld stay valid.
    int j = 0;
    for (int r = 0; r < table.iPortCount; ++r) {
        const PortEntry& row = table.Rows[static_cast<std::size_t>(r)];
        if (row.Present != 1) {
            continue;
        }
        // An entry numbered below the row is a vanished port and is removed; an entry numbered
        // above it gets the row inserted before it. Entries COM1, COM3, COM5 with rows 3 and 4
        // become COM3, COM4, with COM5 cut by the trailing loop.
        while (j < list.Count()) {
            const int m = ParsePortNumber(list.Text(j));
            if (row.Number > m) {
                list.Remove(j);
                continue;
            }
            if (row.Number < m) {
                list.Insert(j, PortText(row.Number));
            }
            break;
        }
        if (j == list.Count()) {
            list.Insert(j, PortText(row.Number));
        }
        // A kept entry is described again: another adapter may have taken its number.
        list.Describe(j, row.Name, row.bNoDevice);
        if (row.Number == iComPort) {
            selected = j;
        }
        if (!row.bNoDevice) {
            lastHeld = j;
        }
        ++j;
    }
    while (list.Count() > j) {
        list.Remove(list.Count() - 1);
    }
    // Where the devices tell nothing, every row counts as held, so the last entry is chosen.
    if (selected < 0) {
        selected = lastHeld;
    }
    list.Select(selected);
}

} // namespace detlink
