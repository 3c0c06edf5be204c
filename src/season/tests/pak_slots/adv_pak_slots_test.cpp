// Advanced seasons in the Controller Pak's Season slots, through the main
// segment's own Season save screen on crafted console RAM, with the season
// code's slot hooks and the product's own pak file: an Advanced season
// shows in the slot list, is saved as a stub in its slot and a season file,
// and loads back to the same record; the Standard seasons that share the
// pak are hidden from the list and stay on it byte for byte.
#include "season_world.hpp"

#include <save_slot_screen.hpp>

#include <adv_save.hpp>
#include <season_file.hpp>

#include <dideve/config_path.hpp>
#include <saves/services.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace slot_screen_test;
using season_slots_test::world;
namespace fs = std::filesystem;

constexpr uint64_t season_id = 0x0123456789ABCDEFull;

// A season record the game lists and loads: its team and week, teams in
// its season-high holders, none (0xFF) in its seeds and brackets, other
// bytes of its own.
std::vector<uint8_t> season_record(uint8_t team, uint8_t week, uint8_t seed) {
    std::vector<uint8_t> bytes(season_slot_size);
    for (uint32_t i = 0; i < season_slot_size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + seed);
    bytes[0] = team;
    bytes[1] = week;
    for (uint32_t i = 0; i < 7; ++i)
        bytes[0x376 + i] = static_cast<uint8_t>((seed + 3 * i) % 32);
    std::fill(bytes.begin() + 0x758, bytes.begin() + 0x772, 0xFF);
    return bytes;
}

uint64_t little(const std::vector<uint8_t>& bytes, std::size_t at, std::size_t size) {
    uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= static_cast<uint64_t>(bytes[at + i]) << (8 * i);
    return value;
}

class AdvancedPakSlots : public SlotScreen {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("velmor-adv-slots-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        dideve::register_config_path(folder_);
        quarn::SaveStateServices services;
        services.advanced_mode = [] { return true; };
        quarn::set_savestate_services(services);
        world() = {};
        for (int team = 0; team < 32; ++team)
            world().franchises.push_back("T" + std::to_string(team));
        SlotScreen::SetUp();
        quarn_adv = 1;
        quarn::adv_save::season_id() = season_id;
        ram().write_word(main_segment::game_mode, 2); // the season's play mode
        for (uint32_t slot = 0; slot < 4; ++slot)
            file[season_slots + season_slot_size * slot] = 0xFF;
    }
    void TearDown() override {
        SlotScreen::TearDown();
        quarn::set_savestate_services({});
        fs::remove_all(folder_);
    }

    std::vector<uint8_t> slot_bytes(uint32_t slot) {
        return file_bytes(season_slots + season_slot_size * slot, season_slot_size);
    }
    fs::path season_dir() const { return folder_ / "saves" / "advanced" / "default" / "season"; }
    std::vector<std::string> listed(uint32_t direction) {
        std::vector<std::string> lines;
        run_screen(direction, {}, 0, [&] { lines = status_lines(); });
        return lines;
    }

    fs::path folder_;
};

TEST_F(AdvancedPakSlots, AnAdvancedSeasonIsAStubAndAFileBesideAStandardSeasonKeptByteForByte) {
    const std::vector<uint8_t> standard = season_record(7, 2, 11);
    set_file_bytes(season_slots + season_slot_size * 2, standard);
    const std::vector<uint8_t> live = season_record(3, 5, 29);
    ram().write_bytes(season_test::live_season, live);
    world().seed = 0xC0FFEE;

    // The Standard season in slot 2 lists as empty, and saving into slot 1
    // asks nothing.
    EXPECT_EQ(listed(save), (std::vector<std::string>{"SAVE", "EMPTY", "EMPTY", "EMPTY", "EMPTY"}));
    pak_in = false;
    EXPECT_EQ(run_screen(save, {{down, 0}, {0, confirm}}), 1);
    EXPECT_EQ(slot_bytes(2), standard) << "the Standard season went back as it was";

    // Slot 1 holds the stub: empty to the game in every other mode, naming
    // the season's file.
    const std::vector<uint8_t> stub = slot_bytes(1);
    EXPECT_EQ(stub[0], 0xFF);
    EXPECT_EQ(stub[1], 0xFF);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&stub[4])), "QN26ADV");
    EXPECT_EQ(little(stub, 12, 8), season_id);
    EXPECT_EQ(stub[24], 3);
    EXPECT_EQ(stub[25], 5);
    EXPECT_TRUE(std::all_of(stub.begin() + 32, stub.end(), [](uint8_t b) { return b == 0; }));
    const auto generation = static_cast<uint32_t>(little(stub, 20, 4));
    const auto crc = static_cast<uint32_t>(little(stub, 28, 4));
    const std::optional<quarn::season_file::Sidecar> saved =
        quarn::season_file::read(season_dir(), season_id, generation, crc);
    ASSERT_TRUE(saved.has_value()) << "the stub names a whole season file in " << season_dir();
    EXPECT_TRUE(std::equal(live.begin(), live.end(), saved->record.begin())) << "the file holds the season";
    EXPECT_EQ(saved->teams[31], "T31");

    // The list shows the Advanced season with its team and week and still
    // hides the Standard one; the season loads back whole.
    EXPECT_EQ(listed(load), (std::vector<std::string>{"LOAD", "EMPTY", "CITY3 TEAM3 6", "EMPTY", "EMPTY"}));
    ram().write_bytes(season_test::live_season, std::vector<uint8_t>(season_slot_size, 0));
    world().seed = 0;
    EXPECT_EQ(run_screen(load, {{down, 0}, {0, confirm}}), 1);
    EXPECT_EQ(ram().read_bytes(season_test::live_season, season_slot_size), live);
    EXPECT_EQ(world().seed, 0xC0FFEEu) << "the season's seed comes back with it";
    EXPECT_EQ(slot_bytes(1), stub) << "loading writes nothing";
    EXPECT_EQ(slot_bytes(2), standard);

    // The Standard Season sees its own season and an empty slot 1.
    quarn_adv = 0;
    EXPECT_EQ(listed(load), (std::vector<std::string>{"LOAD", "EMPTY", "EMPTY", "CITY7 TEAM7 3", "EMPTY"}));
}

TEST_F(AdvancedPakSlots, SavingIntoTheStandardSeasonsSlotReplacesItAndKeepsTheOthers) {
    const std::vector<uint8_t> first = season_record(7, 2, 11);
    const std::vector<uint8_t> second = season_record(9, 14, 17);
    set_file_bytes(season_slots, first);
    set_file_bytes(season_slots + season_slot_size * 3, second);
    const std::vector<uint8_t> live = season_record(30, 22, 5); // the season is over
    ram().write_bytes(season_test::live_season, live);
    EXPECT_EQ(run_screen(save, {{0, confirm}}), 1);
    pak_in = false;
    EXPECT_EQ(slot_bytes(3), second);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&slot_bytes(0)[4])), "QN26ADV");
    EXPECT_EQ(listed(load), (std::vector<std::string>{"LOAD", "CITY30 TEAM30 22", "EMPTY", "EMPTY", "EMPTY"}))
        << "a season that is over lists with its last week";
    ram().write_bytes(season_test::live_season, std::vector<uint8_t>(season_slot_size, 0));
    EXPECT_EQ(run_screen(load, {{0, confirm}}), 1);
    EXPECT_EQ(ram().read_bytes(season_test::live_season, season_slot_size), live) << "and loads with its own";
}

} // namespace
