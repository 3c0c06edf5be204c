// The match's message boxes on the headless console: the one-line box, its
// blinking text and flashing box, taken down after its seven seconds, as
// soon as a player holds the ball or the play is over, or in the tick it
// was built; the possession box naming the side without the ball, with its
// banner when the option asks for it, until its wait is over; and save
// states taken while each waits.
#include "overlay_console.hpp"
#include "resumed_runs.hpp"

#include "menu_scene.hpp"
#include "screen_fixture.hpp"

#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::single;
using dideve::memory::word;

constexpr uint32_t one_line_box = 0x8030BFE8;
constexpr uint32_t possession_box = 0x8030C214;
constexpr uint32_t notice_id = 0xF11;
constexpr uint32_t possession_id = 0xFD0;
constexpr uint32_t text_owner = 0x34;
constexpr uint32_t blinker_entry = 0x8030771C;
constexpr uint32_t flash_entry = 0x8024D778;
constexpr uint32_t first_text = 0x8033A320;
constexpr uint32_t notice_handle = 0x8033A304;
constexpr uint32_t red = 0xFFFF0000;
constexpr uint32_t green = 0xFF00FF00;

// The one-line box stands at (256, 300), or (200, 320) with four players;
// the small box of the possession box at (100.5, 60.75) for side 0 and
// (400.25, 70.5) for side 1. Four ticks a second.
void plant_boxes(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    for (const auto& [at, value] : std::vector<std::pair<uint32_t, float>>{{0x803347DC, 256.0f},
                                                                           {0x803347E0, 300.0f},
                                                                           {0x803347E4, 200.0f},
                                                                           {0x803347E8, 320.0f},
                                                                           {0x803347EC, 100.5f},
                                                                           {0x803347F0, 60.75f},
                                                                           {0x803347F4, 400.25f},
                                                                           {0x803347F8, 70.5f}})
        single(rdram, at) = value;
    console.ram().write_string(0x80337D64, "%d:NOTICE");
    console.ram().write_string(0x80337D78, "%d:BANNER");
    console.ram().write_string(0x80337D8C, "%d:BANNER TWO");
    console.ram().write_string(0x80337DC0, "%d:SIDE %c");
    console.ram().write_string(0x80337DCC, "%d:%s");
    console.ram().write_string(0x80337DD8, "%d:HERE");
    console.ram().write_string(0x80337DE4, "%d:PRESS");
    console.ram().write_string(0x802E9418, "ALPHA");
    console.ram().write_string(0x802E947C, "BRAVO");
    word(rdram, ball_carrier) = 0xFFFFFFFF;
    word(rdram, play_state) = phase_live;
    word(rdram, four_player_mode) = 0;
    word(rdram, offense_team) = 0;
    word(rdram, paired_codes_word) = 0;
    word(rdram, main_segment::match_abort) = 0;
}

struct Started {
    uint32_t entry;
    std::vector<uint32_t> arguments;
    bool operator==(const Started&) const = default;
};

class MessageBoxes : public match_test::OverlayTest {
protected:
    MessageBoxes() { plant_boxes(console); }

    std::vector<Started> started_with(uint32_t id, uint32_t mask = 0xFFFFFFFF) {
        std::vector<Started> found;
        for (uint32_t record : main_test::process_records(rdram())) {
            if ((word(rdram(), record + main_segment::process::id) & mask) != id)
                continue;
            const uint32_t entry = word(rdram(), record + main_segment::process::entry);
            if (entry == one_line_box || entry == possession_box)
                continue;
            const uint32_t block = word(rdram(), record + main_segment::process::stack);
            found.push_back({entry,
                             {word(rdram(), block), word(rdram(), block + 4), word(rdram(), block + 8),
                              word(rdram(), block + 12)}});
        }
        return found;
    }
    std::vector<menu_test::Text> texts() { return menu_test::texts_of(rdram(), text_owner); }
};

// Seven seconds of four ticks: the box's 27 one-tick waits end at the 28th
// pass.
TEST_F(MessageBoxes, TheOneLineBoxStaysUntilTheBallIsHeldThePlayIsOverOrItsTimeIsUp) {
    struct Case {
        const char* name;
        int32_t holder;
        uint32_t phase;
        uint32_t change_at; // the pass before which the ball is held or the play over (0 none)
        bool play_over;     // the change is the play's end, not a catch
        uint32_t gone_at;
    };
    const Case cases[] = {
        {"the ball stays loose", -1, phase_live, 0, false, 28}, {"already held", 3, phase_live, 0, false, 1},
        {"already over", -1, phase_over, 0, false, 1},          {"picked up", -1, phase_live, 10, false, 10},
        {"the play ends", -1, phase_live, 5, true, 5},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        word(rdram(), ball_carrier) = static_cast<uint32_t>(test.holder);
        word(rdram(), play_state) = test.phase;
        uint32_t gone_at = 0;
        run(
            one_line_box, notice_id, 32,
            [&](uint32_t tick) {
                if (tick == test.change_at) {
                    if (test.play_over)
                        word(rdram(), play_state) = phase_over;
                    else
                        word(rdram(), ball_carrier) = 2;
                }
            },
            [&](uint32_t tick) {
                const bool up = !texts().empty() || !menu_test::sprites_tagged(rdram(), 0x802).empty() ||
                                !started_with(notice_id).empty();
                if (!up && gone_at == 0)
                    gone_at = tick;
            });
        EXPECT_EQ(gone_at, test.gone_at);
    }
}

