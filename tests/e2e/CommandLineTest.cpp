// What a person meets before any window: help, version and a mistaken option answer on the
// right stream with the right exit code, and a start without a display ends with a sentence
// instead of the toolkit's abort. The environment is empty, so none of them may need a display.
// The working folder options make their folder and file before that, or end saying why not.
#include "records/Version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

namespace {

struct CommandLineCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    bool answersOnStdout; // else on stderr, with nothing on stdout
    const char* says;     // a piece of the answer
};

std::ostream& operator<<(std::ostream& out, const CommandLineCase& c) {
    return out << c.name;
}

const char* const kUsage = "Usage: mirelund [--simple]";

class CommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, AnswersOnItsStreamWithItsExitCodeAndEnds) {
    const CommandLineCase& c = GetParam();
    QProcess tool;
    const QProcessEnvironment empty;
    ASSERT_FALSE(empty.inheritsFromParent());
    tool.setProcessEnvironment(empty);
    tool.start(MIRELUND_EXE, c.arguments);
    ASSERT_TRUE(tool.waitForStarted(5000));
    if (!tool.waitForFinished(10000)) {
        tool.kill();
        tool.waitForFinished(3000);
        FAIL() << "still running after 10 s";
    }
    const QString out = QString::fromLocal8Bit(tool.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(tool.readAllStandardError());
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(tool.exitCode(), c.exitCode) << err.toStdString();
    const QString& answer = c.answersOnStdout ? out : err;
    EXPECT_TRUE(answer.contains(QString::fromLatin1(c.says))) << answer.toStdString();
    EXPECT_TRUE((c.answersOnStdout ? err : out).isEmpty()) << (out + err).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    testing::Values(
        CommandLineCase{"Help", {"--help"}, 0, true, kUsage},
        CommandLineCase{"Version", {"--version"}, 0, true, ""},
        CommandLineCase{"UnknownOption", {"--simpel"}, 2, false, kUsage},
        CommandLineCase{"QtOption", {"-platform", "offscreen"}, 2, false, "\"-platform\""},
        CommandLineCase{"StrayArguments", {"site-a", "site-b"}, 2, false, kUsage},
        CommandLineCase{
            "DroppedNonFolder", {"site-a"}, 2, false, "does not exist or is not a folder"},
        CommandLineCase{"ReportWithoutFolder", {"--report"}, 2, false, kUsage},
        CommandLineCase{"ReportWithAnotherOption", {"--report", "x", "--simple"}, 2, false, kUsage},
        CommandLineCase{
            "SiteBookWithAnotherOption", {"--site-book", "x", "--simple"}, 2, false, kUsage},
        CommandLineCase{"SiteBookWithoutBook",
                        {"--site-book", "/nonexistent"},
                        2,
                        false,
                        "Site book.csv\" cannot be read"},
        CommandLineCase{"DocumentsWithoutHome",
                        {"--documents"},
                        1,
                        false,
                        "cannot find the Documents folder: HOME is not set."},
        CommandLineCase{"CompareTheGuidesProfiles",
                        {"--compare", EXAMPLE_PROFILES "/North fence.ini",
                         EXAMPLE_PROFILES "/North fence, gate zone.ini"},
                        1,
                        true,
                        "  Zone length, m  60     40\n"},
        CommandLineCase{
            "CompareAProfileWithItself",
            {"--compare", EXAMPLE_PROFILES "/North fence.ini", EXAMPLE_PROFILES "/North fence.ini"},
            0,
            true,
            "hold the same settings."},
        CommandLineCase{"CompareWithAMissingProfile",
                        {"--compare", EXAMPLE_PROFILES "/North fence.ini", "/nonexistent.ini"},
                        2,
                        false,
                        "\"/nonexistent.ini\" cannot be read: there is no such file"},
        CommandLineCase{"CompareWithOneProfile", {"--compare", "a.ini"}, 2, false, kUsage},
        CommandLineCase{"NoDisplay", {}, 1, false, "no display"},
        CommandLineCase{"NoDisplaySimple", {"--simple"}, 1, false, "no display"}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

TEST(CommandLineVersion, IsTheWindowsCaptionOnOneLine) {
    QProcess tool;
    tool.setProcessEnvironment(QProcessEnvironment());
    tool.start(MIRELUND_EXE, {"--version"});
    ASSERT_TRUE(tool.waitForFinished(10000));
    EXPECT_EQ(tool.readAllStandardOutput().toStdString(), records::BaseCaption() + "\n");
}

// Each line shown whole in an 80-column console, the width a Command Prompt opens with.
TEST(CommandLineHelp, FitsAnEightyColumnConsole) {
    QProcess tool;
    tool.setProcessEnvironment(QProcessEnvironment());
    tool.start(MIRELUND_EXE, {"--help"});
    ASSERT_TRUE(tool.waitForFinished(10000));
    for (const QByteArray& line : tool.readAllStandardOutput().split('\n'))
        EXPECT_LT(QString::fromUtf8(line).size(), 80) << line.toStdString();
}

// A recording folder dropped on the program in Explorer is its only argument: it is reported
// as --report reports it, not refused as an unexpected argument.
TEST(CommandLineDrop, AFolderDroppedOnTheProgramIsReportedAsReportWould) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("Walk test 1"));
    const QString folder = root.filePath("Walk test 1");
    QFile picture(folder + "/2026-12-13 10'00'00.000 Alarm 1.png");
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();
    const auto run = [](const QStringList& arguments) {
        QProcess tool;
        tool.setProcessEnvironment(QProcessEnvironment());
        tool.start(MIRELUND_EXE, arguments);
        EXPECT_TRUE(tool.waitForFinished(10000));
        return std::make_tuple(tool.exitCode(), tool.readAllStandardOutput(),
                               tool.readAllStandardError());
    };
    const auto dropped = run({folder});
    EXPECT_TRUE(QFileInfo::exists(folder + ".html"));
    QFile::remove(folder + ".html");
    EXPECT_EQ(dropped, run({"--report", folder}));
    EXPECT_FALSE(std::get<2>(dropped).contains("unexpected argument"));
}

TEST(CommandLineNoDisplay, SaysSoInOneSentence) {
    QProcess tool;
    tool.setProcessEnvironment(QProcessEnvironment());
    tool.start(MIRELUND_EXE, {});
    ASSERT_TRUE(tool.waitForFinished(10000));
    const QByteArray err = tool.readAllStandardError();
    EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
    EXPECT_TRUE(err.endsWith(".\n")) << err.toStdString();
}

// "--documents" and "--traffic-log" in a home of the test's own, without a display: what they
// make is made before the window is asked for, and what they cannot make ends the program.
class WorkingFolderOptions : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid() && started.isValid());
        environment.insert("HOME", home.path());
    }
    QString InHome(const QString& path) const { return home.filePath(path); }
    // Runs the tool from `folder` (default: a folder of its own, not in the home).
    void Run(const QStringList& arguments, const QString& folder = {}) {
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.setWorkingDirectory(folder.isEmpty() ? started.path() : folder);
        tool.start(MIRELUND_EXE, arguments);
        ASSERT_TRUE(tool.waitForFinished(10000));
        exitCode = tool.exitCode();
        err = QString::fromUtf8(tool.readAllStandardError());
    }

    QTemporaryDir home;
    QTemporaryDir started;
    QProcessEnvironment environment;
    int exitCode = -1;
    QString err;
};

