// The mirelund binary against detector-sim on a pseudo-terminal, in a temporary folder with
// a traffic log switched on: the fixture of the end-to-end tests.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>

namespace e2e {

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Polls until the condition holds or the limit passes; the program runs in real time here.
inline bool WaitFor(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition()) {
        if (elapsed.elapsed() > milliseconds)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// Until a started program has a whole line of output to read, or the limit passes.
inline bool WaitForLine(QProcess& process, int milliseconds) {
    return WaitFor(
        [&process] {
            process.waitForReadyRead(50);
            return process.canReadLine();
        },
        milliseconds);
}

class EndToEnd : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath("ports"));
        ASSERT_TRUE(QDir(root.path()).mkpath("work"));
        QFile log(Work("Mirelund.log"));
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("MIRELUND_PORTS", root.filePath("ports"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        AdjustEnvironment(env);
        if (HasFatalFailure() || IsSkipped())
            return;
        sim.setProcessEnvironment(env);
        sim.setProgram(DETECTOR_SIM_EXE);
        // At the slowest rate every frame arrives in a cycle of its own, so the command armed
        // by the identifying frame leaves before a later frame can confirm it unsent.
        sim.setArguments(
            QStringList({"--rate", "14", "--command-log", root.filePath("commands.log")}) +
            SimulatorOptions());
        sim.start();
        ASSERT_TRUE(sim.waitForStarted(5000));
        ASSERT_TRUE(WaitForLine(sim, 5000));
        firstLine = QString::fromLocal8Bit(sim.readLine()).trimmed();
        const QRegularExpressionMatch com =
            QRegularExpression("COM(\\d+)", QRegularExpression::CaseInsensitiveOption)
                .match(firstLine);
        ASSERT_TRUE(com.hasMatch()) << firstLine.toStdString();
        comNumber = com.captured(1).toInt();

        tool.setProcessEnvironment(env);
        tool.setWorkingDirectory(root.filePath("work"));
        tool.setProgram(MIRELUND_EXE);
        tool.start();
        ASSERT_TRUE(tool.waitForStarted(5000));
    }

    void TearDown() override {
        if (sim.state() != QProcess::NotRunning)
            ::kill(static_cast<pid_t>(sim.processId()), SIGCONT);
        for (QProcess* process : {&tool, &sim})
            EndProcess(*process);
    }
    // Asks a process still running to end, and makes it.
    static void EndProcess(QProcess& process) {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(3000))
            process.kill();
        process.waitForFinished(3000);
    }

    // Further options of the simulated detector.
    virtual QStringList SimulatorOptions() const { return {}; }
    // Changes to the environment both programs start with.
    virtual void AdjustEnvironment(QProcessEnvironment&) {}
    QString Work(const QString& name) const { return root.filePath("work/" + name); }
    bool Identified() const {
        return ReadAll(Work("Mirelund.ini")).contains("ComPort=" + QByteArray::number(comNumber));
    }
    // The simulator logs each accepted command as its bytes, then its decoded fields.
    bool CommandLogHolds(const QByteArray& wire) const {
        const QByteArray command = wire.size() == 4 ? wire.left(2) : wire;
        const QByteArray prefix = command.toHex(' ').toUpper() + ' ';
        const QList<QByteArray> lines = ReadAll(root.filePath("commands.log")).split('\n');
        return std::any_of(lines.begin(), lines.end(), [&](const QByteArray& line) {
            return line.startsWith(prefix) && line.contains("o_state:0");
        });
    }
    QByteArray TrafficLog() const { return ReadAll(Work("Mirelund.log")); }
    // The site book's lines by their columns' names, as a spreadsheet (Python's csv module
    // here) reads them.
    QList<QMap<QString, QString>> SiteBookRows() const {
        QProcess python;
        python.start("python3", {"-c",
                                 "import csv, json, sys\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                 "    print(json.dumps(list(csv.DictReader(f))))\n",
                                 Work("Site book.csv")});
        if (!python.waitForFinished(10000) || python.exitCode() != 0)
            return {};
        QList<QMap<QString, QString>> rows;
        const QJsonArray array = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
        for (const QJsonValue& row : array) {
            QMap<QString, QString> fields;
            const QJsonObject object = row.toObject();
            for (auto it = object.begin(); it != object.end(); ++it)
                fields[it.key()] = it.value().toString();
            rows << fields;
        }
        return rows;
    }
    QStringList BookedEvents() const {
        QStringList events;
        for (const auto& row : SiteBookRows())
            events << row.value("Event");
        return events;
    }

    QTemporaryDir root;
    QProcess sim;
    QProcess tool;
    QString firstLine;
    int comNumber = 0;
};

// The same on a real (virtual) display, where keys reach the window: a private Xvfb, driven by
// xdotool.
class EndToEndOnDisplay : public EndToEnd {
protected:
    void AdjustEnvironment(QProcessEnvironment& env) override {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        xdotool = QStandardPaths::findExecutable("xdotool");
        if (xvfb.isEmpty() || xdotool.isEmpty())
            GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps installs both)";
        display.setProgram(xvfb);
        display.setArguments(
            {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        display.start();
        ASSERT_TRUE(display.waitForStarted(5000));
        ASSERT_TRUE(WaitForLine(display, 10000));
        const QString number = QString::fromLatin1(display.readLine()).trimmed();
        env.insert("DISPLAY", ":" + number);
        env.insert("QT_QPA_PLATFORM", "xcb");
        keys.setProcessEnvironment(env);
    }
    void TearDown() override {
        EndToEnd::TearDown();
        display.terminate();
        display.waitForFinished(3000);
    }
    // As the installer would: the window gets the keyboard, then the key.
    void Press(const QString& key) {
        // Only a mapped window takes the focus, and the toolkit makes the window active (so its
        // shortcuts work) when the focus event arrives.
        Keys({"search", "--sync", "--onlyvisible", "--name", "Microwave intrusion", "windowfocus",
              "--sync", "%1", "sleep", "0.3", "key", key});
    }
    // Keys typed into whatever has the keyboard, as a dialog the window opened has it, once
    // the dialog has had a second to open.
    void Type(const QStringList& commands) { Keys(QStringList{"sleep", "1"} + commands); }
    void Keys(const QStringList& commands) {
        keys.start(xdotool, commands);
        ASSERT_TRUE(keys.waitForFinished(20000));
        ASSERT_EQ(keys.exitCode(), 0) << keys.readAllStandardError().toStdString();
    }

    QProcess display;
    QProcess keys;
    QString xdotool;
};

} // namespace e2e
