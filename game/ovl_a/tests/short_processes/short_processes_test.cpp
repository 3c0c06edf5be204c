// The match's short processes on the headless dispatcher: the two blinks'
// phases, the pass button check's copy and flag, the snap window's two
// ticks, the air-time text, the play change's banner, the knock-off check
// and the item's flight to rest; and save states taken while they wait.
#include "script_console.hpp"

#include "menu_scene.hpp"
#include "resumed_runs.hpp"

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace ovl_a;
using namespace match_test;
using dideve::memory::single;
using dideve::memory::word;

// In pad_held, which keeps complements, this value means that no button is down.
constexpr uint32_t all = 0xFFFFFFFF;
constexpr uint32_t pad_held = 0x802BD018; // the held buttons' complement
constexpr uint32_t loose_item = 0x8033B758;

class ShortProcesses : public ScriptConsole {
protected:
    // The default rate is 60 ticks a second. The blink, air-time and banner tests write the rate
    // again before they start their process, because their expected lengths or times depend on it.
    ShortProcesses() { word(rdram, tick_rate) = 60; }

    // The lengths of the runs of equal values.
    std::vector<uint32_t> runs_of(const std::vector<uint32_t>& values) {
        // The first value opens a run of one before the loop starts at index 1, so an empty list
        // would also give {1}. For 1, 1, 1, 0, 0 the last length grows to 3, the change at index 3
        // opens a new run, and the result is {3, 2}.
        std::vector<uint32_t> lengths{1};
        for (size_t k = 1; k < values.size(); ++k) {
            if (values[k] == values[k - 1])
                ++lengths.back();
            else
                lengths.push_back(1);
        }
        return lengths;
    }
};

// Each case records player 5's blink bit after every pass and turns the record into run lengths,
// so a phase that is one tick too long or too short shows up as a wrong length.
TEST_F(ShortProcesses, BlinksKeepEachPhaseForTheirTicks) {
    struct Case {
        const char* name;
        uint32_t entry;
        uint32_t bit;
        // Each blink is one run with the bit set and one with it clear, so a count of 3 gives six
        // runs.
        uint32_t count;
        uint32_t period;
        // The ticks expected in each on or off run. The blink at 0x802FCF3C gets half its period,
        // rounded down but at least 1 (3 gives 1, 4 gives 2, 1 gives 1), while the one at
        // 0x802FCFFC uses the period whole (3 gives 3).
        uint32_t phase;
    };
    const Case cases[] = {
        {"period 3 halved without remainder", 0x802FCF3C, 0x400, 3, 3, 1},
        {"period 4 halved", 0x802FCF3C, 0x400, 2, 4, 2},
        {"period 1 as it is", 0x802FCF3C, 0x400, 2, 1, 1},
        {"the other blink's ticks", 0x802FCFFC, 0x400000, 2, 3, 3},
    };
    for (const Case& test : cases) {
        arrange();
        word(rdram, tick_rate) = 60;
        std::vector<uint32_t> shown;
        bool ended = false;
        // The blinking takes 2 * count * phase ticks. Twice that and four more passes leave time
        // to see the bit stay clear and the process end: with count 3 and phase 1, 16 passes for 6
        // ticks of blinking.
        passes(test.entry, {5, test.count, test.period, 0}, 4 * test.count * test.phase + 4, [&](uint32_t) {
            shown.push_back(at(5, player::draw_flags) & test.bit);
            ended = !running(test_id);
        });
        // The runs: on and off alternately, each a phase long, the count of
        // blinks, then off for good.
        const std::vector<uint32_t> lengths = runs_of(shown);
        ASSERT_EQ(lengths.size(), 2 * test.count) << test.name;
        // The last run is left out because the final off phase merges with the passes after the
        // process has ended, so it is longer than a phase.
        for (size_t k = 0; k + 1 < lengths.size(); ++k)
            EXPECT_EQ(lengths[k], test.phase) << test.name << " run " << k;
        EXPECT_EQ(shown.front(), test.bit) << test.name;
        EXPECT_EQ(shown.back(), 0u) << test.name;
        EXPECT_TRUE(ended) << test.name;
    }
}

