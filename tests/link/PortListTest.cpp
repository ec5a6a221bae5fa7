// Port names: parsing, enumeration into the table, and the merge into the drop-down list.
#include "LinkTestSupport.h"

#include <optional>
#include <set>

using namespace linktest;

// Only the digits after "COM" give the number; a name with none, or with text that is not a
// number, gives 0, as does an empty name.
TEST(PortList, ParsePortNumberTakesTextAfterCom) {
    EXPECT_EQ(detlink::ParsePortNumber("COM3"), 3);
    EXPECT_EQ(detlink::ParsePortNumber("COM255"), 255);
    EXPECT_EQ(detlink::ParsePortNumber("COM"), 0);
    EXPECT_EQ(detlink::ParsePortNumber("COMx"), 0);
    EXPECT_EQ(detlink::ParsePortNumber(""), 0);
}

// Any name beginning with COM in either case is kept and marked present, and the others, such as
// LPT1: and FILE:, are skipped. Rows keep the order of the names, so COM10 comes before COM3.
// "COMx:" still takes a row, numbered 0.
TEST(PortList, EnumerationKeepsComNamesInAnyCaseAndSkipsOthers) {
    detlink::PortTable table;
    detlink::EnumeratePorts({"COM1:", "LPT1:", "FILE:", "COM10:", "com3", "COM255", "COMx:"},
                            table);
    ASSERT_EQ(table.iPortCount, 5);
    const int expected[] = {1, 10, 3, 255, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(table.Rows[i].Number, expected[i]);
        EXPECT_EQ(table.Rows[i].Present, 1);
    }
}

// The same name 300 times fills the table to its 255 rows, so repeated names are not folded into
// one before the cap is reached.
TEST(PortList, EnumerationStopsAt255Rows) {
    std::vector<std::string> names(300, "COM1:");
    detlink::PortTable table;
    detlink::EnumeratePorts(names, table);
    EXPECT_EQ(table.iPortCount, 255);
}

namespace {

// One merge: the list and selection already shown, the names the system gives, the saved port
// number, and the list and selection expected after it. A selection of -1 means none.
struct MergeCase {
    const char* name;
    std::vector<std::string> before;
    int beforeSelected;
    std::vector<std::string> ports;
    int iComPort;
    std::vector<std::string> after;
    int selected;
};

class PortMerge : public ::testing::TestWithParam<MergeCase> {};

} // namespace

// The list starts from the case's earlier entries, so the merge is checked both for removing and
// inserting entries and for filling an empty list.
TEST_P(PortMerge, MergesAndSelects) {
    const MergeCase& c = GetParam();
    VectorPortList list;
    list.items = c.before;
    list.selected = c.beforeSelected;
    detlink::PortTable table;
    detlink::EnumeratePorts(c.ports, table);
    detlink::MergePortList(table, c.iComPort, list);
    EXPECT_EQ(list.items, c.after);
    EXPECT_EQ(list.selected, c.selected);
}

