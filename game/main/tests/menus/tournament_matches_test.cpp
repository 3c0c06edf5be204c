// The tournament's match cycle on crafted RAM and headless on the process
// manager: a finished match entered into the bracket and the statistics
// (single games and series, draws), the champion screen after the final,
// the next-match step turning back to the main menu, and the tournament
// overlay's item screens.
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "menu_fakes.hpp"
#include "menu_scene.hpp"
#include "season_pak_fakes.hpp"
#include "started_processes.hpp"
#include "tournament_fixture.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/mode_functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace main_test;
using namespace tournament_test;
using season_test::season;

constexpr uint32_t process_name = 0x806F0100;
// Used both as the controlling player and, since the turning-back test maps each port to the
// player of the same number, as the port.
constexpr uint32_t player = 2;
constexpr uint32_t statistics = 0x802CA7D0;
constexpr uint32_t period_scores = 0x802EA43C;
constexpr uint32_t champion_owner = 0x694;
constexpr uint32_t name_buffers = 0x806E9000;

// The note is written after the call returns, so an entry in the journal proves that recording the
// match, with any champion screen it shows, has come to its end.
void recorder(uint8_t* rdram, dideve_context* ctx) {
    func_802617C4(rdram, ctx);
    note("recorded");
}

// Calls the champion screen directly, without a final being played. The arguments go in through
// registers r4 to r6, the last one being the address of participant 4's record, whose name EVE the
// test looks for.
void champion_screen(uint8_t* rdram, dideve_context* ctx) {
    ctx->r4 = 10;
    ctx->r5 = 60;
    ctx->r6 = participant(4);
    func_80261B2C(rdram, ctx);
}

void next_match(uint8_t* rdram, dideve_context* ctx) {
    ctx->r4 = player;
    func_80261558(rdram, ctx);
}

// The sides below are filled by position, so the order of these fields matters: eight statistics,
// then the points. Moving a field would silently change the planted values.
struct Side {
    uint32_t touchdowns, statistic_a, interceptions, yardage, attempts, completions, passing_yards, statistic_b;
    uint32_t points; // in the first period
};

class TournamentMatches : public testing::Test {
protected:
    // The fakes keep their state outside the fixture, so they are reset before anything is
    // planted. With one tick per frame, the frame counts in the tests can be read as ticks. Of the
    // three format strings, the second takes a name through its %s; the other two end in fixed
    // text.
    void SetUp() override {
        boot_test::reset_fakes();
        engine_test::reset_engine();
        menu_test::reset_menu();
        season_test::reset_season();
        menu_test::plant_menu_data(console, {{0x0A0004DC, 16, 16}});
        ram().write_string(process_name, "TEST");
        ram().write_word(boot::ticks_per_frame, 1);
        ram().write_word(boot::tick_rate, 1);
        ram().write_string(0x802AC480, "\x1b%dc\x1b%dcWINNER");
        ram().write_string(0x802AC43C, "\x1b%dc\x1b%dc%s");
        ram().write_string(0x802AC49C, "\x1b%dc\x1b%dcHURRAY");
    }

    velmor_test::ConsoleView& ram() { return console.ram(); }
    uint8_t* rdram() { return console.rdram(); }

    // Plants what a finished match leaves for one side, 0 or 1: its block of 0x90 bytes in the
    // statistics and its row of seven period scores.
    void plant_side(uint32_t side, const Side& values) {
        const uint32_t at = statistics + 0x90 * side;
        const std::pair<uint32_t, uint32_t> words[] = {{0x0C, values.touchdowns},    {0x2C, values.statistic_a},
                                                       {0x3C, values.interceptions}, {0x4C, values.yardage},
                                                       {0x50, values.attempts},      {0x54, values.completions},
                                                       {0x58, values.passing_yards}, {0x68, values.statistic_b}};
        for (const auto& [offset, value] : words)
            ram().write_word(at + offset, value);
        // All seven periods are written, the later ones with 0, so the match total equals the
        // points given and nothing stays from an earlier planting. A row takes 28 bytes, seven
        // words.
        for (uint32_t period = 0; period < 7; ++period)
            ram().write_word(period_scores + 28 * side + 4 * period, period == 0 ? values.points : 0);
    }