TEST_F(MessageBoxes, TheOneLineBoxReplacesOlderOnesAndBlinksItsTextInItsBox) {
    for (const uint32_t four_player : {0u, 1u}) {
        SCOPED_TRACE(four_player);
        word(rdram(), four_player_mode) = four_player;
        // What an older box left: a box of the class, a text of the owner.
        make_sprite(screen_test::picture(0), 10.0f, 10.0f, 1.0f, 0x802);
        console.call_on_console_thread(func_80279748, {text_owner});
        console.ram().write_string(0x806EC000, "OLD");
        console.call_on_console_thread(func_8027A374, {0x806EC000, 0});
        std::vector<menu_test::Text> shown;
        std::vector<Started> processes;
        std::vector<uint32_t> boxes;
        run(one_line_box, notice_id, 3, nullptr, [&](uint32_t tick) {
            if (tick != 2)
                return;
            shown = texts();
            processes = started_with(notice_id);
            for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), 0x802))
                boxes.push_back(sprite.record);
        });
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].string, "10:NOTICE");
        EXPECT_EQ(shown[0].x, four_player != 0 ? 200.0f : 256.0f);
        EXPECT_EQ(shown[0].y, four_player != 0 ? 318.0f : 298.0f);
        EXPECT_EQ(shown[0].colour, red);
        const uint32_t box = word(rdram(), notice_handle);
        EXPECT_EQ(boxes, std::vector<uint32_t>{box}) << "the older box is gone";
        EXPECT_EQ(processes.size(), 2u);
        const std::vector<Started> expected{{blinker_entry, {word(rdram(), first_text), 0, 0, 0}},
                                            {flash_entry, {box, 3, 2, 0}}};
        for (const Started& process : expected)
            EXPECT_NE(std::find(processes.begin(), processes.end(), process), processes.end()) << process.entry;
    }
}

// The possession box after a play with side 0's ball names side 1, "2",
// with side 1's small box; with side 1's ball it names side 0, "1".
TEST_F(MessageBoxes, ThePossessionBoxNamesTheSideWithoutTheBall) {
    struct Case {
        uint32_t offence;
        const char* side;
        const char* team;
        float place_x, place_y;
    };
    for (const Case& test :
         {Case{0, "10:SIDE 2", "10:BRAVO", 400.25f, 70.5f}, Case{1, "10:SIDE 1", "10:ALPHA", 100.5f, 60.75f}}) {
        SCOPED_TRACE(test.offence);
        // What the box of the case before left when the test ended it.
        console.call_on_console_thread(func_8027A010, {text_owner, 0xFFFFFFFF});
        console.call_on_console_thread(func_80278088, {0x800, 0xFFFFFFFF});
        console.call_on_console_thread(func_80275058, {0xF10, 0xFFFFFFF0});
        word(rdram(), offense_team) = test.offence;
        std::vector<menu_test::Text> shown;
        std::vector<Started> processes;
        size_t boxes = 0;
        run(possession_box, possession_id, 3, nullptr, [&](uint32_t tick) {
            if (tick != 2)
                return;
            shown = texts();
            processes = started_with(0xF10, 0xFFFFFFF0);
            boxes = menu_test::sprites_tagged(rdram(), 0x800).size();
        });
        ASSERT_EQ(shown.size(), 4u);
        std::vector<std::string> strings;
        for (const menu_test::Text& text : shown)
            strings.push_back(text.string);
        EXPECT_EQ(strings, (std::vector<std::string>{test.side, test.team, "10:HERE", "10:PRESS"}));
        EXPECT_EQ(shown[0].colour, green);
        EXPECT_EQ(shown[0].x, 256.0f);
        EXPECT_EQ(shown[0].y, 261.0f);
        EXPECT_EQ(shown[1].y, 241.0f);
        EXPECT_EQ(shown[2].x, static_cast<float>(static_cast<int32_t>(test.place_x)));
        EXPECT_EQ(shown[2].y, static_cast<float>(static_cast<int32_t>(test.place_y - 4.0f)));
        EXPECT_EQ(shown[3].y, 207.0f);
        EXPECT_EQ(boxes, 2u) << "the big box and the small one";
        // One blinker for the four texts, one flash of the small box.
        ASSERT_EQ(processes.size(), 2u);
        std::vector<uint32_t> blinked;
        uint32_t flashed = 0;
        for (const Started& process : processes) {
            if (process.entry == blinker_entry)
                blinked = process.arguments;
            if (process.entry == flash_entry) {
                flashed = process.arguments[0];
                EXPECT_EQ(std::vector<uint32_t>(process.arguments.begin() + 1, process.arguments.end()),
                          (std::vector<uint32_t>{8, 4, 0}));
            }
        }
        EXPECT_EQ(blinked, (std::vector<uint32_t>{word(rdram(), first_text), word(rdram(), first_text + 4),
                                                  word(rdram(), first_text + 8), word(rdram(), first_text + 12)}));
        EXPECT_NE(flashed, 0u);
    }
}

