// USB product names from a fake sysfs tree built the way the kernel lays it out: class/tty
// links into devices/, each tty's device link to its usb-serial port (ttyUSB) or its USB
// interface (ttyACM), the USB devices holding idVendor and product.
#include "link/SysfsAdapterNames.h"

#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class SysfsAdapterNames : public ::testing::Test {
protected:
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(top, ignored);
    }

    static void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    static void Link(const fs::path& link, const fs::path& target) {
        fs::create_directories(link.parent_path());
        fs::create_directory_symlink(fs::relative(target, link.parent_path()), link);
    }
    // A USB device folder: idVendor, and product when it has one.
    fs::path UsbDevice(const std::string& name, const char* product) {
        const fs::path folder = hub / name;
        Write(folder / "idVendor", "0403\n");
        if (product != nullptr)
            Write(folder / "product", product);
        return folder;
    }
    // The tty under its device folder, linked from class/tty, and its device node in dev/.
    void Tty(const std::string& name, const fs::path& device) {
        const fs::path entry = device / "tty" / name;
        fs::create_directories(entry);
        Link(entry / "device", device);
        Link(sys / "class" / "tty" / name, entry);
        Write(dev / name, "");
    }

    fs::path top = testing_support::UniqueTempPath("sysfs");
    fs::path sys = top / "sys";
    fs::path dev = top / "dev";
    fs::path hub = sys / "devices" / "pci0000:00" / "0000:00:14.0" / "usb1";
};

TEST_F(SysfsAdapterNames, NamesUsbAdaptersOnlyFromTheirOwnUsbDevice) {
    // The root hub has a product of its own, which no port below it may borrow.
    Write(hub / "idVendor", "1d6b\n");
    Write(hub / "product", "xHCI Host Controller\n");
    const fs::path ft232 = UsbDevice("1-1", "FT232R USB UART\n");
    Tty("ttyUSB0", ft232 / "1-1:1.0" / "ttyUSB0");
    const fs::path modem = UsbDevice("1-2", "USB Modem \xC3\x84\n");
    Tty("ttyACM0", modem / "1-2:1.0");
    Tty("ttyUSB1", UsbDevice("1-3", nullptr) / "1-3:1.0" / "ttyUSB1");
    const std::string noisy = "Dual\x01RS-485\t" + std::string(100, 'x') + "\n";
    Tty("ttyUSB2", UsbDevice("1-4", noisy.c_str()) / "1-4:1.0" / "ttyUSB2");
    Tty("ttyS0", sys / "devices" / "platform" / "serial8250");
    Link(sys / "class" / "tty" / "ttyUSB3", sys / "devices" / "gone" / "ttyUSB3");
    Write(dev / "ttyUSB3", "");
    fs::create_directories(sys / "class" / "tty");
    fs::create_directory_symlink("ttyUSB4", sys / "class" / "tty" / "ttyUSB4");
    Write(dev / "ttyUSB4", "");
    // A link in the port folder names the device it leads to.
    fs::create_directories(top / "ports");
    fs::create_symlink(dev / "ttyUSB0", top / "ports" / "com5");

    const std::map<int, std::string> devices{
        {1, (dev / "ttyS0").string()},    {5, (top / "ports" / "com5").string()},
        {33, (dev / "ttyUSB0").string()}, {34, (dev / "ttyUSB1").string()},
        {35, (dev / "ttyUSB2").string()}, {36, (dev / "ttyUSB3").string()},
        {37, (dev / "ttyUSB4").string()}, {65, (dev / "ttyACM0").string()},
        {66, (dev / "ttyACM9").string()},
    };
    const detlink::AdapterNames expected{
        {5, "FT232R USB UART"},
        {33, "FT232R USB UART"},
        {35, "Dual RS-485 " + std::string(47, 'x') + "\xE2\x80\xA6"},
        {65, "USB Modem \xC3\x84"},
    };
    EXPECT_EQ(detlink::SysfsAdapterNames(devices, sys.string()), expected);
}

TEST_F(SysfsAdapterNames, NoSysfsNoNames) {
    EXPECT_TRUE(
        detlink::SysfsAdapterNames({{33, "/dev/ttyUSB0"}}, (top / "none").string()).empty());
}

} // namespace