// The process runs for passer 4. The cases separate its two results: the words are copied for a
// passer with a controller whether or not the button is held, while the flag also needs the button
// and at least one of the first three words unmarked.
TEST_F(ShortProcesses, ThePassButtonCheckCopiesThePassersWords) {
    struct Case {
        const char* name;
        uint32_t controller;
        bool held;
        uint32_t marked; // the first pass words with bit 0x10
        uint32_t flag;
        bool copied;
    };
    const Case cases[] = {
        {"a computer's passer", none, true, 0, 0, false},
        {"held", 2, true, 0, 1, true},
        {"not held", 2, false, 0, 0, true},
        {"held, the first three words marked", 2, true, 3, 0, true},
        {"held, two of three marked", 2, true, 2, 1, true},
    };
    for (const Case& test : cases) {
        arrange();
        at(4, player::controller) = test.controller;
        // Each word carries its own number above the mark, so a copy can be told from zero and
        // from its neighbours. With two marked, the five words are 0x110, 0x210, 0x300, 0x400 and
        // 0x500.
        for (uint32_t k = 0; k < 5; ++k)
            at(4, player::pass_words + 4 * k) = (k < test.marked ? 0x10 : 0) | (k + 1) << 8;
        // The destination starts at zero, so a copy that was not made reads as 0 in the check
        // below.
        for (uint32_t k = 0; k < 5; ++k)
            word(rdram, 0x80367DC8 + 4 * k) = 0;
        // 7 is neither of the expected flags, so a 0 afterwards proves that the process wrote the
        // flag even when it found nothing to set.
        word(rdram, pass_button_flag) = 7;
        // The word is a complement, so a held button is a cleared bit: ~(0x30 << 16) is
        // 0xFFCFFFFF, with only bits 20 and 21 down.
        word(rdram, pad_held) = test.held ? ~(0x30u << 16) : all;
        passes(0x802FDA50, {4, 0, 0, 0}, 3, [](uint32_t) {});
        EXPECT_EQ(word(rdram, pass_button_flag), test.flag) << test.name;
        // The fifth word is the last of the copy and is unmarked in all the cases, so it must read
        // exactly 0x500 when the copy ran to its end.
        EXPECT_EQ(word(rdram, 0x80367DC8 + 4 * 4), test.copied ? 5u << 8 : 0u) << test.name;
    }
}

TEST_F(ShortProcesses, TheSnapWindowLastsTwoTicksAtMost) {
    struct Case {
        const char* name;
        std::function<void()> set;
        // The number of passes after which the process is still running; 0 means that it ended
        // within its first pass.
        uint32_t ticks;
    };
    const Case cases[] = {
        {"two ticks", [] {}, 2},
        {"a change of possession", [this] { word(rdram, offense_team) = 1; }, 0},
        {"two humans on the side with the ball",
         [this] {
             word(rdram, four_player_mode) = 1;
             word(rdram, human_slots) = 0x3;
         },
         0},
    };
    for (const Case& test : cases) {
        arrange();
        // The window compares the team that had the ball at the snap with offense_team, so the
        // case that writes 1 there stands for a change of possession.
        word(rdram, snap_offense_team) = 0;
        word(rdram, pad_held) = all;
        // The case's change comes after the common setup, which would otherwise overwrite it.
        test.set();
        uint32_t alive = 0;
        // Five passes are more than the longest expected window, so a process that failed to end
        // by itself would count above 2.
        passes(0x802FD8FC, {0, 0, 0, 0}, 5, [&](uint32_t) { alive += running(test_id) ? 1 : 0; });
        EXPECT_EQ(alive, test.ticks) << test.name;
    }
}

