// The season's flow headless on the process manager: a new season with its
// team select, loading a saved block, the pre-game and the week around the
// front end's week driver, and one season game played through the versus
// screen and the match start until the match says it has ended.
#include "engine_fakes.hpp"
#include "screen_data.hpp"
#include "screen_fixture.hpp"
#include "screen_hooks.hpp"
#include "save_file_pak.hpp"
#include "season_pak_fakes.hpp"
#include "started_processes.hpp"

#include <boot/names.hpp>
#include <main_segment/mode_neighbours.hpp>
#include <main_segment/neighbours.hpp>
#include <main_segment/names.hpp>
#include <main_segment/season_functions.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace screen_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;
using season_test::season;
using Calls = std::vector<std::string>;

constexpr uint32_t block = 0x802EF6F0;
// The block spans offsets 0 to 0x773. Byte 0 is the team and byte 1 the week; the tests below
// compare the whole span, so a stray write inside it shows up.
constexpr uint32_t block_size = 0x774;
constexpr uint32_t season_state = 0x8028BFD0;
constexpr uint32_t quit_word = 0x8028BFC4;
constexpr uint32_t week_running = 0x8028BFD8;
constexpr uint32_t option_word = 0x8028BD40;
constexpr uint32_t select_ports = 0x80283C68;
constexpr uint32_t panel_state = 0x8028BB70;
constexpr uint32_t arguments = 0x806F0200;
constexpr uint32_t saved_block = 0x806E0000;
constexpr uint32_t league_menu = 0x8025A0C8;
constexpr uint32_t league_group = 0xC00;
constexpr uint32_t keep_bit = 0x8000;
// Big-endian, this word is the bytes 0x53, 0x33, 0x32, 0x01, the same four that new_season_block
// places from offset 0x720 on.
constexpr uint32_t marker = 0x53333201;

// Follows the pointer to the running process and reads the word at 0x18 of its record. It
// therefore has to be called from inside the process of interest, as the hooks below do, and not
// after run_entry has returned.
uint32_t own_group(uint8_t* rdram) { return word(rdram, word(rdram, main_segment::process_current) + 0x18); }

class SeasonFlow : public ScreenTest {
protected:
    // The base set-up comes first because the later steps write to its console. The season fake is
    // shared between tests, so its recorded calls and hooks are reset before each one; otherwise
    // the exact call lists compared below would depend on test order.
    void SetUp() override {
        ScreenTest::SetUp();
        season_test::reset_season();
        plant_versus_screen(console);
        // The front end is loaded: its loads only tear the screen down.
        word(rdram(), main_segment::loaded_overlay) = 1;
    }

    // Four words go to the argument record, the port first and then three zeros. The league menu
    // is later expected to be started with the same four, so the port must survive the whole flow.
    void set_port(uint32_t port) { console.ram().write_words(arguments, std::vector<uint32_t>{port, 0, 0, 0}); }

    std::vector<uint8_t> block_bytes() { return console.ram().read_bytes(block, block_size); }
};

// The new season's block from the rules: zero, with the week table 0xFF
// from 0x37F to 0x771, then the 32-team hook's clearing and marker on top,
// then the chosen team and week 0.
std::vector<uint8_t> new_season_block(uint8_t team) {
    std::vector<uint8_t> expected(block_size, 0);
    // The end is inclusive: 0x771 - 0x37F + 1 gives 1011 bytes. The last two bytes of the block,
    // 0x772 and 0x773, stay zero.
    for (uint32_t offset = 0x37F; offset <= 0x771; ++offset)
        expected[offset] = 0xFF;
    // These 28 bytes, 0x704 to 0x71F, lie inside the 0xFF range, so they must be cleared after the
    // fill. The marker follows directly at 0x720, and 0x724 to 0x771 keep their 0xFF.
    for (uint32_t offset = 0x704; offset < 0x704 + 28; ++offset)
        expected[offset] = 0;
    expected[0x720] = 0x53;
    expected[0x721] = 0x33;
    expected[0x722] = 0x32;
    expected[0x723] = 0x01;
    expected[0] = team;
    expected[1] = 0;
    return expected;
}

