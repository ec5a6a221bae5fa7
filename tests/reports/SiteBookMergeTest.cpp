// The book and the waiting lines set aside beside it read as one history: merged by their times,
// the book's line first on equal times, each file's damaged lines named by that file.
#include "reports/SiteBookMerge.h"
#include "reports/SiteBook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace reports_test {
namespace {

// "<time> <event>" for each line, and each damaged line's text, in the order handed over.
class Recorded final : public reports::SiteBookLines {
public:
    void Line(std::vector<std::string> fields) override {
        order.push_back(fields[0].substr(11) + " " + fields[1]);
    }
    void Damaged(std::string text) override { order.push_back(std::move(text)); }
    std::vector<std::string> order;
};

// A book of "<time> <event>" lines, "!" standing for a line too short to read.
std::string Book(const std::vector<std::string>& lines) {
    std::string text = reports::CsvRecord(reports::SiteBookColumns(), ',');
    for (const std::string& line : lines) {
        if (line == "!") {
            text += "too,few\r\n";
            continue;
        }
        reports::SiteBookEntry e;
        e.sDateTime = "2026-12-10 " + line.substr(0, line.find(' '));
        e.sEvent = line.substr(line.find(' ') + 1);
        text += reports::SiteBookLine(e, ',');
    }
    return text;
}

// A file as a spreadsheet or a new book has it: after the mark that says UTF-8.
std::string Marked(const std::string& text) {
    return std::string(reports::kByteOrderMark) + text;
}

reports::CsvSource SourceOf(const std::string& text) {
    return [text, at = std::size_t{0}](std::string& bytes) mutable {
        const std::size_t piece = std::min<std::size_t>(7, text.size() - at);
        bytes.append(text, at, piece);
        at += piece;
        return piece > 0;
    };
}

struct MergeCase {
    const char* name;
    std::string book;
    std::string waiting;
    std::vector<std::string> order;
    std::uint64_t fromWaiting;
};

void PrintTo(const MergeCase& c, std::ostream* out) {
    *out << c.name;
}

class SiteBookMerge : public testing::TestWithParam<MergeCase> {};

TEST_P(SiteBookMerge, HandsOverOneHistory) {
    reports::SiteBookReader book(SourceOf(GetParam().book));
    reports::SiteBookReader waiting(SourceOf(GetParam().waiting),
                                    reports::kSiteBookWaitingFileName);
    Recorded recorded;
    EXPECT_EQ(reports::MergeSiteBooks(book, waiting, recorded), GetParam().fromWaiting);
    EXPECT_EQ(recorded.order, GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(
    Books, SiteBookMerge,
    testing::Values(
        // A run whose lines waited, then a later run that found the book free.
        MergeCase{"WaitingLinesBeforeALaterRun",
                  Book({"08:00:00 Identified", "10:00:00 Identified", "10:05:00 Walk test"}),
                  Book({"09:00:00 Settings confirmed", "09:30:00 Walk test"}),
                  {"08:00:00 Identified", "09:00:00 Settings confirmed", "09:30:00 Walk test",
                   "10:00:00 Identified", "10:05:00 Walk test"},
                  2},
        MergeCase{"BookFirstOnEqualTimes",
                  Book({"09:00:00 Identified", "09:00:00 Settings confirmed"}),
                  Book({"09:00:00 Walk test"}),
                  {"09:00:00 Identified", "09:00:00 Settings confirmed", "09:00:00 Walk test"},
                  1},
        MergeCase{"NoWaitingFile",
                  Book({"09:00:00 Identified", "09:10:00 Walk test"}),
                  "",
                  {"09:00:00 Identified", "09:10:00 Walk test"},
                  0},
        MergeCase{"NoBook", "", Book({"09:00:00 Identified"}), {"09:00:00 Identified"}, 1},
        MergeCase{"BookMarked",
                  Marked(Book({"09:00:00 Identified", "10:00:00 Walk test"})),
                  Book({"09:30:00 Settings confirmed"}),
                  {"09:00:00 Identified", "09:30:00 Settings confirmed", "10:00:00 Walk test"},
                  1},
        MergeCase{"WaitingFileMarked",
                  Book({"09:00:00 Identified"}),
                  Marked(Book({"09:30:00 Settings confirmed"})),
                  {"09:00:00 Identified", "09:30:00 Settings confirmed"},
                  1},
        MergeCase{"DamagedLinesNamedByTheirFile",
                  Book({"!", "09:00:00 Identified", "11:00:00 Walk test"}),
                  Book({"10:00:00 Settings confirmed", "!"}),
                  {"Line 2: 2 fields instead of 28", "09:00:00 Identified",
                   "10:00:00 Settings confirmed",
                   "Site book (waiting).csv, line 3: 2 fields instead of 28", "11:00:00 Walk test"},
                  1}),
    [](const testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

} // namespace
} // namespace reports_test
