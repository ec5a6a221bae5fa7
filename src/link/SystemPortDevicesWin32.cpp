// The adapters' names on Windows, as Device Manager shows them: every present device of the
// Ports class, its friendly name (or its description when it has none) and the port name
// its driver keeps in the device's registry key. Every present port is such a device, so the
// ports they hold are told too.
#include "link/SystemPortDevices.h"

#include <string>
#include <vector>
#include <windows.h>

// initguid.h first makes devguid.h define the class GUIDs here rather than only declare them.
#include <initguid.h>

#include <devguid.h>
#include <setupapi.h>

namespace detlink {
namespace {

std::u16string TextUpToNul(const std::vector<wchar_t>& buffer) {
    std::u16string text;
    for (const wchar_t unit : buffer) {
        if (unit == L'\0') {
            break;
        }
        text += static_cast<char16_t>(unit);
    }
    return text;
}

std::u16string DeviceText(HDEVINFO devices, SP_DEVINFO_DATA& device, DWORD property) {
    DWORD type = 0;
    DWORD bytes = 0;
    // The first call only learns the size.
    SetupDiGetDeviceRegistryPropertyW(devices, &device, property, &type, nullptr, 0, &bytes);
    if (bytes == 0) {
        return {};
    }
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    if (!SetupDiGetDeviceRegistryPropertyW(devices, &device, property, &type,
                                           reinterpret_cast<BYTE*>(buffer.data()), bytes,
                                           nullptr) ||
        type != REG_SZ) {
        return {};
    }
    return TextUpToNul(buffer);
}

std::u16string PortName(HDEVINFO devices, SP_DEVINFO_DATA& device) {
    const HKEY key =
        SetupDiOpenDevRegKey(devices, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_QUERY_VALUE);
    if (key == INVALID_HANDLE_VALUE) {
        return {};
    }
    DWORD type = 0;
    DWORD bytes = 0;
    std::u16string name;
    if (RegQueryValueExW(key, L"PortName", nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS &&
        type == REG_SZ && bytes > 0) {
        std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
        if (RegQueryValueExW(key, L"PortName", nullptr, &type,
                             reinterpret_cast<BYTE*>(buffer.data()), &bytes) == ERROR_SUCCESS) {
            name = TextUpToNul(buffer);
        }
    }
    RegCloseKey(key);
    return name;
}

} // namespace

PortDevices SystemPortDevices() {
    const HDEVINFO devices =
        SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (devices == INVALID_HANDLE_VALUE) {
        return {};
    }
    std::vector<AdapterEntry> entries;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD i = 0; SetupDiEnumDeviceInfo(devices, i, &device); ++i) {
        std::u16string name = DeviceText(devices, device, SPDRP_FRIENDLYNAME);
        if (name.empty()) {
            name = DeviceText(devices, device, SPDRP_DEVICEDESC);
        }
        entries.push_back({Utf8FromUtf16(PortName(devices, device)), Utf8FromUtf16(name)});
    }
    SetupDiDestroyDeviceInfoList(devices);
    return {NameAdapters(entries), HeldPorts(entries)};
}

} // namespace detlink