    // The bracket planted, its open matches listed and the match at `entry`
    // chosen.
    void choose(const Bracket& bracket, uint32_t entry) {
        // The order matters: the open-match list is built from the record, and the entry is an
        // index into that list. Writing the record also puts back every participant's statistics
        // and every node.
        bracket.write(ram(), record);
        console.call(func_8026120C, {1});
        ram().write_word(chosen_match, entry);
    }

    void record_match() { console.call_on_console_thread(func_802617C4); }

    // The process functions are handed over here so that address_of can give each one an address
    // to start a process at.
    MainConsole console{{recorder, next_match, champion_screen}};
};

// With 17 points against 14, whichever side is planted with side_a wins.
const Side side_a{2, 11, 1, 300, 30, 20, 250, 7, 17};
const Side side_b{1, 5, 3, 200, 25, 12, 150, 4, 14};

TEST_F(TournamentMatches, AWonMatchMovesTheWinnerOnAndAddsBothSidesStatistics) {
    choose(Bracket(), 0); // node 3: ANN against BOB
    plant_side(0, side_a);
    plant_side(1, side_b);
    record_match();

    struct Field {
        uint32_t offset;
        uint32_t width;
        uint32_t ann;
        uint32_t bob;
    };
    // Own statistics, the other side's interceptions, points for and
    // against, games and wins.
    const Field fields[] = {{0x18, 2, 11, 5},  {0x1A, 2, 7, 4},   {0x1C, 4, 250, 150}, {0x20, 4, 300, 200},
                            {0x28, 4, 30, 25}, {0x2C, 4, 20, 12}, {0x30, 4, 2, 1},     {0x34, 4, 3, 1},
                            {0x10, 2, 17, 14}, {0x12, 2, 14, 17}, {0x0A, 2, 1, 1},     {0x0C, 2, 1, 0}};
    // The interceptions cross over: ANN's field at 0x34 gets BOB's 3 and BOB's gets ANN's 1.
    // Points cross in the same way between 0x10 and 0x12. Since the record starts fresh, the sums
    // equal the planted values.
    for (const Field& field : fields) {
        // The width has to match the field: 0x18 and 0x1A are neighbours of two bytes each, and a
        // word read at 0x18 would take in both.
        const auto read = [&](uint32_t address) {
            return field.width == 2 ? ram().read_half(address + field.offset) : ram().read_word(address + field.offset);
        };
        EXPECT_EQ(read(participant(0)), field.ann) << std::hex << field.offset;
        EXPECT_EQ(read(participant(1)), field.bob) << std::hex << field.offset;
    }
    EXPECT_EQ(static_cast<int8_t>(ram().read_byte(node_address(3))), 0) << "ANN moves on";
    // Nodes 7 and 8 are the two sides of node 3, and the count is the last of a node's five bytes.
    EXPECT_EQ(ram().read_byte(node_address(7) + 4), 1u) << "the winner's series count";
    EXPECT_EQ(ram().read_byte(node_address(8) + 4), 0u);

    // Side 1 wins the next pairing (node 4: CAL against DEE).
    choose(Bracket(), 1);
    // The sides are swapped, so the 17 points now belong to side 1 and a winner taken from side 0
    // by mistake would be noticed.
    plant_side(0, side_b);
    plant_side(1, side_a);
    record_match();
    EXPECT_EQ(static_cast<int8_t>(ram().read_byte(node_address(4))), 3) << "DEE moves on";
    EXPECT_EQ(ram().read_half(participant(3) + 0x0C), 1u);
}

