// The play's result put up and taken down, run by a test process on the real
// process manager: the framed two-line text of the ordinary results, the big
// announcements and the clock panel of the others, the record the picked
// presentation applies to, and the wait for the announcements before the
// text.
#include "main_console.hpp"
#include "menu_scene.hpp"
#include "presentation_data.hpp"
#include "screen_fixture.hpp"

#include <ovl_a/functions.hpp>
#include <ovl_a/result_names.hpp>

#include <main_segment/functions.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

// The big announcement and the clock panel end at once (the clock panel's
// deferred start, the overlay's own, starts the panel and ends); a test
// finds the result's processes in the process list before they first run.
extern "C" {
void ovl_a_func_8030A728(uint8_t*, dideve_context*) {}
void ovl_a_func_8030B990(uint8_t*, dideve_context*) {}
}

namespace {

using namespace ovl_a;
using dideve::memory::word;

constexpr uint32_t down_name_strings = 0x806F2100;

struct Started {
    uint32_t id;
    uint32_t entry;
    uint32_t argument;
    bool operator==(const Started&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Started& p) {
    return out << std::hex << "{0x" << p.id << ", 0x" << p.entry << ", " << std::dec << p.argument << "}";
}

class PlayPresentation : public screen_test::ScreenTest {
protected:
    PlayPresentation() : ScreenTest({section()}) {}

    void SetUp() override {
        ScreenTest::SetUp();
        // The announcer's pickers answer calls by their addresses.
        console.console().load_section(section());
        uint8_t* ram = rdram();
        // Each format shows which it is and its arguments.
        const std::pair<uint32_t, const char*> formats[] = {
            {result_format::touchback, "TOUCHBACK %d"},
            {result_format::touchback_down, "FIRST %d %X"},
            {result_format::incomplete, "INCOMPLETE %d"},
            {result_format::no_gain, "NO GAIN %d"},
            {result_format::pass_gain, "PASS %d %d"},
            {result_format::run_gain, "RUN %d %d"},
            {result_format::loss, "LOSS %d %d"},
            {result_format::goal_to_go, "%d %X %s GOAL"},
            {result_format::down_and_distance, "%d %X %s AND %d"},
            {result_format::return_length, "RETURN %d %d"},
        };
        for (const auto& [address, text] : formats)
            menu_test::write_string(console, address, text);
        const char* downs[] = {"NONE", "1ST", "2ND", "3RD", "4TH"};
        for (uint32_t down = 0; down < 5; ++down) {
            menu_test::write_string(console, down_name_strings + 8 * down, downs[down]);
            word(ram, down_names + 4 * down) = down_name_strings + 8 * down;
        }
        match_test::plant_presentation_words(console);
    }

    void set_series(int32_t down_now, int32_t scrimmage, int32_t snap, int32_t to_gain) {
        word(rdram(), down) = static_cast<uint32_t>(down_now);
        word(rdram(), scrimmage_yard) = static_cast<uint32_t>(scrimmage);
        word(rdram(), snap_yard) = static_cast<uint32_t>(snap);
        word(rdram(), first_down_yard) = static_cast<uint32_t>(to_gain);
    }

    uint32_t present(uint32_t code, uint32_t mode) {
        word(rdram(), end_reason) = code;
        return run_call(ovl_a_func_80307A78, {mode});
    }

