// The site book's columns and lines, and its appender that reports a run of refusals once.
#include "reports/SiteBook.h"

#include "files/FileRead.h"
#include "files/LockedAppend.h"
#include "files/Utf8Path.h"

#include <algorithm>
#include <utility>

namespace reports {

// Twenty-eight names in the order SiteBookLine builds its fields: nineteen entry texts, the eight
// walk-test counts, then Profile. Adding a column means changing both together.
const std::vector<std::string>& SiteBookColumns() {
    static const std::vector<std::string> columns = {"Date and time",
                                                     "Event",
                                                     "Port",
                                                     "Model",
                                                     "Version",
                                                     "Unit ID",
                                                     "Position",
                                                     "Address",
                                                     "Output type",
                                                     "Zone length",
                                                     "Setup method",
                                                     "Sensitivity",
                                                     "PL",
                                                     "LL",
                                                     "HL",
                                                     "Vmin",
                                                     "Vmax",
                                                     "Supply",
                                                     "Walk test folder",
                                                     "Alarms",
                                                     "Pre Alarms PL",
                                                     "Pre Alarms LL",
                                                     "Settings Changes",
                                                     "Calibrations",
                                                     "Pauses",
                                                     "Disconnections",
                                                     "Malfunctions",
                                                     "Profile"};
    return columns;
}

const std::vector<std::string>& FormerSiteBookColumns() {
    static const std::vector<std::string> columns(SiteBookColumns().begin(),
                                                  SiteBookColumns().end() - 1);
    return columns;
}

namespace {

// The first characters with which a spreadsheet takes a cell for a formula.
bool StartsFormula(std::string_view text) {
    // Empty text is never taken for a formula. '-' is in the set, so a profile named -3 is written
    // as '-3.
    return !text.empty() &&
           std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

} // namespace

// "=SUM(A1)" becomes "'=SUM(A1)"; anything else is returned as it is.
std::string SpreadsheetText(const std::string& text) {
    return StartsFormula(text) ? "'" + text : text;
}

// Undoes SpreadsheetText only: the apostrophe goes only when what follows would be a formula, so
// "'abc", which SpreadsheetText never writes, keeps it.
std::string TypedText(std::string_view field) {
    if (field.starts_with('\'') && StartsFormula(field.substr(1)))
        field.remove_prefix(1);
    return std::string(field);
}

char SiteBookSeparator(char decimal) {
    return decimal == ',' ? ';' : ',';
}

namespace {

// A line always has eight count fields: counts beyond eight are left out, and missing ones are
// written empty.
constexpr std::size_t kCountColumns = 8;
// Enough of the book's start for its header, quoted by a spreadsheet and after a byte-order mark.
constexpr std::size_t kHeaderBytes = 4096;

// A number written with one decimal sign, given the other; any other text is left as it is.
void InNotation(std::string& text, char from, char to) {
    // Counts as a number only when every character is a digit, '-' or the sign being replaced.
    // With from ',' and to '.', "-12,5" becomes "-12.5", while "12,5 m" is left alone.
    const bool number = !text.empty() && std::all_of(text.begin(), text.end(), [&](char c) {
        return (c >= '0' && c <= '9') || c == '-' || c == from;
    });
    if (number)
        std::replace(text.begin(), text.end(), from, to);
}

} // namespace

// Counts and settings are written as they are; only the profile, a name a person typed, goes
// through SpreadsheetText.
std::string SiteBookLine(const SiteBookEntry& e, char separator, bool former) {
    std::vector<std::string> fields = {e.sDateTime,
                                       e.sEvent,
                                       e.sPort,
                                       e.sModel,
                                       e.sVersion,
                                       e.sUnitId,
                                       e.sPosition,
                                       e.sAddress,
                                       e.sOutputType,
                                       e.sZoneLength,
                                       e.sSetupMethod,
                                       e.sSensitivity,
                                       e.sPL,
                                       e.sLL,
                                       e.sHL,
                                       e.sVmin,
                                       e.sVmax,
                                       e.sSupply,
                                       e.sWalkTestFolder};
    for (std::size_t i = 0; i < kCountColumns; ++i)
        fields.push_back(i < e.walkTestCounts.size() ? e.walkTestCounts[i] : std::string());
    if (!former)
        fields.push_back(SpreadsheetText(e.sProfile));
    return CsvRecord(fields, separator);
}

// The waiting file sits in the book's own directory, and the separator follows from the decimal
// sign once, here.
SiteBook::SiteBook(std::string path, char decimal)
    : sPath(std::move(path))
    , sAsidePath(
          files::Utf8FromPath(files::PathFromUtf8(sPath).parent_path() / kSiteBookWaitingFileName))
    , cDecimal(decimal)
    , cSeparator(SiteBookSeparator(decimal)) {}

// Reads only the first kHeaderBytes, following links, and looks for the first column's name
// anywhere in them, so a byte-order mark or an opening quote before it does not matter.
std::optional<SiteBook::BookForm> SiteBook::ExistingForm(const std::string& path) {
    const std::string first = SiteBookColumns().front();
    const files::FileContents book = files::ReadFileUpTo(path, kHeaderBytes, files::Links::Follow);
    const std::string_view bytes = book.sBytes;
    std::size_t at = bytes.find(first);
    if (at == std::string::npos)
        return std::nullopt;
    // The header runs to the first line end after the name, or to the end of the bytes read when
    // there is none.
    const std::string_view header = bytes.substr(at, bytes.find_first_of("\r\n", at) - at);
    at += first.size();
    // A spreadsheet that saved the book may have quoted the header's names.
    if (at < bytes.size() && bytes[at] == '"')
        ++at;
    // The character after the first name must be one of the two separators; otherwise the file is
    // treated as having no header.
    if (at >= bytes.size() || (bytes[at] != ',' && bytes[at] != ';'))
        return std::nullopt;
    const std::string& last = SiteBookColumns().back();
    // The book has the Profile column when its header ends with that name, quoted or not; a header
    // cut off by kHeaderBytes reads as former.
    const bool withProfile = header.ends_with(last) || header.ends_with(last + '"');
    return BookForm{bytes[at], !withProfile};
}

// Each entry is copied, so the waiting lines keep this program's notation whatever form a file
// asks for. A book with ';' gets the decimal comma and one with ',' the point, in the listed
// number fields only.
std::string SiteBook::Lines(const BookForm& form, std::size_t from) const {
    std::string lines;
    for (std::size_t i = from; i < waiting.size(); ++i) {
        SiteBookEntry line = waiting[i];
        if (form.cSeparator != cSeparator) {
            const char bookDecimal = form.cSeparator == ';' ? ',' : '.';
            for (std::string* number : {&line.sZoneLength, &line.sSensitivity, &line.sPL, &line.sLL,
                                        &line.sHL, &line.sVmin, &line.sVmax, &line.sSupply})
                InNotation(*number, cDecimal, bookDecimal);
        }
        lines += SiteBookLine(line, form.cSeparator, form.bFormer);
    }
    return lines;
}

// One write of the waiting lines from `from` on: the file takes them all or none.
files::WriteOutcome SiteBook::Write(const std::string& path, std::size_t from,
                                    std::string* written) {
    const bool book = path == sPath;
    // A waiting file without a header takes the book's form, so its lines can later go into the
    // book unchanged. Where neither file has a header, this program's separator and the Profile
    // column are used.
    std::optional<BookForm> form = ExistingForm(path);
    if (!form && !book)
        form = ExistingForm(sPath);
    const BookForm in = form.value_or(BookForm{cSeparator, false});
    std::string aside;
    // For the book, sForBook grows by the lines added since the last try, from iForBook on. When
    // the book's form changed between tries, for example a spreadsheet re-saved it with the other
    // separator, it is built again from the first waiting line.
    if (book) {
        if (forBookForm != in) {
            sForBook.clear();
            iForBook = 0;
            forBookForm = in;
        }
        sForBook += Lines(in, iForBook);
        iForBook = waiting.size();
    } else {
        aside = Lines(in, from);
    }
    const std::string& lines = book ? sForBook : aside;
    const std::vector<std::string>& columns =
        in.bFormer ? FormerSiteBookColumns() : SiteBookColumns();
    const files::WriteOutcome outcome = files::AppendWholeLines(
        path, std::string(kByteOrderMark) + CsvRecord(columns, in.cSeparator), lines);
    // Only lines a file took are added to written. SetAside passes sAsideBytes, which lets
    // TakeBackLines later find exactly these bytes.
    if (outcome && written)
        *written += lines;
    return outcome;
}

// Past kMaxWaitingLines the new entry is only counted, but the book is still tried so the lines
// already waiting can go in.
std::string SiteBook::Append(const SiteBookEntry& entry) {
    if (waiting.size() < kMaxWaitingLines)
        waiting.push_back(entry);
    else
        ++dropped;
    return WriteWaiting();
}

std::string SiteBook::WriteWaiting() {
    // The book is always offered every waiting line from the first. When it refuses, those not yet
    // in the waiting file are put there before the operator is told.
    if (!waiting.empty()) {
        const files::WriteOutcome outcome = Write(sPath, 0);
        if (!outcome) {
            SetAside();
            return Refused(outcome);
        }
    }
    std::string said;
    // The book took lines the waiting file also holds, and they are taken back out by their bytes.
    // If that fails, the operator is told the page would show them twice.
    if (iAside > 0) {
        const files::WriteOutcome back = files::TakeBackLines(sAsidePath, sAsideBytes);
        if (!back)
            said = std::to_string(iAside) +
                   " site book line(s) the book now holds are still in \"" + sAsidePath +
                   "\" as well (" + back.sError +
                   "): take them out of that file, or the book's page shows them twice.";
    }
    // With nothing waiting, every reason and flag is reset, so the next refusal is reported as the
    // first of a new run.
    Clear();
    sWaitReason.clear();
    sAsideReason.clear();
    bFailureShown = false;
    bMemoryShown = false;
    return said;
}

void SiteBook::Clear() {
    waiting.clear();
    iAside = 0;
    sAsideBytes.clear();
    forBookForm.reset();
    sForBook.clear();
    iForBook = 0;
}

void SiteBook::SetAside() {
    if (iAside == waiting.size())
        return;
    // Appends only the lines from iAside on. On failure iAside stays put, so the next call offers
    // the same lines again, and sAsideBytes grows only by what the file took.
    const files::WriteOutcome outcome = Write(sAsidePath, iAside, &sAsideBytes);
    if (!outcome) {
        sAsideReason = outcome.sError;
        return;
    }
    iAside = waiting.size();
    sAsideReason.clear();
    // The memory-only message can be shown again if the waiting file later refuses anew.
    bMemoryShown = false;
}

std::string SiteBook::Refused(const files::WriteOutcome& outcome) {
    sWaitReason = outcome.sError;
    // The first refusal of a run is reported: by the waiting-file message, or by the memory-only
    // one when the waiting file refused too. After that only a newly memory-only state is
    // reported, and other calls return empty.
    const bool inMemory = !sAsideReason.empty();
    const bool bookSaid = std::exchange(bFailureShown, true);
    if (inMemory && !std::exchange(bMemoryShown, true))
        return sWaitReason + ", and " + sAsideReason +
               "; the site book's lines wait in memory only, and are written as soon as either "
               "file can be";
    if (bookSaid)
        return {};
    return sWaitReason + "; the site book's lines wait in \"" + sAsidePath +
           "\" beside it, and go into the book as soon as it can be written";
}

std::string SiteBook::SetWaitingAside() {
    // One last attempt at the book first; when it takes everything, only the count of dropped
    // lines is left to report.
    WriteWaiting();
    std::string lost;
    if (dropped > 0)
        lost = std::to_string(dropped) + " line(s) past the " + std::to_string(kMaxWaitingLines) +
               " kept were lost. ";
    if (waiting.empty())
        return lost;
    SetAside();
    const std::size_t count = waiting.size();
    // These are the lines the waiting file has not taken. With 5 waiting, if the last SetAside
    // failed and only the first 3 were placed earlier, 2 are lost.
    const std::size_t unkept = count - iAside;
    // What the waiting file holds now stays there: the next run adds its own lines after them.
    Clear();
    if (unkept > 0)
        return lost + std::to_string(unkept) + " site book line(s) are lost: " + sWaitReason +
               ", and " + sAsideReason + ".";
    return lost + std::to_string(count) + " site book line(s) are in \"" + sAsidePath +
           "\" beside the book, which refused them (" + sWaitReason +
           "); the book's page reads them from there.";
}

} // namespace reports
