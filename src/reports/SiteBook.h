// The site book: one line for each event of every detector the installer set up (identified,
// settings confirmed, calibration ended, walk test recorded), appended to "Site book.csv"
// beside the settings file, so that the site can be handed over with a record of each unit.
#pragma once

#include "files/WriteOutcome.h"
#include "reports/Csv.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reports {

inline constexpr const char* kSiteBookFileName = "Site book.csv";
// Before a new book's header: without it, a spreadsheet on Windows reads the book in the system's
// ANSI code page and garbles every character beyond ASCII.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The texts of one line, as the status panel shows them.
struct SiteBookEntry {
    std::string sDateTime;
    std::string sEvent;
    std::string sPort;
    std::string sModel;
    std::string sVersion;
    std::string sUnitId;
    std::string sPosition;
    std::string sAddress; // empty where the output type has no address
    std::string sOutputType;
    std::string sZoneLength;
    std::string sSetupMethod;
    std::string sSensitivity;
    std::string sPL;
    std::string sLL;
    std::string sHL;
    std::string sVmin;
    std::string sVmax;
    std::string sSupply;
    std::string sWalkTestFolder;
    // The walk test's eight counts in the summary's order, or none.
    std::vector<std::string> walkTestCounts;
    // The settings profile whose values were sent, as the person named it; empty for none.
    std::string sProfile;
};

// The position of a detector that has none, as a line holds it.
inline constexpr const char* kNoPositionText = "---";

// The events a line records.
inline constexpr const char* kEventIdentified = "Identified";
inline constexpr const char* kEventSettingsConfirmed = "Settings confirmed";
// The detector left before it confirmed a change: the page asks about it.
inline constexpr const char* kEventSettingsNotConfirmed = "Settings not confirmed";
inline constexpr const char* kEventCalibrationEnded = "Calibration ended";
inline constexpr const char* kEventWalkTest = "Walk test";
// The run ended before the walk test's summary could be written: its folder holds the pictures.
inline constexpr const char* kEventWalkTestWithoutSummary = "Walk test (summary missing)";

// The header's column names, in the order of a line's fields.
const std::vector<std::string>& SiteBookColumns();
// The columns of a book begun before settings profiles: all but the last, "Profile". Such a book
// goes on in its own form, without the column.
const std::vector<std::string>& FormerSiteBookColumns();

// ';' where the decimal separator is a comma, as spreadsheets of that notation expect; ','
// otherwise.
char SiteBookSeparator(char decimal);

// `former` writes the line of a book begun without the "Profile" column.
std::string SiteBookLine(const SiteBookEntry& entry, char separator, bool former = false);

// A text a person typed, written so that a spreadsheet shows it as text: one it would take for a
// formula (starting with '=', '+', '-', '@', a tab or a CR) gets a leading apostrophe.
std::string SpreadsheetText(const std::string& text);
// The text again as the person typed it, for the page.
std::string TypedText(std::string_view field);

// Lines the book refuses wait here, oldest first, when another program holds the book (a
// spreadsheet keeps it locked while it is open) or the disk is full.
inline constexpr std::size_t kMaxWaitingLines = 10000;
// Beside the book, where the lines the book refuses are put at once, so that a run that ends
// without its close (killed, a power cut) loses none; those still there at the end of the run
// stay, and the book's page reads them with the book.
inline constexpr const char* kSiteBookWaitingFileName = "Site book (waiting).csv";

// Appends entries to the book. A line the book refuses is kept, and put in the waiting file at
// once, in order; at the next line, at the next WriteWaiting or at the end of the run the book
// takes all that wait in one write, and they are taken out of the waiting file again. Where the
// waiting file refuses too, the lines wait in memory only and are tried again. The operator
// hears of the first refusal of a run of them, and of the first that leaves lines in memory only.
class SiteBook {
public:
    SiteBook(std::string path, char decimal);

    // Writes the header first when the file is new or empty. A book begun under the other
    // decimal notation goes on in its own: its separator, and its decimal sign in the numbers.
    // An empty error when the line was written or kept with the failure already reported in
    // this run; otherwise the text for the operator.
    std::string Append(const SiteBookEntry& entry);
    // Writes the lines that wait, if the book takes them; the error as Append's.
    std::string WriteWaiting();
    std::size_t Waiting() const { return waiting.size(); }
    // Why the lines wait: the book's last refusal.
    const std::string& WaitReason() const { return sWaitReason; }
    // Why the lines that wait are not in kSiteBookWaitingFileName either; empty when they are.
    const std::string& AsideReason() const { return sAsideReason; }
    // Lines past kMaxWaitingLines are lost, and counted here.
    std::size_t Dropped() const { return dropped; }

    // The end of the run: what the book still refuses stays in kSiteBookWaitingFileName beside
    // it. Empty when nothing waited; otherwise the text for the operator saying where the lines
    // are, or that they could not be kept.
    std::string SetWaitingAside();

private:
    // The separator of the header already in a file, and whether it was begun before the
    // "Profile" column.
    struct BookForm {
        char cSeparator;
        bool bFormer;
        bool operator==(const BookForm&) const = default;
    };
    // None for a file without a header yet.
    static std::optional<BookForm> ExistingForm(const std::string& path);
    // The lines in the file's form: the book's for a new waiting file, ours for a new book.
    std::string Lines(const BookForm& form, std::size_t from) const;
    files::WriteOutcome Write(const std::string& path, std::size_t from,
                              std::string* written = nullptr);
    // The lines only in memory to the waiting file, after them.
    void SetAside();
    // No line waits any more.
    void Clear();
    std::string Refused(const files::WriteOutcome& outcome);

    std::string sPath;
    std::string sAsidePath;
    char cDecimal;
    char cSeparator;
    std::deque<SiteBookEntry> waiting;
    // The first iAside waiting lines are in the waiting file too, at its end as sAsideBytes
    // unless something was added after them.
    std::size_t iAside = 0;
    std::string sAsideBytes;
    // The first iForBook waiting lines in the book's form, tried again whole at every line while
    // the book refuses: kept, not made again each time.
    std::optional<BookForm> forBookForm;
    std::string sForBook;
    std::size_t iForBook = 0;
    std::size_t dropped = 0;
    std::string sWaitReason;
    std::string sAsideReason;
    bool bFailureShown = false;
    bool bMemoryShown = false;
};

} // namespace reports