    // The processes with the ids of the result, oldest first.
    std::vector<Started> started() {
        std::vector<Started> list;
        for (uint32_t record : main_test::process_records(rdram())) {
            const uint32_t id = word(rdram(), record + main_segment::process::id);
            if (id < 0xF00 || id > 0xFFF)
                continue;
            const uint32_t stack = word(rdram(), record + main_segment::process::stack);
            list.insert(list.begin(), {id, word(rdram(), record + main_segment::process::entry), word(rdram(), stack)});
        }
        return list;
    }
    std::vector<Started> with_id(uint32_t id) {
        std::vector<Started> list;
        for (const Started& process : started())
            if (process.id == id)
                list.push_back(process);
        return list;
    }
    std::vector<menu_test::Text> result_texts() { return menu_test::texts_of(rdram(), result_text_owner); }
    uint32_t focus_of(uint32_t index) { return player_at(index); }
};

struct GainCase {
    const char* name;
    uint32_t code;
    int32_t scrimmage;
    int32_t snap;
    int32_t to_gain;
    uint32_t flags;
    std::string first;
    uint32_t colour;
    std::string second;
};

// The yards of the play and the next down, by the gain's sign, the pass
// flag, an incomplete pass and goal to go.
TEST_F(PlayPresentation, OrdinaryResultsShowTheYardsAndTheNextDownInABlinkingFlashingBox) {
    const GainCase cases[] = {
        {"a run of 5", 0, 40, 35, 70, 0, "RUN 10 5", 0xFF00FF00, "10 FFFFFF00 2ND AND 30"},
        {"a pass of 12", 6, 52, 40, 70, 0x40, "PASS 10 12", 0xFF00FF00, "10 FFFFFF00 2ND AND 18"},
        {"no gain", 0, 40, 40, 70, 0x40, "NO GAIN 10", 0xFF0000FF, "10 FFFFFF00 2ND AND 30"},
        {"a loss of 7", 0, 33, 40, 70, 0, "LOSS 10 7", 0xFFFF0000, "10 FFFFFF00 2ND AND 37"},
        {"an incomplete pass", 5, 48, 40, 70, 0x40, "INCOMPLETE 10", 0xFF0000FF, "10 FFFFFF00 2ND AND 22"},
        {"goal to go", 0, 85, 80, 100, 0, "RUN 10 5", 0xFF00FF00, "10 FFFFFF00 2ND GOAL"},
    };
    for (const GainCase& c : cases) {
        SCOPED_TRACE(c.name);
        set_series(2, c.scrimmage, c.snap, c.to_gain);
        word(rdram(), play_flags) = c.flags;
        EXPECT_EQ(present(c.code, 1), 0u);
        const std::vector<menu_test::Text> texts = result_texts();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].string, c.first);
        EXPECT_EQ(texts[0].colour, c.colour);
        EXPECT_EQ(texts[1].string, c.second);
        const uint32_t box = word(rdram(), result_panel);
        ASSERT_EQ(menu_test::sprites_tagged(rdram(), result_box_class).size(), 1u);
        EXPECT_EQ(menu_test::sprites_tagged(rdram(), result_box_class)[0].record, box);
        const std::vector<Started> processes = with_id(big_message_id);
        ASSERT_EQ(processes.size(), 2u);
        EXPECT_EQ(processes[0], (Started{big_message_id, text_blink_entry, word(rdram(), result_text)}));
        EXPECT_EQ(processes[1], (Started{big_message_id, box_flash_entry, box}));
        EXPECT_EQ(processes[0].entry,
                  word(rdram(), word(rdram(), result_blink_process) + main_segment::process::entry));

        EXPECT_EQ(present(c.code, 0), 0u);
        EXPECT_TRUE(result_texts().empty());
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), result_box_class).empty());
        EXPECT_TRUE(with_id(big_message_id).empty());
    }
}

} // namespace

namespace {

constexpr uint32_t clock_starter_process = 0xF80;

struct BigCase {
    uint32_t code;
    uint32_t result;
    std::vector<Started> processes;
};

Started big_message(uint32_t number) { return {big_message_id, big_announcement_entry, number}; }
const Started clock_panel{clock_starter_process, clock_panel_entry, 0};
const Started clock_starter{clock_starter_process, clock_starter_entry, 0};

// The big results start their announcements and panels and show no text; the
// down call takes the clock panel's sprites and texts away.
TEST_F(PlayPresentation, BigResultsStartTheirAnnouncementAndClockPanel) {
    const BigCase cases[] = {
        {1, 1, {big_message(0), clock_starter, {delayed_song_id, delayed_song_entry, 0}}},
        {2, 1, {big_message(2), clock_panel}},
        {3, 1, {big_message(2), clock_panel}},
        {7, 1, {big_message(5), clock_panel}},
        {8, 1, {clock_panel}},
        {9, 1, {big_message(9), clock_panel}},
        {10, 1, {big_message(9), clock_panel}},
        {11, 1, {big_message(3), clock_starter}},
        {12, 1, {clock_panel}},
        {13, 1, {clock_panel}},
        {14, 1, {clock_panel}},
    };
    for (const BigCase& c : cases) {
        SCOPED_TRACE(c.code);
        for (uint32_t record : main_test::process_records(rdram()))
            if (word(rdram(), record + main_segment::process::id) >= 0xF00)
                console.call_on_console_thread(func_80275058, {0xF00, 0xFFFFFF00});
        make_sprite(screen_test::picture(0), 10, 10, 1, clock_panel_class);
        EXPECT_EQ(present(c.code, 1), c.result);
        EXPECT_EQ(started(), c.processes);
        EXPECT_TRUE(result_texts().empty());
        EXPECT_EQ(present(c.code, 0), c.result);
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), clock_panel_class).empty());
    }
}

