// The hour that repeats when the clocks go back (Europe/Berlin, 31 October 2027, 02:00 to 03:00
// twice): the site book's page and the walk-test report keep the order things happened in.
#include "WalkTestReportFixture.h"
#include "support/TempDirFixture.h"

#include "catalogue/DateTime.h"
#include "records/RecordNames.h"
#include "reports/SiteBookPage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

namespace reports_test {
namespace {

// 2027-10-31 01:00:00 UTC: the clocks in Berlin go back from 03:00 summer time to 02:00.
constexpr std::time_t kClocksGoBack = 1824944400;

class ClockChange : public WalkTestReportFixture {
protected:
    void SetUp() override {
        WalkTestReportFixture::SetUp();
        if (const char* zone = std::getenv("TZ"))
            previousZone = zone;
        ::setenv("TZ", "Europe/Berlin", 1);
        ::tzset();
    }
    void TearDown() override {
        if (previousZone)
            ::setenv("TZ", previousZone->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        WalkTestReportFixture::TearDown();
    }

    // The local time the tool's clock reads `offset` seconds from the change, in its days.
    static double LocalAt(long offset) {
        const std::time_t at = kClocksGoBack + offset;
        std::tm local{};
        ::localtime_r(&at, &local);
        return catalogue::EncodeDateTime({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                          local.tm_hour, local.tm_min, local.tm_sec, 0});
    }

    static reports::SiteBookEntry Detector() {
        reports::SiteBookEntry e;
        e.sPort = "COM3";
        e.sUnitId = "12";
        e.sPosition = "A01";
        return e;
    }

private:
    std::optional<std::string> previousZone;
};

TEST_F(ClockChange, TheFixtureCrossesTheRepeatedHour) {
    EXPECT_EQ(catalogue::FormatDateAndTime(LocalAt(-17)), "2027-10-31 02:59:43");
    EXPECT_EQ(catalogue::FormatDateAndTime(LocalAt(19)), "2027-10-31 02:00:19");
}

// An identification before the change and a walk test after it: the page shows them in the
// book's order, not by their repeated local times.
TEST_F(ClockChange, ThePageKeepsTheBooksOrderAcrossTheRepeatedHour) {
    reports::SiteBook book(reports::kSiteBookFileName, '.');
    const auto booked = [&](long offset, std::string event) {
        reports::SiteBookEntry e = Detector();
        e.sDateTime = catalogue::FormatDateAndTime(LocalAt(offset));
        e.sEvent = std::move(event);
        ASSERT_EQ(book.Append(e), "");
    };
    booked(-17, reports::kEventIdentified);
    booked(-5, reports::kEventSettingsConfirmed);
    booked(19, reports::kEventWalkTest);
    const std::string page =
        reports::SiteBookHtml(reports::ReadSiteBookText(ReadAll(reports::kSiteBookFileName)),
                              [](const std::string&) { return std::string(); });
    const std::size_t identified = page.find("<td>2027-10-31 02:59:43</td><td>Identified");
    const std::size_t confirmed = page.find("<td>2027-10-31 02:59:55</td><td>Settings confirmed");
    const std::size_t walkTest = page.find("<td>2027-10-31 02:00:19</td><td>Walk test");
    ASSERT_NE(walkTest, std::string::npos) << page;
    EXPECT_LT(identified, confirmed) << page;
    EXPECT_LT(confirmed, walkTest) << page;
    EXPECT_NE(page.find("first booked 2027-10-31 02:59:43"), std::string::npos) << page;
}

// A recording started 15 s before the change: it started at 02:59:45, though its later pictures
// are named 02:00:02 and on.
TEST_F(ClockChange, TheReportsStartIsItsFirstPictureInRecordingOrder) {
    const std::string folder = records::RecordFolderName(LocalAt(-15));
    std::filesystem::create_directory(folder);
    std::string summary;
    std::uint8_t shade = 0;
    for (const auto& [offset, label] :
         {std::pair{-15L, "Start Recording"}, std::pair{2L, "Alarm 1"},
          std::pair{9L, "Stop Recording"}}) {
        const std::string name = records::PictureName(LocalAt(offset), label);
        WriteAll(std::filesystem::path(folder) / name, Png(8, 4, shade += 40));
        summary += name + "\r\n";
    }
    WriteAll(std::filesystem::path(folder) / records::SummaryName(LocalAt(10)), summary + kCounts);

    const reports::ReportOutcome outcome = reports::WriteWalkTestReport(folder);
    ASSERT_EQ(outcome.kind, reports::ReportOutcome::Kind::Complete) << outcome.sMessage;
    const std::string page = ReadAll(outcome.sPath);
    EXPECT_NE(page.find("Walk test of 2027-10-31, started 02:59:45"), std::string::npos) << page;
    EXPECT_LT(page.find("Start Recording"), page.find("Alarm 1")) << page;
}

} // namespace
} // namespace reports_test
