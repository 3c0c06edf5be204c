// The Windows program, velmor.exe (or the test program beside it), started
// under Wine on the test's X display, and what the tests read of it: its
// window, its log and the files it writes. scripts/windows-tests runs the
// tests with the program's path in VELMOR_WINDOWS_PROGRAM, the compiler
// stand-ins' folder in VELMOR_WINDOWS_COMPILER_STUBS and Wine's prefix set
// up (WINEPREFIX).
#pragma once

#include "../gpu/picture_compare.hpp"

#include <velmor_test/watchdog.hpp>
#include <velmor_test/window_capture.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace velmor_test {

// Wine sees the Linux root as drive Z.
std::string windows_path(const std::filesystem::path& path);
// The Linux file behind a Windows path the program printed: drive Z is the
// root, drive C the prefix's "drive_c".
std::filesystem::path linux_path(const std::string& windows);

// The launcher's line under the title names the platform ("... FOR
// Windows" here, "... FOR Linux" in the reference): at 960 x 720 its text
// lies within rows 224 to 239.
inline constexpr quarn_test::Rows platform_line{224, 240};

class WindowsProgram : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // How the program starts: as the tests start it (its own app folder and
    // documents, a 960 x 720 window and set-up done), or as a user's first
    // start has it (none of these).
    enum class Start { Test, AsUser };

    void start() { start(program_, {}); }
    // The program at `program`, with `extra` variables ("NAME=value") set
    // and the given arguments.
    void start(const std::filesystem::path& program, const std::vector<std::string>& extra,
               std::vector<std::string> arguments = {}, Start how = Start::Test);

    // What Wine and the program write as they go: a wait on the program
    // gives up only once neither has said anything for the stall limit.
    Watchdog watchdog() const;
    // The exit code once the program ended, else -1 once it fell silent
    // without ending, with where its threads wait added to what output()
    // gives.
    int wait_for_end();
    void stop();

    void choose_direct3d12() const;

    // The program's window once it shows the launcher (compared with the
    // Linux program's launcher in blocks, but for the line that names the
    // platform); none, with the test failed, when it never does.
    std::unique_ptr<WindowCapture> launcher_window() const;

    // What Wine printed, then the program's own log: the program sends
    // everything it prints into "quarn.log" in its app folder. Then, for a
    // program that did not end in time, where its threads waited.
    std::string output() const;
    // Waits for the log (`log_file`, the app folder's by default) to hold
    // the text after what the last wait found.
    bool wait_for_log(const std::string& text);

    std::filesystem::path program_;
    std::filesystem::path log_file_;
    const std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("velmor-windows-program-" + std::to_string(::getpid()));
    const std::filesystem::path output_ = folder_.string() + ".out";
    const std::filesystem::path beside_ = folder_.string() + " Velmör Юникод";

private:
    std::filesystem::path started_;
    std::string hung_;
    size_t log_seen_ = 0;
    pid_t child_ = 0;
};

} // namespace velmor_test