// Codes of 16 and more show nothing; a return is shown only after a kickoff
// or a punt that did not ask to keep it quiet.
TEST_F(PlayPresentation, UnknownCodesAndQuietReturnsShowNothing) {
    const std::tuple<uint32_t, uint32_t, uint32_t, uint32_t> cases[] = {
        // code, last play kind, flags, result
        {16, 0, 0, 1}, {0xFFFFFFFF, 0, 0, 1}, {4, 0, 0, 0}, {4, 2, 0, 0}, {4, 1, 0x800, 0}, {4, 3, 0x800, 0},
    };
    for (const auto& [code, kind, flags, result] : cases) {
        SCOPED_TRACE(code);
        SCOPED_TRACE(kind);
        word(rdram(), previous_play_kind) = kind;
        word(rdram(), play_flags) = flags;
        word(rdram(), camera_subject) = 0x1234;
        EXPECT_EQ(present(code, 1), result);
        EXPECT_TRUE(started().empty());
        EXPECT_TRUE(result_texts().empty());
        EXPECT_EQ(word(rdram(), camera_subject), 0x1234u);
        EXPECT_EQ(present(code, 0), result);
    }
}

// A kick return shows its length from where the ball was caught, and the
// next down below it.
TEST_F(PlayPresentation, AReturnShowsItsLengthInATallerBox) {
    for (uint32_t kind : {1u, 3u}) {
        word(rdram(), previous_play_kind) = kind;
        set_series(1, 34, 34, 64);
        word(rdram(), catch_yard) = 12;
        EXPECT_EQ(present(4, 1), 0u);
        const std::vector<menu_test::Text> texts = result_texts();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].string, "RETURN 10 22");
        EXPECT_EQ(texts[0].colour, 0xFF00FF00u);
        EXPECT_EQ(texts[1].string, "10 FFFFFF00 1ST AND 30");
        EXPECT_EQ(with_id(big_message_id).size(), 2u);
        EXPECT_EQ(present(4, 0), 0u);
        EXPECT_TRUE(result_texts().empty());
        EXPECT_TRUE(with_id(big_message_id).empty());
    }
}

// A touchback has its own two lines and lets the result stand longer.
TEST_F(PlayPresentation, ATouchbackShowsItsOwnLines) {
    EXPECT_EQ(present(15, 1), 1u);
    const std::vector<menu_test::Text> texts = result_texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].string, "TOUCHBACK 10");
    EXPECT_EQ(texts[0].colour, 0xFF0000FFu);
    EXPECT_EQ(texts[1].string, "FIRST 10 FFFFFF00");
    EXPECT_EQ(with_id(big_message_id).size(), 2u);
    EXPECT_EQ(present(15, 0), 1u);
    EXPECT_TRUE(result_texts().empty());
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), result_box_class).empty());
}

struct FocusCase {
    const char* name;
    uint32_t code;
    int32_t holder;
    int32_t last_holder;
    int32_t target;
    uint32_t mode;
    int32_t thrower;
    uint32_t flags;
    uint32_t expected;
};

constexpr uint32_t before_players = main_segment::player_records - 0xB98;

// The record the picked presentation applies to, by the result's rule.
TEST_F(PlayPresentation, ThePickedPresentationAppliesToThePlayerOfTheResult) {
    const FocusCase cases[] = {
        {"the holder", 0, 3, -1, 9, ball_pass, 10, 0, player_at(3)},
        {"the pass's target", 0, -1, 2, 9, ball_pass, 10, 0, player_at(9)},
        {"a pitch's target", 0, -1, 2, 9, ball_snap_or_pitch, 10, 0, player_at(9)},
        {"a punt's kicker", 0, -1, 2, 9, ball_punt, 10, 0, player_at(10)},
        {"the last holder", 0, -1, 2, -1, ball_pass, -1, 0, player_at(2)},
        {"nobody: the ball", 0, -1, -1, -1, ball_pass, -1, 0, ball},
        {"an incomplete pass's target", 5, 4, -1, 11, ball_pass, 1, 0, player_at(11)},
        {"a pass's catcher", 5, 4, -1, 11, ball_pass, 1, 0x200, player_at(4)},
        {"an incomplete pass nowhere", 5, 4, -1, -1, ball_pass, 1, 0, ball},
        {"the ball's loser", 6, 5, -1, 11, ball_pass, 12, 0, player_at(12)},
        {"the result player", 6, 5, -1, 11, ball_pass, -1, 0, player_at(5)},
        {"a loose ball nobody had", 6, -1, -1, 11, ball_pass, -1, 0, ball},
        {"a touchdown's scorer", 1, -1, 6, 11, ball_pass, 1, 0, player_at(6)},
        {"no scorer, no ball", 2, -1, -1, 11, ball_pass, 1, 0, before_players},
        {"a turnover's chooser", 10, -1, -1, -1, ball_pass, -1, 0, before_players},
        {"side 0's lead", 12, 3, -1, -1, ball_pass, -1, 0, player_at(6)},
        {"the ball", 13, 3, -1, -1, ball_pass, -1, 0, ball},
    };
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(c.name);
        word(rdram(), ball_carrier) = static_cast<uint32_t>(c.holder);
        word(rdram(), last_ball_holder) = static_cast<uint32_t>(c.last_holder);
        word(rdram(), ball_target) = static_cast<uint32_t>(c.target);
        word(rdram(), ball_mode) = c.mode;
        word(rdram(), ball_thrower) = static_cast<uint32_t>(c.thrower);
        word(rdram(), ball_flags) = c.flags;
        present(c.code, 1);
        EXPECT_EQ(word(rdram(), camera_subject), c.expected);
        EXPECT_EQ(word(rdram(), camera), match_test::presentation_row) << "the table's one row is picked";
        present(c.code, 0);
    }
    word(rdram(), offense_team) = 1;
    present(14, 1);
    EXPECT_EQ(word(rdram(), camera_subject), player_at(13));
}

