// The season and tournament load and save screen headless on the process
// manager with scripted input, over the game's file on an in-memory pak:
// round trips of the tournament and the season, the list, the overwrite
// question, the error dialog and the Advanced-season hooks.
#include "save_slot_screen.hpp"
#include "tournament_fixture.hpp"

#include <memory_pak.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace main_test;
using namespace slot_screen_test;
using season_test::season;

using SaveSlots = SlotScreen;

TEST_F(SaveSlots, ATournamentIsSavedIntoAnEmptySlotAndLoadedBack) {
    ram().write_word(main_segment::game_mode, 1); // the tournament's play mode
    tournament_test::Bracket bracket;
    bracket.name = "SPRING";
    bracket.series = 1;
    bracket.nodes[3].occupant = 1;
    bracket.write(ram(), tournament_test::record);
    ram().write_half(tournament_rules, 0x1234);
    set_file_bytes(tournament_header, {0xAA, 0xBB, 1, 2, 3, 4, 5, 6});
    const auto saved = ram().read_bytes(tournament_test::record, tournament_slot_size);

    EXPECT_EQ(run_screen(save, {{down, 0}, {0, confirm}}), 1);
    EXPECT_EQ(file_bytes(tournament_slots + tournament_slot_size, tournament_slot_size), saved);
    EXPECT_EQ(file_bytes(tournament_header, 8), (std::vector<uint8_t>{0x12, 0x34, 1, 2, 3, 4, 5, 6}))
        << "the rules halfword first, the rest as read";
    EXPECT_EQ(file_bytes(tournament_slots, tournament_slot_size), std::vector<uint8_t>(tournament_slot_size, 0));
    EXPECT_EQ(status_lines(), (std::vector<std::string>{"SAVED"}));
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), cursor_tag).empty());
    EXPECT_TRUE(dialog.seen.empty()) << "no dialog";

    tournament_test::Bracket().write(ram(), tournament_test::record);
    ram().write_half(tournament_rules, 0);
    ram().write_word(tournament_test::state_word, 0);
    EXPECT_EQ(run_screen(load, {{down, 0}, {0, confirm}}), 1);
    EXPECT_EQ(ram().read_bytes(tournament_test::record, tournament_slot_size), saved);
    EXPECT_EQ(ram().read_word(tournament_test::state_word), 0x8000u);
    EXPECT_EQ(ram().read_half(tournament_rules), 0x1234u);
    EXPECT_EQ(status_lines(), (std::vector<std::string>{"LOADED"}));
}

TEST_F(SaveSlots, TheListNamesUsedSlotsAndTheCursorStaysInsideIt) {
    ram().write_word(main_segment::game_mode, 1);
    set_file_bytes(tournament_slots + 2 * tournament_slot_size, {'W', 'I', 'N', 'T', 'E', 'R', 'C', 'U', 'P', 'S'});
    std::vector<std::string> lines;
    std::vector<float> cursor_ys;
    // Down four times from slot 0: slot 3 and no further.
    EXPECT_EQ(run_screen(load, {{down, 0}, {down, 0}, {down, 0}, {down, 0}}, 0,
                         [&] {
                             lines = status_lines();
                             for (const auto& sprite : menu_test::sprites_tagged(rdram(), cursor_tag))
                                 cursor_ys.push_back(sprite.y);
                         }),
              -1);
    EXPECT_EQ(lines, (std::vector<std::string>{"LOAD", "EMPTY", "EMPTY", "WINTERCU", "EMPTY"}))
        << "a name that runs over its field is cut at it";
    EXPECT_EQ(cursor_ys, (std::vector<float>{70.0f}));
}

TEST_F(SaveSlots, SavingOverAUsedSlotAsksFirstAndLoadingAnEmptySlotIsRefused) {
    ram().write_word(main_segment::game_mode, 1);
    set_file_bytes(tournament_slots, {'O', 'L', 'D', 0});
    tournament_test::Bracket().write(ram(), tournament_test::record);
    // The question box opens on no: the first question is answered no and,
    // once its answer has played, the list comes back; the second, moved up
    // to yes, saves.
    std::vector<std::pair<uint32_t, uint32_t>> script = {{0, confirm}, {0, confirm}};
    script.insert(script.end(), 30, {0, 0});
    script.insert(script.end(), {{0, confirm}, {up, 0}, {0, confirm}});
    EXPECT_EQ(run_screen(save, script, 300), 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[tournament_slots])), "TOURNEY");

    const auto before = ram().read_bytes(tournament_test::record, tournament_slot_size);
    const auto file_before = file;
    EXPECT_EQ(run_screen(load, {{down, 0}, {0, confirm}, {0, back}}), 0) << "refused, then backed out";
    EXPECT_EQ(ram().read_bytes(tournament_test::record, tournament_slot_size), before);
    EXPECT_EQ(file, file_before);
}

// Each pak error waits in the dialog; its first choice tries again and
// going on without the pak leaves the file as it was.
TEST_F(SaveSlots, PakErrorsTakeTheErrorDialogAndGivingUpChangesNothing) {
    ram().write_word(main_segment::game_mode, 1);
    tournament_test::Bracket().write(ram(), tournament_test::record);
    // The pak takes no writes: the write fails into the dialog, and the
    // player goes on without the pak.
    pak_test::insert_pak(console, file);
    failing_writes = true;
    pak_in = false;
    std::vector<std::pair<uint32_t, uint32_t>> script = {{0, confirm}};
    script.insert(script.end(), 10, {0, 0});
    script.insert(script.end(), {{down, 0}, {0, confirm}});
    EXPECT_EQ(run_screen(save, script), 0);
    EXPECT_FALSE(dialog.seen.empty());
    EXPECT_EQ(file, std::vector<uint8_t>(pak_test::file_size, 0));

    // The failed write left the pak unmounted; mounted again, it is pulled
    // out: the pak check passes, the read fails and the player goes on.
    ram().write_byte(boot::pak_usable + port, 1);
    memory_pak::remove_image();
    EXPECT_EQ(run_screen(load, {{down, 0}, {0, confirm}}), 0) << "giving up after a read error";
    EXPECT_EQ(dialog.seen, (std::vector<std::string>{"PAK"}));
    EXPECT_EQ(ram().read_word(tournament_test::state_word), 0u);
}