TEST_F(TournamentMatches, ASeriesNeedsTwoWinsAndADrawChangesNothing) {
    Bracket bracket;
    bracket.series = 1;
    choose(bracket, 0);
    plant_side(0, side_a);
    plant_side(1, side_b);
    record_match();
    EXPECT_EQ(static_cast<int8_t>(ram().read_byte(node_address(3))), -1) << "one win: the pairing goes on";
    EXPECT_EQ(ram().read_byte(node_address(7) + 4), 1u);
    // Nothing is chosen anew: node 3 is still undecided and still entry 0, so the same result
    // counts as the second game.
    record_match();
    EXPECT_EQ(static_cast<int8_t>(ram().read_byte(node_address(3))), 0) << "the second win moves ANN on";
    EXPECT_EQ(ram().read_byte(node_address(7) + 4), 2u);
    // Games are counted for each match played, not for each pairing, so two games of one series
    // give 2.
    EXPECT_EQ(ram().read_half(participant(0) + 0x0A), 2u);

    choose(Bracket(), 0);
    // Side 1 keeps its own statistics and is raised to 17 points. The score is level at 17 to 17,
    // yet the other values are not zero, so adding them would change the record.
    Side even = side_b;
    even.points = side_a.points;
    plant_side(0, side_a);
    plant_side(1, even);
    // The whole record is compared, which covers statistics, game counts, node occupants and
    // series counts at once.
    const auto before = ram().read_bytes(record, record_size);
    record_match();
    EXPECT_EQ(ram().read_bytes(record, record_size), before) << "a drawn match";
}

TEST_F(TournamentMatches, WinningTheFinalShowsTheChampionUntilAButtonIsHeldAfterTheFewestTicks) {
    Bracket bracket;
    // Both semi-finals are decided, ANN (0) through node 1 and FAY (5) through node 2. The final
    // at node 0 is the one pairing left, which makes it entry 0.
    for (auto [node, occupant] : {std::pair{3, 0}, {4, 3}, {5, 5}, {6, 7}, {1, 0}, {2, 5}})
        bracket.nodes[node].occupant = static_cast<int8_t>(occupant);
    choose(bracket, 0); // the final: ANN against FAY
    // Side 0 gets the losing values, so FAY on side 1 becomes the champion.
    plant_side(0, side_b);
    plant_side(1, side_a);
    // A button of the third controller held from the start.
    ram().write_word(main_segment::player_current, ~0x00100000u);
    std::vector<std::string> early;
    console.run([&](Scheduler& scheduler) {
        scheduler.call(func_802740D4, {process_name, 0x1234, console.address_of(recorder), 0}, {0, 0, 0});
        // Eight frames stay below the minimum of 10 ticks, so the button that is already held must
        // not have closed the screen yet. The texts are copied now because they are gone by the
        // end of the run.
        menu_test::frames(scheduler, 8);
        for (const auto& text : menu_test::texts_of(rdram(), champion_owner))
            early.push_back(text.string);
        // Twenty frames in all, which takes the screen past the minimum and lets the recorder
        // return.
        menu_test::frames(scheduler, 12);
    });
    EXPECT_EQ(early, (std::vector<std::string>{"WINNER", "FAY", "HURRAY"})) << "10 ticks at the least";
    EXPECT_TRUE(menu_test::texts_of(rdram(), champion_owner).empty());
    EXPECT_EQ(journal().events.size(), 1u) << "recorded";
    EXPECT_EQ(ram().read_word(0x8028B9A0), 3u) << "the tournament menu's cursor";
    EXPECT_EQ(static_cast<int8_t>(ram().read_byte(node_address(0))), 5);
    EXPECT_EQ(ram().read_words(open_matches, 4), std::vector<uint32_t>(4, 0)) << "the list refreshed: complete";
}

TEST_F(TournamentMatches, WithoutAHeldButtonTheChampionStays) {
    Bracket().write(ram(), record);
    console.run([&](Scheduler& scheduler) {
        scheduler.call(func_802740D4, {process_name, 0x1234, console.address_of(champion_screen), 0}, {0, 0, 0});
        // Far beyond the 10 ticks of the test above, so time alone does not close the screen.
        menu_test::frames(scheduler, 40);
    });
    EXPECT_EQ(menu_test::texts_of(rdram(), champion_owner).size(), 3u);
    EXPECT_EQ(menu_test::texts_of(rdram(), champion_owner).at(1).string, "EVE");
}