// Entries lose the trailing colon and are upper-cased. A saved port that is missing leaves the
// last entry selected: in SavedMissing, port 2 is not among COM1 and COM4, so index 1 (COM4) is
// selected. When the list ends up empty, the selection is -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PortMerge,
    ::testing::Values(
        MergeCase{"NoPorts", {}, -1, {}, 2, {}, -1},
        MergeCase{
            "SavedPresent", {}, -1, {"COM1:", "COM2:", "COM4:"}, 2, {"COM1", "COM2", "COM4"}, 1},
        MergeCase{"SavedMissing", {}, -1, {"COM1:", "COM4:"}, 2, {"COM1", "COM4"}, 1},
        MergeCase{"Com2Vanishes",
                  {"COM1", "COM2", "COM3"},
                  2,
                  {"COM1:", "COM3:"},
                  3,
                  {"COM1", "COM3"},
                  1},
        MergeCase{"NewPortInserted",
                  {"COM1", "COM3"},
                  0,
                  {"COM1:", "COM2:", "COM3:"},
                  1,
                  {"COM1", "COM2", "COM3"},
                  0},
        MergeCase{"Com10AndLowerCase", {}, -1, {"com3", "COM10:"}, 10, {"COM3", "COM10"}, 1},
        MergeCase{
            "EntriesAboveMergeEndRemoved", {"COM1", "COM5", "COM9"}, 2, {"COM1:"}, 9, {"COM1"}, 0},
        MergeCase{"AllGone", {"COM1", "COM2"}, 0, {}, 1, {}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// The spooler names ports no device holds: COM1 to COM4 on most machines, and an unplugged
// adapter's port. Where the system lists every device holding a port, those are marked and
// never chosen for a person; where it cannot tell, or lists none (Wine), nothing is marked.
struct DeviceCase {
    const char* name;
    std::vector<std::string> ports;
    std::optional<std::set<int>> held;
    int iComPort;
    std::vector<std::string> after;
    std::vector<std::string> absent;
    int selected;
};

class PortDeviceMerge : public ::testing::TestWithParam<DeviceCase> {};

} // namespace

// NamePorts takes the held set before the merge. Every entry still appears in the list, but those
// whose number is not held are flagged in the list's absent marks, and the merge never selects
// them unless one is the saved port.
TEST_P(PortDeviceMerge, MarksPortsNoDeviceHoldsAndNeverChoosesThem) {
    const DeviceCase& c = GetParam();
    VectorPortList list;
    detlink::PortTable table;
    detlink::EnumeratePorts(c.ports, table);
    detlink::NamePorts(detlink::PortDevices{{}, c.held}, table);
    detlink::MergePortList(table, c.iComPort, list);
    EXPECT_EQ(list.items, c.after);
    std::vector<std::string> absent;
    // Gathers the flagged entries by name, in list order, so that they can be compared with the
    // case's absent names.
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        if (list.absent.at(i)) {
            absent.push_back(list.items[i]);
        }
    }
    EXPECT_EQ(absent, c.absent);
    EXPECT_EQ(list.selected, c.selected);
}

// The four names the spooler lists on most machines, as described above the cases.
const std::vector<std::string> kStaleFour{"COM1:", "COM2:", "COM3:", "COM4:"};

// Held ports steer the choice away from the last entry: in the second case, saved port 5 is
// missing, so COM7 at index 4 is chosen, not COM9. A held number missing from the names, such as
// 12, is ignored. An empty set and nullopt both leave nothing flagged and fall back to the last
// entry, index 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, PortDeviceMerge,
    ::testing::Values(DeviceCase{"FirstStartDetectorOnCom3",
                                 kStaleFour,
                                 std::set<int>{3},
                                 0,
                                 {"COM1", "COM2", "COM3", "COM4"},
                                 {"COM1", "COM2", "COM4"},
                                 2},
                      DeviceCase{"AdapterOnCom7StaleCom1To4AndUnpluggedCom9",
                                 {"COM1:", "COM2:", "COM3:", "COM4:", "COM7:", "COM9:"},
                                 std::set<int>{7},
                                 5,
                                 {"COM1", "COM2", "COM3", "COM4", "COM7", "COM9"},
                                 {"COM1", "COM2", "COM3", "COM4", "COM9"},
                                 4},
                      DeviceCase{"SavedAbsentPortStaysChosen",
                                 {"COM1:", "COM4:", "COM7:"},
                                 std::set<int>{7},
                                 4,
                                 {"COM1", "COM4", "COM7"},
                                 {"COM1", "COM4"},
                                 1},
                      DeviceCase{"DeviceOffTheSpoolerListIgnored",
                                 {"COM1:", "COM2:"},
                                 std::set<int>{1, 12},
                                 0,
                                 {"COM1", "COM2"},
                                 {"COM2"},
                                 0},
                      DeviceCase{"NoPortHeldChoosesNone",
                                 {"COM1:", "COM2:"},
                                 std::set<int>{12},
                                 0,
                                 {"COM1", "COM2"},
                                 {"COM1", "COM2"},
                                 -1},
                      DeviceCase{"SystemListsNoDevices",
                                 kStaleFour,
                                 std::set<int>{},
                                 0,
                                 {"COM1", "COM2", "COM3", "COM4"},
                                 {},
                                 3},
                      DeviceCase{"SystemCannotTell",
                                 kStaleFour,
                                 std::nullopt,
                                 0,
                                 {"COM1", "COM2", "COM3", "COM4"},
                                 {},
                                 3}),
    [](const auto& info) { return std::string(info.param.name); });