TEST_F(ShortProcesses, TheAirTimeShowsWhileTheBallIsLoose) {
    struct Case {
        const char* name;
        uint32_t flight;
        uint32_t holder;
        bool shown;
    };
    const Case cases[] = {
        {"a long flight", 60, none, true},
        {"two ticks left", 2, none, false},
        {"the ball held", 60, 3, false},
    };
    for (const Case& test : cases) {
        arrange();
        word(rdram, tick_rate) = 60;
        console.ram().write_string(0x803376BC, "%.2f");
        console.ram().write_string(0x803376C4, "%d %x %s");
        // At 60 ticks a second, 30 ticks flown are the 0.50 seconds that the shown text ends with.
        word(rdram, ball_ticks) = 30;
        word(rdram, ball_flight_ticks) = test.flight;
        word(rdram, ball_flags) = 0;
        give_ball(test.holder);
        std::vector<std::string> seen;
        bool ended = false;
        passes(0x802FC680, {0, 0, 0, 0}, 40, [&](uint32_t pass) {
            const std::vector<menu_test::Text> texts = menu_test::texts_of(rdram, 800);
            // The text is sampled once, at pass 3, before the ball is caught at pass 5. An empty
            // list is recorded as an empty string, so a hidden text can be compared and texts[0]
            // is not read when there is none.
            if (pass == 3)
                seen.push_back(texts.empty() ? "" : texts[0].string);
            // The catch takes the text down. The process then lives half a second longer, 30 ticks
            // at this rate, which still ends within the 40 passes.
            if (pass == 5)
                give_ball(3);
            ended = !running(test_id);
        });
        EXPECT_EQ(seen, std::vector<std::string>{test.shown ? "10 ff00ffff 0.50" : ""}) << test.name;
        EXPECT_TRUE(menu_test::texts_of(rdram, 800).empty()) << test.name;
        EXPECT_TRUE(ended) << test.name << ": half a second after the text";
    }
}

TEST_F(ShortProcesses, TheBannerShowsTheShortcutForASecond) {
    console.ram().write_string(0x80337768, "%d %x %s %d");
    console.ram().write_string(0x80337788, "OFFENCE");
    console.ram().write_string(0x80337794, "DEFENCE");
    // A low rate keeps the run short: a second is six ticks, so nine passes cover the whole life
    // of the banner.
    word(rdram, tick_rate) = 6;
    std::vector<uint32_t> up;
    std::vector<std::string> texts;
    // The second argument, 3, is the number at the end of the expected text.
    passes(0x802FE99C, {1, 3, 1, 0}, 9, [&](uint32_t) {
        up.push_back(word(rdram, play_change_banner));
        const std::vector<menu_test::Text> shown = menu_test::texts_of(rdram, 0xFADD);
        texts.push_back(shown.empty() ? "" : shown[0].string);
    });
    const std::vector<uint32_t> lengths = runs_of(up);
    // Two runs at least mean that the banner came down within the nine passes. Without that, the
    // first run's length would only say when the watching stopped.
    ASSERT_GE(lengths.size(), 2u);
    EXPECT_EQ(up.front(), 1u);
    EXPECT_EQ(lengths[0], 5u) << "ticks_per_second - 1 ticks";
    EXPECT_EQ(texts.front(), "10 ffffff00 DEFENCE 3");
    EXPECT_EQ(texts.back(), "");
    EXPECT_FALSE(running(test_id));
}

// Calls the knock-off check directly and reads its outcome from three places: bit 0x800000 of the
// hit player's draw flags, whether a process with id 0x950 runs, and how many random numbers were
// drawn.
class KnockOff : public ShortProcesses {
protected:
    // Player 3 of team 0 carries the ball in a live play; team 0 is hot.
    void ready() {
        arrange();
        give_ball(3);
        // This is the hot default; the heat cases write their own value after ready().
        word(rdram, team_hot) = 1;
        for (uint32_t port = 0; port < 4; ++port)
            word(rdram, main_segment::match_record_ports + 4 * port) = none;
    }
    void hit(uint32_t i) { console.call(ovl_a_func_802FC83C, {record(i)}); }
    // Starts a process with the id and entry of the thrown item, so a test can see whether a hit
    // ends one that is already there.
    void plant_old_item() { console.call(func_802740D4, {process_name, 0x950, 0x802FC9D4, 3}); }
};

