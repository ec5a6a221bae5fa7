// The site book's page: a section for each detector, what to ask about at the top, damaged
// lines left out with their numbers, a file that is not a site book refused.
#include "support/TempDirFixture.h"

#include "reports/ReportHtml.h"
#include "reports/SiteBookPage.h"
#include "reports/SiteBookPageWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>

namespace reports_test {
namespace {

using reports::SiteBookEntry;

// Every line falls on the same day, with the same port, model and settings, so only the time,
// event, unit and position (and a port a test changes) tell the lines apart.
SiteBookEntry Line(const char* time, const char* event, const char* unit, const char* position) {
    SiteBookEntry e;
    e.sDateTime = std::string("2026-12-10 ") + time;
    e.sEvent = event;
    e.sPort = "COM3";
    e.sModel = "Halvexa-PC 10";
    e.sVersion = "1.3";
    e.sUnitId = unit;
    e.sPosition = position;
    e.sZoneLength = "90";
    e.sSetupMethod = "Auto";
    return e;
}

// The folder is named after the line's own date and time; the first of the eight counts, shown as
// Alarms, is 3 and the others are zero.
SiteBookEntry WalkTest(const char* time, const char* unit, const char* position) {
    SiteBookEntry e = Line(time, reports::kEventWalkTest, unit, position);
    e.sWalkTestFolder = std::string("2026-12-10 ") + time;
    e.walkTestCounts = {"3", "0", "0", "0", "0", "0", "0", "0"};
    return e;
}

// The separator is derived from the decimal mark as the tool does it; the reader gets no separator
// and has to take it from the header.
std::string Book(const std::vector<SiteBookEntry>& entries, char decimal = '.') {
    const char separator = reports::SiteBookSeparator(decimal);
    std::string text = reports::CsvRecord(reports::SiteBookColumns(), separator);
    for (const SiteBookEntry& e : entries)
        text += reports::SiteBookLine(e, separator);
    return text;
}

// The link builder handed to SiteBookHtml: it appends "/" and checks nothing on disk, so every
// walk-test folder is linked in these in-memory tests.
std::string LinkToFolder(const std::string& folder) {
    return folder + "/";
}

TEST(SiteBookPage, GroupsByDetectorInTimeOrderAndAsksAboutWhatIsMissing) {
    SiteBookEntry identified = Line("10:20:00", reports::kEventIdentified, "2", "B02");
    SiteBookEntry unconfirmed = Line("10:30:00", reports::kEventSettingsNotConfirmed, "2", "B02");
    identified.sPort = unconfirmed.sPort = "COM4";
    // The walk test at 10:10 comes before the 10:05 confirmation in the file, so the page has to
    // sort each section by time; unit 2 sits on COM4 and unit 1 on COM3.
    const std::string text = Book({Line("10:00:00", reports::kEventIdentified, "1", "A01"),
                                   identified, unconfirmed, WalkTest("10:10:00", "1", "A01"),
                                   Line("10:05:00", reports::kEventSettingsConfirmed, "1", "A01")},
                                  ',');
    const reports::SiteBookRead book = reports::ReadSiteBookText(text);
    ASSERT_TRUE(book.bIsSiteBook);
    EXPECT_TRUE(book.damaged.empty());
    const std::string page = reports::SiteBookHtml(book, LinkToFolder);
    const auto first = page.find("<h2>Unit 1, position A01</h2>");
    const auto second = page.find("<h2>Unit 2, position B02</h2>");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_LT(page.find("10:05:00"), page.find("10:10:00")) << "events in time order";
    // Everything above the first section heading is the list of things to ask about.
    const std::string ask = page.substr(0, first);
    // Unit 2 has only an identification and an unconfirmed change: it has neither a walk test nor
    // a confirmation.
    EXPECT_NE(ask.find("Unit 2, position B02: never walk-tested"), std::string::npos);
    EXPECT_NE(ask.find("Unit 2, position B02: a change of its settings was never confirmed"),
              std::string::npos);
    // The first booked time comes from unit 2's identified line at 10:20.
    EXPECT_NE(page.find("version 1.3; first booked 2026-12-10 10:20:00</p>"), std::string::npos);
    // Unit 1 has both a confirmation and a walk test, so the list leaves it out.
    EXPECT_EQ(ask.find("Unit 1"), std::string::npos) << "unit 1 is complete";
    EXPECT_NE(page.find("<a href=\"2026-12-10 10:10:00/\">"), std::string::npos);
    EXPECT_NE(page.find("@media print"), std::string::npos);
    // No "http" anywhere means the page pulls in no outside stylesheet, script or link.
    EXPECT_EQ(page.find("http"), std::string::npos) << "no network references";
}

// The run ended before the walk test's summary was written: it was walk-tested all the same, and
// the book's line carries its folder and counts.
TEST(SiteBookPage, AWalkTestWithoutItsSummaryCountsAsAWalkTest) {
    SiteBookEntry walkTest = WalkTest("10:10:00", "1", "A01");
    walkTest.sEvent = reports::kEventWalkTestWithoutSummary;
    // The page shows these counts as Alarms 4, Pre Alarms PL 1 and Calibrations 2, as the checks
    // below expect.
    walkTest.walkTestCounts = {"4", "1", "0", "0", "2", "0", "0", "0"};
    const std::string page = reports::SiteBookHtml(
        reports::ReadSiteBookText(
            Book({Line("10:00:00", reports::kEventIdentified, "1", "A01"), walkTest})),
        LinkToFolder);
    EXPECT_EQ(page.find("never walk-tested"), std::string::npos);
    // Neither spelling may appear, wherever on the page it would be written.
    EXPECT_EQ(page.find("Never walk-tested"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"2026-12-10 10:10:00/\">2026-12-10 10:10:00</a><br>The summary "
                        "is missing: the run ended before it was written; the folder holds the "
                        "pictures.<br>Alarms: 4<br>Pre Alarms PL: 1"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<br>Calibrations: 2<br>"), std::string::npos);
}

// Two detectors without a position and of the same unit ID, one after the other on a port.
TEST(SiteBookPage, SectionsOfTheSameHeadingAreToldApartWhereAskedAbout) {
    // Both lines identify unit 1 at "---" on the same port, one hour apart: the second
    // identification starts a second detector.
    const std::string page = reports::SiteBookHtml(
        reports::ReadSiteBookText(Book({Line("10:00:00", reports::kEventIdentified, "1", "---"),
                                        Line("11:00:00", reports::kEventIdentified, "1", "---")})),
        LinkToFolder);
    EXPECT_NE(page.find("2 detectors, 2 events."), std::string::npos);
    // Two headings that read the same are told apart in the list by their first-booked times.
    EXPECT_NE(
        page.find("Unit 1, position --- (first booked 2026-12-10 10:00:00): never walk-tested"),
        std::string::npos);
    EXPECT_NE(
        page.find("Unit 1, position --- (first booked 2026-12-10 11:00:00): never walk-tested"),
        std::string::npos);
}

TEST(SiteBookPage, EscapesEveryTextAndSkipsDamagedLinesByNumber) {
    SiteBookEntry hostile = Line("09:00:00", reports::kEventIdentified, "<b>1</b>", "A\"01");
    hostile.sModel = "<script>x</script>";
    std::string text = Book({hostile});
    text += "2026-12-10 09:01:00,too,few\r\n";
    text += "\"broken,quoting\r\n";
    const reports::SiteBookRead book = reports::ReadSiteBookText(text);
    // Only the hostile but well-formed line is kept; both damaged lines are reported by number and
    // left out.
    ASSERT_EQ(book.lines.size(), 1u);
    ASSERT_EQ(book.damaged.size(), 2u);
    EXPECT_TRUE(book.damaged[0].starts_with("Line 3: 3 fields")) << book.damaged[0];
    EXPECT_TRUE(book.damaged[1].starts_with("Line 4: broken quoting")) << book.damaged[1];
    const std::string page = reports::SiteBookHtml(book, LinkToFolder);
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_EQ(page.find("<b>1</b>"), std::string::npos);
    // The markup is shown escaped, as text.
    EXPECT_NE(page.find("&lt;script&gt;"), std::string::npos);
}

// A good line, one damaged or odd piece, and another good line: the piece is named by the
// line it starts on and costs nothing else.
struct DamageCase {
    const char* name;
    const char* piece;
    std::vector<std::string> damaged;
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class SiteBookDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(SiteBookDamage, CostsOnlyItsOwnLine) {
    const std::string good = reports::SiteBookLine(WalkTest("09:00:00", "1", "A01"), ',');
    const reports::SiteBookRead book =
        reports::ReadSiteBookText(Book({}) + good + GetParam().piece + good);
    EXPECT_EQ(book.damaged, GetParam().damaged);
    EXPECT_EQ(book.lines.size(), 2u) << "the lines around it are read";
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, SiteBookDamage,
    testing::Values(
        DamageCase{
            "QuoteLeftOpen", "x,\"open\r\n", {"Line 3: broken quoting (a quote is not closed)"}},
        DamageCase{"TextAfterClosingQuote",
                   "\"a\"b,c\r\n",
                   {"Line 3: broken quoting (text follows a closing quote)"}},
        DamageCase{"QuoteInsidePlainField",
                   "a\"b,c\r\n",
                   {"Line 3: broken quoting (a quote inside a field that is not quoted)"}},
        DamageCase{"LinesCountedInsideQuotes",
                   "\"two\r\nlines\",x\nshort,line\r\n",
                   {"Line 3: 2 fields instead of 28", "Line 5: 2 fields instead of 28"}},
        DamageCase{"EmptyLine", "\r\n", {}},
        // Two books put together: the second header is not a detector.
        DamageCase{"HeaderAgain",
                   "Date and time,Event,Port,Model,Version,Unit ID,Position,"
                   "Address,Output type,Zone length,Setup method,Sensitivity,PL,"
                   "LL,HL,Vmin,Vmax,Supply,Walk test folder,Alarms,Pre Alarms PL,"
                   "Pre Alarms LL,Settings Changes,Calibrations,Pauses,"
                   "Disconnections,Malfunctions\r\n",
                   {}}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// A book of years: each detector's latest events in full, the earlier ones counted; the
// unreadable lines named up to a limit, the rest counted.
TEST(SiteBookPage, ALongHistoryShowsItsLatestEventsAndCountsTheRest) {
    std::vector<SiteBookEntry> entries;
    std::string damaged;
    // The minutes are padded to two digits, so the times run from 10:00:00 to 10:59:00 in book
    // order.
    for (std::size_t i = 0; i < reports::kEventsShown + 10; ++i) {
        const std::string time = "10:" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ":00";
        entries.push_back(Line(time.c_str(), reports::kEventSettingsConfirmed, "1", "A01"));
    }
    for (std::size_t i = 0; i < reports::kDamagedNamed + 3; ++i)
        damaged += "too,few\r\n";
    const std::string page =
        reports::SiteBookHtml(reports::ReadSiteBookText(Book(entries) + damaged), LinkToFolder);
    // The entries number kEventsShown + 10, and the page is expected to count 60, which passes
    // only if kEventsShown is 50; the 10 earliest, 10:00 to 10:09, are only counted.
    EXPECT_NE(page.find("1 detector, 60 events."), std::string::npos);
    EXPECT_NE(page.find("The 10 earlier events, from 2026-12-10 10:00:00, are left out here"),
              std::string::npos);
    EXPECT_EQ(page.find("<td>2026-12-10 10:09:00</td>"), std::string::npos);
    EXPECT_NE(page.find("<td>2026-12-10 10:10:00</td>"), std::string::npos);
    EXPECT_NE(page.find("<td>2026-12-10 10:59:00</td>"), std::string::npos);
    const std::size_t lastNamed = 2 + entries.size() + reports::kDamagedNamed - 1;
    EXPECT_NE(page.find("Line " + std::to_string(lastNamed) + ": 2 fields"), std::string::npos);
    EXPECT_EQ(page.find("Line " + std::to_string(lastNamed + 1) + ": "), std::string::npos);
    EXPECT_NE(page.find("<li>and 3 more lines</li>"), std::string::npos);
}

// A book of detectors never walk-tested: the list at the top names the first ones in page order,
// a detector kept to the end among those let go on the way, and counts the rest.
TEST(SiteBookPage, TheListToAskAboutNamesTheFirstAndCountsTheRest) {
    std::vector<SiteBookEntry> entries;
    // With 151 detectors expected below, kAskedNamed + 50 must be 150, so kAskedNamed is 100; unit
    // i is identified at 10:MM:SS from i / 60 and i % 60, so unit 99 falls at 10:01:39.
    for (std::size_t i = 1; i <= reports::kAskedNamed + 50; ++i) {
        char time[16];
        std::snprintf(time, sizeof time, "10:%02zu:%02zu", i / 60, i % 60);
        entries.push_back(Line(time, reports::kEventIdentified, std::to_string(i).c_str(), "---"));
        // Unit 0 on COM4 comes in between units 50 and 51 in the book and is never followed by
        // another identification on its port, so its section stays open to the end while the COM3
        // sections close one after another.
        if (i == 50) {
            entries.push_back(Line("10:00:50", reports::kEventIdentified, "0", "A01"));
            entries.back().sPort = "COM4";
        }
    }
    const std::string page =
        reports::SiteBookHtml(reports::ReadSiteBookText(Book(entries)), LinkToFolder);
    // The list ends where the first section begins.
    const std::string ask = page.substr(0, page.find("<section>"));
    EXPECT_NE(ask.find("<ul><li>Unit 1, position --- (first booked 2026-12-10 10:00:01): never "
                       "walk-tested</li>"),
              std::string::npos)
        << ask;
    // The list keeps page order: unit 0 is named right after unit 50 and without a first-booked
    // time, since its heading is the only one at A01.
    EXPECT_NE(ask.find("(first booked 2026-12-10 10:00:50): never walk-tested</li><li>Unit 0, "
                       "position A01: never walk-tested</li><li>Unit 51,"),
              std::string::npos)
        << ask;
    // The 100 named are units 1 to 50, unit 0 and units 51 to 99; units 100 to 150 make the 51
    // counted.
    EXPECT_NE(ask.find("<li>Unit 99, position --- (first booked 2026-12-10 10:01:39): never "
                       "walk-tested</li><li>and 51 more</li></ul>"),
              std::string::npos)
        << ask;
    EXPECT_NE(page.find("151 detectors, 151 events."), std::string::npos);
    // Sections come in the order of their first lines, so unit 0 sits between 50 and 51 though its
    // section closed last.
    EXPECT_LT(page.find("<h2>Unit 50, position ---</h2>"),
              page.find("<h2>Unit 0, position A01</h2>"));
    EXPECT_LT(page.find("<h2>Unit 0, position A01</h2>"),
              page.find("<h2>Unit 51, position ---</h2>"));
    EXPECT_NE(page.find("<h2>Unit 150, position ---</h2>"), std::string::npos);
}

TEST(SiteBookPage, TakesTheSeparatorFromAHeaderASpreadsheetQuoted) {
    std::string header;
    // Each column is quoted and separated by ';', as a spreadsheet saves it; the reader has to
    // find ';' past the quotes.
    for (const std::string& column : reports::SiteBookColumns())
        header += (header.empty() ? "\"" : ";\"") + column + "\"";
    const reports::SiteBookRead book = reports::ReadSiteBookText(
        header + "\r\n" + reports::SiteBookLine(WalkTest("09:00:00", "1", "A01"), ';'));
    ASSERT_TRUE(book.bIsSiteBook);
    EXPECT_EQ(book.lines.size(), 1u);
}

class SiteBookPageFile : public testing_support::TempDirFixture {};

TEST_F(SiteBookPageFile, LinksAReportWhenOneExistsAndRefusesWhatIsNotASiteBook) {
    // The 11:00 walk test has a report beside the book and the 12:00 one only its folder, so the
    // first links to "<folder>.html" and the second to "<folder>/".
    WriteAll(reports::kSiteBookFileName,
             Book({WalkTest("11:00:00", "1", "A01"), WalkTest("12:00:00", "1", "A01")}));
    WriteAll("2026-12-10 11:00:00.html", "<html></html>");
    std::filesystem::create_directory("2026-12-10 12:00:00");
    const reports::ReportOutcome written = reports::WriteSiteBookPage(".");
    EXPECT_EQ(written.kind, reports::ReportOutcome::Kind::Complete) << written.sMessage;
    const std::string page = ReadAll("Site book.html");
    // ':' is escaped in a link, which can then never be read as a scheme.
    EXPECT_NE(page.find("href=\"2026-12-10 11%3A00%3A00.html\""), std::string::npos);
    EXPECT_NE(page.find("href=\"2026-12-10 12%3A00%3A00/\""), std::string::npos);

    // The page is removed first, so its absence afterwards proves that the refusal wrote nothing.
    std::filesystem::remove("Site book.html");
    // The first line differs from the site book's header, so the file is refused as a whole.
    WriteAll(reports::kSiteBookFileName, "Name,Phone\r\nAnna,123\r\n");
    const reports::ReportOutcome refused = reports::WriteSiteBookPage(".");
    EXPECT_EQ(refused.kind, reports::ReportOutcome::Kind::NotWritten);
    EXPECT_NE(refused.sMessage.find("is not a site book"), std::string::npos) << refused.sMessage;
    EXPECT_FALSE(std::filesystem::exists("Site book.html"));
}

// The lines the window set aside while the book was held ("Site book (waiting).csv") are read
// with the book, or alone when there is no book.
struct WaitingCase {
    const char* name;
    std::optional<std::string> book;
    std::string waiting;
    reports::ReportOutcome::Kind kind;
    // Each expected text is searched at or after the place the one before it was found, so order
    // matters.
    std::vector<std::string> said;   // in the message, in this order
    std::vector<std::string> onPage; // on the page, in this order
};

void PrintTo(const WaitingCase& c, std::ostream* out) {
    *out << c.name;
}

// Unit 1 walk-tested before the book was free again, unit 2 connected on the same port after.
SiteBookEntry Unit2() {
    return Line("10:00:00", reports::kEventIdentified, "2", "---");
}

// In the first case unit 1's walk test at 09:00 waited and lands between the book's 08:00 and
// 10:00 lines, so only unit 2 is asked about; the last two cases are Incomplete, since a damaged
// line or a refused waiting file leaves something out.
const WaitingCase kWaitingCases[] = {
    {"WaitingLinesTakeTheirPlaceInTime",
     Book({Line("08:00:00", reports::kEventIdentified, "1", "---"), Unit2()}),
     Book({WalkTest("09:00:00", "1", "---")}),
     reports::ReportOutcome::Kind::Complete,
     {"Site book written: ", "\nIt includes 1 line from \"", "Site book (waiting).csv\", which"},
     {"2 detectors, 3 events.</p>\n<p>Including 1 line from &quot;Site book (waiting).csv&quot;, "
      "which the window wrote there",
      "Unit 2, position --- (first booked 2026-12-10 10:00:00): never walk-tested",
      "<h2>Unit 1, position ---</h2>", "<td>Walk test</td>", "<h2>Unit 2, position ---</h2>"}},
    {"NoBook",
     std::nullopt,
     Book({Line("08:00:00", reports::kEventIdentified, "1", "A01"),
           WalkTest("08:30:00", "1", "A01")}),
     reports::ReportOutcome::Kind::Complete,
     {"Site book written: ", "It includes 2 lines from"},
     {"1 detector, 2 events.</p>\n<p>Including 2 lines from", "<h2>Unit 1, position A01</h2>"}},
    {"DamagedWaitingLinesAreNamedByTheirFile",
     Book({Line("08:00:00", reports::kEventIdentified, "1", "A01")}),
     Book({WalkTest("08:30:00", "1", "A01")}) + "too,few\r\n",
     reports::ReportOutcome::Kind::Incomplete,
     {"Site book written, without the lines that could not be read: ", "It includes 1 line from",
      "\nSite book (waiting).csv, line 3: 2 fields instead of 28"},
     {"Site book (waiting).csv, line 3: 2 fields instead of 28", "<td>Walk test</td>"}},
    {"WaitingFileThatIsNoBook",
     Book({WalkTest("08:30:00", "1", "A01")}),
     "Name,Phone\r\n",
     reports::ReportOutcome::Kind::Incomplete,
     {"\nSite book (waiting).csv: its first line is not the site book's header, and it is left "
      "out"},
     {"1 detector, 1 event.</p>\n<p>Lines of the book that could not be read"}},
};

class SiteBookWaitingLines : public SiteBookPageFile,
                             public testing::WithParamInterface<WaitingCase> {};

TEST_P(SiteBookWaitingLines, AreReadWithTheBook) {
    // A case with no book writes no book file, so the waiting lines are read alone.
    if (GetParam().book)
        WriteAll(reports::kSiteBookFileName, *GetParam().book);
    WriteAll(reports::kSiteBookWaitingFileName, GetParam().waiting);
    const reports::ReportOutcome written = reports::WriteSiteBookPage(".");
    EXPECT_EQ(written.kind, GetParam().kind) << written.sMessage;
    std::size_t at = 0;
    for (const std::string& said : GetParam().said) {
        at = written.sMessage.find(said, at);
        ASSERT_NE(at, std::string::npos) << said << " in\n" << written.sMessage;
    }
    const std::string page = ReadAll("Site book.html");
    at = 0;
    for (const std::string& shown : GetParam().onPage) {
        at = page.find(shown, at);
        ASSERT_NE(at, std::string::npos) << shown << " in\n" << page;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SiteBookWaitingLines, testing::ValuesIn(kWaitingCases),
                         [](const testing::TestParamInfo<WaitingCase>& info) {
                             return info.param.name;
                         });

// With no book beside it, a waiting file that is not a site book leaves nothing to show, so
// nothing is written.
TEST_F(SiteBookPageFile, AWaitingFileThatIsNoBookAloneMakesNoPage) {
    WriteAll(reports::kSiteBookWaitingFileName, "Name,Phone\r\n");
    const reports::ReportOutcome refused = reports::WriteSiteBookPage(".");
    EXPECT_EQ(refused.kind, reports::ReportOutcome::Kind::NotWritten);
    EXPECT_NE(refused.sMessage.find("Site book (waiting).csv\" is not a site book"),
              std::string::npos)
        << refused.sMessage;
}

// Sections let go on the way and sections kept to the end reach the file in the order of their
// first lines, and what was set aside for the page leaves nothing behind in the folder.
TEST_F(SiteBookPageFile, SectionsLetGoOnTheWayKeepTheirPlaces) {
    // Units 2 and 3 are identified on COM4 while unit 1, on COM3, stays open until its walk test
    // at 10:00, after both; the page still has to keep the order of their first lines.
    std::vector<SiteBookEntry> entries = {Line("08:00:00", reports::kEventIdentified, "1", "A01"),
                                          Line("09:00:00", reports::kEventIdentified, "2", "---"),
                                          Line("09:30:00", reports::kEventIdentified, "3", "---"),
                                          WalkTest("10:00:00", "1", "A01")};
    entries[1].sPort = entries[2].sPort = "COM4";
    WriteAll(reports::kSiteBookFileName, Book(entries));
    const reports::ReportOutcome written = reports::WriteSiteBookPage(".");
    ASSERT_EQ(written.kind, reports::ReportOutcome::Kind::Complete) << written.sMessage;
    const std::string page = ReadAll("Site book.html");
    const std::size_t first = page.find("<h2>Unit 1, position A01</h2>");
    const std::size_t second = page.find("<h2>Unit 2, position ---</h2>");
    const std::size_t third = page.find("<h2>Unit 3, position ---</h2>");
    ASSERT_NE(third, std::string::npos) << page;
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    // The page ends with the closing of its last section, and holds no NUL bytes.
    EXPECT_TRUE(page.ends_with("</section>\n</body></html>\n"));
    EXPECT_EQ(page.find('\0'), std::string::npos);
    // Only the book and its page remain: nothing set aside for the page is left in the folder.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"Site book.csv", "Site book.html"}));
}

// A hand-edited book: only a folder (or its report) beside the book is linked; any other text
// in the folder column is shown as text.
struct FolderCase {
    // The text put in the walk-test folder column, and whether the page should link it.
    const char* folder;
    bool linked;
};

void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << '"' << c.folder << '"';
}

class SiteBookFolderLink : public SiteBookPageFile,
                           public testing::WithParamInterface<FolderCase> {};

TEST_P(SiteBookFolderLink, OnlyAFolderBesideTheBookIsLinked) {
    // "sub/inner" does exist but is not directly beside the book, so only "walk test" qualifies
    // for a link.
    std::filesystem::create_directory("walk test");
    std::filesystem::create_directory("sub");
    std::filesystem::create_directory("sub/inner");
    SiteBookEntry entry = WalkTest("11:00:00", "1", "A01");
    entry.sWalkTestFolder = GetParam().folder;
    WriteAll(reports::kSiteBookFileName, Book({entry}));
    const reports::ReportOutcome written = reports::WriteSiteBookPage(".");
    ASSERT_EQ(written.kind, reports::ReportOutcome::Kind::Complete) << written.sMessage;
    const std::string page = ReadAll("Site book.html");
    EXPECT_EQ(page.find("<a href") != std::string::npos, GetParam().linked);
    // Linked or not, the folder text is shown, HTML-escaped.
    EXPECT_NE(page.find(reports::HtmlEscape(GetParam().folder)), std::string::npos);
    EXPECT_EQ(page.find("href=\"javascript"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SiteBookFolderLink,
    testing::Values(FolderCase{"walk test", true}, FolderCase{"javascript:alert(1);//", false},
                    FolderCase{"javascript:alert(1)", false}, FolderCase{"sub/inner", false},
                    FolderCase{"..", false}, FolderCase{"/etc", false},
                    FolderCase{"https://example.org/x", false}, FolderCase{"missing", false}));

// Bytes that are not UTF-8, and control characters, never reach a page that says it is UTF-8.
TEST(SiteBookPage, TextThatIsNotUtf8IsReplaced) {
    SiteBookEntry entry = Line("10:00:00", reports::kEventIdentified, "1", "A01");
    // Invalid bytes, a NUL, a C0 and a C1 control (U+0085, which HTML also forbids).
    entry.sModel = std::string("Halv\xFF\xC3(exa", 10) + std::string(1, '\0') + "\x01\xC2\x85";
    entry.sPosition = "Zaun Nord \xE2\x80\x93 \xF0\x9F\x93\xA1";
    const std::string page =
        reports::SiteBookHtml(reports::ReadSiteBookText(Book({entry})), LinkToFolder);
    // "\xEF\xBF\xBD" is U+FFFD in UTF-8: the two invalid bytes, the NUL and both controls become
    // five replacement characters, and "(" after "\xC3" is kept.
    EXPECT_NE(page.find("Halv\xEF\xBF\xBD\xEF\xBF\xBD(exa\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"),
              std::string::npos);
    EXPECT_EQ(page.find("\xC2\x85"), std::string::npos);
    EXPECT_EQ(page.find('\0'), std::string::npos);
    EXPECT_EQ(page.find('\x01'), std::string::npos);
    // Valid three- and four-byte sequences pass through unchanged.
    EXPECT_NE(page.find("Zaun Nord \xE2\x80\x93 \xF0\x9F\x93\xA1"), std::string::npos)
        << "valid UTF-8 is kept";
}

// Larger than a book could be when it was read whole: a stretch of NUL bytes without a line end
// (a file extended by a crash) is one damaged line, and the lines after it are read.
TEST_F(SiteBookPageFile, ABookOfAnySizeGetsItsPage) {
    const std::string start = Book({Line("10:00:00", reports::kEventIdentified, "1", "A01")});
    WriteAll(reports::kSiteBookFileName, start);
    // resize_file fills the extension with zero bytes: 65 MiB of NULs with no line end.
    std::filesystem::resize_file(reports::kSiteBookFileName, start.size() + (65u << 20));
    std::ofstream(reports::kSiteBookFileName, std::ios::binary | std::ios::app)
        << "\r\n" + reports::SiteBookLine(WalkTest("11:00:00", "1", "A01"), ',');
    const reports::ReportOutcome written = reports::WriteSiteBookPage(".");
    ASSERT_EQ(written.kind, reports::ReportOutcome::Kind::Incomplete) << written.sMessage;
    EXPECT_NE(written.sMessage.find("\nLine 3: longer than 1 MiB"), std::string::npos)
        << written.sMessage;
    const std::string page = ReadAll("Site book.html");
    EXPECT_NE(page.find("1 detector, 2 events."), std::string::npos);
    EXPECT_EQ(page.find("Never walk-tested"), std::string::npos);
}

TEST_F(SiteBookPageFile, AWalkTestFolderNoFileCanHaveStillGetsItsPage) {
    SiteBookEntry odd = WalkTest("11:00:00", "1", "A01");
    // A folder name of 5000 characters is still shown on the page as text, and the page is still
    // Complete.
    odd.sWalkTestFolder = std::string(5000, 'x');
    WriteAll(reports::kSiteBookFileName, Book({odd}));
    const reports::ReportOutcome written = reports::WriteSiteBookPage(".");
    ASSERT_EQ(written.kind, reports::ReportOutcome::Kind::Complete) << written.sMessage;
    EXPECT_NE(ReadAll("Site book.html").find(odd.sWalkTestFolder), std::string::npos);
}

} // namespace
} // namespace reports_test
