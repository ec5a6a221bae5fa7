// Reading the command line: an option the tool does not know ends it before it starts.
#include "app/CommandLine.h"

#include <utility>

namespace app {

const char kUsage[] = "Usage: mirelund [--simple] [--documents] [--traffic-log]\n"
                      "       mirelund --report FOLDER\n"
                      "       mirelund --site-book [FOLDER]\n"
                      "       mirelund --compare PROFILE PROFILE\n"
                      "       mirelund --help | --version\n";

// Every line within 79 characters, so that an 80-column console shows it unwrapped.
const char kHelp[] =
    "Sets up, aligns and walk-tests a microwave detector over a serial line, in a\n"
    "window. The settings file, traffic log and walk-test recordings are kept in the\n"
    "current folder.\n"
    "\n"
    "  --simple         start at the simple access level: the Setup page takes the\n"
    "                   place of the Settings page\n"
    "  --documents      work in the folder Mirelund of the Documents folder of the\n"
    "                   user who starts it, made when missing, instead of the\n"
    "                   current folder\n"
    "  --traffic-log    make Mirelund.log in the working folder when it is missing,\n"
    "                   so that this run keeps a traffic log\n"
    "  --report FOLDER  write the walk-test report of a recording folder beside it,\n"
    "                   as FOLDER.html, without a window or a display; exit code 0\n"
    "                   when it is complete, 1 when files of the recording are\n"
    "                   missing, 2 when no report was written\n"
    "  FOLDER           the same, for a recording folder dropped on the program; the\n"
    "                   outcome is also shown in a message and the report opened,\n"
    "                   when there is a display\n"
    "  --site-book [FOLDER]\n"
    "                   write \"Site book.html\" from the \"Site book.csv\" of FOLDER\n"
    "                   (default: the current folder) beside it, without a window or\n"
    "                   a display; exit codes as for --report\n"
    "  --compare A B    print the settings in which the profiles A and B differ,\n"
    "                   without a window or a display; exit code 0 when they are the\n"
    "                   same, 1 when they differ, 2 when one of them cannot be read\n"
    "                   as a profile\n"
    "  --help           print this text\n"
    "  --version        print the program's title and version\n"
    "\n"
    "The window needs a display: without one, mirelund says so and ends with exit\n"
    "code 1, as it does when the folder of --documents or the file of --traffic-log\n"
    "cannot be made. A command line it cannot use ends it with exit code 2.\n";

namespace {

// Only the action and the message are set; every other field keeps its default.
StartOptions Misuse(std::string what) {
    StartOptions options;
    options.action = StartAction::Misuse;
    options.sMisuse = std::move(what);
    return options;
}

} // namespace

// Scans left to right and returns at the first --help, --version or misuse, so ["--help",
// "--bogus"] gives Help while ["--bogus", "--help"] gives Misuse. A later action replaces an
// earlier one, and the size checks after the loop then reject the mix.
StartOptions ReadCommandLine(const std::vector<std::string_view>& arguments) {
    StartOptions options;
    std::size_t siteBookArguments = 0;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--help") {
            options.action = StartAction::Help;
            return options;
        }
        if (argument == "--version") {
            options.action = StartAction::Version;
            return options;
        }
        if (argument == "--simple") {
            options.bSimple = true;
        } else if (argument == "--documents") {
            options.bDocuments = true;
        } else if (argument == "--traffic-log") {
            options.bTrafficLog = true;
        } else if (argument == "--report") {
            // Whatever follows --report is taken as its folder, even a word that starts with '-'.
            if (i + 1 == arguments.size()) {
                return Misuse("--report needs the folder of a recording");
            }
            options.action = StartAction::Report;
            options.sReportFolder = arguments[++i];
        } else if (argument == "--site-book") {
            // siteBookArguments counts the words --site-book used (1 alone, 2 with a folder), for
            // the check after the loop.
            options.action = StartAction::SiteBook;
            siteBookArguments = 1;
            // The folder is optional: a following word that starts with '-' is left to be read as
            // an option, and sSiteBookFolder keeps its default ".".
            if (i + 1 < arguments.size() && !arguments[i + 1].starts_with('-')) {
                options.sSiteBookFolder = arguments[++i];
                siteBookArguments = 2;
            }
        } else if (argument == "--compare") {
            // Fails when fewer than two words follow: with ["--compare", "A"], i + 2 = 2 is not
            // below the size 2.
            if (i + 2 >= arguments.size()) {
                return Misuse("--compare needs two profiles");
            }
            options.action = StartAction::Compare;
            options.sCompareLeft = arguments[++i];
            options.sCompareRight = arguments[++i];
        } else if (argument.starts_with('-')) {
            return Misuse("unknown option \"" + std::string(argument) + "\"");
        } else if (arguments.size() == 1) {
            // What Explorer passes when a folder is dropped on the program.
            options.action = StartAction::DroppedReport;
            // Only reached when the command line is this one word, so a dropped folder never mixes
            // with options.
            options.sReportFolder = argument;
        } else {
            return Misuse("unexpected argument \"" + std::string(argument) + "\"");
        }
    }
    // Each action must be the whole command line: "--simple --report F" has three words, not two,
    // and is refused although every word was read without fault.
    if (options.action == StartAction::Report && arguments.size() != 2) {
        return Misuse("--report takes its folder and no other option");
    }
    // "--report R --compare A B" ends the loop as Compare, but its five words fail this check.
    if (options.action == StartAction::Compare && arguments.size() != 3) {
        return Misuse("--compare takes its two profiles and no other option");
    }
    // "--site-book --simple" sets siteBookArguments to 1 while the size is 2, so it is refused;
    // "--site-book F" matches at 2.
    if (options.action == StartAction::SiteBook && arguments.size() != siteBookArguments) {
        return Misuse("--site-book takes its folder and no other option");
    }
    // Reached for a window start with any mix of --simple, --documents and --traffic-log, repeats
    // included, or for one action standing alone.
    return options;
}

} // namespace app