// The carrier loses the item when the first draw below 100 is under 45 and his team is hot, or
// else when a second draw is under 10. The cases sit on both sides of 45 and of 10.
TEST_F(KnockOff, TheCarrierLosesTheItemByHeatAndDraw) {
    struct Case {
        const char* name;
        uint32_t hot;
        // The inclusive range for the first number modulo 100. Equal ends ask for one exact value,
        // such as 44, the highest that knocks the item off by heat.
        uint32_t first_from, first_to;
        // In the first case this is false, so the second number would not have knocked the item
        // off and the loss can only come from the first.
        bool second_low;
        bool knocked;
        // One draw means that the check stopped at the first number; a cold team takes both, even
        // when the first is 0.
        uint32_t draws;
    };
    const Case cases[] = {
        {"hot, 44", 1, 44, 44, false, true, 1},
        {"hot, 45, then below 10", 1, 45, 45, true, true, 2},
        {"hot, 45, then 10", 1, 45, 45, false, false, 2},
        {"cold, 0, then below 10", 0, 0, 0, true, true, 2},
        {"cold, 0, then 10 or more", 0, 0, 0, false, false, 2},
    };
    for (const Case& test : cases) {
        ready();
        word(rdram, team_hot) = test.hot;
        const uint32_t seed = seed_where([&](uint32_t first, uint32_t second) {
            return first % 100 >= test.first_from && first % 100 <= test.first_to &&
                   (second % 100 < 10) == test.second_low;
        });
        // The state is set last, directly before the hit, so the check's first two draws are the
        // two that the seed was chosen for.
        word(rdram, boot::rand_state) = seed;
        hit(3);
        EXPECT_EQ((at(3, player::draw_flags) & 0x800000) != 0, test.knocked) << test.name;
        EXPECT_EQ(running(0x950), test.knocked) << test.name;
        EXPECT_EQ(draws_since(seed), test.draws) << test.name;
        // The item's process is ended here, so running(0x950) in the next case speaks of that
        // case's hit alone.
        console.call(func_80275058, {0x950, all});
    }
}

TEST_F(KnockOff, AHitRemovesTheOldItemOnlyInALivePlay) {
    struct Case {
        const char* name;
        uint32_t phase;
        uint32_t hit_player;
        uint32_t controller_word; // the hit player's controller's word
        bool old_left;
    };
    const Case cases[] = {
        {"outside a live play", phase_over, 3, none, true},
        {"a player without the ball", phase_live, 5, none, false},
        {"a human whose controller keeps it", phase_live, 5, 0, true},
    };
    for (const Case& test : cases) {
        ready();
        word(rdram, play_state) = test.phase;
        // Controller 1 makes the second word of match_record_ports the one that counts, which is
        // why the next line writes at + 4.
        at(test.hit_player, player::controller) = 1;
        word(rdram, main_segment::match_record_ports + 4) = test.controller_word;
        plant_old_item();
        // The state is read after the old item is planted, so only numbers drawn by the hit are
        // counted.
        const uint32_t seed = word(rdram, boot::rand_state);
        hit(test.hit_player);
        EXPECT_EQ(running(0x950), test.old_left) << test.name;
        // One number is drawn even outside a live play and for a player without the ball, so later
        // draws do not depend on which case applied.
        EXPECT_EQ(draws_since(seed), 1u) << test.name;
        EXPECT_EQ(at(test.hit_player, player::draw_flags) & 0x800000, 0u) << test.name;
        console.call(func_80275058, {0x950, all});
    }
}

