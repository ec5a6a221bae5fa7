// The mirelund binary, offscreen, against detector-sim on a pseudo-terminal: identification,
// the remembered port, the calibration-off command on the wire, supervision lines when the
// detector falls silent, and the shut-down that a logout, Ctrl+C or a closed terminal runs.
#include "EndToEndFixture.h"

namespace {

using e2e::EndToEnd;
using e2e::ReadAll;
using e2e::WaitFor;

TEST_F(EndToEnd, IdentifiesCalibratesOffAndSupervisesTheLink) {
    ASSERT_TRUE(WaitFor([&] { return Identified(); }, 15000))
        << "settings file: " << ReadAll(Work("Mirelund.ini")).toStdString();

    // Entering the Settings page at identification sends calibration off (o_state 0).
    const QRegularExpression out("Out:\\[([0-9A-F ]+)\\] send:(\\d) bytes o_code:0 .*o_state:0");
    QRegularExpressionMatch sent;
    ASSERT_TRUE(WaitFor(
        [&] {
            sent = out.match(QString::fromLatin1(TrafficLog()));
            return sent.hasMatch();
        },
        10000))
        << TrafficLog().toStdString();
    const QByteArray wire = QByteArray::fromHex(sent.captured(1).toLatin1().replace(' ', ""));
    ASSERT_TRUE(wire.size() == 3 || wire.size() == 4);
    EXPECT_EQ(static_cast<quint8>(wire[0]) >> 5, 0);       // command code 0
    EXPECT_EQ((static_cast<quint8>(wire[1]) >> 5) & 3, 0); // o_state 0
    if (wire.size() == 3)
        EXPECT_EQ(static_cast<quint8>(wire[2]),
                  0x80 + ((static_cast<quint8>(wire[0]) + static_cast<quint8>(wire[1])) % 128));
    else
        EXPECT_EQ(wire.mid(2), wire.left(2));
    ASSERT_TRUE(WaitFor([&] { return CommandLogHolds(wire); }, 5000))
        << ReadAll(root.filePath("commands.log")).toStdString();

    ASSERT_EQ(::kill(static_cast<pid_t>(sim.processId()), SIGSTOP), 0);
    EXPECT_TRUE(WaitFor([&] { return TrafficLog().contains("Pause!!! "); }, 6000));
    EXPECT_TRUE(WaitFor([&] { return TrafficLog().contains("Lost!!! "); }, 8000));
}

// A detector tuned by hand (PL at step 12 where the Auto table gives 10) falls silent right
// after its speed word and comes back: the identity and supply words that follow complete the
// kind sum the lost cycle began. Every command the detector accepts, before and after, asks
// for the settings it holds, and the site book identifies it twice with its own PL.
class LinkReturn : public EndToEnd {
protected:
    // At 14 frames a second a cycle of 14 frames takes a second; frame 10 of a cycle is the
    // signal word after the speed word, so the silence begins before the identity word.
    QStringList SimulatorOptions() const override {
        return {"--senspp", "12", "--event", "10.75 silence 8"};
    }
};

TEST_F(LinkReturn, NoCommandCarriesASettingTheDetectorDidNotReport) {
    ASSERT_TRUE(WaitFor([&] { return Identified(); }, 10000));
    ASSERT_TRUE(WaitFor([&] { return TrafficLog().contains("Lost!!! "); }, 20000));
    ASSERT_TRUE(WaitFor([&] { return BookedEvents().count("Identified") == 2; }, 15000))
        << BookedEvents().join(", ").toStdString();
    QThread::msleep(1500);
    const QMap<QByteArray, int> held{{"o_adr", 1},     {"o_ctrl_pp_mp", 0}, {"o_senspp", 12},
                                     {"o_sensmp", 10}, {"o_sensbp", 10},    {"o_letter", 0},
                                     {"o_vel_min", 0}, {"o_vel_max", 3},    {"o_dist", 10},
                                     {"o_reg", 2},     {"o_symbol", 0},     {"o_number", 1}};
    const QByteArray commands = ReadAll(root.filePath("commands.log"));
    for (const QByteArray& line : commands.trimmed().split('\n'))
        for (const QByteArray& field : line.split(' ')) {
            const QList<QByteArray> pair = field.split(':');
            if (pair.size() == 2 && held.contains(pair[0])) {
                EXPECT_EQ(pair[1].toInt(), held.value(pair[0])) << line.toStdString();
            }
        }
    // Between the loss and the first command after it, every word has come again.
    const QString log = QString::fromLatin1(TrafficLog());
    const qsizetype lost = log.indexOf("Lost!!! ");
    const QString heard = log.mid(lost, log.indexOf("Out:[", lost) - lost);
    for (int kind = 2; kind < 8; ++kind)
        EXPECT_TRUE(heard.contains(QStringLiteral("chsum:Ok code:%1 ").arg(kind)))
            << "a command before kind " << kind << " came again";
}

// A detector in the middle of its alignment when the session ends: the signal closes the
// window, whose shut-down takes the detector out of calibration before the tool exits.
class Termination : public EndToEnd, public testing::WithParamInterface<int> {
protected:
    QStringList SimulatorOptions() const override { return {"--calibrating"}; }
};

TEST_P(Termination, TakesTheDetectorOutOfCalibrationAndExitsNormally) {
    ASSERT_TRUE(WaitFor([&] { return Identified(); }, 15000))
        << "settings file: " << ReadAll(Work("Mirelund.ini")).toStdString();
    // Identified in Calibration, the tool stays there and sends nothing.
    QThread::msleep(500);
    ASSERT_TRUE(ReadAll(root.filePath("commands.log")).isEmpty())
        << ReadAll(root.filePath("commands.log")).toStdString();

    ASSERT_EQ(::kill(static_cast<pid_t>(tool.processId()), GetParam()), 0);
    ASSERT_TRUE(tool.waitForFinished(15000));
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 0);
    const QList<QByteArray> commands = ReadAll(root.filePath("commands.log")).trimmed().split('\n');
    EXPECT_TRUE(commands.back().contains("o_code:0") && commands.back().contains("o_state:0"))
        << ReadAll(root.filePath("commands.log")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Signals, Termination, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM  ? "SIGTERM"
                                                : info.param == SIGINT ? "SIGINT"
                                                                       : "SIGHUP");
                         });

} // namespace
