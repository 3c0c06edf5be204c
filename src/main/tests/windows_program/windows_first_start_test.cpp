// The Windows program as a user starts it under Wine: the first start with
// nothing set for a test (the app folder the real %LOCALAPPDATA% one of the
// prefix, the window's own size, on a 1280 x 800 screen of its own) shows
// the first-run screens, and leaving them shows the launcher, whose Exit
// ends the program; with a ROM stored the launcher offers the builder and
// runs it. Keys reach the window as X events.
#include "../gpu/x_keys.hpp"
#include "../program/small_rom.hpp"
#include "../gpu/window_close.hpp"
#include "windows_program.hpp"

#include <quarn/product.hpp>
#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

using velmor_test::windows_path;
using velmor_test::WindowsProgram;

int run(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An X server of the test's own with a laptop's 1280 x 800 screen. Wine's
// desktop takes its screen from the display its server's first program
// opened: the prefix's server is ended first, so that the program's own
// starts on this display, and a persistent one is started again after.
class SmallScreen {
public:
    SmallScreen() {
        restart_wine_server(false);
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        const std::string fd = std::to_string(ready[1]);
        const std::vector<std::string> command{"Xvfb", "-displayfd",  fd,          "-screen",
                                               "0",    "1280x800x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        posix_spawnp(&server_, "Xvfb", nullptr, nullptr, argv.data(), environ);
        ::close(ready[1]);
        char number[16] = {};
        const ssize_t length = ::read(ready[0], number, sizeof number - 1);
        ::close(ready[0]);
        if (length <= 0)
            return;
        if (const char* outer = std::getenv("DISPLAY"))
            outer_ = outer;
        ::setenv("DISPLAY", (":" + std::string(number, size_t(length) - (number[length - 1] == '\n'))).c_str(), 1);
        up_ = true;
    }
    ~SmallScreen() {
        restart_wine_server(true);
        if (server_ > 0) {
            ::kill(server_, SIGTERM);
            ::waitpid(server_, nullptr, 0);
        }
        if (!outer_.empty())
            ::setenv("DISPLAY", outer_.c_str(), 1);
    }
    SmallScreen(const SmallScreen&) = delete;
    SmallScreen& operator=(const SmallScreen&) = delete;

    bool up() const { return up_; }

private:
    static void restart_wine_server(bool persistent) {
        run({"wineserver", "-k"});
        run({"wineserver", "-w"});
        if (persistent)
            run({"wineserver", "-p"});
    }

    pid_t server_ = 0;
    std::string outer_;
    bool up_ = false;
};

// The prefix's user folders ("users/<name>/AppData/Local/<program id>"):
// the app folders a first start makes there.
std::vector<fs::path> local_app_folders() {
    std::vector<fs::path> folders;
    const char* prefix = std::getenv("WINEPREFIX");
    std::error_code ignored;
    if (prefix == nullptr)
        return folders;
    for (const auto& user : fs::directory_iterator(fs::path(prefix) / "drive_c" / "users", ignored))
        folders.push_back(user.path() / "AppData" / "Local" / quarn::program_id);
    return folders;
}

class WindowsFirstStart : public WindowsProgram {
protected:
    void SetUp() override {
        WindowsProgram::SetUp();
        if (IsSkipped())
            return;
        remove_app_folders();
    }
    void TearDown() override {
        WindowsProgram::TearDown();
        remove_app_folders();
    }
    static void remove_app_folders() {
        std::error_code ignored;
        for (const fs::path& folder : local_app_folders())
            fs::remove_all(folder, ignored);
    }
};

TEST_F(WindowsFirstStart, AsAUserStartsItTheFirstRunScreensComeFirstAndTheLaunchersExitEndsIt) {
    const SmallScreen screen;
    ASSERT_TRUE(screen.up()) << "no X server of the test's own";
    quarn_test::XKeys keys;
    ASSERT_TRUE(keys.connected());
    start(program_, {}, {}, Start::AsUser);
    // The program makes its app folder before it writes its log there.
    ASSERT_TRUE(velmor_test::wait_until([&] {
        for (const fs::path& folder : local_app_folders()) {
            if (fs::exists(folder / "quarn.log")) {
                log_file_ = folder / "quarn.log";
                return true;
            }
        }
        return false;
    })) << output();
    ASSERT_TRUE(wait_for_log("[firstrun] asked where")) << output();

    const velmor_test::WindowCapture capture(quarn::program_name);
    ASSERT_TRUE(capture.found()) << output();
    const velmor_test::WindowPixels shown = capture.pixels();
    EXPECT_GT(shown.width, 0u);
    EXPECT_LE(shown.width, 1280u) << "the window fits the screen";
    EXPECT_LE(shown.height, 800u) << "the window fits the screen";

    // Leaving the first step shows the launcher with Finish Setup first;
    // Exit is past Load ROM, Add-Ons and Settings.
    keys.press_in(capture.window(), "Escape");
    ASSERT_TRUE(wait_for_log("[firstrun] abandoned at=where")) << output();
    for (const char* key : {"Down", "Down", "Down", "Down", "Return"})
        keys.press_in(capture.window(), key);
    EXPECT_EQ(wait_for_end(), 0) << output();
    EXPECT_EQ(std::ifstream(log_file_.parent_path() / "general.json").good(), true) << "its settings are there";
}

// The program beside velmor.exe that accepts the small made-up image.
TEST_F(WindowsProgram, WithAStoredRomTheLauncherOffersTheBuilderAndRunsIt) {
    const fs::path test_program = program_.parent_path() / "velmor_small_rom_program.exe";
    const fs::path rom = folder_ / "game.z64";
    const std::vector<uint8_t> image = quarn_test::make_small_rom();
    std::ofstream(rom, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    start(test_program, {}, {"--import-rom", windows_path(rom), "--exit-after-import"});
    ASSERT_EQ(wait_for_end(), 0) << output();
    // A stored ROM starts the game at once; Main Menu leaves this marker to
    // show the launcher instead.
    std::ofstream(folder_ / "open_launcher") << "";

    quarn_test::XKeys keys;
    ASSERT_TRUE(keys.connected());
    start(test_program, {});
    ASSERT_TRUE(wait_for_log("[firstrun] launcher ready")) << output();
    std::unique_ptr<velmor_test::WindowCapture> capture;
    ASSERT_TRUE(velmor_test::wait_until([&] {
        capture = std::make_unique<velmor_test::WindowCapture>(quarn::program_name);
        return capture->found();
    })) << output();
    // Play, then Change ROM, Add-Ons and the builder.
    for (const char* key : {"Down", "Down", "Down", "Return"})
        keys.press_in(capture->window(), key);
    EXPECT_TRUE(wait_for_log("[firstrun] trigger=builder-row")) << output();
    EXPECT_TRUE(wait_for_log("[firstrun] asked where")) << output();
    ASSERT_TRUE(quarn_test::close_window(capture->window()));
    EXPECT_EQ(wait_for_end(), 0) << output();
}

} // namespace