// The item thrown from player 3's hand at height 5 bounces at 1.8 with
// half its speed back, a little less each time.
void plant_item(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    word(rdram, frame_step) = 1;
    // A fixed seed makes the throw the same in each run, which comparing a resumed run with
    // another needs.
    word(rdram, boot::rand_state) = 4242;
    const uint32_t carrier = player_at(3);
    single(rdram, bone_at(carrier, 8)) = 10.0f;
    single(rdram, bone_at(carrier, 8) + 4) = 5.0f;
    single(rdram, bone_at(carrier, 8) + 8) = -4.0f;
    // The carrier's look record is reached through a pointer. The 0x77 planted at its offset 8 is
    // expected again at offset 0x34 of the words at 0x80367DE0.
    word(rdram, carrier + player::team_look_ptr) = 0x80650000;
    word(rdram, 0x80650008) = 0x77;
    game_code::clear_bytes(rdram, loose_item, 0x20C);
    game_code::write_double(rdram, 0x803376E8, -0.5);
    game_code::write_double(rdram, 0x803376F0, 0.05);
    // The table covers a quarter turn in 256 steps, with both ends included: entry 0 is 0 and
    // entry 256 is the sine of pi / 2, which is 1.
    for (uint32_t k = 0; k <= 256; ++k)
        single(rdram, main_segment::sine_table + 4 * k) =
            static_cast<float>(std::sin(static_cast<double>(k) * std::numbers::pi / 512.0));
    // The process's argument words, with player 3 first. Only the resume scenario reads them from
    // here; the bounce test passes the same values itself.
    console.ram().write_words(0x806EB000, std::vector<uint32_t>{3, 0, 0, 0});
}

TEST_F(KnockOff, TheItemBouncesToRest) {
    plant_item(console);
    std::vector<uint32_t> bounces;
    uint32_t heading_at_rest = 0;
    passes(0x802FC9D4, {3, 0, 0, 0}, 200, [&](uint32_t pass) {
        bounces.push_back(word(rdram, loose_item + 0x204));
        // The item must already be still at pass 150. Its heading is kept from then and compared
        // with the one after 200 passes, so a slow turn at rest would be noticed.
        if (pass == 150)
            heading_at_rest = word(rdram, loose_item + 0x34);
    });
    EXPECT_EQ(word(rdram, 0x80367DE0), 4u);
    EXPECT_EQ(word(rdram, 0x80367DE0 + 0x34), 0x77u);
    EXPECT_EQ(single(rdram, loose_item + 0x1E4), 2.0f);
    EXPECT_GE(bounces.back(), 1u);
    EXPECT_EQ(single(rdram, loose_item + 0x0C), 0.0f) << "at rest";
    EXPECT_EQ(single(rdram, loose_item + 0x14), 0.0f) << "at rest";
    // The comparison is exact, so the item has to be set to the floor's height and not merely come
    // near it.
    EXPECT_EQ(single(rdram, loose_item + 0x04), 1.8f) << "on the floor";
    EXPECT_EQ(word(rdram, loose_item + 0x40), 0u) << "no tumble once still";
    EXPECT_EQ(word(rdram, loose_item + 0x34), heading_at_rest) << "the last heading stays";
    EXPECT_EQ(single(rdram, loose_item + 0x1B0), single(rdram, loose_item)) << "rests where it lies";
    EXPECT_EQ(word(rdram, loose_item + 0x200) & 0x20, 0x20u);
}

std::pair<uint32_t, uint32_t> no_input(uint32_t) { return {0, 0}; }

TEST(ShortProcessesResume, TheItemResumesInFlight) {
    const main_test::Scenario scenario{
        plant_item, {{0x802FC9D4, 0x806EB000}}, no_input, nullptr, {loose_item + 0x1E0, 255}};
    main_test::expect_resumed_run(scenario, 8, 11, 40, {ovl_a::section()});
}

