// The kick meters on the headless console: when each runs at all, the
// place-kick marker's run along its bar and the accuracy it leaves at the
// snap, the punt gauge's fill, aim and arrows, the late message of a kick
// after the play clock ran out, the ends that take everything away; and a
// save state taken while a meter runs.
#include "overlay_console.hpp"
#include "resumed_runs.hpp"

#include "menu_scene.hpp"
#include "screen_fixture.hpp"
#include "seeded_draws.hpp"
#include "started_processes.hpp"

#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::byte;
using dideve::memory::single;
using dideve::memory::word;

constexpr uint32_t place_kick_meter = 0x803071A4;
constexpr uint32_t punt_gauge = 0x80306878;
constexpr uint32_t meter_id = 0xF70;
constexpr uint32_t play_record = 0x80600000;
constexpr uint32_t meter_class = 0x32B;
constexpr uint32_t text_owner = 0x321;
constexpr uint32_t late_format = 0x80337B18;
constexpr uint32_t accuracy = 0x80368558;
constexpr uint32_t fg_up = 0x803344CC;
constexpr uint32_t fg_blinker = 0x8033A318;
constexpr uint32_t power = 0x803344D0;
constexpr uint32_t aim = 0x803344D4;
constexpr uint32_t punt_up = 0x803344D8;
constexpr uint32_t punt_blinker = 0x8033A314;
constexpr uint32_t arrow_mask = 0x8033B750;
constexpr uint32_t hud_on = 0x8033B99C;
constexpr uint32_t meter_stop = 0x802EA4F4;
constexpr uint32_t countdown = 0x802EA528;
constexpr uint32_t process_current = 0x802A9B88;
constexpr uint32_t blend = 0xBC;
constexpr uint32_t colour = 0xD0;

void put_double(uint8_t* rdram, uint32_t address, double value) {
    dideve::memory::write_double_word(rdram, address, std::bit_cast<uint64_t>(value));
}

// Side 0 has the ball and the human; its meter speed 0 is 0.5 a tick of
// the place-kick meter: with the dispatcher's two ticks a pass the marker
// moves one pixel a pass, along a bar 16 pixels wide (6.4 pixels either
// side of the centre). The punt aim moves 0.125 a step, within -0.5 and
// a test of 0.4.
void plant_meters(main_test::MainConsole& console, uint32_t kick_flags) {
    uint8_t* rdram = console.rdram();
    word(rdram, side_play) = play_record;
    word(rdram, side_play + 4) = play_record;
    word(rdram, play_record + 4) = kick_flags;
    word(rdram, offense_team) = 0;
    word(rdram, game_phase) = 2;
    word(rdram, human_slots) = 1;
    word(rdram, four_player_mode) = 0;
    word(rdram, play_state) = phase_set_up;
    word(rdram, play_flags) = 0;
    word(rdram, countdown) = 100;
    word(rdram, hud_on) = 1;
    word(rdram, meter_stop) = 0;
    word(rdram, meter_stop + 4) = 0;
    dideve::memory::half(rdram, 0x802E9412) = 0;
    single(rdram, 0x80334738) = 0.5f;
    put_double(rdram, 0x80337B38, 0.125);
    put_double(rdram, 0x80337B40, -0.5);
    put_double(rdram, 0x80337B48, 0.4);
    for (uint32_t k = 0; k < 5; ++k)
        word(rdram, 0x80337B04 + 4 * k) = 1u << k;
    console.ram().write_string(late_format, "LATE %d");
    console.ram().write_string(0x80337B2C, "LATEBL");
}

class KickMeters : public match_test::OverlayTest {
protected:
    KickMeters() { plant_meters(console, 0x14); }

    std::vector<uint32_t> meter_sprites() {
        std::vector<uint32_t> found;
        for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), meter_class))
            found.push_back(sprite.record);
        return found;
    }
    uint32_t meter_sprite(uint32_t image) {
        for (uint32_t sprite : meter_sprites())
            if (image_of(sprite) == image)
                return sprite;
        return 0;
    }
    bool meter_running(uint32_t entry) {
        for (uint32_t record : main_test::process_records(rdram()))
            if (word(rdram(), record + main_segment::process::entry) == entry)
                return true;
        return false;
    }
    std::vector<std::string> late_texts() {
        std::vector<std::string> found;
        for (const menu_test::Text& text : menu_test::texts_of(rdram(), text_owner))
            found.push_back(text.string);
        return found;
    }
};

