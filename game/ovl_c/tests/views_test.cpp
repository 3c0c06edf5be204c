// The screens between tournament games headless: the bracket view's slots,
// names, placeholders and series pips for eight and four entrants and how
// the back button ends it; the statistics pages turned with confirm, their
// rows and values; and snapshots while each waits resume.
#include "resumed_runs.hpp"
#include "screen_data.hpp"
#include "screen_fixture.hpp"

#include <main_segment/names.hpp>
#include <ovl_c/functions.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tournament_test;
using dideve::memory::word;

// Indexed by the entrant count itself, so the pointer for eight entrants is at layout_table + 32.
// The entries for counts 0 and 1 are not planted.
constexpr uint32_t layout_table = 0x802F48F4;
constexpr uint32_t layouts = 0x806E9000;
// The bit as it appears for controller 0; each further controller's buttons sit eight bits higher,
// hence the shifts by 8 * port.
constexpr uint32_t back_held = 0x20;
constexpr uint32_t heading_image = 0x0A000130; // page p's heading is 0x0A000130 + p
// Holds the six words of a scenario's call: the screen's address first, then its a0.
constexpr uint32_t call_block = 0x806EB100;

// Slot k of every layout sits at (100 + 10k, 40 + 20k); the four-entrant
// layout has no place for the leaves 7..14.
void plant_views(main_test::MainConsole& console) {
    velmor_test::ConsoleView& ram = console.ram();
    for (uint32_t count = 2; count <= 8; ++count) {
        // A layout is 15 pairs of words, 120 bytes, so layouts placed 0x100 apart do not overlap.
        const uint32_t pairs = layouts + 0x100 * count;
        ram.write_word(layout_table + 4 * count, pairs);
        for (uint32_t k = 0; k < 15; ++k) {
            // A pair of all-ones words marks a slot without a place, which the screen must skip
            // along with its name and pips.
            const bool placed = count != 4 || k < 7;
            ram.write_word(pairs + 8 * k, placed ? 100 + 10 * k : 0xFFFFFFFF);
            ram.write_word(pairs + 8 * k + 4, placed ? 40 + 20 * k : 0xFFFFFFFF);
        }
    }
    const uint32_t builders[5] = {0x802F3274, 0x802F34FC, 0x802F3784, 0x802F3A0C, 0x802F3C94};
    for (uint32_t page = 0; page < 5; ++page) {
        ram.write_word(0x802F4954 + 4 * page, builders[page]);
        ram.write_word(0x802F4940 + 4 * page, heading_image + page);
    }
}

// Each test plays a screen through show, whose script sets the buttons and copies out texts and
// images while the screen is up. The copies are needed because the screen's objects are expected
// to be gone once it returns.
class Views : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        console.load_overlay(main_test::Overlay::tournament); // the page builders' table calls into it
        plant_screen_data(console);
        plant_views(console);
        // Starting from zero means that a 60 found here after a run was written during that run.
        word(rdram(), main_segment::idle_countdown) = 0;
    }
    // Runs a screen with a0; the ticks it ran.
    uint32_t show(dideve_func_t* screen, uint32_t a0, std::function<void(uint32_t)> script) {
        each_tick = std::move(script);
        return run(
            [screen, a0](uint8_t* memory, dideve_context* ctx) { main_test::call_game(memory, ctx, screen, {a0}); },
            400);
    }
    // The images the objects of a kind were made from.
    std::vector<uint32_t> images_of(uint32_t kind) {
        std::vector<uint32_t> images;
        for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), kind))
            images.push_back(sprite.image);
        return images;
    }
};

