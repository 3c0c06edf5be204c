// The Windows program, velmor.exe, started under Wine on this test's X
// display with an empty app folder: with the Vulkan backend on the CPU
// driver it shows the launcher (its window compared with the Linux
// program's launcher reference in blocks, as the Linux start-path test
// compares it, all but the line that names the platform) and ends when its
// window is closed; with Direct3D 12 chosen, which cannot draw here, it
// falls back to Vulkan and shows the launcher all the same, whether or not
// the build's stand-ins for the shader compiler lie beside it.
// scripts/windows-tests runs it with the program's path in
// VELMOR_WINDOWS_PROGRAM, the stand-ins' folder in
// VELMOR_WINDOWS_COMPILER_STUBS and Wine's prefix set up.
#include "../gpu/picture_compare.hpp"
#include "../gpu/window_close.hpp"
#include "wine_backtraces.hpp"

#include <quarn/product.hpp>
#include <velmor_test/watchdog.hpp>
#include <velmor_test/window_capture.hpp>

#include <gtest/gtest.h>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Wine sees the Linux root as drive Z.
std::string windows_path(const fs::path& path) {
    std::string text = "Z:" + path.string();
    for (char& c : text)
        if (c == '/')
            c = '\\';
    return text;
}

class WindowsProgram : public ::testing::Test {
protected:
    void SetUp() override {
        const char* program = std::getenv("VELMOR_WINDOWS_PROGRAM");
        if (program == nullptr)
            GTEST_SKIP() << "VELMOR_WINDOWS_PROGRAM names no Windows program";
        program_ = program;
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        std::ofstream(folder_ / "general.json")
            << R"({"welcomed": true, "setup_season_asked": true, "setup_updates_asked": true})";
    }
    void TearDown() override {
        stop();
        fs::remove_all(folder_);
        fs::remove_all(beside_);
        fs::remove(output_);
    }