TEST_F(KickMeters, AMeterRunsOnlyForItsKickWithAHumanOfTheSideWithTheBall) {
    struct Case {
        const char* name;
        uint32_t entry;
        uint32_t flags;
        uint32_t humans;
        uint32_t four_player;
        uint32_t side;
        uint32_t phase;
        bool runs;
    };
    const Case cases[] = {
        {"a place kick", place_kick_meter, 0x10, 1, 0, 0, 2, true},
        {"a place kick that reports", place_kick_meter, 0x04, 1, 0, 0, 2, true},
        {"a punt's play", place_kick_meter, 0x22, 1, 0, 0, 2, false},
        {"no game", place_kick_meter, 0x14, 1, 0, 0, 0, false},
        {"side 1's own slot", place_kick_meter, 0x14, 0x2, 0, 1, 2, true},
        {"side 1 by its pair of slots only", place_kick_meter, 0x14, 0x4, 0, 1, 2, false},
        {"side 1's second slot of four", place_kick_meter, 0x14, 0x8, 1, 1, 2, true},
        {"a punt", punt_gauge, 0x20, 1, 0, 0, 2, true},
        {"a punt that reports", punt_gauge, 0x02, 1, 0, 0, 2, true},
        {"a place kick's play", punt_gauge, 0x14, 1, 0, 0, 2, false},
        {"no game for the punt", punt_gauge, 0x22, 1, 0, 0, 0, false},
        {"side 1's slot 2 in two-player play", punt_gauge, 0x22, 0x4, 0, 1, 2, true},
        {"side 1 by slot 1", punt_gauge, 0x22, 0x2, 0, 1, 2, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        word(rdram(), play_record + 4) = test.flags;
        word(rdram(), human_slots) = test.humans;
        word(rdram(), four_player_mode) = test.four_player;
        word(rdram(), offense_team) = test.side;
        word(rdram(), game_phase) = test.phase;
        word(rdram(), boot::rand_state) = 99;
        word(rdram(), arrow_mask) = 0xAB;
        bool running = false;
        size_t sprites = 0;
        uint32_t callback = 0xFFFFFFFF;
        run(test.entry, meter_id, 2, nullptr, [&](uint32_t tick) {
            if (tick != 1)
                return;
            running = meter_running(test.entry);
            sprites = meter_sprites().size();
            for (uint32_t record : main_test::process_records(rdram()))
                if (word(rdram(), record + main_segment::process::entry) == test.entry)
                    callback = word(rdram(), record + main_segment::process::on_kill);
        });
        EXPECT_EQ(running, test.runs);
        if (test.runs) {
            EXPECT_GE(sprites, 2u);
            EXPECT_EQ(callback, test.entry == place_kick_meter ? 0x80307158u : 0x80306824u);
        } else {
            EXPECT_EQ(sprites, 0u);
            EXPECT_EQ(word(rdram(), boot::rand_state), 99u) << "no arrows drawn";
            EXPECT_EQ(word(rdram(), arrow_mask), 0xABu);
        }
        EXPECT_EQ(word(rdram(), fg_up), 0u);
        EXPECT_EQ(word(rdram(), punt_up), 0u);
    }
}

// The marker starts at the centre and moves a pixel a pass: it turns once
// past 6.4 pixels either side, so it stands 7 pixels right of centre at the
// seventh pass, back at the centre at the 14th and a pixel left at the
// 15th.
TEST_F(KickMeters, ThePlaceKickMarkerRunsToAndFroAndLightsUpAtTheCentre) {
    struct Seen {
        float x;
        bool lit;
    };
    std::vector<Seen> seen;
    run(place_kick_meter, meter_id, 22, nullptr, [&](uint32_t) {
        const uint32_t marker = meter_sprite(0x0A000317);
        ASSERT_NE(marker, 0u);
        const bool lit = byte(rdram(), marker + blend) == 0x11;
        EXPECT_EQ(word(rdram(), marker + colour), lit ? 0xC0000000u : 0xFF000000u);
        seen.push_back({sprite_float(marker, 0x24), lit});
    });
    ASSERT_EQ(seen.size(), 22u);
    const float xs[] = {149, 150, 151, 152, 153, 154, 155, 154, 153, 152, 151,
                        150, 149, 148, 147, 146, 145, 144, 143, 142, 141, 142};
    for (size_t pass = 0; pass < seen.size(); ++pass) {
        SCOPED_TRACE(pass + 1);
        EXPECT_EQ(seen[pass].x, xs[pass]);
        // Lit within one step of the centre: at +1, 0 and -1 pixel.
        EXPECT_EQ(seen[pass].lit, pass + 1 == 1 || pass + 1 == 13 || pass + 1 == 14 || pass + 1 == 15);
    }
    const uint32_t bar = meter_sprite(0x0A000318);
    EXPECT_EQ(word(rdram(), fg_up), 0u) << "ended with the test, its callback ran";
    EXPECT_EQ(bar, 0u);
}

// The snap after n passes: the marker's place and the accuracy it gives,
// -100 at the centre, 0 at an end, near 100 just left of the centre.
TEST_F(KickMeters, TheSnapLeavesTheAccuracyOfTheMarkersPlace) {
    struct Case {
        uint32_t snap_after;
        int32_t accuracy;
    };
    for (const Case& test : {Case{14, -100}, Case{6, -6}, Case{7, 0}, Case{15, 84}, Case{3, -53}, Case{21, 0}}) {
        SCOPED_TRACE(test.snap_after);
        word(rdram(), accuracy) = 777;
        word(rdram(), play_record + 4) = 0x04;
        word(rdram(), play_state) = phase_set_up;
        bool running_after_report = false;
        run(
            place_kick_meter, meter_id, test.snap_after + 40,
            [&](uint32_t tick) {
                if (tick == test.snap_after + 1)
                    word(rdram(), play_state) = phase_live;
            },
            [&](uint32_t tick) {
                if (tick == test.snap_after + 29)
                    running_after_report = meter_running(place_kick_meter);
            });
        EXPECT_EQ(static_cast<int32_t>(word(rdram(), accuracy)), test.accuracy);
        EXPECT_TRUE(running_after_report) << "30 ticks after the report";
        EXPECT_TRUE(meter_sprites().empty());
    }
    // Without the reporting flag the meter ends at the snap and leaves the
    // accuracy alone.
    word(rdram(), accuracy) = 777;
    word(rdram(), play_record + 4) = 0x10;
    word(rdram(), play_state) = phase_set_up;
    run(
        place_kick_meter, meter_id, 8,
        [&](uint32_t tick) {
            if (tick == 4)
                word(rdram(), play_state) = phase_live;
        },
        [&](uint32_t tick) {
            if (tick == 5) {
                EXPECT_FALSE(meter_running(place_kick_meter));
            }
        });
    EXPECT_EQ(word(rdram(), accuracy), 777u);
}

TEST_F(KickMeters, AMeterEndsWithTheSideRestartingOrTheSnapFlagAndTakesItsSpritesAlong) {
    for (const uint32_t entry : {place_kick_meter, punt_gauge}) {
        for (const bool restart : {true, false}) {
            SCOPED_TRACE(std::to_string(entry) + (restart ? " restart" : " snap flag"));
            // Kicks the meters do not report on: they end at the snap.
            word(rdram(), play_record + 4) = entry == place_kick_meter ? 0x10 : 0x20;
            word(rdram(), play_state) = phase_set_up;
            word(rdram(), play_flags) = 0;
            size_t shown = 0;
            bool running = true;
            std::vector<uint32_t> ups;
            run(
                entry, meter_id, 6,
                [&](uint32_t tick) {
                    if (tick == 4) {
                        if (restart)
                            word(rdram(), meter_stop) = 1;
                        else
                            word(rdram(), play_flags) = 0x8000;
                    }
                },
                [&](uint32_t tick) {
                    ups.push_back(word(rdram(), entry == place_kick_meter ? fg_up : punt_up));
                    if (tick == 3)
                        shown = meter_sprites().size();
                    if (tick == 5)
                        running = meter_running(entry);
                });
            EXPECT_GE(shown, 2u);
            EXPECT_FALSE(running);
            EXPECT_TRUE(meter_sprites().empty());
            EXPECT_EQ(ups, (std::vector<uint32_t>{1, 1, 1, 0, 0, 0}));
            word(rdram(), meter_stop) = 0;
        }
    }
}

// A kick after the play clock ran out: the meter's sprites go, a framed
// late message blinks until the play is over (the punt's at most two
// seconds of ticks), then everything of the meter goes.
TEST_F(KickMeters, AKickTooLateShowsTheBlinkingLateMessage) {
    for (const uint32_t entry : {place_kick_meter, punt_gauge}) {
        SCOPED_TRACE(entry);
        const bool punt = entry == punt_gauge;
        word(rdram(), play_record + 4) = punt ? 0x02 : 0x04;
        word(rdram(), play_state) = phase_set_up;
        word(rdram(), countdown) = 0;
        word(rdram(), accuracy) = 777;
        match_test::Generator draws{4242};
        word(rdram(), boot::rand_state) = draws.state;
        std::vector<std::string> texts;
        std::vector<uint32_t> boxes;
        uint32_t blinker = 0;
        uint32_t blinker_entry = 0;
        std::vector<bool> runs;
        // Snapped after three passes; the play over after fifteen (the
        // punt's message ends after its eight ticks first).
        run(
            entry, meter_id, 20,
            [&](uint32_t tick) {
                if (tick == 4)
                    word(rdram(), play_state) = phase_live;
                if (tick == 16)
                    word(rdram(), play_state) = phase_over;
            },
            [&](uint32_t tick) {
                runs.push_back(meter_running(entry));
                if (tick == 5) {
                    texts = late_texts();
                    boxes = meter_sprites();
                    blinker = word(rdram(), punt ? punt_blinker : fg_blinker);
                    for (uint32_t record : main_test::process_records(rdram()))
                        if (record == blinker)
                            blinker_entry = word(rdram(), record + main_segment::process::entry);
                }
            });
        EXPECT_EQ(texts, std::vector<std::string>{"LATE 10"});
        EXPECT_EQ(boxes.size(), 1u) << "only the message's box is left";
        EXPECT_NE(blinker, 0u);
        EXPECT_EQ(blinker_entry, 0x8030771Cu);
        // The place kick waits for the play's end; the punt's message
        // stays eight ticks (two of the tick rate's four).
        const size_t last_running = punt ? 3 + 8 : 15;
        for (size_t k = 0; k < runs.size(); ++k)
            EXPECT_EQ(runs[k], k < last_running) << "pass " << k + 1;
        EXPECT_TRUE(late_texts().empty());
        EXPECT_TRUE(meter_sprites().empty());
        if (punt) {
            // The arrows' draws, then the late punt's power.
            if (draws.draw(6) == 5) {
                draws.draw(2);
                draws.draw(2);
            }
            const float expected = static_cast<float>(draws.draw(250)) * 0.001f;
            EXPECT_EQ(single(rdram(), power), expected);
            EXPECT_LT(single(rdram(), power), 0.25f);
            EXPECT_EQ(word(rdram(), punt_blinker), 0u);
        } else {
            EXPECT_EQ(word(rdram(), accuracy), 777u) << "a late kick leaves the accuracy";
        }
        word(rdram(), countdown) = 100;
    }
}

// The fill grows a 3.8th of 0.34 a pass from a quarter and starts over at
// a quarter once past full; the aim follows the stick of the slot that
// leads the side.
TEST_F(KickMeters, ThePuntGaugeFillsAndAimsWithTheStick) {
    word(rdram(), play_record + 4) = 0x22;
    const float step = 0.34f / (2.0f * 1.9f);
    std::vector<float> fills;
    std::vector<float> powers;
    std::vector<float> aims;
    std::vector<float> fill_xs;
    std::vector<float> pointer_xs;
    // Left for five passes, right for eight, both for one.
    const auto held = [](uint32_t tick) -> uint32_t {
        if (tick <= 5)
            return 0x04;
        if (tick <= 13)
            return 0x08;
        return 0x0C;
    };
    run(
        punt_gauge, meter_id, 14, [&](uint32_t tick) { word(rdram(), main_segment::player_current) = ~held(tick); },
        [&](uint32_t) {
            const uint32_t fill = meter_sprite(0x0A000513);
            const uint32_t pointer = meter_sprite(0x0A000511);
            ASSERT_NE(fill, 0u);
            ASSERT_NE(pointer, 0u);
            fills.push_back(sprite_float(fill, 0x58));
            fill_xs.push_back(sprite_float(fill, 0x24));
            pointer_xs.push_back(sprite_float(pointer, 0x24));
            powers.push_back(single(rdram(), power));
            aims.push_back(single(rdram(), aim));
        });
    word(rdram(), main_segment::player_current) = 0xFFFFFFFF;
    float fill = 0.25f;
    for (size_t pass = 0; pass < fills.size(); ++pass) {
        SCOPED_TRACE(pass + 1);
        fill += step;
        if (fill > 1.0f)
            fill = 0.25f;
        EXPECT_NEAR(fills[pass], fill, 1e-6);
        EXPECT_EQ(powers[pass], fills[pass]);
        EXPECT_EQ(fill_xs[pass], aims[pass] * 14.0f + 59.0f);
        EXPECT_EQ(pointer_xs[pass], fill_xs[pass]);
    }
    EXPECT_EQ(fills[8], 0.25f) << "the ninth pass passed full";
    EXPECT_EQ(aims, (std::vector<float>{-0.125f, -0.25f, -0.375f, -0.5f, -0.5f, -0.375f, -0.25f, -0.125f, 0.0f, 0.125f,
                                        0.25f, 0.375f, 1.0f, 0.875f}));
}

// The arrows: the base one, then one a bit of the mask drawn at the start;
// only the last one made shows and hides with the slot display, as the
// frame, the fill and the pointer do.
TEST_F(KickMeters, ThePuntGaugeDrawsItsArrowsAndTheLastFollowsTheDisplay) {
    word(rdram(), play_record + 4) = 0x22;
    // Seeds whose first draw below 6 picks a table mask or, with 5, a
    // random pair of arrows.
    for (const uint32_t seed : {1u, 2u, 3u, 7u, 12u, 31u}) {
        SCOPED_TRACE(seed);
        match_test::Generator draws{seed};
        word(rdram(), boot::rand_state) = seed;
        const uint32_t pick = draws.draw(6);
        uint32_t mask = 0;
        if (pick < 5) {
            mask = 1u << pick;
        } else {
            mask = draws.draw(2) == 0 ? 4 : 1;
            mask |= draws.draw(2) != 0 ? 2 : 8;
        }
        std::vector<uint32_t> images;
        std::vector<bool> hidden_by_image;
        uint32_t left = 0;
        uint32_t right = 0;
        run(
            punt_gauge, meter_id, 3, [&](uint32_t tick) { word(rdram(), hud_on) = tick == 3 ? 0 : 1; },
            [&](uint32_t tick) {
                if (tick == 1) {
                    for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), meter_class))
                        images.push_back(image_of(sprite.record));
                    std::vector<uint32_t> halves;
                    for (uint32_t sprite : meter_sprites())
                        if (image_of(sprite) == 0x0A000512)
                            halves.push_back(sprite);
                    ASSERT_EQ(halves.size(), 2u);
                    left = word(rdram(), halves[0] + 8) == 8 ? halves[0] : halves[1];
                    right = left == halves[0] ? halves[1] : halves[0];
                    EXPECT_EQ(sprite_float(left, 0x24), 59.0f - 16.0f);
                    EXPECT_EQ(sprite_float(right, 0x24), 59.0f);
                }
                if (tick == 3)
                    for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), meter_class))
                        hidden_by_image.push_back(hidden(sprite.record));
            });
        EXPECT_EQ(word(rdram(), arrow_mask), mask);
        std::vector<uint32_t> arrows{0x0A000782};
        const uint32_t arrow_images[4] = {0x0A000784, 0x0A000783, 0x0A000785, 0x0A000786};
        for (uint32_t bit = 0; bit < 4; ++bit)
            if ((mask & (1u << bit)) != 0)
                arrows.push_back(arrow_images[bit]);
        std::vector<uint32_t> arrows_made;
        for (uint32_t image : images)
            if (image >= 0x0A000782 && image <= 0x0A000786)
                arrows_made.push_back(image);
        std::sort(arrows_made.begin(), arrows_made.end());
        std::vector<uint32_t> sorted = arrows;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(arrows_made, sorted);
        // Hidden with the display off: every sprite but the arrows made
        // before the last.
        ASSERT_EQ(hidden_by_image.size(), images.size());
        for (size_t k = 0; k < images.size(); ++k) {
            const bool earlier_arrow = images[k] >= 0x0A000782 && images[k] <= 0x0A000786 && images[k] != arrows.back();
            EXPECT_EQ(hidden_by_image[k], !earlier_arrow) << std::hex << images[k];
        }
    }
}

constexpr uint32_t no_block = 0x806EB000;

void plant_resumed_meter(main_test::MainConsole& console) {
    plant_meters(console, 0x14);
    word(console.rdram(), no_block) = 0;
}

// The snap comes at the 31st pass; the meter reports and ends 30 ticks
// later.
void snap_late(uint8_t* rdram, uint32_t pass) {
    if (pass == 31)
        word(rdram, play_state) = phase_live;
}

std::pair<uint32_t, uint32_t> no_input(uint32_t) { return {0, 0}; }

TEST(KickMeterResume, ThePlaceKickMeterResumesWhileItsMarkerRuns) {
    const main_test::Scenario scenario{
        plant_resumed_meter, {{place_kick_meter, no_block}}, no_input, snap_late, {fg_up, 0}};
    main_test::expect_resumed_run(scenario, 10, 12, 70, {ovl_a::section()});
}

} // namespace
