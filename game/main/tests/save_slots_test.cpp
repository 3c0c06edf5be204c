// The season and tournament load and save screen headless on the process
// manager with scripted input, over the game's file on an in-memory pak:
// round trips of the tournament and the season, the list, the overwrite
// question, the error dialog and the Advanced-season hooks.
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "menu_fakes.hpp"
#include "menu_scene.hpp"
#include "pak_dialog_pages.hpp"
#include "save_file_pak.hpp"
#include "screen_hooks.hpp"
#include "season_pak_fakes.hpp"
#include "tournament_fixture.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/mode_functions.hpp>
#include <main_segment/names.hpp>

#include <pak_hooks_placeholder.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace main_test;
using season_test::season;

constexpr uint32_t process_name = 0x806F0100;
constexpr uint32_t screen_arguments = 0x806F0300; // direction, port, heap used up
constexpr uint32_t player = 1;
constexpr uint32_t port = 0;
constexpr uint32_t status_owner = 0x7001;
constexpr uint32_t cursor_tag = 0x6001;
constexpr uint32_t down = 2;
constexpr uint32_t up = 1;
constexpr uint32_t confirm = 1;
constexpr uint32_t back = 2;
constexpr uint32_t load = 0;
constexpr uint32_t save = 1;

// Pak file sections.
constexpr uint32_t tournament_header = 0x16;
constexpr uint32_t tournament_slots = 0x20;
constexpr uint32_t season_slots = 0xF00;
constexpr uint32_t season_header = 0x2CD0;
constexpr uint32_t tournament_slot_size = 0x238;
constexpr uint32_t season_slot_size = 0x774;

// Rule halfwords: the tournament's (record 2) and the season's (record 3).
constexpr uint32_t tournament_rules = 0x802B87E2;
constexpr uint32_t season_rules = 0x802B87E4;

void slot_screen(uint8_t* rdram, dideve_context* ctx) {
    using dideve::memory::word;
    // With the third argument word set, the heap is used up first.
    for (uint32_t size : {0x10000u, 0x1000u, 0x100u, 0x10u}) {
        while (word(rdram, screen_arguments + 8) != 0) {
            ctx->r4 = size;
            malloc_dideve(rdram, ctx);
            if (ctx->r2 == 0)
                break;
        }
    }
    ctx->r4 = word(rdram, screen_arguments);
    ctx->r5 = word(rdram, screen_arguments + 4);
    ctx->r6 = player;
    func_802679B8(rdram, ctx);
    note("result " + std::to_string(static_cast<uint32_t>(ctx->r2)));
}

// The heap's report of a failed allocation, which the test only lets pass.
void quiet_report(uint8_t*, dideve_context*) {}

