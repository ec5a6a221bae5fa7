// A tty's sysfs entry links into the device tree: /sys/class/tty/ttyUSB0/device is the
// usb-serial port under the USB interface under the USB device; ttyACM0's is the interface.
// The USB device is the first folder upward holding idVendor, and its product is the name.
#include "link/SysfsAdapterNames.h"

#include <filesystem>
#include <fstream>

namespace detlink {
namespace {

namespace fs = std::filesystem;

// From the tty's device folder up to the USB device: two steps for usb-serial, one for ACM.
constexpr int kLevelsUpToUsbDevice = 3;
// A USB string descriptor holds at most 126 UTF-16 units; anything longer is not a name.
constexpr std::size_t kMaxProductBytes = 512;

bool IsInside(const fs::path& folder, const fs::path& root) {
    const fs::path relative = folder.lexically_relative(root);
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

std::string ReadProduct(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text(kMaxProductBytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

std::string ProductOf(const fs::path& root, const std::string& tty) {
    std::error_code error;
    fs::path folder = fs::canonical(root / "class" / "tty" / tty / "device", error);
    if (error) {
        return {};
    }
    // Each step goes to the parent of a resolved path, so the walk ends and cannot loop.
    for (int level = 0; level <= kLevelsUpToUsbDevice && IsInside(folder, root); ++level) {
        if (fs::is_regular_file(folder / "idVendor", error)) {
            return ReadProduct(folder / "product");
        }
        folder = folder.parent_path();
    }
    return {};
}

} // namespace

AdapterNames SysfsAdapterNames(const std::map<int, std::string>& devices,
                               const std::string& sysRoot) {
    std::error_code error;
    const fs::path root = fs::canonical(sysRoot, error);
    if (error) {
        return {};
    }
    std::vector<AdapterEntry> entries;
    for (const auto& [number, path] : devices) {
        const std::string tty = fs::weakly_canonical(path, error).filename().string();
        if (error || tty.empty() || tty.front() == '.') {
            continue;
        }
        entries.push_back({"COM" + std::to_string(number), ProductOf(root, tty)});
    }
    return NameAdapters(entries);
}

} // namespace detlink
