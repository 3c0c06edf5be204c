// One game start of the 32-team game, made once per test program: a 16 MiB
// cartridge image with the game's teams and files, a program folder, a
// content root and an app folder holding art and announcer drop-ins, the
// 32nd team's file and images, VS helmets and uniform sets, and an active
// pack with files of its own. The start runs the registrations in the
// game's order and commits them; each test looks at what it left.
#pragma once

#include <velmor_test/game_data_rom.hpp>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace content_test {

struct GameStart {
    std::filesystem::path folder;
    std::filesystem::path program;
    std::filesystem::path season; // the content root
    std::filesystem::path app;
    std::vector<uint8_t> rom; // the image before the start
    std::string log;
    std::string notices;
};

// Uniform sets of Arizona, Dallas and Washington, and hostile ones, in the
// three uniforms folders.
void make_uniform_sets(const GameStart& start);
// The name of Washington's set i.
std::string was_set(int i);

// Made on the first call.
const GameStart& game_start();

// Builds the team store from the start's image as the overlay hook does:
// the 1999 game's 31 teams, or the 32 of the 32-team game. Returns its log.
std::string build_store(bool original = false);

// A game image of width x height pixels, all of one colour (RGBA5551).
std::vector<uint8_t> wms(int width, int height, uint16_t colour);
void put_file(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
// A 4-bit indexed game image: pixels row by row, two to a byte, then the
// sixteen palette colours (RGBA5551).
std::vector<uint8_t> ci4(int32_t width, int32_t height, const std::vector<uint8_t>& pixels,
                         const std::array<uint16_t, 16>& palette);
// The game's half faces "facea.wms" (0) and "faceb.wms" (1) as the start's
// cartridge holds them, and their palette.
std::vector<uint8_t> face_image(int face);
std::vector<uint8_t> face_pixels(int face);
extern const std::array<uint16_t, 16> face_palette;
std::vector<uint8_t> text_bytes(const std::string& text);

} // namespace content_test
