// The export's tests run over one synthetic cartridge: the game's team
// tables and a file system whose table the program grew at game start by
// four files, taken at the three marks. The "export" settings are
// registered once; the export folder is a link each test points where it
// needs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace export_test {

std::filesystem::path folder();
// What QUARN_EXPORT_DIR names: a link to a folder of the test's choice.
std::filesystem::path export_link();
// Points the link at `target`, made a fresh empty folder unless it exists.
void export_into(const std::filesystem::path& target);

// Each export test starts from the started ROM with a fresh export folder
// named for the test, which it returns.
std::filesystem::path start_test_export();
std::vector<uint8_t> read_file(const std::filesystem::path& path);
// Turns off the extras that change the game's code for rules and screens,
// so that a test sees only those it turns on.
void rule_extras_off();

// The ROM as the program holds it after the game start added its files.
const std::vector<uint8_t>& started_rom();
// The game's own table, and what the marks 1 and 2 keep of the grown one.
inline constexpr uint32_t game_entries = 3;
inline constexpr uint32_t kept_at_mark_1 = game_entries + 2;
inline constexpr uint32_t kept_at_mark_2 = game_entries + 3;

// The export's neighbours, recorded.
struct Recorded {
    std::mutex mutex;
    std::vector<int> rosters;
    int roster_rooms = 0;
    bool season_content = false;
    // The running game's console RAM as the shell reports it; the game
    // parks for a reader only while it is set, and counts the parks.
    uint8_t* rdram = nullptr;
    int parks = 0;
    bool uniforms_throw = false;
    int uniforms_changed = 0;
};
Recorded& recorded();
std::vector<int> take_rosters();

} // namespace export_test
