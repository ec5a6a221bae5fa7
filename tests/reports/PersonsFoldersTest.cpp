// Every file the tool keeps, in folders named as people name them: with umlauts, in Cyrillic,
// and in a script outside every ANSI code page at once. On Windows these names reach the file
// system only through the wide calls; a narrow call cannot name them.
#include "WalkTestReportFixture.h"
#include "support/TempDirFixture.h"

#include "files/FileReplace.h"
#include "files/Utf8Path.h"
#include "link/TrafficLogFile.h"
#include "records/IniFile.h"
#include "reports/ReportHtml.h"
#include "reports/SiteBook.h"
#include "reports/SiteBookPage.h"
#include "reports/WalkTestReport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace reports_test {
namespace {

using files::PathFromUtf8;
using files::Utf8FromPath;

// Each parameter is a folder name; every test works inside "<name>/Mirelund", so every file name
// the tool builds runs through that name on its way to the file system.
class PersonsFolder : public testing_support::TempDirFixture,
                      public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        testing_support::TempDirFixture::SetUp();
        // The path is relative, so it lands in the current directory; create_directories returns
        // true only when it actually created something, so a folder left over from an earlier run
        // stops the test here.
        ASSERT_TRUE(std::filesystem::create_directories(PathFromUtf8(GetParam()) / "Mirelund"));
        // Stored as absolute UTF-8 so later checks can compare it byte for byte with the parameter
        // and with paths the tool returns.
        work = Utf8FromPath(std::filesystem::absolute(PathFromUtf8(GetParam()) / "Mirelund"));
    }
    // Joins a name under the work folder through std::filesystem::path, so the separator is the
    // platform's preferred one, exactly as the tool's own joins produce it.
    std::string In(const std::string& name) const {
        return Utf8FromPath(PathFromUtf8(work) / PathFromUtf8(name));
    }
    std::string work; // the absolute name, as UTF-8
};

TEST_P(PersonsFolder, NamesSurviveTheWayToTheFileSystemAndBack) {
    const std::string name = std::string(GetParam()) + "/Site book.csv";
    // A round trip through path must give back the same bytes; any lossy conversion would change
    // the umlauts or the Cyrillic.
    EXPECT_EQ(Utf8FromPath(PathFromUtf8(name)), name);
    EXPECT_TRUE(std::filesystem::is_directory(PathFromUtf8(work)));
    EXPECT_NE(work.find(GetParam()), std::string::npos) << work;
}

TEST_P(PersonsFolder, SettingsTrafficLogRecordingAndSiteBookAreWrittenAndReadBack) {
    // The value is read back through a second IniFile, so it must come from the file on disk and
    // not from the first object's memory.
    records::IniFile settings(In("Mirelund.ini"));
    ASSERT_TRUE(settings.WriteString("Connection", "ComPort", "37").bWritten);
    EXPECT_EQ(records::IniFile(In("Mirelund.ini")).ReadString("Connection", "ComPort", ""), "37");

    // The log must already exist for TakeExisting; on failure its system error is printed.
    WriteAll(PathFromUtf8(In("Mirelund.log")), "");
    detlink::TrafficLogFile log;
    ASSERT_EQ(log.TakeExisting(In("Mirelund.log")), detlink::TrafficLogFile::Take::Taken)
        << log.SystemError();
    ASSERT_TRUE(log.AppendLine("Inp: 01 02\r\n"));
    EXPECT_EQ(ReadAll(PathFromUtf8(In("Mirelund.log"))), "Inp: 01 02\r\n");

    const std::string recording = In(kFolder);
    ASSERT_TRUE(std::filesystem::create_directory(PathFromUtf8(recording)));
    std::string summary;
    // Each picture is written as a PNG and named in the summary in the same order, one name per
    // CRLF-ended line.
    for (const std::string& picture : kPictures) {
        const std::string png = Png(8, 4, 90);
        ASSERT_TRUE(
            files::ReplaceFile(recording + "/" + picture, png, files::Links::Follow).bWritten);
        summary += picture + "\r\n";
    }
    ASSERT_TRUE(
        files::ReplaceFile(recording + "/" + kSummaryName, summary + kCounts, files::Links::Follow)
            .bWritten);
    // The report is written beside the recording folder as "<folder>.html", with one image for
    // each picture.
    const reports::ReportOutcome report = reports::WriteWalkTestReport(recording);
    EXPECT_EQ(report.kind, reports::ReportOutcome::Kind::Complete) << report.sMessage;
    EXPECT_EQ(report.sPath, recording + ".html");
    EXPECT_EQ(Images(ReadAll(PathFromUtf8(recording + ".html"))).size(), kPictures.size());

    reports::SiteBookEntry entry;
    entry.sDateTime = "2015-03-05 14:08:03";
    entry.sEvent = reports::kEventWalkTest;
    entry.sPosition = GetParam();
    entry.sWalkTestFolder = kFolder;
    entry.walkTestCounts = {"1", "0", "0", "0", "0", "0", "0", "0"};
    // Append returns an empty string when the line was added.
    EXPECT_EQ(reports::SiteBook(In(reports::kSiteBookFileName), '.').Append(entry), "");
    const reports::ReportOutcome page = reports::WriteSiteBookPage(work);
    ASSERT_EQ(page.kind, reports::ReportOutcome::Kind::Complete) << page.sMessage;
    const std::string html = ReadAll(PathFromUtf8(In("Site book.html")));
    // The walk test is linked to its report, found beside the book.
    EXPECT_NE(html.find("href=\"" + reports::HtmlEscape(kFolder) + ".html\""), std::string::npos);
    // The position, the parameter itself, reaches the page as the same UTF-8 bytes.
    EXPECT_NE(html.find(GetParam()), std::string::npos);
}

// The pages of the folder the tool was started in, as "mirelund --site-book" writes them.
TEST_P(PersonsFolder, TheCurrentFoldersSiteBookPageIsWritten) {
    // Relative names below now resolve inside the work folder.
    std::filesystem::current_path(PathFromUtf8(work));
    reports::SiteBookEntry entry;
    entry.sDateTime = "2015-03-05 14:08:03";
    entry.sEvent = reports::kEventIdentified;
    ASSERT_EQ(reports::SiteBook(reports::kSiteBookFileName, ',').Append(entry), "");
    // The page path is expected as the absolute name under work, so "." is resolved to the
    // folder's full name, and that name has to survive the round trip too.
    const reports::ReportOutcome page = reports::WriteSiteBookPage(".");
    ASSERT_EQ(page.kind, reports::ReportOutcome::Kind::Complete) << page.sMessage;
    EXPECT_EQ(page.sPath, In("Site book.html"));
    EXPECT_TRUE(std::filesystem::is_regular_file("Site book.html"));
}

INSTANTIATE_TEST_SUITE_P(Names, PersonsFolder,
                         testing::Values("Jörg Müller", "Иван Петров", "Объект Müller 東京"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // gtest test names allow only letters, digits and underscores, so the
                             // index stands in for the names.
                             return std::to_string(info.index);
                         });

} // namespace
} // namespace reports_test