TEST_F(SeasonFlow, ANewSeasonTakesTheTeamOfThePortsSideAndOpensTheLeagueMenu) {
    struct Case {
        uint32_t port;
        uint8_t team;
    };
    // Ports 0 and 1 take the team in team_id, ports 2 and 3 the one in team_b. The two teams
    // differ (7 and 12), so a choice from the wrong side fails.
    for (const Case test : {Case{0, 7}, Case{1, 7}, Case{2, 12}, Case{3, 12}}) {
        SCOPED_TRACE("port " + std::to_string(test.port));
        season_test::reset_season();
        // The block, the option word and the mapping flag start out non-zero, so the zeros
        // expected at the end must have been written by the flow and cannot be left over from
        // set-up.
        console.ram().write_bytes(block, std::vector<uint8_t>(block_size, 0x5A));
        word(rdram(), option_word) = 9;
        half(rdram(), boot::custom_mapping_on) = 1;
        set_port(test.port);
        std::vector<uint32_t> during_select;
        // The hook stands in for the player at the team select. It samples the state first, while
        // the screen is up, and then stores both teams' choices, which the flow reads after the
        // screen.
        season().during_screen = [&](uint8_t* memory) {
            during_select = {word(memory, main_segment::human_slots), word(memory, select_ports),
                             own_group(memory) & keep_bit, word(memory, season_state)};
            word(memory, main_segment::team_id) = 7;
            word(memory, main_segment::team_b) = 12;
        };
        run_entry(func_80263AFC, arguments);

        // Both port masks hold one bit for the choosing port, for example 1 << 2 = 4 for port 2.
        // They are back to zero after the screen, which is why they have to be sampled inside the
        // hook.
        EXPECT_EQ(during_select, (std::vector<uint32_t>{1u << test.port, 1u << test.port, keep_bit, 2}));
        EXPECT_EQ(block_bytes(), new_season_block(test.team));
        ASSERT_EQ(season().calls.size(), 2u);
        EXPECT_EQ(season().calls[0], "s32 new season");
        // rfind with position 0 can match at the start of the string alone, so this is a prefix
        // test; the rest of the recorded text is left open.
        EXPECT_EQ(season().calls[1].rfind("screen select ", 0), 0u);
        EXPECT_EQ(word(rdram(), main_segment::human_slots), 0u);
        EXPECT_EQ(word(rdram(), select_ports), 0u);
        EXPECT_EQ(half(rdram(), boot::custom_mapping_on), 0u);
        EXPECT_EQ(word(rdram(), option_word), 0u);
        EXPECT_EQ(word(rdram(), season_state), 2u);
        const menu_test::StartedProcess menu = menu_test::started(rdram(), league_group);
        EXPECT_EQ(menu.entry, league_menu);
        EXPECT_EQ(menu.arguments, (std::vector<uint32_t>{test.port, 0, 0, 0}));
    }
}

TEST_F(SeasonFlow, AnAdvancedSeasonIsCompletedByItsOwnHook) {
    // The flag is a global outside the console's RAM, so resetting the season fake is not relied
    // on to clear it. It is set just for this call and put back before anything is checked.
    quarn_adv = 1;
    console.call_on_console_thread(func_80263984);
    quarn_adv = 0;
    EXPECT_EQ(season().calls, (Calls{"adv new season"}));
    std::vector<uint8_t> expected(block_size, 0);
    for (uint32_t offset = 0x37F; offset <= 0x771; ++offset)
        expected[offset] = 0xFF;
    // The 0xFF range stays unbroken here: without the 32-team hook there is no cleared stretch at
    // 0x704 and no marker at 0x720.
    expected[0] = expected[1] = 0xFF;
    EXPECT_EQ(block_bytes(), expected) << "team and week blank until the team select";
}