// With the option on a banner box with two lines stands above; the box
// waits while the match has not started and takes everything down after
// its wait of five seconds (the minimum of 60 ticks is longer), also the
// other processes of its id group.
TEST_F(MessageBoxes, ThePossessionBoxWaitsForTheMatchShowsItsBannerAndTakesAllDown) {
    word(rdram(), paired_codes_word) = 1;
    word(rdram(), play_state) = phase_match_start;
    std::vector<size_t> text_counts;
    std::vector<Started> flashes;
    bool other_alive_before = false;
    bool other_alive_after = true;
    // Another process of the group: a blinker without texts.
    word(rdram(), boot_test::test_stack_top + 0x10) = 0;
    word(rdram(), boot_test::test_stack_top + 0x14) = 0;
    word(rdram(), boot_test::test_stack_top + 0x18) = 0;
    console.call_on_console_thread(func_802740D4, {0x806F0700, 0xF15, blinker_entry, 0});
    run(
        possession_box, possession_id, 30,
        [&](uint32_t tick) {
            if (tick == 3)
                word(rdram(), play_state) = phase_set_up;
        },
        [&](uint32_t tick) {
            text_counts.push_back(texts().size());
            if (tick == 4) {
                for (const Started& process : started_with(0xF10, 0xFFFFFFF0))
                    if (process.entry == flash_entry)
                        flashes.push_back(process);
                other_alive_before = !started_with(0xF15).empty();
            }
            if (tick == 26)
                other_alive_after = !started_with(0xF15).empty();
        });
    // Nothing while the match had not started; six texts from the third
    // pass; after the wait's 20 ticks all gone in the 23rd.
    for (size_t k = 0; k < text_counts.size(); ++k)
        EXPECT_EQ(text_counts[k], k + 1 < 3 ? 0u : k + 1 < 23 ? 6u : 0u) << "pass " << k + 1;
    ASSERT_EQ(flashes.size(), 2u);
    std::vector<std::vector<uint32_t>> counts;
    for (const Started& flash : flashes)
        counts.push_back({flash.arguments[1], flash.arguments[2]});
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<std::vector<uint32_t>>{{5, 3}, {8, 4}}));
    EXPECT_TRUE(other_alive_before);
    EXPECT_FALSE(other_alive_after);
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0x800).empty());
}

constexpr uint32_t no_block = 0x806EB000;
constexpr uint32_t texts_seen = 0x806EB010;

void plant_resumed_boxes(main_test::MainConsole& console) {
    plant_boxes(console);
    word(console.rdram(), no_block) = 0;
    word(console.rdram(), texts_seen) = 0;
}

// The scenario notes, from RAM, that the box's texts are up.
void note_texts(uint8_t* rdram, uint32_t) {
    if (!menu_test::texts_of(rdram, text_owner).empty())
        word(rdram, texts_seen) = 1;
}

std::pair<uint32_t, uint32_t> no_input(uint32_t) { return {0, 0}; }

// Each box waits from its first pass: the one-line box its 27 ticks, the
// possession box its 20. Every pass after the restore, through the wait and
// the box taking everything down at its end, sees the uninterrupted run's
// RAM.
TEST(MessageBoxResume, EachBoxResumesWhileItWaits) {
    for (uint32_t entry : {one_line_box, possession_box}) {
        SCOPED_TRACE(entry);
        const main_test::Scenario scenario{
            plant_resumed_boxes, {{entry, no_block}}, no_input, note_texts, {texts_seen, 1}};
        main_test::expect_resumed_run(scenario, 8, 11, 40, {ovl_a::section()});
        main_test::GameRun resumed = main_test::play(scenario, 8, 11, 43, {ovl_a::section()});
        uint8_t* ram = resumed.last_ram.data();
        EXPECT_TRUE(menu_test::texts_of(ram, text_owner).empty());
        EXPECT_TRUE(menu_test::sprites_tagged(ram, 0x802).empty());
        EXPECT_TRUE(menu_test::sprites_tagged(ram, 0x800).empty());
        for (uint32_t record : main_test::process_records(ram)) {
            const uint32_t id = word(ram, record + main_segment::process::id);
            EXPECT_TRUE(id != notice_id && (id & 0xFFFFFFF0) != 0xF10) << std::hex << id;
        }
    }
}

} // namespace