class SaveSlots : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        engine_test::reset_engine();
        menu_test::reset_menu();
        season_test::reset_season();
        pak_test::prepare(console);
        // The cursor's picture, and the overwrite question's backing, selector
        // and answer pictures.
        menu_test::plant_menu_data(
            console, {{0x0A00058F, 16, 16}, {0x0A00043A, 16, 16}, {0x0A000590, 16, 16}, {0x0A000591, 16, 16}});
        ram().write_word(0x80294260, 0x0A000590);
        ram().write_word(0x80294264, 0x0A000590);
        for (uint32_t k = 0; k < 22; ++k)
            ram().write_word(0x802841B8 + 4 * k, 0x0A000591);
        console.call(func_8025A19C);
        ram().write_string(process_name, "TEST");
        ram().write_word(boot::ticks_per_frame, 1);
        ram().write_byte(boot::pak_usable + port, 1);
        pak_dialog_test::plant(ram(), player);
        const std::pair<uint32_t, const char*> formats[] = {
            {0x802AC920, "READING"}, {0x802AC938, "LOADED"},  {0x802AC950, "WRITING"},
            {0x802AC964, "SAVED"},   {0x802AC97C, "LOAD"},    {0x802AC99C, "SAVE"},
            {0x802AC9BC, "EMPTY"}};
        for (const auto& [address, text] : formats)
            ram().write_string(address, std::string("\x1b%dc\x1b%dc") + text);
        ram().write_string(0x802AC9D0, "\x1b%dc\x1b%dc%s %s %d");
        ram().write_string(0x802AC900, "\x1b%dc\x1b%dc%s");
        for (uint32_t team = 0; team < 32; ++team) {
            ram().write_string(0x80720000 + 100 * team + 0x30, "CITY" + std::to_string(team));
            ram().write_string(0x80720000 + 100 * team + 0x10, "TEAM" + std::to_string(team));
        }
    }

    void TearDown() override { pak_test::finish(); }

    velmor_test::ConsoleView& ram() { return console.ram(); }
    uint8_t* rdram() { return console.rdram(); }

    // Runs the screen with a script of inputs; each input is held for two
    // frames and released for one. The screen's result, or -1 when it has
    // not returned after the script and `settle` frames more.
    int64_t run_screen(uint32_t direction, std::vector<std::pair<uint32_t, uint32_t>> inputs, uint32_t settle = 130,
                       std::function<void()> during = {}) {
        journal().events.clear();
        dialog.clear();
        if (pak_in)
            pak_test::insert_pak(console, file);
        ram().write_word(screen_arguments, direction);
        ram().write_word(screen_arguments + 4, port);
        console.run([&](Scheduler& scheduler) {
            scheduler.call(func_802740D4, {process_name, 0x4321, console.address_of(pak_test::controllers_process), 0},
                           {0, 0, 0});
            menu_test::frames(scheduler, 1);
            // The pak stops taking writes only once the controllers' start
            // has found it.
            pak_placeholder::fail_writes(failing_writes);
            scheduler.call(func_802740D4, {process_name, 0x1234, console.address_of(slot_screen), 0}, {0, 0, 0});
            menu_test::frames(scheduler, 6);
            for (auto [held, pressed] : inputs) {
                menu_test::set_switches(rdram(), player, held, pressed);
                menu_test::frames(scheduler, 2);
                menu_test::set_switches(rdram(), player, 0, 0);
                menu_test::frames(scheduler, 1);
                dialog.look(rdram(), pressed);
            }
            if (during)
                during();
            menu_test::frames(scheduler, settle);
            pak_test::stop_controllers_process(rdram());
            menu_test::frames(scheduler, 2);
        });
        pak_placeholder::fail_writes(false);
        failing_writes = false;
        if (read_back) {
            if (const std::vector<uint8_t> on_pak = pak_test::file_on_pak(console); !on_pak.empty())
                file = on_pak;
        }
        for (const std::string& event : journal().events)
            if (event.find("result ") != std::string::npos)
                return std::stoll(event.substr(event.find("result ") + 7));
        return -1;
    }

    std::vector<std::string> status_lines() {
        std::vector<std::string> lines;
        for (const auto& text : menu_test::texts_of(rdram(), status_owner))
            lines.push_back(text.string);
        return lines;
    }

    std::vector<uint8_t> file_bytes(uint32_t offset, uint32_t size) {
        return {file.begin() + offset, file.begin() + offset + size};
    }
    void set_file_bytes(uint32_t offset, const std::vector<uint8_t>& bytes) {
        std::copy(bytes.begin(), bytes.end(), file.begin() + offset);
    }

    // The game's file, put on the pak before each run of the screen (unless
    // the pak is to stay out) and read back after it.
    std::vector<uint8_t> file = std::vector<uint8_t>(pak_test::file_size, 0);
    bool pak_in = true;
    // Set for a run in which the pak takes no writes.
    bool failing_writes = false;
    // Off when the run leaves no heap for the pak's requests.
    bool read_back = true;

    MainConsole console{{slot_screen, quiet_report, pak_test::controllers_process}};
    pak_dialog_test::Pages dialog{player};
};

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
    pak_placeholder::remove_image();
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
    const std::vector<uint8_t> image = pak_placeholder::image();
    console.call(func_80002560, {console.address_of(quiet_report), ram().read_word(boot::main_heap)});
    ram().write_word(screen_arguments + 8, 1);
    read_back = false;
    EXPECT_EQ(run_screen(save, {{0, confirm}}), -1);
    EXPECT_EQ(pak_placeholder::image(), image);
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
    EXPECT_EQ(season().calls, (std::vector<std::string>{"adv slots read 0 3", "adv before write 1",
                                                        "adv after write 0"}));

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
    pak_placeholder::remove_image();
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
        bytes[0] = 7;  // the player's team
        bytes[1] = 2;  // the week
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