TEST_F(SeasonFlow, ALoadedBlockReplacesTheSeasonAndTheProductChecksIt) {
    std::vector<uint8_t> saved(block_size);
    // The factor 13 is odd, so the pattern takes 256 steps to repeat (1, 14, 27, ...).
    // Neighbouring bytes differ, and a copy that is shifted or cut short cannot compare equal.
    for (uint32_t i = 0; i < block_size; ++i)
        saved[i] = static_cast<uint8_t>(i * 13 + 1);
    // Without the marker the block does not count as a 32-team season, so the load must leave it
    // untouched, week byte included.
    saved[0x720] = saved[0x721] = saved[0x722] = saved[0x723] = 0;
    console.ram().write_bytes(saved_block, saved);
    console.call(func_8026364C, {saved_block});
    EXPECT_EQ(block_bytes(), saved) << "every byte, the last word included";
    EXPECT_EQ(console.call(func_802636A0), 2u);
    EXPECT_EQ(console.call(func_80263640), block);

    // A 32-team season that this run cannot play is loaded without a week.
    season().thirty_two_teams = false;
    // Now the marker is present while 32 teams are unavailable. The saved week byte is 1 * 13 + 1
    // = 14, but the running block must show 0xFF there; the team byte, 1, is kept. The state word
    // is zeroed first so that the 2 read afterwards comes from this second load.
    console.ram().write_word(saved_block + 0x720, marker);
    word(rdram(), season_state) = 0;
    console.call(func_8026364C, {saved_block});
    EXPECT_EQ(byte(rdram(), block + 1), 0xFFu);
    EXPECT_EQ(byte(rdram(), block), saved[0]);
    EXPECT_EQ(console.call(func_802636A0), 2u);
    EXPECT_EQ(season().calls, (Calls{"s32 after load", "s32 after load"}));
}

TEST_F(SeasonFlow, WhenTheProductShowsItsOwnPreGameNothingElseHappens) {
    season().pregame_answer = 1;
    // Arbitrary non-zero values: had the flow gone on to the week driver, both words would have
    // been cleared, as the next test shows.
    word(rdram(), quit_word) = 5;
    word(rdram(), option_word) = 9;
    set_port(1);
    run_entry(func_802636AC, arguments);
    EXPECT_EQ(season().calls, (Calls{"pregame"}));
    EXPECT_EQ(word(rdram(), quit_word), 5u);
    EXPECT_EQ(word(rdram(), option_word), 9u);
    // An entry of 0 means that no process was started in the league group.
    EXPECT_EQ(menu_test::started(rdram(), league_group).entry, 0u);
}

TEST_F(SeasonFlow, ThePreGameAndTheWeekRunTheWeekDriverAndReturnToTheLeagueMenu) {
    struct Case {
        const char* name;
        dideve_func_t* entry;
        Calls calls;
        uint32_t running_during;
        uint32_t panel_after;
    };
    // The two entries differ in three ways: the pre-game asks the product's hook first, leaves the
    // week-running word at 0 and clears the panel state. The week skips the hook, holds that word
    // at 1 while the driver runs and leaves the panel's 7 alone. The 3 in the call text is the
    // port.
    for (const Case& test : {Case{"pre-game", func_802636AC, {"pregame", "week driver 3"}, 0, 0},
                             Case{"week", func_802638D4, {"week driver 3"}, 1, 7}}) {
        SCOPED_TRACE(test.name);
        season_test::reset_season();
        word(rdram(), quit_word) = 5;
        word(rdram(), option_word) = 9;
        word(rdram(), panel_state) = 7;
        set_port(3);
        std::vector<uint32_t> during;
        // The driver gets the address of the argument record in r4, not the port itself. The quit
        // word was 5 before the run, so the 0 seen here shows that it is cleared before the driver
        // starts.
        season().week_driver = [&](uint8_t* memory, dideve_context* ctx) {
            during = {static_cast<uint32_t>(ctx->r4), word(memory, quit_word), own_group(memory) & keep_bit,
                      word(memory, week_running)};
        };
        run_entry(test.entry, arguments);
        EXPECT_EQ(season().calls, test.calls);
        EXPECT_EQ(during, (std::vector<uint32_t>{arguments, 0, keep_bit, test.running_during}));
        EXPECT_EQ(word(rdram(), week_running), 0u);
        EXPECT_EQ(word(rdram(), option_word), 0u);
        EXPECT_EQ(word(rdram(), panel_state), test.panel_after) << "the pre-game clears the panel state";
        const menu_test::StartedProcess menu = menu_test::started(rdram(), league_group);
        EXPECT_EQ(menu.entry, league_menu);
        EXPECT_EQ(menu.arguments, (std::vector<uint32_t>{3, 0, 0, 0}));
    }
}

