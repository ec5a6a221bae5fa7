// The process entry: the command line, the application object and title, the main window, the
// message loop.
#include "console/Main.h"
#include "app/CommandLine.h"
#include "app/ConsoleText.h"
#include "app/DisplayAvailable.h"
#include "app/DocumentsFolder.h"
#include "app/ParentConsole.h"
#include "app/ProgramArguments.h"
#include "app/TrafficLogRequest.h"
#include "console/ApplicationSetUp.h"
#include "console/TerminationSignals.h"
#include "link/Clock.h"
#include "link/SerialGate.h"
#include "link/SystemPortDevices.h"
#include "link/SystemPorts.h"
#include "profiles/CompareFiles.h"
#include "records/Version.h"
#include "reports/SiteBookPage.h"
#include "reports/WalkTestReport.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Exit codes: 1 when the tool cannot run here (no display, a failed start), 2 for a command
// line it cannot use; the pages have their own three (ExitWith).
constexpr int kExitCannotRun = 1;
constexpr int kExitMisuse = 2;

// "--report FOLDER" and "--site-book [FOLDER]" write their page and end, without a window or
// a display.
int ExitWith(const reports::ReportOutcome& outcome) {
    using Kind = reports::ReportOutcome::Kind;
    app::WriteText(outcome.kind == Kind::Complete ? stdout : stderr, outcome.sMessage + "\n");
    return outcome.kind == Kind::Complete ? 0 : outcome.kind == Kind::Incomplete ? 1 : 2;
}

// The folder or file the window was asked to work with cannot be had: said on stderr, and in a
// message box when there is a display, since a program started from a shortcut has no terminal.
int CannotWorkHere(const std::string& failure, int& argc, char** argv) {
    app::WriteText(stderr, "mirelund: " + failure + "\n");
    if (app::DisplayAvailable()) {
        QApplication application(argc, argv);
        console::SetUpApplication();
        QString text = QString::fromUtf8(failure);
        text[0] = text[0].toUpper();
        QMessageBox::critical(nullptr, QString::fromLatin1(records::kApplicationTitle), text);
    }
    return kExitCannotRun;
}

// A folder dropped on the program in Explorer: its report, as --report writes it, and the
// outcome where a person sees it, since a program started so has no console; a page written
// is opened in the browser.
int ReportDroppedFolder(const std::string& folder, int& argc, char** argv) {
    const reports::ReportOutcome outcome = reports::WriteWalkTestReport(folder);
    const int exitCode = ExitWith(outcome);
    if (!app::DisplayAvailable())
        return exitCode;
    QApplication application(argc, argv);
    console::SetUpApplication();
    using Kind = reports::ReportOutcome::Kind;
    // The folder's name is the person's own text, never markup.
    QMessageBox box(
        outcome.kind == Kind::Complete ? QMessageBox::Information : QMessageBox::Warning,
        QString::fromLatin1(records::kApplicationTitle), QString::fromStdString(outcome.sMessage));
    box.setTextFormat(Qt::PlainText);
    box.exec();
    if (outcome.kind != Kind::NotWritten)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(outcome.sPath)));
    return exitCode;
}

} // namespace

int main(int argc, char** argv) {
    // Everything but the window is answered before QApplication, which needs a display.
    const std::vector<std::string> arguments = app::ProgramArguments(argc, argv);
    const app::StartOptions options =
        app::ReadCommandLine(std::vector<std::string_view>(arguments.begin(), arguments.end()));
    // The text of the actions without a window reaches the Command Prompt they were typed in.
    if (options.action != app::StartAction::Window) {
        app::UseParentConsole();
    }
    switch (options.action) {
    case app::StartAction::Help:
        app::WriteText(stdout, std::string(app::kUsage) + "\n" + app::kHelp);
        return 0;
    case app::StartAction::Version:
        app::WriteText(stdout, records::BaseCaption() + "\n");
        return 0;
    case app::StartAction::Misuse:
        app::WriteText(stderr, "mirelund: " + options.sMisuse + ".\n" + app::kUsage +
                                   "\"mirelund --help\" tells more.\n");
        return kExitMisuse;
    case app::StartAction::Report:
        return ExitWith(reports::WriteWalkTestReport(options.sReportFolder));
    case app::StartAction::DroppedReport:
        return ReportDroppedFolder(options.sReportFolder, argc, argv);
    case app::StartAction::SiteBook:
        return ExitWith(reports::WriteSiteBookPage(options.sSiteBookFolder));
    case app::StartAction::Compare: {
        const profiles::Comparison comparison =
            profiles::CompareProfileFiles(options.sCompareLeft, options.sCompareRight);
        app::WriteText(comparison.iExitCode == 2 ? stderr : stdout, comparison.sText);
        return comparison.iExitCode;
    }
    case app::StartAction::Window:
        break;
    }
    // Before anything reads the working folder: the settings file and the traffic log are
    // taken from it when the window starts.
    if (options.bDocuments) {
        if (const std::optional<std::string> failure = app::EnterDocumentsFolder()) {
            return CannotWorkHere(*failure, argc, argv);
        }
    }
    if (options.bTrafficLog) {
        if (const std::optional<std::string> failure = app::MakeTrafficLogFile()) {
            return CannotWorkHere(*failure, argc, argv);
        }
    }
    if (!app::DisplayAvailable()) {
        app::WriteText(stderr, "mirelund: there is no display to open the window on (neither "
                               "DISPLAY nor WAYLAND_DISPLAY is set); start it in a desktop "
                               "session.\n");
        return kExitCannotRun;
    }
    QApplication application(argc, argv);
    console::SetUpApplication();
    try {
        const detlink::SystemClock clock;
        // "--simple" starts at access level 0: the Setup page's simple tuning takes the place
        // of the Settings page.
        const int accessLevel = options.bSimple ? 0 : 1;
        console::TfmMain window(clock, detlink::MakePlatformSerialBackend(),
                                detlink::SystemPortNames, detlink::SystemPortDevices, accessLevel);
        // A logout, Ctrl+C or a closed terminal closes the window like the operator would,
        // save that nobody is asked about what cannot be written.
        new console::TerminationSignals(window, [&window] { window.CloseUnattended(); });
        window.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QString::fromLatin1(records::kApplicationTitle),
                              QString::fromLocal8Bit(error.what()));
    }
    return kExitCannotRun;
}
