// The walk-test report on POSIX: links, FIFOs, folders and unreadable files where the page or
// the recording's files should be, and a run out of memory.
#include "reports/WalkTestReport.h"

#include "WalkTestReportFixture.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using reports::ReportOutcome;
using reports_test::Images;
using reports_test::kFolder;
using reports_test::kPictures;
using reports_test::kSummaryName;
using reports_test::Png;
namespace fs = std::filesystem;

// Each test runs in the temporary working directory the fixture provides, so every path below is
// relative to it. Listing() with no argument is compared with the recording folder and, where a
// page is expected, the page beside it.
class WalkTestReportPosix : public reports_test::WalkTestReportFixture {
protected:
    // The page the report is expected to write: the folder's name with ".html" added, beside the
    // folder, e.g. "2015-03-05 14'07'33.html".
    static std::string Page() { return std::string(kFolder) + ".html"; }

    // The report under an address-space limit a little above what the process holds now, so
    // that reading a picture of some megabytes fails. Exits 2 for no page, as `mirelund
    // --report` does, and 3 when it left a file behind.
    [[noreturn]] static void ReportWithLittleMemory() {
        // Stays zero if the file cannot be read, which leaves only the 4 MiB headroom as the cap.
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        // The first field of /proc/self/statm is the process's total size in pages; times the page
        // size, plus 4u << 20 = 4194304 bytes, gives the cap. With 10000 pages of 4096 bytes that
        // is 40960000 + 4194304 = 45154304 bytes, too little room for the 12 MiB picture the test
        // sets up.
        const rlim_t limit = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + (4u << 20);
        // Soft and hard limit are set alike, so the child cannot raise the soft limit above it.
        const rlimit cap{limit, limit};
        ::setrlimit(RLIMIT_AS, &cap);
        // Runs in the death-test child, so the cap and whatever it does stay out of the test
        // runner's own process.
        const ReportOutcome outcome = reports::WriteWalkTestReport(kFolder);
        // The message goes to stderr, where EXPECT_EXIT looks for "memory".
        std::fprintf(stderr, "%s\n", outcome.sMessage.c_str());
        // Anything beside the recording folder, a page or a leftover temporary file, exits 3,
        // which the expected code 2 does not match.
        if (Listing() != std::vector<std::string>{kFolder}) {
            // std::_Exit ends the child at once, without running destructors or atexit handlers.
            std::_Exit(3);
        }
        // Exits 2 only when no page was written; a page written despite the cap exits 0 and fails
        // the test.
        std::_Exit(outcome.kind == ReportOutcome::Kind::NotWritten ? 2 : 0);
    }
};

// Something already at the page's name, by mistake or by a prank.
struct PageInTheWayCase {
    // Printed for the case and, through the instantiation's name generator, used as the test's
    // name.
    const char* name;
    // Creates the obstacle at the page's path before the report runs.
    void (*make)(const std::string& page);
    // The expected end of the operator's message, after "Cannot write file \"<absolute page
    // path>\": ".
    const char* reason;
};

// Found by googletest through argument-dependent lookup, so a case is printed by its name rather
// than as raw bytes.
void PrintTo(const PageInTheWayCase& c, std::ostream* out) {
    *out << c.name;
}

class PageInTheWay : public WalkTestReportPosix,
                     public ::testing::WithParamInterface<PageInTheWayCase> {};

// The listing is taken after the obstacle is made and must match afterwards: the obstacle stays
// and no temporary file is left beside it.
TEST_P(PageInTheWay, IsLeftAsItIsAndNoPageIsWritten) {
    MakeRecording(kFolder, kPictures);
    // The target of the LinkToAFile case; its unchanged text shows the report did not write
    // through the link.
    WriteAll("unrelated.txt", "someone else's file");
    GetParam().make(Page());
    const std::vector<std::string> before = Listing();

    const ReportOutcome outcome = reports::WriteWalkTestReport(kFolder);
    EXPECT_EQ(outcome.kind, ReportOutcome::Kind::NotWritten);
    EXPECT_TRUE(outcome.sPath.empty());
    // The path in the message is absolute, as fs::absolute gives it, though the report was given a
    // relative folder.
    EXPECT_NE(outcome.sMessage.find("Cannot write file \"" + fs::absolute(Page()).string() +
                                    "\": " + GetParam().reason),
              std::string::npos)
        << outcome.sMessage;
    EXPECT_EQ(Listing(), before);
    EXPECT_EQ(ReadAll("unrelated.txt"), "someone else's file");
}