TEST_F(Views, TheBracketShowsEverySlotOfItsLayout) {
    struct Case {
        const char* what;
        uint16_t count;
        uint8_t series;
        std::vector<std::string> names; // after the title, subtitle and legend
        std::vector<uint32_t> pips;
    };
    // Slots 0 to 6 are games not yet decided and show a dash; the leaves, slots 7 to 14, show the
    // entrants in order. The four-entrant case uses the same bracket but has places for slots 0 to
    // 6 alone, hence seven dashes.
    const std::vector<std::string> eight{"-",   "-",   "-",   "-",   "-",   "-",   "-",  "ANN",
                                         "BOB", "CAL", "DEE", "EVE", "FAY", "GUS", "HAL"};
    const Case cases[] = {
        {"eight single games", 8, 0, eight, {}},
        {"four: the leaves have no place", 4, 0, {"-", "-", "-", "-", "-", "-", "-"}, {}},
        {"a series: two pips a slot by its wins", 8, 1, eight, {}},
    };
    for (const Case& test : cases) {
        Bracket bracket;
        bracket.series = test.series;
        for (uint32_t k = 0; k < 15; ++k)
            bracket.nodes[k].count = static_cast<uint8_t>(k % 4); // 0, 1, 2 wins, then 3 (no pips)
        bracket.write(console.ram(), record);
        // Set after bracket.write so that the case's count is the one the screen finds in the
        // record.
        console.ram().write_half(record + 6, test.count);
        std::vector<std::string> shown;
        std::vector<uint32_t> images;
        // Tick 3 copies what is shown, and back is pressed two ticks later, so the copy is taken
        // before the screen starts to close.
        show(ovl_c_func_802F2A70, 2, [&](uint32_t tick) {
            if (tick == 3) {
                shown = strings_of(0x68C);
                images = images_of(0x5F68);
            }
            hold(tick == 5 ? back_held << (8 * port) : 0);
        });
        // Stops the test before begin() + 3 below could run past the end of a short list.
        ASSERT_GE(shown.size(), 3u) << test.what;
        EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 3),
                  (std::vector<std::string>{"BRACKET", "ROUND 3", "BACK"}))
            << test.what;
        EXPECT_EQ(std::vector<std::string>(shown.begin() + 3, shown.end()), test.names) << test.what;
        uint32_t won = 0;
        uint32_t open = 0;
        uint32_t seated = 0;
        for (uint32_t image : images) {
            won += image == 0x0A0002F2;
            open += image == 0x0A0002F3;
            seated += image == 0x0A000105;
        }
        // Slots k with k % 4 = 0, 1, 2 show 2 pips: open-open, won-open,
        // won-won; 15 slots have four of each kind but three of the last.
        const uint32_t slots = test.count == 8 ? 15 : 7;
        // For the series of eight, slots 0, 4, 8 and 12 give two open pips each, slots 1, 5, 9 and
        // 13 one of each kind, and slots 2, 6, 10 and 14 two won. That makes 12 won and 12 open,
        // so 40 images with the 15 slots and the legend's. Without a series both totals stay 0.
        uint32_t expected_won = 0;
        uint32_t expected_open = 0;
        for (uint32_t k = 0; k < slots && test.series != 0; ++k) {
            const uint32_t wins = k % 4;
            if (wins <= 2) {
                expected_won += wins;
                expected_open += 2 - wins;
            }
        }
        EXPECT_EQ(images.size(), 1 + slots + won + open) << test.what << ": the legend's image, the slots, the pips";
        EXPECT_EQ(seated, test.count == 8 ? 8u : 0u) << test.what << ": the undecided slots show another image";
        EXPECT_EQ(won, expected_won) << test.what;
        EXPECT_EQ(open, expected_open) << test.what;
        EXPECT_TRUE(strings_of(0x68C).empty()) << test.what;
        EXPECT_TRUE(images_of(0x5F68).empty()) << test.what;
    }
}

// An entrant byte that names no entrant (a damaged pak's) shows as
// undecided rather than as whatever lies past the entrant records.
TEST_F(Views, TheBracketShowsABadEntrantByteAsUndecided) {
    // One byte lies above the entrants 0 to 7 and the other below the -1 of an undecided slot, so
    // both ends of the range check are covered. Slot 9 keeps a good byte to show that its
    // neighbours do not disturb it.
    Bracket bracket;
    bracket.nodes[7].occupant = 9;
    bracket.nodes[8].occupant = -7;
    bracket.write(console.ram(), record);
    console.ram().write_half(record + 6, 8);
    std::vector<std::string> shown;
    show(ovl_c_func_802F2A70, 0, [&](uint32_t tick) {
        if (tick == 3)
            shown = strings_of(0x68C);
        hold(tick == 5 ? back_held : 0);
    });
    // Three texts for the title, subtitle and legend come before the 15 slots, so slot k's name is
    // at 3 + k.
    ASSERT_EQ(shown.size(), 18u);
    EXPECT_EQ(shown[3 + 7], "-");
    EXPECT_EQ(shown[3 + 8], "-");
    EXPECT_EQ(shown[3 + 9], "CAL");
}