// With the heap used up the buffers cannot be had: the screen does not go
// on and touches no pak meanwhile.
TEST_F(SaveSlots, AFailedAllocationTakesTheErrorDialogAndTouchesNoPak) {
    ram().write_word(main_segment::game_mode, 1);
    pak_test::insert_pak(console, file);
    pak_in = false;
    const std::vector<uint8_t> image = memory_pak::image();
    console.call(func_80002560, {console.address_of(quiet_report), ram().read_word(boot::main_heap)});
    ram().write_word(screen_arguments + 8, 1);
    read_back = false;
    EXPECT_EQ(run_screen(save, {{0, confirm}}), -1);
    EXPECT_EQ(memory_pak::image(), image);
}

TEST_F(SaveSlots, ASeasonRoundTripsThroughTheAdvancedSeasonHooks) {
    ram().write_word(main_segment::game_mode, 2); // the season's play mode
    quarn_adv = 1;
    std::vector<uint8_t> live(season_slot_size);
    for (uint32_t i = 0; i < season_slot_size; ++i)
        live[i] = static_cast<uint8_t>(i * 7);
    live[0] = 3;
    live[1] = 5;
    ram().write_bytes(season_test::live_season, live);
    ram().write_half(season_rules, 0x4321);
    for (uint32_t slot = 0; slot < 4; ++slot)
        file[season_slots + season_slot_size * slot] = 0xFF;
    file[season_slots + season_slot_size * 3] = 40; // a team the table does not hold

    EXPECT_EQ(run_screen(save, {{up, 0}, {down, 0}, {0, confirm}}), 1);
    EXPECT_EQ(file_bytes(season_slots + season_slot_size, season_slot_size), live);
    EXPECT_EQ(file_bytes(season_header, 2), (std::vector<uint8_t>{0x43, 0x21}));
    EXPECT_EQ(season().calls,
              (std::vector<std::string>{"adv slots read 0 3", "adv before write 1", "adv after write 0"}));

    season().calls.clear();
    ram().write_bytes(season_test::live_season, std::vector<uint8_t>(season_slot_size, 0));
    ram().write_half(season_rules, 0);
    std::vector<std::string> lines;
    EXPECT_EQ(run_screen(load, {{down, 0}}, 0, [&] { lines = status_lines(); }), -1);
    EXPECT_EQ(lines, (std::vector<std::string>{"LOAD", "EMPTY", "CITY3 TEAM3 6", "EMPTY", "EMPTY"}));

    season().calls.clear();
    EXPECT_EQ(run_screen(load, {{down, 0}, {0, confirm}}), 1);
    EXPECT_EQ(ram().read_bytes(season_test::live_season, season_slot_size), live);
    EXPECT_EQ(ram().read_half(season_rules), 0x4321u);
    ASSERT_EQ(season().calls.size(), 3u);
    EXPECT_EQ(season().calls[1], "adv before load 1");
    EXPECT_EQ(season().calls[2], "s32 after load");

    season().calls.clear();
    quarn_adv = 0;
    pak_in = false;
    memory_pak::remove_image();
    EXPECT_EQ(run_screen(load, {{down, 0}, {0, confirm}}), 0);
    EXPECT_EQ(dialog.seen, (std::vector<std::string>{"PAK"}));
    EXPECT_TRUE(season().calls.empty()) << "no hook without an Advanced season";
}

} // namespace

namespace {

// A season block from a pak indexes the season's tables with its team, week
// and team bytes; a slot with one of them out of range lists as empty and
// cannot be loaded.
TEST_F(SaveSlots, ADamagedSeasonSlotListsAsEmptyAndIsNotLoaded) {
    ram().write_word(main_segment::game_mode, 2); // the season's play mode
    auto block = [] {
        std::vector<uint8_t> bytes(season_slot_size, 0);
        bytes[0] = 7; // the player's team
        bytes[1] = 2; // the week
        std::fill(bytes.begin() + 0x758, bytes.begin() + 0x772, 0xFF);
        return bytes;
    };
    struct Slot {
        uint32_t offset;
        uint8_t value;
    };
    // Slot 0 holds the highest values that are still teams and weeks.
    const Slot slots[] = {{0x758 + 3, 31}, {1, 22}, {0x758 + 3, 40}, {0x376 + 2, 32}};
    for (uint32_t slot = 0; slot < 4; ++slot) {
        std::vector<uint8_t> bytes = block();
        bytes[slots[slot].offset] = slots[slot].value;
        if (slot == 0)
            bytes[1] = 21;
        set_file_bytes(season_slots + season_slot_size * slot, bytes);
    }
    std::vector<std::string> lines;
    EXPECT_EQ(run_screen(load, {}, 0, [&] { lines = status_lines(); }), -1);
    EXPECT_EQ(lines, (std::vector<std::string>{"LOAD", "CITY7 TEAM7 22", "EMPTY", "EMPTY", "EMPTY"}));

    const auto before = ram().read_bytes(season_test::live_season, season_slot_size);
    EXPECT_EQ(run_screen(load, {{down, 0}, {0, confirm}, {0, back}}), 0) << "refused, then backed out";
    EXPECT_EQ(ram().read_bytes(season_test::live_season, season_slot_size), before);
}

} // namespace