TEST_F(TournamentMatches, TurningBackAtThePreMatchScreenRestartsTheMainMenu) {
    // One byte more than the 60 that are to be cleared: the last 0xAA shows whether the clearing
    // runs too far.
    ram().write_bytes(0x802BE440, std::vector<uint8_t>(61, 0xAA));
    // Every player on its own port; only the controlling player's port has a
    // controller, so only its side-selection process stays to read buttons.
    // Each port's name buffer, which the side selection clears on leaving.
    for (uint32_t port = 0; port < 4; ++port) {
        ram().write_word(boot::port_players + 4 * port, port);
        ram().write_byte(boot::port_flags + port, port == player ? 1 : 0);
        ram().write_word(main_segment::slot_status + 4 * port, name_buffers + 60 * port);
    }
    std::vector<uint32_t> restart;
    bool screen_seen = false;
    console.run([&](Scheduler& scheduler) {
        scheduler.call(func_802740D4, {process_name, 0x1234, console.address_of(next_match), 0}, {0, 0, 0});
        // Two ticks after the side selection's port processes appear, the
        // player presses cancel (a change from what the process first read)
        // and lets go three ticks later: the cancel takes effect on release.
        uint32_t shown_at = 0;
        // The loop ends when the process is gone; the limit of 400 frames keeps a process that
        // does not end from hanging the test.
        for (uint32_t frame = 1; frame < 400 && scheduler.call(func_80274DD4, {0x1234, 0xFFFFFFFF}) != 0; ++frame) {
            // Only the first frame is kept, since the button times below are counted from it.
            if (!screen_seen && scheduler.call(func_80274DD4, {0x6000, 0xFFFFFFFF}) != 0) {
                screen_seen = true;
                shown_at = frame;
            }
            // If the processes appear in frame 10, the button is held in frames 12, 13 and 14 and
            // is up again from frame 15.
            const bool held = screen_seen && frame >= shown_at + 2 && frame < shown_at + 5;
            dideve::memory::word(rdram(), boot::last_buttons + 4 * player) = held ? 0x4000 : 0;
            menu_test::frames(scheduler, 1);
        }
        // The arguments of the restarted menu are read before the next call acts on that same
        // process id.
        restart = menu_test::started(rdram(), 0xC00).arguments;
        scheduler.call(func_80275058, {0xC00, 0xFFFFFFFF});
    });
    EXPECT_TRUE(screen_seen) << "the side selection ran";
    EXPECT_TRUE(season().calls.empty());
    EXPECT_EQ(ram().read_word(0x802942C0), 0xFFFFFFFFu) << "turned back";
    // The second argument is 0 here, while the item screens in the next test restart the menu with
    // 1.
    EXPECT_EQ(restart, (std::vector<uint32_t>{player, 0, 0, 0}));
    EXPECT_EQ(ram().read_bytes(0x802BE440, 60), std::vector<uint8_t>(60, 0));
    EXPECT_EQ(ram().read_byte(0x802BE440 + 60), 0xAAu);
}

TEST_F(TournamentMatches, TheItemScreensRunTheirOverlayScreenAndRestartTheMainMenuOpen) {
    // Each pair holds the entry address of an item's process and the start of the line that its
    // screen leaves in the season calls.
    for (const auto& item : {std::pair{0x802616ACu, "screen tournament a "}, {0x80261738u, "screen tournament b "}}) {
        const uint32_t entry = item.first;
        const std::string screen = item.second;
        // Both items run in one fixture, so the first item's line must go before the second is
        // counted.
        season().calls.clear();
        std::vector<uint32_t> restart;
        ram().write_word(0x806F0400, player);
        console.run([&](Scheduler& scheduler) {
            scheduler.call(func_802740D4, {process_name, 0x1234, entry, player}, {0, 0, 0});
            for (uint32_t frame = 0; frame < 40 && scheduler.call(func_80274DD4, {0x1234, 0xFFFFFFFF}) != 0; ++frame)
                menu_test::frames(scheduler, 1);
            restart = menu_test::started(rdram(), 0xC00).arguments;
            scheduler.call(func_80275058, {0xC00, 0xFFFFFFFF});
        });
        ASSERT_EQ(season().calls.size(), 1u);
        // rfind with position 0 tests for a prefix: the line must start with "screen tournament a
        // 2" or "screen tournament b 2", and what follows is not checked.
        EXPECT_EQ(season().calls[0].rfind(screen + std::to_string(player), 0), 0u) << season().calls[0];
        EXPECT_EQ(restart, (std::vector<uint32_t>{player, 1, 0, 0}));
        EXPECT_EQ(ram().read_word(main_segment::option_running), 0u);
    }
}

} // namespace
