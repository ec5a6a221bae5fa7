// Adapter names for the port list: how a raw name is made safe to show, and the names taken
// from a device list as Windows' SetupAPI gives it (UTF-16 friendly names and port names).
#include "link/AdapterNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// name becomes the test's suffix, raw is the adapter name as read, port is the port its list entry
// belongs to, and shown is the exact UTF-8 text ShownAdapterName must return.
struct ShownCase {
    const char* name;
    std::string raw;
    std::string port;
    std::string shown;
};

class ShownName : public ::testing::TestWithParam<ShownCase> {};

// The port is passed in because only a trailing "(COMn)" naming this same port, in any letter
// case, is dropped; a suffix naming another port stays.
TEST_P(ShownName, IsCleanedAndCut) {
    const ShownCase& c = GetParam();
    EXPECT_EQ(detlink::ShownAdapterName(c.raw, c.port), c.shown);
}

// Sixty characters is the longest name kept whole; one more and the first 59 characters are kept
// plus a one-character ellipsis, so the result is again sixty characters.
const std::string kSixty(60, 'A');

INSTANTIATE_TEST_SUITE_P(
    Cases, ShownName,
    ::testing::Values(
        ShownCase{"SysfsLineEnd", "FT232R USB UART\n", "COM33", "FT232R USB UART"},
        ShownCase{"PortSuffixDropped", "USB-SERIAL CH340 (COM12)", "COM12", "USB-SERIAL CH340"},
        ShownCase{"SuffixInAnyCase", "Communications Port (com1)", "COM1", "Communications Port"},
        ShownCase{"AnotherPortsSuffixKept", "Prolific USB-to-Serial (COM3)", "COM12",
                  "Prolific USB-to-Serial (COM3)"},
        ShownCase{"ControlsAndBlanksAreOneSpace", " \tDual\r\nRS-485\x01\x7f adapter \x1b", "COM5",
                  "Dual RS-485 adapter"},
        ShownCase{"C1ControlIsASpace", "Dual\xC2\x85RS-485", "COM5", "Dual RS-485"},
        ShownCase{"BidiOverrideDropped",
                  "\xE2\x80\xAE"
                  "FT232R",
                  "COM5", "FT232R"},
        ShownCase{"BrokenUtf8Replaced",
                  "Ad\xFF"
                  "apter\xE2\x82",
                  "COM5",
                  "Ad\xEF\xBF\xBD"
                  "apter\xEF\xBF\xBD"},
        ShownCase{"OnlyThePortName", "(COM12)", "COM12", ""},
        ShownCase{"ThePortNameAgain", "com12", "COM12", ""},
        ShownCase{"OnlyControls", "\x01\x02\n", "COM12", ""},
        ShownCase{"SixtyKept", kSixty, "COM5", kSixty},
        ShownCase{"LongerCutTo59AndEllipsis", kSixty + "B", "COM5",
                  std::string(59, 'A') + "\xE2\x80\xA6"},
        // Counted in characters: 61 two-byte letters are cut between letters, not bytes.
        ShownCase{"CutBetweenCharacters",
                  [] {
                      // 61 two-byte letters make 122 bytes but only 61 characters; the expected
                      // text keeps 59 whole letters, 118 bytes, before the ellipsis.
                      std::string text;
                      for (int i = 0; i < 61; ++i)
                          text += "\xC3\x84";
                      return text;
                  }(),
                  "COM5",
                  [] {
                      std::string text;
                      for (int i = 0; i < 59; ++i)
                          text += "\xC3\x84";
                      return text + "\xE2\x80\xA6";
                  }()},
        ShownCase{"NoSpaceLeftBeforeTheEllipsis", std::string(59, 'A') + " BC", "COM5",
                  std::string(59, 'A') + "\xE2\x80\xA6"}),
    [](const auto& info) { return std::string(info.param.name); });

// What SetupAPI gives for the Ports class: friendly name and the registry's PortName.
struct DeviceEntry {
    std::u16string friendlyName;
    std::u16string portName;
};

// Converts each entry to UTF-8 in the list's order; AdapterEntry takes the port name first and the
// friendly name second.
std::vector<detlink::AdapterEntry> FromDevices(const std::vector<DeviceEntry>& devices) {
    std::vector<detlink::AdapterEntry> entries;
    for (const DeviceEntry& device : devices) {
        entries.push_back(
            {detlink::Utf8FromUtf16(device.portName), detlink::Utf8FromUtf16(device.friendlyName)});
    }
    return entries;
}

// Every device with a COM port holds it, named or not; only named ones are named.
TEST(AdapterNames, DeviceManagerListByComNumber) {
    // The list mixes the cases NameAdapters and HeldPorts must sort out: two devices claiming
    // COM12, a COM name with an empty port name, an LPT port, COM300, a name made only of its
    // suffix, and a COM port with no friendly name.
    const std::vector<detlink::AdapterEntry> entries = FromDevices({
        {u"USB-SERIAL CH340 (COM12)", u"COM12"},
        {u"Communications Port (COM1)", u"COM1"},
        {u"Standard Serial over Bluetooth link", u"COM7"},
        {u"Modem without a port (COM9)", u""},
        {u"Printer Port (LPT1)", u"LPT1"},
        {u"Последовательный порт (COM4)", u"COM4"},
        {u"Prolific \U0001F50C (COM5)", u"COM5"},
        {u"Second device claiming (COM12)", u"COM12"},
        {u"(COM300)", u"COM300"},
        {u"", u"COM3"},
    });
    // Names are keyed by COM number and lose their own port suffix; only the first COM12 device's
    // name is expected, and COM3, COM9, COM300 and LPT1 get no name.
    const detlink::AdapterNames expected{
        {1, "Communications Port"},       {4, "Последовательный порт"},
        {5, "Prolific \xF0\x9F\x94\x8C"}, {7, "Standard Serial over Bluetooth link"},
        {12, "USB-SERIAL CH340"},
    };
    EXPECT_EQ(detlink::NameAdapters(entries), expected);
    // COM3 is held though unnamed, while the entry with an empty port name, the LPT port and
    // COM300 hold nothing.
    EXPECT_EQ(detlink::HeldPorts(entries), (std::set<int>{1, 3, 4, 5, 7, 12}));
}

TEST(AdapterNames, Utf16ToUtf8ReplacesUnpairedSurrogates) {
    EXPECT_EQ(detlink::Utf8FromUtf16(u"Jörg €"), "Jörg €");
    EXPECT_EQ(detlink::Utf8FromUtf16(u"\U0001F50C"), "\xF0\x9F\x94\x8C");
    // 0xD800 is a high surrogate followed by a letter, and 0xDC00 a low surrogate with no high one
    // before it; each becomes one replacement sequence while A and B pass through.
    const std::u16string lone{u'A', char16_t(0xD800), u'B', char16_t(0xDC00)};
    EXPECT_EQ(detlink::Utf8FromUtf16(lone), "A\xEF\xBF\xBD"
                                            "B\xEF\xBF\xBD");
}

} // namespace
