// The site book's lines as spreadsheets read them, and its file: the header once, whole lines,
// a refused line reported once.
#include "support/TempDirFixture.h"

#include "reports/SiteBook.h"
#include "reports/SiteBookPage.h"
#include "reports/SiteBookSections.h"
#include "support/FakePictures.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <filesystem>
#include <thread>
#include <vector>

namespace reports_test {
namespace {

using reports::CsvRecord;

struct FieldCase {
    const char* name;
    std::vector<std::string> fields;
    char separator;
    const char* expected;
};

class CsvRecordTest : public testing::TestWithParam<FieldCase> {};

TEST_P(CsvRecordTest, QuotesOnlyWhatMustBeQuoted) {
    EXPECT_EQ(CsvRecord(GetParam().fields, GetParam().separator), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CsvRecordTest,
    testing::Values(
        FieldCase{"Plain", {"Normal", "12.5  V", ""}, ',', "Normal,12.5  V,\r\n"},
        FieldCase{"DecimalCommaUnderSemicolon", {"12,5  V", "0,1"}, ';', "12,5  V;0,1\r\n"},
        FieldCase{"SeparatorInsideIsQuoted",
                  {"Special 1-PL,LL,HL", "x"},
                  ',',
                  "\"Special 1-PL,LL,HL\",x\r\n"},
        FieldCase{"CommaUnderSemicolonIsNotQuoted",
                  {"Special 1-PL,LL,HL"},
                  ';',
                  "Special 1-PL,LL,HL\r\n"},
        FieldCase{"SemicolonUnderSemicolonIsQuoted", {"a;b"}, ';', "\"a;b\"\r\n"},
        FieldCase{"QuotesAreDoubled", {"say \"hi\""}, ',', "\"say \"\"hi\"\"\"\r\n"},
        FieldCase{"LineBreaksAreQuoted", {"a\r\nb", "c\nd"}, ',', "\"a\r\nb\",\"c\nd\"\r\n"}),
    [](const testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

TEST(SiteBookLine, HoldsEveryColumnInTheHeadersOrderWithEmptyCountsOutsideAWalkTest) {
    reports::SiteBookEntry e{.sDateTime = "2026-12-10 14:07:33",
                             .sEvent = reports::kEventSettingsConfirmed,
                             .sPort = "COM3",
                             .sModel = "Halvexa-PC 10",
                             .sVersion = "1.3",
                             .sUnitId = "1",
                             .sPosition = "C07",
                             .sAddress = "",
                             .sOutputType = "Relay",
                             .sZoneLength = "90",
                             .sSetupMethod = "Special 1",
                             .sSensitivity = "---",
                             .sPL = "27",
                             .sLL = "27",
                             .sHL = "39",
                             .sVmin = "0,1",
                             .sVmax = "10",
                             .sSupply = "23,2",
                             .sWalkTestFolder = "",
                             .walkTestCounts = {},
                             .sProfile = ""};
    const std::string line = reports::SiteBookLine(e, reports::SiteBookSeparator(','));
    EXPECT_EQ(line, "2026-12-10 14:07:33;Settings confirmed;COM3;Halvexa-PC 10;1.3;1;C07;;Relay;"
                    "90;Special 1;---;27;27;39;0,1;10;23,2;;;;;;;;;;\r\n");
    EXPECT_EQ(std::count(line.begin(), line.end(), ';') + 1,
              static_cast<long>(reports::SiteBookColumns().size()));

    e.sWalkTestFolder = "2026-12-10 14'07'33";
    e.walkTestCounts = {"2", "0", "1", "0", "0", "0", "0", "0"};
    EXPECT_TRUE(
        reports::SiteBookLine(e, ',').ends_with(",2026-12-10 14'07'33,2,0,1,0,0,0,0,0,\r\n"));
    EXPECT_EQ(reports::SiteBookSeparator('.'), ',');
}

// The window books a walk test's counts in the summary's order: the columns name them alike.
TEST(SiteBookColumns, NameTheWalkTestsCountsAsItsSummaryDoesInItsOrder) {
    testing_support::FakePictures pictures;
    const std::vector<std::string> summary = detlink::RecordingEvents(pictures).SummaryLines();
    const std::vector<std::string>& columns = reports::SiteBookColumns();
    ASSERT_EQ(summary.size(), 8u);
    for (std::size_t i = 0; i < summary.size(); ++i)
        EXPECT_EQ(summary[i], columns[reports::cFirstCount + i] + ": 0");
}

class SiteBookFile : public testing_support::TempDirFixture {
protected:
    static reports::SiteBookEntry Entry(const char* event) {
        reports::SiteBookEntry entry;
        entry.sDateTime = "2026-12-10 14:07:33";
        entry.sEvent = event;
        entry.sPort = "COM3";
        return entry;
    }
    static std::string Header() { return CsvRecord(reports::SiteBookColumns(), ','); }
    // A new file's start: the mark that tells a spreadsheet it is UTF-8, then the header.
    static std::string NewFile() { return std::string(reports::kByteOrderMark) + Header(); }
    static std::string Line(const char* event) { return reports::SiteBookLine(Entry(event), ','); }
};

TEST_F(SiteBookFile, WritesTheHeaderOnlyIntoANewOrEmptyFile) {
    reports::SiteBook book(reports::kSiteBookFileName, '.');
    EXPECT_EQ(book.Append(Entry(reports::kEventIdentified)), "");
    EXPECT_EQ(book.Append(Entry(reports::kEventCalibrationEnded)), "");
    EXPECT_EQ(ReadAll(reports::kSiteBookFileName),
              NewFile() + Line(reports::kEventIdentified) + Line(reports::kEventCalibrationEnded));

    WriteAll("other.csv", "");
    reports::SiteBook emptied("other.csv", '.');
    EXPECT_EQ(emptied.Append(Entry(reports::kEventIdentified)), "");
    EXPECT_TRUE(ReadAll("other.csv").starts_with(NewFile()));
}

// A book begun without the mark goes on without it, and the page reads books with and without
// it, a mark in the middle (two books put together) included.
TEST_F(SiteBookFile, ABookWithoutTheMarkGoesOnWithoutItAndEveryFormReads) {
    WriteAll(reports::kSiteBookFileName, Header() + Line(reports::kEventIdentified));
    ASSERT_EQ(reports::SiteBook(reports::kSiteBookFileName, '.')
                  .Append(Entry(reports::kEventCalibrationEnded)),
              "");
    const std::string unmarked = ReadAll(reports::kSiteBookFileName);
    EXPECT_EQ(unmarked,
              Header() + Line(reports::kEventIdentified) + Line(reports::kEventCalibrationEnded));

    for (const std::string& text : {unmarked, NewFile() + Line(reports::kEventIdentified) +
                                                  NewFile() + Line(reports::kEventWalkTest)}) {
        const reports::SiteBookRead read = reports::ReadSiteBookText(text);
        EXPECT_TRUE(read.bIsSiteBook);
        EXPECT_TRUE(read.damaged.empty()) << read.damaged.front();
        ASSERT_EQ(read.lines.size(), 2u);
        EXPECT_EQ(read.lines[1][reports::cDateTime], "2026-12-10 14:07:33");
    }
}

// The same folder under a decimal-comma locale one day and a decimal-point one the next: lines
// go on in the notation the book's header was written in, separator and decimals alike.
struct NotationCase {
    char running; // the decimal separator of the locale appending
    char book;    // the separator of the book's header
    const char* vmin;
    const char* supply;
};

void PrintTo(const NotationCase& c, std::ostream* os) {
    *os << "running '" << c.running << "', book '" << c.book << "'";
}

class SiteBookNotation : public SiteBookFile, public testing::WithParamInterface<NotationCase> {};

TEST_P(SiteBookNotation, AppendsInTheBooksOwnNotation) {
    const NotationCase c = GetParam();
    WriteAll(reports::kSiteBookFileName, CsvRecord(reports::SiteBookColumns(), c.book));
    reports::SiteBookEntry entry = Entry(reports::kEventIdentified);
    entry.sVmin = c.running == ',' ? "0,1" : "0.1";
    entry.sSupply = c.running == ',' ? "23,2" : "23.2";
    entry.sVersion = "1.3";
    ASSERT_EQ(reports::SiteBook(reports::kSiteBookFileName, c.running).Append(entry), "");
    reports::SiteBookEntry expected = entry;
    expected.sVmin = c.vmin;
    expected.sSupply = c.supply;
    EXPECT_EQ(ReadAll(reports::kSiteBookFileName), CsvRecord(reports::SiteBookColumns(), c.book) +
                                                       reports::SiteBookLine(expected, c.book));
}

INSTANTIATE_TEST_SUITE_P(Locales, SiteBookNotation,
                         testing::Values(NotationCase{'.', ';', "0,1", "23,2"},
                                         NotationCase{',', ',', "0.1", "23.2"},
                                         NotationCase{',', ';', "0,1", "23,2"},
                                         NotationCase{'.', ',', "0.1", "23.2"}));

// A profile's name is the person's text: a spreadsheet shows it as text, and the page as typed.
TEST_F(SiteBookFile, AProfilesNameIsBookedAsTextAndShownAsTyped) {
    reports::SiteBook book(reports::kSiteBookFileName, '.');
    reports::SiteBookEntry entry = Entry(reports::kEventSettingsConfirmed);
    entry.sProfile = "=HYPERLINK(\"x\")<b>";
    ASSERT_EQ(book.Append(entry), "");
    const std::string text = ReadAll(reports::kSiteBookFileName);
    EXPECT_TRUE(text.ends_with(",\"'=HYPERLINK(\"\"x\"\")<b>\"\r\n")) << text;

    const reports::SiteBookRead read = reports::ReadSiteBookText(text);
    ASSERT_EQ(read.lines.size(), 1u);
    const std::string page = reports::SiteBookHtml(read, [](const std::string&) { return ""; });
    EXPECT_NE(page.find("from the profile \"=HYPERLINK(&quot;x&quot;)&lt;b&gt;\""),
              std::string::npos)
        << page;
    for (const char* typed : {"North fence", "+1", "-2", "@x", "\tTab", "'quoted"})
        EXPECT_EQ(reports::TypedText(reports::SpreadsheetText(typed)), typed) << typed;
}

// A book begun before the "Profile" column goes on without it, and its page reads it.
TEST_F(SiteBookFile, ABookBegunWithoutTheProfileColumnGoesOnInItsOwnForm) {
    const std::string former = CsvRecord(reports::FormerSiteBookColumns(), ',');
    const std::string first =
        reports::SiteBookLine(Entry(reports::kEventIdentified), ',', /*former=*/true);
    WriteAll(reports::kSiteBookFileName, former + first);
    reports::SiteBook book(reports::kSiteBookFileName, '.');
    reports::SiteBookEntry entry = Entry(reports::kEventSettingsConfirmed);
    entry.sProfile = "North fence";
    ASSERT_EQ(book.Append(entry), "");
    EXPECT_EQ(ReadAll(reports::kSiteBookFileName),
              former + first + reports::SiteBookLine(entry, ',', /*former=*/true));

    const reports::SiteBookRead read =
        reports::ReadSiteBookText(ReadAll(reports::kSiteBookFileName));
    EXPECT_TRUE(read.bIsSiteBook);
    EXPECT_TRUE(read.damaged.empty());
    ASSERT_EQ(read.lines.size(), 2u);
    EXPECT_EQ(read.lines[1].size(), reports::SiteBookColumns().size());
    EXPECT_EQ(read.lines[1].back(), "");
}

// A book that cannot be written (here a folder in its place) keeps its lines waiting, in order,
// and writes them before the next line once it can; the operator hears once per run of
// refusals.
TEST_F(SiteBookFile, RefusedLinesWaitAndAreWrittenInOrderOnceTheBookCanBe) {
    std::filesystem::create_directory(reports::kSiteBookFileName);
    reports::SiteBook book(reports::kSiteBookFileName, '.');
    const std::string first = book.Append(Entry(reports::kEventIdentified));
    EXPECT_NE(first.find("Site book.csv"), std::string::npos) << first;
    EXPECT_NE(first.find("wait"), std::string::npos) << first;
    EXPECT_EQ(book.Append(Entry(reports::kEventCalibrationEnded)), "") << "reported once a run";
    EXPECT_EQ(book.Waiting(), 2u);
    EXPECT_NE(book.WaitReason().find("Site book.csv"), std::string::npos) << book.WaitReason();

    std::filesystem::remove(reports::kSiteBookFileName);
    EXPECT_EQ(book.Append(Entry(reports::kEventWalkTest)), "");
    EXPECT_EQ(book.Waiting(), 0u);
    EXPECT_EQ(ReadAll(reports::kSiteBookFileName), NewFile() + Line(reports::kEventIdentified) +
                                                       Line(reports::kEventCalibrationEnded) +
                                                       Line(reports::kEventWalkTest));

    std::filesystem::remove(reports::kSiteBookFileName);
    std::filesystem::create_directory(reports::kSiteBookFileName);
    EXPECT_NE(book.Append(Entry(reports::kEventIdentified)), "") << "a new run is reported";
}

// Each line the book refuses is in the waiting file at once, so that a run killed while it
// waits leaves it there; once the book takes the lines, in order, they leave that file, and the
// lines an earlier run set aside there stay.
TEST_F(SiteBookFile, ARefusedLineIsInTheWaitingFileAtOnceUntilTheBookTakesIt) {
    const std::string earlier = Header() + Line(reports::kEventSettingsNotConfirmed);
    WriteAll(reports::kSiteBookWaitingFileName, earlier);
    std::filesystem::create_directory(reports::kSiteBookFileName);
    reports::SiteBook book(reports::kSiteBookFileName, '.');
    const std::string said = book.Append(Entry(reports::kEventIdentified));
    EXPECT_NE(said.find(reports::kSiteBookWaitingFileName), std::string::npos) << said;
    EXPECT_EQ(ReadAll(reports::kSiteBookWaitingFileName),
              earlier + Line(reports::kEventIdentified));
    EXPECT_EQ(book.Append(Entry(reports::kEventCalibrationEnded)), "");
    EXPECT_EQ(ReadAll(reports::kSiteBookWaitingFileName),
              earlier + Line(reports::kEventIdentified) + Line(reports::kEventCalibrationEnded));
    EXPECT_EQ(book.AsideReason(), "");

    std::filesystem::remove(reports::kSiteBookFileName);
    EXPECT_EQ(book.Append(Entry(reports::kEventWalkTest)), "");
    EXPECT_EQ(ReadAll(reports::kSiteBookFileName), NewFile() + Line(reports::kEventIdentified) +
                                                       Line(reports::kEventCalibrationEnded) +
                                                       Line(reports::kEventWalkTest));
    EXPECT_EQ(ReadAll(reports::kSiteBookWaitingFileName), earlier);
    EXPECT_EQ(book.SetWaitingAside(), "");
}

// Neither file can be written: the lines wait in memory only, the operator hears so, and they go
// to the waiting file, in order, as soon as it can be written.
TEST_F(SiteBookFile, LinesBothFilesRefuseWaitInMemoryAndAreTriedAgain) {
    std::filesystem::create_directory(reports::kSiteBookFileName);
    std::filesystem::create_directory(reports::kSiteBookWaitingFileName);
    reports::SiteBook book(reports::kSiteBookFileName, '.');
    const std::string said = book.Append(Entry(reports::kEventIdentified));
    EXPECT_NE(said.find("memory"), std::string::npos) << said;
    EXPECT_NE(book.AsideReason().find(reports::kSiteBookWaitingFileName), std::string::npos);
    EXPECT_EQ(book.Append(Entry(reports::kEventCalibrationEnded)), "");
    EXPECT_EQ(book.Waiting(), 2u);

    std::filesystem::remove(reports::kSiteBookWaitingFileName);
    EXPECT_EQ(book.WriteWaiting(), "");
    EXPECT_EQ(book.AsideReason(), "");
    EXPECT_EQ(ReadAll(reports::kSiteBookWaitingFileName),
              NewFile() + Line(reports::kEventIdentified) + Line(reports::kEventCalibrationEnded));

    std::filesystem::create_directory("elsewhere");
    std::filesystem::rename(reports::kSiteBookWaitingFileName,
                            std::filesystem::path("elsewhere") / "moved.csv");
    std::filesystem::create_directory(reports::kSiteBookWaitingFileName);
    const std::string memory = book.Append(Entry(reports::kEventWalkTest));
    EXPECT_NE(memory.find("memory"), std::string::npos) << "the waiting file's refusal is said";
}

// Something was added to the waiting file after this run's lines: they cannot be taken out of
// it, and the operator hears that the book holds them too.
TEST_F(SiteBookFile, LinesThatCannotLeaveTheWaitingFileAreSaid) {
    std::filesystem::create_directory(reports::kSiteBookFileName);
    reports::SiteBook book(reports::kSiteBookFileName, '.');
    book.Append(Entry(reports::kEventIdentified));
    const std::string added = ReadAll(reports::kSiteBookWaitingFileName) + Line("Other copy");
    WriteAll(reports::kSiteBookWaitingFileName, added);

    std::filesystem::remove(reports::kSiteBookFileName);
    const std::string said = book.Append(Entry(reports::kEventWalkTest));
    EXPECT_NE(said.find(reports::kSiteBookWaitingFileName), std::string::npos) << said;
    EXPECT_EQ(ReadAll(reports::kSiteBookWaitingFileName), added);
    EXPECT_EQ(ReadAll(reports::kSiteBookFileName),
              NewFile() + Line(reports::kEventIdentified) + Line(reports::kEventWalkTest));
}

// The run ends with the book still refused: its waiting lines go beside it, and past the bound
// the lines lost are counted rather than kept without end.
TEST_F(SiteBookFile, LinesStillWaitingAtTheEndGoBesideTheBook) {
    std::filesystem::create_directory(reports::kSiteBookFileName);
    reports::SiteBook book(reports::kSiteBookFileName, '.');
    for (std::size_t i = 0; i < reports::kMaxWaitingLines + 3; ++i)
        book.Append(Entry(i == 0 ? reports::kEventIdentified : reports::kEventWalkTest));
    EXPECT_EQ(book.Waiting(), reports::kMaxWaitingLines);
    EXPECT_EQ(book.Dropped(), 3u);

    const std::string said = book.SetWaitingAside();
    EXPECT_NE(said.find(reports::kSiteBookWaitingFileName), std::string::npos) << said;
    EXPECT_NE(said.find("3 line(s)"), std::string::npos) << said;
    EXPECT_EQ(book.Waiting(), 0u);
    const std::string aside = ReadAll(reports::kSiteBookWaitingFileName);
    EXPECT_TRUE(aside.starts_with(NewFile() + Line(reports::kEventIdentified)));
    EXPECT_EQ(std::count(aside.begin(), aside.end(), '\n'),
              static_cast<long>(reports::kMaxWaitingLines) + 1);
    EXPECT_EQ(reports::SiteBook(reports::kSiteBookFileName, '.').SetWaitingAside(), "");
}

// Two copies of the program, each with its own handle on the book, as two threads: every line
// arrives whole and the header once, though they start on an empty file together.
TEST_F(SiteBookFile, TwoCopiesAppendingAtOnceWriteOneHeaderAndWholeLines) {
    constexpr int kLinesEach = 200;
    const char* const events[] = {reports::kEventIdentified, reports::kEventWalkTest};
    int refused[2] = {0, 0};
    {
        std::vector<std::jthread> copies;
        for (int c = 0; c < 2; ++c)
            copies.emplace_back([c, &events, &refused] {
                reports::SiteBook book(reports::kSiteBookFileName, '.');
                for (int i = 0; i < kLinesEach; ++i)
                    refused[c] += book.Append(Entry(events[c])).empty() ? 0 : 1;
            });
    }
    EXPECT_EQ(refused[0] + refused[1], 0);
    const std::string text = ReadAll(reports::kSiteBookFileName);
    ASSERT_TRUE(text.starts_with(NewFile()));
    int lines[2] = {0, 0};
    for (std::size_t at = NewFile().size(); at < text.size();) {
        const std::size_t end = text.find("\r\n", at) + 2;
        const std::string line = text.substr(at, end - at);
        const int c = line == reports::SiteBookLine(Entry(events[0]), ',') ? 0 : 1;
        ASSERT_EQ(line, reports::SiteBookLine(Entry(events[c]), ','));
        ++lines[c];
        at = end;
    }
    EXPECT_EQ(lines[0], kLinesEach);
    EXPECT_EQ(lines[1], kLinesEach);
}

} // namespace
} // namespace reports_test