TEST_F(Views, TheBracketEndsWhenTheHeldButtonsChangeWithBackAmongThem) {
    struct Case {
        const char* what;
        uint32_t held_before;
        std::vector<std::pair<uint32_t, uint32_t>> holds; // from tick, held on port 0
        uint32_t ends_after;                              // the ticks the screen ran
    };
    // A change made at tick 5 ends the screen after six ticks, since ticks count from 0. In the
    // third case the value at tick 5 equals the one held on opening, so nothing happens until 0x80
    // joins it at tick 9, and the run lasts ten ticks. The last case sets the bit in the top byte,
    // controller 3's.
    const Case cases[] = {
        {"back pressed", 0, {{5, back_held}}, 6},
        {"another button changes nothing, back then ends it", 0, {{5, 0x80}, {8, 0}, {10, back_held}}, 11},
        {"back held on opening ends it only at a change", back_held, {{5, back_held}, {9, back_held | 0x80}}, 10},
        {"back on another controller", 0, {{5, back_held << 24}}, 6},
    };
    for (const Case& test : cases) {
        Bracket().write(console.ram(), record);
        console.ram().write_half(record + 6, 8);
        hold(test.held_before);
        const uint32_t ticks = show(ovl_c_func_802F2A70, 0, [&](uint32_t tick) {
            // The last entry whose tick has been reached wins, so a case must list its holds in
            // rising tick order.
            uint32_t held = test.held_before;
            for (const auto& [from, value] : test.holds)
                if (tick >= from)
                    held = value;
            hold(held);
        });
        EXPECT_EQ(ticks, test.ends_after) << test.what;
        EXPECT_EQ(word(rdram(), main_segment::idle_countdown), 60u) << test.what;
        // Cleared so that the next case cannot pass on the 60 this one left.
        word(rdram(), main_segment::idle_countdown) = 0;
    }
}

// Three entrants: P1 13 points in 2 games (6 a game), 10 allowed; P2 30 in
// 3 (10 a game), 60 allowed; P3 without games.
void plant_statistics(velmor_test::ConsoleView& ram) {
    // Zeroing the whole record first leaves the fields not set below at 0, whatever an earlier
    // test data set held.
    ram.write_bytes(record, std::vector<uint8_t>(record_size, 0));
    ram.write_half(record + 6, 3);
    const char* names[3] = {"P1", "P2", "P3"};
    const uint16_t games[3] = {2, 3, 0};
    const uint16_t scored[3] = {13, 30, 0};
    const uint16_t allowed[3] = {10, 60, 0};
    for (uint32_t i = 0; i < 3; ++i) {
        ram.write_string(participant(i), names[i]);
        ram.write_half(participant(i) + 0x0A, games[i]);
        ram.write_half(participant(i) + 0x10, scored[i]);
        ram.write_half(participant(i) + 0x12, allowed[i]);
    }
}

TEST_F(Views, StatisticsPagesRankTheEntrantsAndConfirmTurnsThem) {
    plant_statistics(console.ram());
    std::vector<std::string> first_page;
    std::vector<std::string> second_page;
    std::vector<float> rows;
    std::vector<uint32_t> heading;
    // The screen takes the controller's number as a0, and the script puts the presses in that same
    // controller's byte.
    show(ovl_c_func_802F2FB0, port, [&](uint32_t tick) {
        uint32_t pressed = 0;
        if (tick == 3) {
            first_page = strings_of(0x694);
            for (const menu_test::Text& text : menu_test::texts_of(rdram(), 0x694))
                rows.push_back(text.y);
        }
        if (tick == 5)
            pressed = confirm;
        if (tick == 8) {
            second_page = strings_of(0x694);
            heading = images_of(0x6F72);
        }
        if (tick == 10)
            pressed = back;
        // Written on every tick, mostly with 0, so the confirm of tick 5 lasts a single frame and
        // turns a single page.
        word(rdram(), main_segment::player_presses) = (pressed << 4) << (8 * port);
    });
    // Averages drop the fraction: 13 / 2 shows as 6. Points scored rank from high to low, points
    // allowed from low to high (10 / 2 = 5 before 60 / 3 = 20), and an entrant without games comes
    // last on both pages.
    EXPECT_EQ(first_page, (std::vector<std::string>{"P2", "10", "P1", "6", "P3", "NONE"}));
    EXPECT_EQ(second_page, (std::vector<std::string>{"P1", "5", "P2", "20", "P3", "NONE"}));
    EXPECT_EQ(heading, std::vector<uint32_t>{heading_image + 1});
    ASSERT_EQ(rows.size(), 6u);
    // Texts come in name and value pairs, so indices 0, 2 and 4 start the rows; y falls by 32 from
    // one row to the next.
    EXPECT_EQ(rows[0], rows[1]);
    EXPECT_EQ(rows[0] - rows[2], 32.0f) << "rows 32 apart";
    EXPECT_EQ(rows[2] - rows[4], 32.0f);
    EXPECT_EQ(console.ram().read_string(participant(0)), "P1") << "the record keeps its order";
    EXPECT_TRUE(strings_of(0x694).empty() && strings_of(0x68C).empty());
    EXPECT_TRUE(images_of(0x6F72).empty() && images_of(0x5F68).empty());
}

