// The Windows program, velmor.exe, started under Wine on this test's X
// display with an empty app folder: with the Vulkan backend on the CPU
// driver it shows the launcher (its window compared with the Linux
// program's launcher reference in blocks, as the Linux start-path test
// compares it, all but the line that names the platform) and ends when its
// window is closed; with Direct3D 12 chosen, which cannot draw here, it
// falls back to Vulkan and shows the launcher all the same, whether or not
// the build's stand-ins for the shader compiler lie beside it.
#include "../gpu/window_close.hpp"
#include "windows_program.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

using velmor_test::windows_path;
using velmor_test::WindowsProgram;

// Every byte sequence a UTF-8 decoder accepts: no stray continuation
// bytes, no cut sequences, no overlong or surrogate forms.
bool valid_utf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        if (length == 0 || i + length > text.size())
            return false;
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; k++) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// The program's own files linked into a folder named outside ASCII, as a
// user's Downloads folder may be, and the program run from there.
class WindowsProgramBeside : public WindowsProgram {
protected:
    void link_program_beside() {
        fs::remove_all(beside_);
        fs::create_directories(beside_);
        for (const char* file : {"assets", "art", "didevecontrollerdb.txt"})
            fs::create_symlink(program_.parent_path() / file, beside_ / file);
        fs::create_symlink(program_, beside_ / program_.filename());
    }
};

size_t count_of(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        count++;
    return count;
}

TEST_F(WindowsProgram, ShowsTheLauncherWithVulkanAndEndsWhenItsWindowCloses) {
    start();
    const auto launcher = launcher_window();
    ASSERT_TRUE(launcher);
    ASSERT_TRUE(quarn_test::close_window(launcher->window()));
    EXPECT_EQ(wait_for_end(), 0) << output();
}

// Without the DirectX shader compiler beside the program there is no
// Direct3D 12: the renderer draws through Vulkan instead, and says so once.
TEST_F(WindowsProgram, Direct3D12WithoutItsCompilerFallsBackToVulkanAndDrawsTheLauncher) {
    choose_direct3d12();
    start();
    const auto launcher = launcher_window();
    const std::string said = output();
    EXPECT_NE(said.find("Failed to load dynamic libraries."), std::string::npos) << said;
    EXPECT_EQ(count_of(said, "Falling back to Vulkan."), 1u) << said;
    ASSERT_TRUE(launcher);
    ASSERT_TRUE(quarn_test::close_window(launcher->window()));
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
// lacks what the device asks for: the program still starts, on Vulkan.
TEST_F(WindowsProgramBeside, Direct3D12WithTheCompilerStandInsStillStartsFromAFolderNamedOutsideAscii) {
    const char* stand_ins = std::getenv("VELMOR_WINDOWS_COMPILER_STUBS");
    if (stand_ins == nullptr)
        GTEST_SKIP() << "VELMOR_WINDOWS_COMPILER_STUBS names no folder of compiler stand-ins";
    link_program_beside();
    for (const char* library : {"dxil.dll", "dxcompiler.dll"})
        fs::create_symlink(fs::path(stand_ins) / library, beside_ / library);
    choose_direct3d12();
    start(beside_ / program_.filename(), {});
    const auto launcher = launcher_window();
    const std::string said = output();
    EXPECT_EQ(said.find("Failed to load dynamic libraries."), std::string::npos) << said;
    EXPECT_EQ(count_of(said, "Falling back to Vulkan."), 1u) << said;
    EXPECT_EQ(said.find("InterVariable.ttf' could not be loaded"), std::string::npos) << said;
    ASSERT_TRUE(launcher);
    ASSERT_TRUE(quarn_test::close_window(launcher->window()));
    EXPECT_EQ(wait_for_end(), 0) << output();
}

// Without the compiler beside it, the line that names the missing library
// names it whole, folder and all, in a log that is UTF-8 throughout.
TEST_F(WindowsProgramBeside, TheMissingCompilerIsNamedInUtf8InAFolderNamedOutsideAscii) {
    link_program_beside();
    choose_direct3d12();
    start(beside_ / program_.filename(), {});
    const auto launcher = launcher_window();
    std::ifstream stream(log_file_, std::ios::binary);
    const std::string log{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(valid_utf8(log)) << log;
    const std::string missing =
        "LoadLibraryW with path " + windows_path(beside_) + "\\dxil.dll failed with error code 0x7E";
    EXPECT_NE(log.find(missing), std::string::npos) << missing << " in:\n" << log;
    ASSERT_TRUE(launcher);
    ASSERT_TRUE(quarn_test::close_window(launcher->window()));
    EXPECT_EQ(wait_for_end(), 0) << output();
}

} // namespace