// The match-start process of the season game, held before it runs: the
// match itself is not played here. Its record, or 0 before it exists.
uint32_t hold_match_start(uint8_t* rdram) {
    for (uint32_t record : main_test::process_records(rdram)) {
        if (word(rdram, record + main_segment::process::id) != main_segment::match_start_group)
            continue;
        // The top bit is ORed in, which leaves the rest of the sleep halfword as it was. Callers
        // search on each tick until a record turns up, so the process is caught before its first
        // run.
        half(rdram, record + main_segment::process::sleep) |= 0x8000;
        return record;
    }
    return 0;
}

// The season's player (port 2) plays as player 1 until the match ends; the
// match says so with game-mode word 4, which it sets here many ticks after
// it has started, and only then does the game return.
TEST_F(SeasonFlow, ASeasonGameWaitsForTheMatchToEndAndGivesThePortsBack) {
    word(rdram(), quit_word) = 5;
    word(rdram(), main_segment::game_phase) = 3;
    console.ram().write_words(boot::port_players, std::vector<uint32_t>{0, 1, 2, 3});
    std::vector<uint32_t> at_match_start;
    uint32_t match_process = 0;
    uint32_t started_at = 0;
    uint32_t ended_at = 0;
    each_tick = [&](uint32_t tick) {
        // A started_at of 0 means that no match has been found yet. The snapshot is taken once, on
        // the tick the record first appears, because the flow changes these words again after the
        // match.
        if (started_at == 0) {
            match_process = hold_match_start(rdram());
            if (match_process == 0)
                return;
            started_at = tick;
            at_match_start = console.ram().read_words(boot::port_players, 4);
            for (uint32_t address : {main_segment::match_record_ports, main_segment::match_record_ports + 4,
                                     main_segment::match_record_ports + 8, main_segment::match_record_ports + 12,
                                     main_segment::game_phase, main_segment::period_index, main_segment::human_slots,
                                     select_ports, main_segment::menu_entry_word, quit_word})
                at_match_start.push_back(word(rdram(), address));
            at_match_start.push_back(half(rdram(), boot::custom_mapping_on));
        }
        // The early return above keeps this from being reached before the match exists. The end is
        // thus signalled exactly 100 ticks after the start, for example at tick 400 for a match
        // found at tick 300.
        if (tick == started_at + 100) {
            word(rdram(), main_segment::game_phase) = 4;
            ended_at = tick;
        }
    };
    const uint32_t ticks = run_call(func_8026376C, {2}, {}, 4000);
    ASSERT_NE(match_process, 0u) << "the match was started";
    EXPECT_EQ(word(rdram(), match_process + main_segment::process::entry), 0x8024922Cu);
    // Ports 0 and 2 have swapped players: {0, 1, 2, 3} became {2, 1, 0, 3}, so port 2 drives index
    // 0 and the human slot mask is 1. The four record ports are blank, and the game phase has gone
    // from 3 to 1, so the later 4 can come from the hook alone.
    EXPECT_EQ(at_match_start,
              (std::vector<uint32_t>{2, 1, 0, 3, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 1, 0, 1, 1, 1, 0, 1}));
    EXPECT_GE(ticks, ended_at + 40) << "it waits for game mode 4, then 40 ticks more";
    EXPECT_EQ(console.ram().read_words(boot::port_players, 4), (std::vector<uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(half(rdram(), boot::custom_mapping_on), 0u);
}

// A season from its start to its third week: started for port 0, saved into
// slot 1 of the game's file on the pak, the running block lost, loaded back
// from the file, then its pre-game and two weeks played, each week's driver
// playing the player's game and moving the week on.
TEST_F(SeasonFlow, ASeasonIsStartedSavedLoadedAndPlayedWeekByWeek) {
    pak_test::prepare(console);
    pak_test::insert_pak(console);
    // The results start at 1, a failure, so a pak callback that does not run or returns early
    // makes the assertion after it fail.
    uint32_t created = 1;
    pak_test::run_with_pak(console, [&](uint8_t* memory, dideve_context* ctx) {
        created = main_test::call_game(memory, ctx, func_80263C90, {0});
    });
    ASSERT_EQ(created, 0u);

    set_port(0);
    season().during_screen = [](uint8_t* memory) { word(memory, main_segment::team_id) = 7; };
    run_entry(func_80263AFC, arguments);
    const std::vector<uint8_t> started = block_bytes();
    ASSERT_EQ(started, new_season_block(7));

    constexpr uint32_t head = 0x806D0000;
    constexpr uint32_t slots = 0x806D0100;
    constexpr uint32_t slot_size = 0x774;
    uint32_t saved = 1;
    pak_test::run_with_pak(console, [&](uint8_t* memory, dideve_context* ctx) {
        // The file is read in full before slot 1 is replaced, because the write sends the whole
        // slot buffer back. Slot 0 must come through that round trip as empty as it was.
        if (main_test::call_game(memory, ctx, func_80263D74, {0, head, slots}) != 0)
            return;
        const uint32_t live = main_test::call_game(memory, ctx, func_80263640, {});
        for (uint32_t i = 0; i < slot_size; ++i)
            byte(memory, slots + slot_size + i) = byte(memory, live + i);
        saved = main_test::call_game(memory, ctx, func_80263E40, {0, head, slots});
    });
    ASSERT_EQ(saved, 0u);

    // The running block, the slot buffer and the state word are wiped, so what is found after the
    // load can come from the file alone.
    console.ram().write_bytes(block, std::vector<uint8_t>(block_size, 0));
    console.ram().write_bytes(slots, std::vector<uint8_t>(4 * slot_size, 0));
    word(rdram(), season_state) = 0;
    uint32_t read = 1;
    pak_test::run_with_pak(console, [&](uint8_t* memory, dideve_context* ctx) {
        read = main_test::call_game(memory, ctx, func_80263D74, {0, head, slots});
        if (read == 0)
            main_test::call_game(memory, ctx, func_8026364C, {slots + slot_size});
    });
    ASSERT_EQ(read, 0u);
    EXPECT_EQ(console.ram().read_bytes(slots, 2), (std::vector<uint8_t>{0xFF, 0xFF})) << "slot 0 still empty";
    EXPECT_EQ(block_bytes(), started);
    EXPECT_EQ(word(rdram(), season_state), 2u);
    pak_test::finish();

    // Each week's match is held before it runs and ends 50 ticks later.
    console.ram().write_words(boot::port_players, std::vector<uint32_t>{0, 1, 2, 3});
    std::vector<uint32_t> weeks_played;
    // The driver plays one game for the port in the argument record's first word and returns once
    // that match has ended. It notes the week before moving it on, which gives 0, 1, 2 in the list
    // and 3 in the block.
    season().week_driver = [&](uint8_t* memory, dideve_context* ctx) {
        main_test::call_game(memory, ctx, func_8026376C, {word(memory, static_cast<uint32_t>(ctx->r4))});
        weeks_played.push_back(byte(memory, block + 1));
        byte(memory, block + 1) += 1;
    };
    for (dideve_func_t* week : {func_802636AC, func_802638D4, func_802638D4}) {
        // Each week starts its own search, so match_at goes back to 0 with every entry that is
        // run.
        uint32_t match_at = 0;
        each_tick = [&](uint32_t tick) {
            if (match_at == 0) {
                const uint32_t match = hold_match_start(rdram());
                if (match == 0)
                    return;
                // The held record stays in the process list. With its old id, the next week's
                // search could find it at once and end a match that has not started.
                word(rdram(), match + main_segment::process::id) = 0x7FFF; // out of the way of later weeks
                match_at = tick;
            }
            if (tick == match_at + 50)
                word(rdram(), main_segment::game_phase) = 4;
        };
        run_entry(week, arguments, 4000);
        EXPECT_NE(match_at, 0u);
    }
    EXPECT_EQ(weeks_played, (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(byte(rdram(), block + 1), 3u);
    EXPECT_EQ(byte(rdram(), block), 7u);
    ASSERT_GE(season().calls.size(), 2u);
    EXPECT_EQ(season().calls[1].rfind("screen select ", 0), 0u);
    // The screen select entry has a variable tail, so it is checked by prefix and then removed to
    // let the rest compare exactly. The pre-game hook appears once, since just the first of the
    // three entries asks it.
    season().calls.erase(season().calls.begin() + 1);
    EXPECT_EQ(season().calls, (Calls{"s32 new season", "s32 after load", "pregame", "week driver 0", "week driver 0",
                                     "week driver 0"}));
    EXPECT_EQ(menu_test::started(rdram(), league_group).arguments, (std::vector<uint32_t>{0, 0, 0, 0}));
}

} // namespace