// The new-press field itself turns the pages: held for three frames it
// turns three, and the fifth page is followed by the first.
TEST_F(Views, HoldingConfirmTurnsAPageEveryFrame) {
    plant_statistics(console.ram());
    struct Case {
        uint32_t frames;
        uint32_t page;
    };
    // The page reached is the frame count modulo five: 3 gives page 3, 5 wraps to page 0 and 6 to
    // page 1.
    for (const Case& test : {Case{3, 3}, Case{5, 0}, Case{6, 1}}) {
        std::vector<uint32_t> heading;
        std::vector<std::string> shown;
        show(ovl_c_func_802F2FB0, port, [&](uint32_t tick) {
            uint32_t pressed = tick >= 3 && tick < 3 + test.frames ? confirm : 0;
            // Confirm is last pressed at tick frames + 2, so the page has had four ticks to settle
            // before it is copied, and back follows two ticks later.
            if (tick == test.frames + 6) {
                heading = images_of(0x6F72);
                shown = strings_of(0x694);
            }
            if (tick == test.frames + 8)
                pressed = back;
            word(rdram(), main_segment::player_presses) = (pressed << 4) << (8 * port);
        });
        EXPECT_EQ(heading, std::vector<uint32_t>{heading_image + test.page}) << test.frames;
        ASSERT_EQ(shown.size(), 6u) << test.frames;
        EXPECT_EQ(shown[5], test.page == 4 ? "--" : "NONE") << test.frames;
    }
}

// Prepares the console itself because a scenario does not go through the Views fixture. The
// closing 60 in idle_countdown is the same mark the back-button test looks for.
const main_test::Scenario bracket_scenario{
    [](main_test::MainConsole& console) {
        console.load_overlay(main_test::Overlay::tournament);
        plant_screen_data(console);
        plant_views(console);
        Bracket().write(console.ram(), record);
        console.ram().write_half(record + 6, 8);
        console.ram().write_word(main_segment::idle_countdown, 0);
        console.ram().write_words(call_block, std::vector<uint32_t>{0x802F2A70, 1, 0, 0, 0, 0});
    },
    {{0, call_block}},
    [](uint32_t pass) {
        // Back stays up until pass 60, so the screen is still waiting at passes 30 and 34, the
        // numbers the test gives for the snapshot.
        return std::pair<uint32_t, uint32_t>{pass >= 60 ? back_held : 0u, 0u};
    },
    nullptr,
    {main_segment::idle_countdown, 60},
};

const main_test::Scenario statistics_scenario{
    [](main_test::MainConsole& console) {
        console.load_overlay(main_test::Overlay::tournament);
        plant_screen_data(console);
        plant_views(console);
        plant_statistics(console.ram());
        console.ram().write_words(call_block, std::vector<uint32_t>{0x802F2FB0, port, 0, 0, 0, 0});
    },
    {{0, call_block}},
    [](uint32_t pass) {
        // Each confirm lasts one pass, so pass 20 turns to the second page and pass 40 to the
        // third. Passes 30 and 34 fall between the two turns, which makes the resumed run turn a
        // page before back ends it from pass 80.
        const uint32_t pressed = pass == 20 || pass == 40 ? confirm : pass >= 80 ? back : 0;
        return std::pair<uint32_t, uint32_t>{0u, (pressed << 4) << (8 * port)};
    },
    nullptr,
    // The third page's heading was made last: the statistics page's objects
    // are gone, and the record is untouched.
    {record + 4, 0x00000003},
};

TEST(ViewsResume, ASnapshotWhileTheBracketViewWaitsResumes) {
    main_test::expect_resumed_run(bracket_scenario, 30, 34, 100, {});
}

TEST(ViewsResume, ASnapshotWhileTheStatisticsWaitResumes) {
    main_test::expect_resumed_run(statistics_scenario, 30, 34, 120, {});
}

} // namespace