void plant_blink(main_test::MainConsole& console) {
    // Player 5 blinks six times with period 4. This entry uses the period whole, so the blinking
    // lasts 2 * 6 * 4 = 48 ticks.
    console.ram().write_words(0x806EB000, std::vector<uint32_t>{5, 6, 4, 0});
}

TEST(ShortProcessesResume, ABlinkResumesWhileItWaits) {
    const main_test::Scenario scenario{
        plant_blink, {{0x802FCFFC, 0x806EB000}}, no_input, nullptr, {player_at(5) + player::draw_flags, 0}};
    main_test::expect_resumed_run(scenario, 9, 12, 60, {ovl_a::section()});
}

void plant_banner(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    // At this rate the banner stays up for 29 ticks, one less than a second.
    word(rdram, tick_rate) = 30;
    console.ram().write_string(0x80337768, "%d %x %s %d");
    console.ram().write_string(0x80337788, "OFFENCE");
    console.ram().write_words(0x806EB000, std::vector<uint32_t>{0, 2, 0, 0});
}

TEST(ShortProcessesResume, TheBannerResumesWhileItShows) {
    const main_test::Scenario scenario{
        plant_banner, {{0x802FE99C, 0x806EB000}}, no_input, nullptr, {play_change_banner, 0}};
    main_test::expect_resumed_run(scenario, 10, 14, 40, {ovl_a::section()});
}

// The cue process before a play that is already live: it waits four
// seconds of five ticks and ends.
void plant_presnap_cue(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    word(rdram, tick_rate) = 5;
    word(rdram, play_state) = phase_live;
    word(rdram, boot::rand_state) = 99;
}

TEST(ShortProcessesResume, ThePreSnapCueResumesWhileItWaits) {
    Generator generator{99};
    // The cue draws one number before it waits, so the generator is stepped once and its number
    // dropped: only the state matters, which goes from 99 to 1873839200. The seed must be the one
    // that plant_presnap_cue writes.
    generator.next();
    const main_test::Scenario scenario{
        plant_presnap_cue, {{0x802F0B10, 0x806EB000}}, no_input, nullptr, {boot::rand_state, generator.state}};
    main_test::expect_resumed_run(scenario, 6, 9, 30, {ovl_a::section()});
}

// The air time of a pass with half a second flown and as long to go.
void plant_air_time(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    word(rdram, tick_rate) = 60;
    console.ram().write_string(0x803376BC, "%.2f");
    console.ram().write_string(0x803376C4, "%d %x %s");
    word(rdram, ball_ticks) = 30;
    word(rdram, ball_flight_ticks) = 60;
    word(rdram, ball_flags) = 0;
    word(rdram, ball_carrier) = none;
}

TEST(ShortProcessesResume, TheAirTimeResumesWhileItShows) {
    const main_test::Scenario scenario{
        plant_air_time, {{0x802FC680, 0x806EB000}}, no_input, nullptr, {ball_flight_ticks, 60}};
    main_test::expect_resumed_run(scenario, 7, 10, 25, {ovl_a::section()});
}

// The carrier's cue waits eight fifteenths of a second (16 ticks at 30); he
// has lost the ball by then.
void plant_carrier_cue(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    word(rdram, tick_rate) = 30;
    // The cue is started for player 3, so a carrier of 4 is what makes the ball lost to him.
    word(rdram, ball_carrier) = 4;
    console.ram().write_words(0x806EB000, std::vector<uint32_t>{3, 0, 0, 0});
}

TEST(ShortProcessesResume, TheCarriersCueResumesWhileItWaits) {
    const main_test::Scenario scenario{
        plant_carrier_cue, {{0x802FD0C0, 0x806EB000}}, no_input, nullptr, {ball_carrier, 4}};
    main_test::expect_resumed_run(scenario, 5, 8, 25, {ovl_a::section()});
}

} // namespace
