/*
 * Runs a Windows program under Wine as a child process and lets a test follow it through its
 * captured output, its log and its window. SetUp prepares a fresh app folder, start spawns the
 * child, and TearDown kills what still runs before it deletes the files. The fixture tracks one
 * child at a time, and child_ goes back to zero once that child is reaped. Waits on the log share
 * one reading position, so a test has to ask for texts in the order the program writes them.
 */
#include "windows_program.hpp"

#include "wine_backtraces.hpp"

#include <quarn/product.hpp>
#include <velmor_test/waits.hpp>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace velmor_test {

namespace {

// A file that cannot be opened reads as empty, so callers can poll before the program has created
// it.
std::string read_file(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

} // namespace

// The path has to be absolute: "/tmp/a b.z64" becomes "Z:\tmp\a b.z64".
std::string windows_path(const fs::path& path) {
    std::string text = "Z:" + path.string();
    for (char& c : text)
        if (c == '/')
            c = '\\';
    return text;
}

fs::path linux_path(const std::string& windows) {
    std::string rest = windows.size() > 2 ? windows.substr(2) : std::string();
    for (char& c : rest)
        if (c == '\\')
            c = '/';
    if (windows.starts_with("Z:") || windows.starts_with("z:"))
        return rest;
    const char* prefix = std::getenv("WINEPREFIX");
    return fs::path(prefix != nullptr ? prefix : "") / "drive_c" / rest.substr(rest.starts_with('/') ? 1 : 0);
}

void WindowsProgram::SetUp() {
    const char* program = std::getenv("VELMOR_WINDOWS_PROGRAM");
    // The skip returns from this function only, so a SetUp that calls this one must check
    // IsSkipped() before it goes on.
    if (program == nullptr)
        GTEST_SKIP() << "VELMOR_WINDOWS_PROGRAM names no Windows program";
    program_ = program;
    log_file_ = folder_ / "quarn.log";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    std::ofstream(folder_ / "general.json")
        << R"({"welcomed": true, "setup_season_asked": true, "setup_updates_asked": true})";
}

void WindowsProgram::TearDown() {
    stop();
    fs::remove_all(folder_);
    fs::remove_all(beside_);
    fs::remove(output_);
}

// Overwrites child_, so an earlier child must have been reaped by wait_for_end() or stop() before
// the next start.
void WindowsProgram::start(const fs::path& program, const std::vector<std::string>& extra,
                           std::vector<std::string> arguments, Start how) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        environment.emplace_back(*entry);
    if (how == Start::Test) {
        environment.push_back("APP_FOLDER_PATH=" + windows_path(folder_));
        environment.push_back("QUARN_DOCUMENTS_DIR=" + windows_path(folder_));
        environment.push_back("QUARN_WINDOW_SIZE=960x720");
    }
    environment.insert(environment.end(), extra.begin(), extra.end());
    // These are raw pointers into the strings above: adding an entry to the environment after this
    // point could move the strings and leave them dangling.
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    arguments.insert(arguments.begin(), {"wine", program.string()});
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these out in the order they are added. Descriptor 1 must be the file
    // before 2 is copied from it, or stderr would go to the test's own stdout. The file is
    // truncated, so output() holds the last run's prints only.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const std::string folder = program.parent_path().string();
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    started_ = program;
    log_seen_ = 0;
    ASSERT_EQ(posix_spawnp(&child_, "wine", &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
}

Watchdog WindowsProgram::watchdog() const { return Watchdog({log_growth(output_), log_growth(log_file_)}); }

// Polls instead of blocking in waitpid, so that the watchdog gets its turn. A child ended by a
// signal gives 128.
int WindowsProgram::wait_for_end() {
    Watchdog silence = watchdog();
    while (silence.moving()) {
        int status = 0;
        if (::waitpid(child_, &status, WNOHANG) == child_) {
            // Keeps a later stop() from killing a process id that the system may have given to
            // another process.
            child_ = 0;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Taken while the program still runs; child_ stays set, so TearDown kills it afterwards.
    hung_ = "the program did not end, " + silence.report() + "; its threads:\n" + wine_backtraces(started_);
    return -1;
}

void WindowsProgram::stop() {
    // The check matters beyond tidiness: kill() with process id 0 would signal the test's own
    // process group.
    if (child_ > 0) {
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
        child_ = 0;
    }
}

void WindowsProgram::choose_direct3d12() const {
    std::ofstream(folder_ / "graphics.json") << R"({"api_option": "D3D12"})";
}

std::string WindowsProgram::output() const { return read_file(output_) + read_file(log_file_) + hung_; }

bool WindowsProgram::wait_for_log(const std::string& text) {
    return wait_until([&] {
        const std::string log = read_file(log_file_);
        // With the log "a b a", a first wait for "a" leaves the position at 1 and a second one
        // finds the "a" at 4 and leaves it at 5. A wait that fails leaves the position where it
        // was.
        const size_t found = log.find(text, log_seen_);
        if (found == std::string::npos)
            return false;
        log_seen_ = found + text.size();
        return true;
    });
}

std::unique_ptr<WindowCapture> WindowsProgram::launcher_window() const {
    int width = 0, height = 0, channels = 0;
    uint8_t* reference = stbi_load(LAUNCHER_REFERENCE, &width, &height, &channels, 3);
    // EXPECT with a return of its own stands in for ASSERT, which works only in functions that
    // return void.
    EXPECT_NE(reference, nullptr);
    if (reference == nullptr)
        return {};
    // A new Wine prefix and the CPU driver's shaders take their time, and
    // the program writes what it does meanwhile: a window that shows
    // something else fails once the program has written nothing for the
    // stall limit.
    Watchdog silence = watchdog();
    std::unique_ptr<WindowCapture> capture;
    quarn_test::Comparison best;
    WindowPixels last;
    while (!(best.same_size && best.differing <= quarn_test::differing_blocks_allowed) && silence.moving()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (!capture || !capture->found()) {
            capture = std::make_unique<WindowCapture>(quarn::program_name);
            continue;
        }
        WindowPixels read = capture->pixels();
        if (read.width == 0)
            continue;
        // The latest readable picture is kept apart from the best comparison, so the picture saved
        // on failure may be a later one than the one the block count belongs to.
        last = std::move(read);
        const quarn_test::Comparison now = quarn_test::compare(last, reference, width, height, platform_line);
        if (now.same_size && now.differing < best.differing)
            best = now;
    }
    stbi_image_free(reference);
    EXPECT_TRUE(capture && capture->found()) << "the program's window never showed, " << silence.report() << ":\n"
                                             << output();
    if (!capture || !capture->found())
        return {};
    EXPECT_TRUE(best.same_size) << "window " << last.width << " x " << last.height;
    EXPECT_LE(best.differing, quarn_test::differing_blocks_allowed) << silence.report() << "\n" << output();
    // HasFailure() covers the whole test so far, so an earlier failure saves the picture as well.
    // It is written outside the app folder, where TearDown does not delete it.
    if (testing::Test::HasFailure() && last.width != 0) {
        const fs::path shown =
            fs::temp_directory_path() / ("velmor-windows-launcher-" + std::to_string(::getpid()) + ".png");
        stbi_write_png(shown.c_str(), int(last.width), int(last.height), 3, last.rgb.data(), int(last.width) * 3);
        ADD_FAILURE() << "what the window showed is in " << shown;
    }
    // A window whose picture never matched is returned too, with the failure already recorded.
    return capture;
}

} // namespace velmor_test
