// The start-up's crash check and the sender: which logs give a report, the
// three tries of a report, where reports go and when nothing is sent.
#include "crash_fixture.hpp"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using quarn::crash_report::pending_file;
using quarn::crash_report::read_file;
using quarn::crash_report::sent_file;
using quarn::crash_report::tries_file;
using saves_test::CrashReportTest;

constexpr char crashed_log[] =
    "[log] started\n[firstrun] app up\n[crash] signal 11 (Segmentation fault). Call stack:\n";

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(CrashReportTest, ACrashedRunIsReportedAndSent) {
    write(app_folder() / "quarn.prev.log", crashed_log);
    const std::string log = start();
    EXPECT_TRUE(has(log, "[crash-report] the last run crashed: a report waits to be sent (")) << log;
    EXPECT_TRUE(has(log, "[crash-report] sent (")) << log;
    ASSERT_EQ(server_.received().size(), 1u);
    EXPECT_EQ(server_.received()[0].path, "/reports/crash");
    EXPECT_EQ(server_.received()[0].content_type, "text/plain; charset=utf-8");
    EXPECT_EQ(server_.received()[0].body, read_file(sent_file()));
    EXPECT_TRUE(has(read_file(sent_file()), "[crash] signal 11"));
    EXPECT_FALSE(fs::exists(pending_file()));
}

TEST_F(CrashReportTest, CrashesWhileClosingAreNotReported) {
    for (const char* closing : {"Unable to shutdown debugger plugin\n", "[firstrun] main menu: leaving\n"}) {
        write(app_folder() / "quarn.prev.log", std::string("[log] started\n") + closing + "[crash] signal 6\n");
        const std::string log = start();
        EXPECT_TRUE(has(log, "[crash-report] the last run crashed while closing: not reported")) << closing;
        EXPECT_FALSE(fs::exists(pending_file()));
    }
    EXPECT_TRUE(server_.received().empty());
}

TEST_F(CrashReportTest, AnOlderPendingReportIsSentWithoutANewCrash) {
    write(app_folder() / "quarn.prev.log", "[log] a clean run\n");
    write(pending_file(), "an older report\n");
    start();
    ASSERT_EQ(server_.received().size(), 1u);
    EXPECT_EQ(server_.received()[0].body, "an older report\n");
    EXPECT_EQ(read_file(sent_file()), "an older report\n");
}

TEST_F(CrashReportTest, ThreeFailedStartsDropTheReport) {
    server_.answer(503);
    write(app_folder() / "quarn.prev.log", crashed_log);
    EXPECT_TRUE(has(start(), "[crash-report] not sent (HTTP 503): again at the next start (1 of 3)"));
    EXPECT_EQ(read_file(tries_file()), "1");
    write(app_folder() / "quarn.prev.log", "[log] clean\n");
    EXPECT_TRUE(has(start(), "[crash-report] not sent (HTTP 503): again at the next start (2 of 3)"));
    const std::string third = start();
    EXPECT_TRUE(has(third, "[crash-report] not sent (HTTP 503), the last of 3 tries: dropped")) << third;
    EXPECT_FALSE(fs::exists(pending_file()));
    EXPECT_FALSE(fs::exists(tries_file()));
    EXPECT_EQ(server_.received().size(), 3u);
}

TEST_F(CrashReportTest, ASuccessAfterAFailureClearsTheTries) {
    server_.answer(500);
    write(app_folder() / "quarn.prev.log", crashed_log);
    start();
    server_.answer(204);
    write(app_folder() / "quarn.prev.log", "[log] clean\n");
    start();
    EXPECT_FALSE(fs::exists(tries_file()));
    EXPECT_TRUE(has(read_file(sent_file()), "Velmor crash report\n"));
}

TEST_F(CrashReportTest, ANewCrashRestartsTheCount) {
    write(tries_file(), "2");
    write(pending_file(), "old\n");
    server_.answer(500);
    write(app_folder() / "quarn.prev.log", crashed_log);
    EXPECT_TRUE(has(start(), "(1 of 3)"));
}