class PortRefresh : public LinkFixture {};

// With no names, the saved port drops to 0 and nothing is opened. The observer is told to select a
// port and then that the port cannot open, in that order.
TEST_F(PortRefresh, NoPortsLeavesZeroAndShowsCannotOpen) {
    portNames = {};
    link.iComPort = 4;
    link.RefreshPortList();
    EXPECT_EQ(link.iComPort, 0);
    EXPECT_FALSE(link.bComPortOpen);
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"NoteSelect", "NoteCannotOpen"}));
}

// port.ports holds the numbers the fake port will open. Saved port 3 is missing, so the last
// entry, 7, becomes the port, and it is the one opened.
TEST_F(PortRefresh, MissingSavedPortFallsBackToLastEntryAndOpensIt) {
    port.ports = {1, 7};
    portNames = {"COM1:", "COM7:"};
    link.iComPort = 3;
    link.RefreshPortList();
    EXPECT_EQ(link.iComPort, 7);
    EXPECT_TRUE(link.bComPortOpen);
    EXPECT_EQ(port.lastOpened, 7);
}

// Choosing list index 0 sets port 1, returns the device state from EDevWork to EDevNone and opens
// port 1 again.
TEST_F(PortRefresh, PickingAPortResetsAndReopensIt) {
    port.ports = {1, 2};
    portNames = {"COM1:", "COM2:"};
    link.RefreshPortList();
    link.eDeviceState = detlink::EDevWork;
    observer.list.selected = 0;
    link.cbComPortChange();
    EXPECT_EQ(link.eDeviceState, detlink::EDevNone);
    EXPECT_EQ(link.iComPort, 1);
    EXPECT_EQ(port.lastOpened, 1);
    EXPECT_EQ(link.Status.w2.state, 6);
}

// The names are read at every refresh: an adapter swapped onto a kept port renames its entry,
// one gone leaves the plain port; the number alone is what is selected and opened.
TEST_F(PortRefresh, EntriesCarryTheAdaptersNamesOfTheMoment) {
    // Names are matched to entries by port number. The name for 40 matches no entry and is
    // dropped, and COM1, having none, gets an empty name.
    port.ports = {1, 33};
    portNames = {"COM1:", "COM33:"};
    adapterNames = {{33, "FT232R USB UART"}, {40, "Not a listed port"}};
    link.iComPort = 33;
    link.RefreshPortList();
    EXPECT_EQ(observer.list.items, (std::vector<std::string>{"COM1", "COM33"}));
    EXPECT_EQ(observer.list.names, (std::vector<std::string>{"", "FT232R USB UART"}));
    EXPECT_EQ(link.iComPort, 33);
    EXPECT_EQ(port.lastOpened, 33);

    adapterNames = {{1, "Communications Port"}, {33, "CP2102 USB to UART Bridge Controller"}};
    link.RefreshPortList();
    EXPECT_EQ(
        observer.list.names,
        (std::vector<std::string>{"Communications Port", "CP2102 USB to UART Bridge Controller"}));

    // With no adapter names, each entry's name is empty again, while the saved number 33 stays as
    // it was.
    adapterNames = {};
    link.RefreshPortList();
    EXPECT_EQ(observer.list.names, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(link.iComPort, 33);
}
