// Files users drop in to join the game's files: none larger than the game's
// loader reads, and never so many that the ROM image outgrows the 64 MiB of
// the console's cartridge space.
#include "user_files.hpp"

#include <dideve/rom.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t mebibyte = 1024 * 1024;

TEST(UserFiles, TheLoadersLimitIsOneMebibyte) {
    const fs::path folder = fs::temp_directory_path() / ("velmor-user-files-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::pair<std::size_t, quarn::UserFileRefusal> cases[] = {
        {0, quarn::UserFileRefusal::none},
        {mebibyte, quarn::UserFileRefusal::none},
        {mebibyte + 1, quarn::UserFileRefusal::too_large},
    };
    for (const auto& [size, refusal] : cases) {
        const fs::path file = folder / "file.wms";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(size, 'w');
        const quarn::UserFile read = quarn::read_user_file(file);
        EXPECT_EQ(read.refusal, refusal) << size;
        EXPECT_EQ(read.bytes.size(), refusal == quarn::UserFileRefusal::none ? size : 0u) << size;
    }
    fs::remove_all(folder);
}

// The room is worked out once, from the image as it stood before any file
// was added: this test program adds files nowhere else.
TEST(UserFiles, TheImageNeverGrowsPastTheCartridgeSpace) {
    const std::size_t image = 60 * mebibyte;
    dideve::set_rom_contents(std::vector<uint8_t>(image, 0));
    std::size_t taken = 0;
    int refused = 0;
    while (refused == 0) {
        if (quarn::take_image_room(mebibyte))
            taken += mebibyte;
        else
            ++refused;
    }
    EXPECT_GE(taken, 2 * mebibyte) << "the space left holds files";
    EXPECT_LE(image + taken, 64 * mebibyte);
    // A refusal leaves what still fits to the files after it.
    EXPECT_TRUE(quarn::take_image_room(16));
    EXPECT_FALSE(quarn::take_image_room(64 * mebibyte));
}

} // namespace
