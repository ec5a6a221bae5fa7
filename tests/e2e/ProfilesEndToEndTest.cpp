// One fence, two detectors, one profile, with the real program on a virtual display: detector
// A's settings saved with F11, detector B put on the same port, the profile opened with F12 and
// sent with F5. Read from outside: the profile file, B's commands and the site book.
#include "EndToEndFixture.h"

namespace {

using e2e::ReadAll;
using e2e::WaitFor;

class ProfileRun : public e2e::EndToEndOnDisplay {
protected:
    // Detector A: a shorter zone, slower walkers, at A05 as unit 2.
    QStringList SimulatorOptions() const override {
        return {"--rate", "200",      "--dist", "11",       "--vel-min", "2",        "--vel-max",
                "1",      "--symbol", "0",      "--number", "5",         "--letter", "1"};
    }
    // Detector B on the same port, with the simulator's own settings, at B02 as unit 3.
    void SwapDetector() {
        EndProcess(sim);
        sim.setArguments({"--rate", "200", "--port", QString::number(comNumber), "--command-log",
                          root.filePath("commands-b.log"), "--symbol", "1", "--number", "2",
                          "--letter", "2"});
        sim.start();
        ASSERT_TRUE(sim.waitForStarted(5000));
    }
    QStringList Profiles() const {
        return QDir(Work("Profiles")).entryList({"*.ini"}, QDir::Files, QDir::Name);
    }
    QMap<QString, QString> LastBooked(const QString& event) const {
        const auto rows = SiteBookRows();
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            if (row->value("Event") == event)
                return *row;
        return {};
    }
};

TEST_F(ProfileRun, ASavedProfileTakesTheNextDetectorToTheFirstsSharedSettings) {
    ASSERT_TRUE(WaitFor([&] { return BookedEvents().contains("Identified"); }, 20000));
    const QMap<QString, QString> a = LastBooked("Identified");

    // F11: the dialog suggests the position and the date in the Profiles folder; Return saves.
    Press("F11");
    Type({"key", "Return"});
    ASSERT_TRUE(WaitFor([&] { return Profiles().size() == 1; }, 5000));
    const QString saved = Profiles().front();
    EXPECT_TRUE(saved.startsWith("A05 ")) << saved.toStdString();
    const QByteArray profile = ReadAll(Work("Profiles/" + saved));
    for (const char* line : {"ZoneLength=100", "Vmin=0.3", "Vmax=6", "Position=A05", "UnitID=2"})
        EXPECT_TRUE(profile.contains(line)) << line << " in\n" << profile.toStdString();

    SwapDetector();
    ASSERT_TRUE(WaitFor([&] { return BookedEvents().count("Identified") == 2; }, 40000))
        << BookedEvents().join(", ").toStdString();
    const QMap<QString, QString> b = LastBooked("Identified");
    ASSERT_NE(b.value("Vmax"), a.value("Vmax"));
    ASSERT_NE(b.value("Zone length"), a.value("Zone length"));

    // F12: the profile's file by name, then the list of differences taken as it stands, then
    // F5. The own values (position, unit) are left unticked.
    Press("F12");
    // Whatever follows "type" is typed: the Return is a command of its own.
    Type({"type", "--delay", "20", Work("Profiles/" + saved)});
    Keys({"key", "Return"});
    Type({"key", "Return"});
    Press("F5");
    ASSERT_TRUE(WaitFor([&] { return BookedEvents().contains("Settings confirmed"); }, 20000))
        << BookedEvents().join(", ").toStdString();

    const QMap<QString, QString> confirmed = LastBooked("Settings confirmed");
    for (const char* shared : {"Zone length", "Setup method", "Vmin", "Vmax"})
        EXPECT_EQ(confirmed.value(shared), a.value(shared)) << shared;
    for (const char* own : {"Position", "Unit ID"})
        EXPECT_EQ(confirmed.value(own), b.value(own)) << own;
    EXPECT_EQ(confirmed.value("Profile"), saved.chopped(4));
    EXPECT_EQ(a.value("Position"), "A05");
    EXPECT_EQ(b.value("Position"), "B02");
    // B took the commands.
    EXPECT_FALSE(ReadAll(root.filePath("commands-b.log")).isEmpty());
}

} // namespace