// A dangling link gets the same reason as a link to a file, so the link itself is judged, not its
// target; a folder and a FIFO both fail as not regular files.
INSTANTIATE_TEST_SUITE_P(
    WalkTestReportPosix, PageInTheWay,
    ::testing::Values(
        PageInTheWayCase{"LinkToAFile",
                         [](const std::string& page) { fs::create_symlink("unrelated.txt", page); },
                         "it is a symbolic link"},
        PageInTheWayCase{"DanglingLink",
                         [](const std::string& page) { fs::create_symlink("nowhere.txt", page); },
                         "it is a symbolic link"},
        PageInTheWayCase{"Folder", [](const std::string& page) { fs::create_directory(page); },
                         "it is not a regular file"},
        PageInTheWayCase{"Fifo", [](const std::string& page) { ::mkfifo(page.c_str(), 0600); },
                         "it is not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

// The replaced page keeps its 0640 bits, and the listing shows no temporary file beside it.
TEST_F(WalkTestReportPosix, AnEarlierPageIsReplacedAndKeepsItsPermissions) {
    MakeRecording(kFolder, kPictures);
    WriteAll(Page(), "an earlier page");
    fs::permissions(Page(), fs::perms(0640));
    const ReportOutcome outcome = reports::WriteWalkTestReport(kFolder);
    ASSERT_EQ(outcome.kind, ReportOutcome::Kind::Complete) << outcome.sMessage;
    EXPECT_EQ(Images(ReadAll(Page())).size(), kPictures.size());
    EXPECT_EQ(fs::status(Page()).permissions(), fs::perms(0640));
    EXPECT_EQ(Listing(), (std::vector<std::string>{kFolder, Page()}));
}

// Three of the four listed pictures are made unreadable in different ways; only the Stop Recording
// picture stays readable, hence one image.
TEST_F(WalkTestReportPosix, PicturesThatCannotBeReadSayWhy) {
    MakeRecording(kFolder, kPictures);
    const fs::path folder = kFolder;
    fs::remove(folder / kPictures[0]);
    // Reading a folder as a file fails with EISDIR, whose system text is expected verbatim.
    fs::create_directory(folder / kPictures[0]);
    fs::remove(folder / kPictures[1]);
    // A FIFO is reported as not a regular file rather than read.
    ASSERT_EQ(::mkfifo((folder / kPictures[1]).c_str(), 0600), 0);
    WriteAll("elsewhere.png", Png(2, 2, 5));
    fs::remove(folder / kPictures[2]);
    // The absolute target makes the link resolve from inside the folder; it is still refused as a
    // link and not followed to the readable picture.
    fs::create_symlink(fs::absolute("elsewhere.png"), folder / kPictures[2]);

    const ReportOutcome outcome = reports::WriteWalkTestReport(kFolder);
    ASSERT_EQ(outcome.kind, ReportOutcome::Kind::Incomplete) << outcome.sMessage;
    const auto said = [&](const std::string& name, const std::string& reason) {
        return outcome.sMessage.find("\"" + name + "\" listed in \"" + kSummaryName +
                                     "\" cannot be read: " + reason + ".") != std::string::npos;
    };
    EXPECT_TRUE(said(kPictures[0], std::strerror(EISDIR))) << outcome.sMessage;
    EXPECT_TRUE(said(kPictures[1], "it is not a regular file")) << outcome.sMessage;
    EXPECT_TRUE(said(kPictures[2], "it is a symbolic link, which is not followed"))
        << outcome.sMessage;
    EXPECT_EQ(Images(ReadAll(outcome.sPath)).size(), 1u);
}

// The summary becomes a folder: its read error is reported instead of complaints about absent
// count lines, and all four pictures are still embedded.
TEST_F(WalkTestReportPosix, ASummaryThatCannotBeReadSaysWhyInsteadOfMissingCounts) {
    MakeRecording(kFolder, kPictures);
    const fs::path summary = fs::path(kFolder) / kSummaryName;
    fs::remove(summary);
    fs::create_directory(summary);
    const ReportOutcome outcome = reports::WriteWalkTestReport(kFolder);
    ASSERT_EQ(outcome.kind, ReportOutcome::Kind::Incomplete) << outcome.sMessage;
    EXPECT_NE(outcome.sMessage.find("The summary \"" + std::string(kSummaryName) +
                                    "\" cannot be read: " + std::strerror(EISDIR) + "."),
              std::string::npos)
        << outcome.sMessage;
    EXPECT_EQ(outcome.sMessage.find("has no line"), std::string::npos) << outcome.sMessage;
    EXPECT_EQ(Images(ReadAll(outcome.sPath)).size(), kPictures.size());
}

// Both a picture and the summary lose all permission bits, and each message carries the text of
// strerror(EACCES).
TEST_F(WalkTestReportPosix, FilesWithoutReadPermissionSayPermissionDenied) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads a file whatever its permission bits";
    }
    MakeRecording(kFolder, kPictures);
    fs::permissions(fs::path(kFolder) / kPictures[1], fs::perms::none);
    fs::permissions(fs::path(kFolder) / kSummaryName, fs::perms::none);
    const ReportOutcome outcome = reports::WriteWalkTestReport(kFolder);
    ASSERT_EQ(outcome.kind, ReportOutcome::Kind::Incomplete) << outcome.sMessage;
    const std::string denied = std::strerror(EACCES);
    EXPECT_NE(outcome.sMessage.find("\"" + kPictures[1] + "\" cannot be read: " + denied),
              std::string::npos)
        << outcome.sMessage;
    EXPECT_NE(
        outcome.sMessage.find("\"" + std::string(kSummaryName) + "\" cannot be read: " + denied),
        std::string::npos)
        << outcome.sMessage;
}

TEST_F(WalkTestReportPosix, RunningOutOfMemoryEndsWithAMessageAndNoPage) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's shadow memory does not fit an address-space limit";
#endif
    MakeRecording(kFolder, kPictures);
    // 12u << 20 = 12582912 bytes, three times the 4 MiB headroom above the process's size.
    fs::resize_file(fs::path(kFolder) / kPictures[1], 12u << 20);
    // The threadsafe style starts the test binary afresh for the child, so the address-space cap
    // applies to a new process running only this test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Passes only on exit code 2 with "memory" in the child's stderr.
    EXPECT_EXIT(ReportWithLittleMemory(), ::testing::ExitedWithCode(2), "memory");
}

} // namespace