TEST_F(WorkingFolderOptions, DocumentsMakesItsFolderAndTheLogGoesThere) {
    Run({"--documents", "--traffic-log"});
    EXPECT_EQ(exitCode, 1);
    EXPECT_TRUE(err.contains("no display")) << err.toStdString();
    EXPECT_TRUE(QFileInfo(InHome("Documents/Mirelund")).isDir());
    EXPECT_EQ(QFileInfo(InHome("Documents/Mirelund/Mirelund.log")).size(), 0);
    EXPECT_FALSE(QFileInfo::exists(started.filePath("Mirelund.log")));
}

TEST_F(WorkingFolderOptions, TrafficLogLeavesAnExistingLogAlone) {
    QFile log(started.filePath("Mirelund.log"));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("12:00:00.000  kept\n");
    log.close();
    Run({"--traffic-log"});
    EXPECT_TRUE(err.contains("no display")) << err.toStdString();
    EXPECT_EQ(QFileInfo(log).size(), 19);
}

TEST_F(WorkingFolderOptions, WhatCannotBeMadeIsSaidInOneLineWithExitCode1) {
    QDir(home.path()).mkdir("Documents");
    QFile inTheWay(InHome("Documents/Mirelund"));
    ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();
    Run({"--documents"});
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(err.toStdString(), "mirelund: cannot make the folder \"" +
                                     InHome("Documents/Mirelund").toStdString() +
                                     "\": File exists.\n");

    // Nobody, root included, makes a file in /proc.
    Run({"--traffic-log"}, "/proc");
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(err.toStdString(), "mirelund: cannot make the file \"/proc/Mirelund.log\": No such "
                                 "file or directory.\n");
}

} // namespace
