// The program's start path with crash reports: a run that crashes in a
// child process during a match leaves its log with the game's state; the
// next start, with reports allowed, finds the crash, writes a scrubbed
// report and sends it to the report server (here a real HTTPS server on
// loopback).
#include <quarn/content_services.hpp>
#include <quarn/dev_monitor.hpp>
#include <quarn/platform.hpp>
#include <quarn/save_services.hpp>
#include <quarn/settings_services.hpp>

#include <dideve/config_path.hpp>
#include <dideveui/file.hpp>
#include <https_test_server.hpp>
#include <main_segment/names.hpp>
#include <velmor_test/child_process.hpp>
#include <velmor_test/console_ram.hpp>
#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr char child_role_variable[] = "VELMOR_CRASH_START_CHILD";

// Variables set for both children; put back after the test.
class ScopedEnv {
public:
    void set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A run of the program as a child: this test binary started afresh (a
// fork of this threaded process could inherit a lock held by another
// thread, so the child only makes system calls until it starts again),
// running only the child test below with `role`. The log takes over the
// child's standard streams.
int run_child(const fs::path& folder, const char* role) {
    const std::string program = fs::read_symlink("/proc/self/exe").string();
    const std::string terminal_path = (folder / "terminal.txt").string();
    const std::vector<std::pair<std::string, std::string>> settings{{child_role_variable, role}};
    const velmor_test::ChildEnvironment environment(settings);
    const pid_t child = ::fork();
    if (child == 0) {
        const int terminal = ::open(terminal_path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        ::dup2(terminal, 1);
        ::dup2(terminal, 2);
        char filter[] = "--gtest_filter=CrashReportStartChild.Run";
        char* const arguments[] = {const_cast<char*>(program.c_str()), filter, nullptr};
        ::execve(program.c_str(), arguments, environment.get());
        std::_Exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The two runs of the program; started only by run_child.
TEST(CrashReportStartChild, Run) {
    const char* role = std::getenv(child_role_variable);
    if (role == nullptr)
        GTEST_SKIP() << "started by CrashReportStart";
    if (std::string(role) == "crash") {
        // The crash handler's game-state lines, as the start registers
        // them, over a match in the third quarter between team slots 3 and
        // 12, whose roster pointers the team tables hold.
        quarn::log_crash_details(quarn_crash_details);
        quarn::log_init(dideveui::file::get_app_folder_path(), "1.0.5");
        static velmor_test::ConsoleRam ram;
        ram.write_word(main_segment::game_phase, 2);
        ram.write_word(main_segment::period_index, 2);
        ram.write_word(main_segment::team_id, 3);
        ram.write_word(main_segment::team_b, 12);
        ram.write_word(main_segment::team_table + 300, 0x80401000);
        ram.write_word(main_segment::team_table + 1200, 0x80402000);
        ram.write_word(0x80720C74, 0x80403000);
        quarn::monitor_set_rdram(ram.rdram());
        std::fprintf(stderr, "[log] app folder /home/velmor-tester-q/.local/share/Velmor\n");
        std::fprintf(stderr, "[rom] imported /media/vtesterq/Quarn Secret Copy.z64\n");
        std::fprintf(stderr, "[sync] fetching ?token=planted-token-991&week=3 as vtesterq\n");
        std::fprintf(stderr, "[net] peer 10.44.3.21 says Authorization: Bearer planted.bearer.77\n");
        std::fprintf(stderr, "[firstrun] setup: shown\n");
        // The lines are in the log before the crash, however slowly the
        // log's pump runs (under the sanitizers).
        quarn::log_drain();
        std::raise(SIGSEGV);
    }
    quarn::log_init(dideveui::file::get_app_folder_path(), "1.0.5");
    // The setting lives in the General settings, as in the program.
    dideve::register_config_path(dideveui::file::get_app_folder_path());
    quarn::install_product_ui_services();
    quarn::init_config();
    quarn::install_savestate_services();
    quarn::install_crash_report_services();
    quarn::set_crash_reports(true);
    quarn::crash_report_at_start();
    velmor_test::wait_until([] { return !quarn::crash_report::sending_now(); });
    quarn::log_shutdown();
    quarn::log_drain();
    std::_Exit(0);
}

TEST(CrashReportStart, ACrashInOneRunIsReportedScrubbedAndSentByTheNext) {
    const fs::path app_folder = fs::temp_directory_path() / ("velmor-crash-start-" + std::to_string(::getpid()));
    fs::remove_all(app_folder);
    fs::create_directories(app_folder);
    velmor_test::HttpsTestServer server;
    ScopedEnv env;
    env.set("APP_FOLDER_PATH", app_folder.string());
    env.set("HOME", "/home/velmor-tester-q");
    env.set("USER", "vtesterq");
    env.set("SSL_CERT_FILE", velmor_test::HttpsTestServer::certificate_file());
    env.set("QUARN_CRASH_REPORT_URL", server.base() + "/reports/crash");

    const int crashed = run_child(app_folder, "crash");
    ASSERT_TRUE(WIFSIGNALED(crashed));

    const int next = run_child(app_folder, "report");
    ASSERT_TRUE(WIFEXITED(next));

    const std::string log = read(app_folder / "quarn.log");
    EXPECT_NE(log.find("[crash-report] the last run crashed: a report waits to be sent"), std::string::npos) << log;
    EXPECT_NE(log.find("[crash-report] sent ("), std::string::npos) << log;
    ASSERT_EQ(server.received().size(), 1u);
    const std::string report = server.received()[0].body;
    EXPECT_EQ(report, read(app_folder / "crash_reports" / "last_sent.txt"));
    EXPECT_NE(report.find("[crash] signal 11"), std::string::npos) << report;
    EXPECT_NE(report.find("[firstrun] setup: shown"), std::string::npos);
    EXPECT_NE(report.find("[crash] phase 2 quarter 2 teams 3 12\n"
                          "[crash] team 3: roster pointer 80401000\n"
                          "[crash] team 12: roster pointer 80402000\n"
                          "[crash] team 0: 00000000 00000000, team 31: 80403000\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("[log] app folder ~/.local/share/Velmor"), std::string::npos);
    for (const char* planted :
         {"velmor-tester-q", "vtesterq", "Quarn Secret Copy", "planted-token-991", "10.44.3.21", "planted.bearer.77"})
        EXPECT_EQ(report.find(planted), std::string::npos) << planted << " in\n" << report;
    fs::remove_all(app_folder);
}

} // namespace