// After a failed fourth down the result shows the two announcements instead
// of the text, and the down call ends the turnover.
TEST_F(PlayPresentation, ATurnoverOnDownsShowsItsAnnouncementsAndIsClearedOnTheWayDown) {
    for (uint32_t code : {0u, 5u, 6u}) {
        SCOPED_TRACE(code);
        word(rdram(), possession_changed_on_downs) = 1;
        EXPECT_EQ(present(code, 1), 0u);
        EXPECT_EQ(started(), (std::vector<Started>{big_message(1), big_message(12)}));
        EXPECT_TRUE(result_texts().empty());
        EXPECT_EQ(present(code, 0), 0u);
        EXPECT_EQ(word(rdram(), possession_changed_on_downs), 0u);
        console.call_on_console_thread(func_80275058, {0xF00, 0xFFFFFF00});
    }
}

// A first down is announced while the clock runs and not at all once it
// has run out; neither shows the text nor takes anything down.
TEST_F(PlayPresentation, AFirstDownIsAnnouncedOnlyWhileTheClockRuns) {
    word(rdram(), first_down_made) = 1;
    word(rdram(), game_clock) = 0;
    EXPECT_EQ(present(0, 1), 0u);
    EXPECT_TRUE(started().empty());
    word(rdram(), game_clock) = 0x100;
    EXPECT_EQ(present(0, 1), 0u);
    EXPECT_EQ(started(), std::vector<Started>{big_message(6)});
    EXPECT_TRUE(result_texts().empty());
    make_sprite(screen_test::picture(0), 10, 10, 1, result_box_class);
    make_sprite(screen_test::picture(0), 10, 10, 1, clock_panel_class);
    EXPECT_EQ(present(0, 0), 0u);
    EXPECT_EQ(menu_test::sprites_tagged(rdram(), result_box_class).size(), 1u);
    EXPECT_EQ(menu_test::sprites_tagged(rdram(), clock_panel_class).size(), 1u);
}

// The awaited process flashes a sprite three times, two ticks lit and two
// not, and ends.
constexpr uint32_t flashes = 3;
constexpr uint32_t flash_ticks = 2;
constexpr uint32_t awaited_ticks = flashes * 2 * flash_ticks;

// The text waits until the announcements' process has ended.
TEST_F(PlayPresentation, TheTextWaitsForTheAnnouncementsToEnd) {
    const uint32_t sprite = make_sprite(screen_test::picture(0), 10, 10, 1, 0x900);
    uint32_t waiting_at_return = 1;
    uint32_t texts_at_start = 1;
    const uint32_t ticks = run([&](uint8_t* memory, dideve_context* ctx) {
        main_test::call_game(memory, ctx, func_802740D4,
                             {screen_test::test_process_name, awaited_id, box_flash_entry, sprite},
                             {flashes, flash_ticks, 0});
        texts_at_start = static_cast<uint32_t>(menu_test::texts_of(memory, result_text_owner).size());
        word(memory, end_reason) = 0;
        main_test::call_game(memory, ctx, ovl_a_func_80307A78, {1});
        waiting_at_return = main_test::call_game(memory, ctx, func_80274DD4, {awaited_id, 0xFFFFFFFF});
    });
    EXPECT_EQ(texts_at_start, 0u);
    EXPECT_EQ(waiting_at_return, 0u);
    EXPECT_GE(ticks, awaited_ticks);
    EXPECT_EQ(result_texts().size(), 2u);
}

} // namespace