    void start() { start(program_, {}); }
    // The program at `program`, with `extra` variables ("NAME=value") set
    // and the given arguments.
    void start(const fs::path& program, const std::vector<std::string>& extra,
               std::vector<std::string> arguments = {}) {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry)
            environment.emplace_back(*entry);
        environment.push_back("APP_FOLDER_PATH=" + windows_path(folder_));
        environment.push_back("QUARN_DOCUMENTS_DIR=" + windows_path(folder_));
        environment.push_back("QUARN_WINDOW_SIZE=960x720");
        environment.insert(environment.end(), extra.begin(), extra.end());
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
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const std::string folder = program.parent_path().string();
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        started_ = program;
        ASSERT_EQ(posix_spawnp(&child_, "wine", &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
    }

    // What Wine and the program write as they go: a wait on the program
    // gives up only once neither has said anything for the stall limit.
    velmor_test::Watchdog watchdog() const {
        return velmor_test::Watchdog(
            {velmor_test::file_growth(output_), velmor_test::file_growth(folder_ / "quarn.log")});
    }

    // The exit code once the program ended, else -1 once it fell silent
    // without ending, with where its threads wait added to what output()
    // gives.
    int wait_for_end() {
        velmor_test::Watchdog silence = watchdog();
        while (silence.moving()) {
            int status = 0;
            if (::waitpid(child_, &status, WNOHANG) == child_) {
                child_ = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        hung_ = "the program did not end, " + silence.report() + "; its threads:\n" +
                velmor_test::wine_backtraces(started_);
        return -1;
    }

    void stop() {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
            child_ = 0;
        }
    }

    void choose_direct3d12() const { std::ofstream(folder_ / "graphics.json") << R"({"api_option": "D3D12"})"; }

    // The program's window once it shows the launcher (compared with the
    // Linux program's launcher in blocks, but for the line that names the
    // platform); 0, with the test failed, when it never does.
    unsigned long launcher_window() const;

    // What Wine printed, then the program's own log: the program sends
    // everything it prints into "quarn.log" in its app folder. Then, for a
    // program that did not end in time, where its threads waited.
    std::string output() const {
        std::string text;
        for (const fs::path& file : {output_, folder_ / "quarn.log"}) {
            std::ifstream stream(file);
            text.append(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        }
        return text + hung_;
    }

    const fs::path folder_ = fs::temp_directory_path() / ("velmor-windows-program-" + std::to_string(::getpid()));
    const fs::path output_ = folder_.string() + ".out";
    const fs::path beside_ = folder_.string() + " Velmör Юникод";
    fs::path program_;
    fs::path started_;
    std::string hung_;
    pid_t child_ = 0;
};

// The launcher's line under the title names the platform ("... FOR
// Windows" here, "... FOR Linux" in the reference): at 960 x 720 its text
// lies within rows 224 to 239.
constexpr quarn_test::Rows platform_line{224, 240};

size_t count_of(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        count++;
    return count;
}

unsigned long WindowsProgram::launcher_window() const {
    int width = 0, height = 0, channels = 0;
    uint8_t* reference = stbi_load(LAUNCHER_REFERENCE, &width, &height, &channels, 3);
    EXPECT_NE(reference, nullptr);
    if (reference == nullptr)
        return 0;
    // A new Wine prefix and the CPU driver's shaders take their time, and
    // the program writes what it does meanwhile: a window that shows
    // something else fails once the program has written nothing for the
    // stall limit.
    velmor_test::Watchdog silence = watchdog();
    std::unique_ptr<velmor_test::WindowCapture> capture;
    quarn_test::Comparison best;
    velmor_test::WindowPixels last;
    while (!(best.same_size && best.differing <= quarn_test::differing_blocks_allowed) && silence.moving()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (!capture || !capture->found()) {
            capture = std::make_unique<velmor_test::WindowCapture>(quarn::program_name);
            continue;
        }
        velmor_test::WindowPixels read = capture->pixels();
        if (read.width == 0)
            continue;
        last = std::move(read);
        const quarn_test::Comparison now = quarn_test::compare(last, reference, width, height, platform_line);
        if (now.same_size && now.differing < best.differing)
            best = now;
    }
    stbi_image_free(reference);
    EXPECT_TRUE(capture && capture->found()) << "the program's window never showed, " << silence.report() << ":\n"
                                             << output();
    if (!capture || !capture->found())
        return 0;
    EXPECT_TRUE(best.same_size) << "window " << last.width << " x " << last.height;
    EXPECT_LE(best.differing, quarn_test::differing_blocks_allowed) << silence.report() << "\n" << output();
    if (testing::Test::HasFailure() && last.width != 0) {
        const fs::path shown =
            fs::temp_directory_path() / ("velmor-windows-launcher-" + std::to_string(::getpid()) + ".png");
        stbi_write_png(shown.c_str(), int(last.width), int(last.height), 3, last.rgb.data(), int(last.width) * 3);
        ADD_FAILURE() << "what the window showed is in " << shown;
    }
    return capture->window();
}

TEST_F(WindowsProgram, ShowsTheLauncherWithVulkanAndEndsWhenItsWindowCloses) {
    start();
    const unsigned long window = launcher_window();
    ASSERT_NE(window, 0ul);
    ASSERT_TRUE(quarn_test::close_window(window));
    EXPECT_EQ(wait_for_end(), 0) << output();
}

// Without the DirectX shader compiler beside the program there is no
// Direct3D 12: the renderer draws through Vulkan instead, and says so once.
TEST_F(WindowsProgram, Direct3D12WithoutItsCompilerFallsBackToVulkanAndDrawsTheLauncher) {
    choose_direct3d12();
    start();
    const unsigned long window = launcher_window();
    const std::string said = output();
    EXPECT_NE(said.find("Failed to load dynamic libraries."), std::string::npos) << said;
    EXPECT_EQ(count_of(said, "Falling back to Vulkan."), 1u) << said;
    ASSERT_NE(window, 0ul);
    ASSERT_TRUE(quarn_test::close_window(window));
    EXPECT_EQ(wait_for_end(), 0) << output();
}

// The command line comes in as UTF-8: a ROM's path named outside ASCII
// reaches the import, which reads the file (and finds no ROM in it).
TEST_F(WindowsProgram, ARomPathNamedOutsideAsciiReachesTheImport) {
    const fs::path rom = beside_ / "not a rom.z64";
    fs::create_directories(beside_);
    std::ofstream(rom, std::ios::binary) << std::string(4096, 'x');
    start(program_, {}, {"--import-rom", windows_path(rom), "--exit-after-import"});
    EXPECT_EQ(wait_for_end(), 1) << output();
    EXPECT_NE(output().find("That isn't an N64 ROM."), std::string::npos) << output();
}

// The build's stand-ins for the compiler's two libraries load, but they
// compile no shader the renderer could draw with, and Wine's Direct3D 12
// lacks what the device asks for: the program still starts, on Vulkan. It
// runs from a folder named outside ASCII, as a user's Downloads folder may
// be, holding links to the program and its files.
TEST_F(WindowsProgram, Direct3D12WithTheCompilerStandInsStillStartsFromAFolderNamedOutsideAscii) {
    const char* stand_ins = std::getenv("VELMOR_WINDOWS_COMPILER_STUBS");
    if (stand_ins == nullptr)
        GTEST_SKIP() << "VELMOR_WINDOWS_COMPILER_STUBS names no folder of compiler stand-ins";
    fs::remove_all(beside_);
    fs::create_directories(beside_);
    for (const char* file : {"assets", "art", "didevecontrollerdb.txt"})
        fs::create_symlink(program_.parent_path() / file, beside_ / file);
    fs::create_symlink(program_, beside_ / program_.filename());
    for (const char* library : {"dxil.dll", "dxcompiler.dll"})
        fs::create_symlink(fs::path(stand_ins) / library, beside_ / library);
    choose_direct3d12();
    start(beside_ / program_.filename(), {});
    const unsigned long window = launcher_window();
    const std::string said = output();
    EXPECT_EQ(said.find("Failed to load dynamic libraries."), std::string::npos) << said;
    EXPECT_EQ(count_of(said, "Falling back to Vulkan."), 1u) << said;
    EXPECT_EQ(said.find("InterVariable.ttf' could not be loaded"), std::string::npos) << said;
    ASSERT_NE(window, 0ul);
    ASSERT_TRUE(quarn_test::close_window(window));
    EXPECT_EQ(wait_for_end(), 0) << output();
}

} // namespace