TEST_F(CrashReportTest, AnUnreachableServerAndAnEmptyReportCountAsStatus0) {
    set_env("QUARN_CRASH_REPORT_URL", "https://127.0.0.1:1/reports/crash");
    write(pending_file(), "a report\n");
    write(app_folder() / "quarn.prev.log", "");
    EXPECT_TRUE(has(start(), "not sent (HTTP 0): again at the next start (1 of 3)"));
    set_env("QUARN_CRASH_REPORT_URL", server_.base() + "/reports/crash");
    write(pending_file(), "");
    EXPECT_TRUE(has(start(), "not sent (HTTP 0): again at the next start (2 of 3)"));
    EXPECT_TRUE(server_.received().empty());
}

TEST_F(CrashReportTest, ReportsGoBesideTheSeasonServer) {
    set_env("QUARN_CRASH_REPORT_URL", std::nullopt);
    struct Case {
        const char* server;
        const char* endpoint;
    };
    for (const Case& c :
         {Case{"https://season.example/paks/", "https://season.example/reports/crash"},
          Case{"https://season.example/v2/", "https://season.example/v2/reports/crash"}, Case{"", ""}}) {
        server() = c.server;
        EXPECT_EQ(quarn::crash_report::endpoint(), c.endpoint) << c.server;
    }
    set_env("QUARN_CRASH_REPORT_URL", "https://elsewhere.example/r");
    server() = "https://season.example/paks/";
    EXPECT_EQ(quarn::crash_report::endpoint(), "https://elsewhere.example/r");
}

TEST_F(CrashReportTest, WithoutAUsableServerTheReportWaitsUncounted) {
    set_env("QUARN_CRASH_REPORT_URL", std::nullopt);
    write(pending_file(), "a report\n");
    write(app_folder() / "quarn.prev.log", "");
    EXPECT_TRUE(has(start(), "[crash-report] this build has no server to send to; kept"));
    for (const char* plain : {"http://season.example/reports/crash", "http://localhost.example/r"}) {
        set_env("QUARN_CRASH_REPORT_URL", plain);
        EXPECT_TRUE(has(start(), "[crash-report] the report server's address isn't HTTPS: kept")) << plain;
    }
    EXPECT_FALSE(fs::exists(tries_file()));
    EXPECT_EQ(read_file(pending_file()), "a report\n");
}

TEST_F(CrashReportTest, WithTheSettingOffNothingIsReadBuiltOrSent) {
    setting() = false;
    write(app_folder() / "quarn.prev.log", crashed_log);
    write(pending_file(), "waiting\n");
    EXPECT_EQ(start(), "");
    EXPECT_TRUE(server_.received().empty());
    EXPECT_EQ(read_file(pending_file()), "waiting\n");
}

TEST_F(CrashReportTest, TurningTheSettingOnSavesAtOnce) {
    setting() = false;
    testing::internal::CaptureStderr();
    quarn::set_crash_reports(true);
    EXPECT_TRUE(has(testing::internal::GetCapturedStderr(), "[crash-report] Send Crash Reports on\n"));
    EXPECT_TRUE(quarn::crash_reports_on());
    EXPECT_EQ(saves_of_config(), 1);
}

TEST_F(CrashReportTest, ThePreviewShowsTheReportSentOrOneBuiltNow) {
    write(app_folder() / "quarn.log", "[log] now\n");
    bool sent = true;
    std::vector<std::string> blocks = quarn::crash_report_preview(sent);
    EXPECT_FALSE(sent);
    ASSERT_FALSE(blocks.empty());
    EXPECT_TRUE(blocks[0].starts_with("Velmor crash report\n"));
    write(sent_file(), "the sent one\n");
    blocks = quarn::crash_report_preview(sent);
    EXPECT_TRUE(sent);
    EXPECT_EQ(blocks, std::vector<std::string>{"the sent one\n"});
}

} // namespace
