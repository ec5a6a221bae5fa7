// The site book's columns and lines, and its appender that reports a run of refusals once.
#include "reports/SiteBook.h"

#include "files/FileRead.h"
#include "files/LockedAppend.h"
#include "files/Utf8Path.h"

#include <algorithm>
#include <utility>

namespace reports {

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
    return !text.empty() &&
           std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

} // namespace

std::string SpreadsheetText(const std::string& text) {
    return StartsFormula(text) ? "'" + text : text;
}

std::string TypedText(std::string_view field) {
    if (field.starts_with('\'') && StartsFormula(field.substr(1)))
        field.remove_prefix(1);
    return std::string(field);
}

char SiteBookSeparator(char decimal) {
    return decimal == ',' ? ';' : ',';
}

namespace {

constexpr std::size_t kCountColumns = 8;
// Enough of the book's start for its header, quoted by a spreadsheet and after a byte-order mark.
constexpr std::size_t kHeaderBytes = 4096;

// A number written with one decimal sign, given the other; any other text is left as it is.
void InNotation(std::string& text, char from, char to) {
    const bool number = !text.empty() && std::all_of(text.begin(), text.end(), [&](char c) {
        return (c >= '0' && c <= '9') || c == '-' || c == from;
    });
    if (number)
        std::replace(text.begin(), text.end(), from, to);
}

} // namespace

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

SiteBook::SiteBook(std::string path, char decimal)
    : sPath(std::move(path))
    , cDecimal(decimal)
    , cSeparator(SiteBookSeparator(decimal)) {}

std::optional<SiteBook::BookForm> SiteBook::ExistingForm() const {
    const std::string first = SiteBookColumns().front();
    const files::FileContents book = files::ReadFileUpTo(sPath, kHeaderBytes, files::Links::Follow);
    const std::string_view bytes = book.sBytes;
    std::size_t at = bytes.find(first);
    if (at == std::string::npos)
        return std::nullopt;
    const std::string_view header = bytes.substr(at, bytes.find_first_of("\r\n", at) - at);
    at += first.size();
    // A spreadsheet that saved the book may have quoted the header's names.
    if (at < bytes.size() && bytes[at] == '"')
        ++at;
    if (at >= bytes.size() || (bytes[at] != ',' && bytes[at] != ';'))
        return std::nullopt;
    const std::string& last = SiteBookColumns().back();
    const bool withProfile = header.ends_with(last) || header.ends_with(last + '"');
    return BookForm{bytes[at], !withProfile};
}

files::WriteOutcome SiteBook::Write(const std::string& path, const SiteBookEntry& entry) const {
    const BookForm form = ExistingForm().value_or(BookForm{cSeparator, false});
    const char separator = form.cSeparator;
    SiteBookEntry line = entry;
    if (separator != cSeparator) {
        const char bookDecimal = separator == ';' ? ',' : '.';
        for (std::string* number : {&line.sZoneLength, &line.sSensitivity, &line.sPL, &line.sLL,
                                    &line.sHL, &line.sVmin, &line.sVmax, &line.sSupply})
            InNotation(*number, cDecimal, bookDecimal);
    }
    const std::vector<std::string>& columns =
        form.bFormer ? FormerSiteBookColumns() : SiteBookColumns();
    return files::AppendWholeLines(path, CsvRecord(columns, separator),
                                   SiteBookLine(line, separator, form.bFormer));
}

std::string SiteBook::Append(const SiteBookEntry& entry) {
    if (waiting.size() < kMaxWaitingLines)
        waiting.push_back(entry);
    else
        ++dropped;
    return WriteWaiting();
}

std::string SiteBook::WriteWaiting() {
    while (!waiting.empty()) {
        const files::WriteOutcome outcome = Write(sPath, waiting.front());
        if (!outcome)
            return Refused(outcome);
        waiting.pop_front();
    }
    sWaitReason.clear();
    bFailureShown = false;
    return {};
}

std::string SiteBook::Refused(const files::WriteOutcome& outcome) {
    sWaitReason = outcome.sError;
    if (std::exchange(bFailureShown, true))
        return {};
    return outcome.sError + "; the site book's lines wait and are written as soon as it can be";
}

std::string SiteBook::SetWaitingAside() {
    WriteWaiting();
    std::string lost;
    if (dropped > 0)
        lost = std::to_string(dropped) + " line(s) past the " + std::to_string(kMaxWaitingLines) +
               " kept were lost. ";
    if (waiting.empty())
        return lost;
    const std::string aside =
        files::Utf8FromPath(files::PathFromUtf8(sPath).parent_path() / kSiteBookWaitingFileName);
    const std::size_t count = waiting.size();
    while (!waiting.empty()) {
        const files::WriteOutcome outcome = Write(aside, waiting.front());
        if (!outcome)
            return lost + std::to_string(waiting.size()) +
                   " site book line(s) are lost: " + sWaitReason + ", and " + outcome.sError + ".";
        waiting.pop_front();
    }
    return lost + std::to_string(count) + " site book line(s) were written to \"" + aside +
           "\" beside the book, which refused them (" + sWaitReason +
           "); the book's page reads them from there.";
}

} // namespace reports
