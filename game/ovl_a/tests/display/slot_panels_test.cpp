// The slot-panel process headless on the real process manager: turbo spent
// and regained per frame and drawn as the bar's width, the state sprite
// stepping while a team's status flag is up, the blinking join hint of a
// slot no human plays, the kick meters hiding every panel, and the phases
// that keep only the first slot's panel.
#include "overlay_console.hpp"
#include "slot_hud_data.hpp"

#include "screen_fixture.hpp"

#include <ovl_a/display_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <cstdint>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::single;
using dideve::memory::word;
using screen_test::picture;

constexpr uint32_t panels_entry = 0x80308B8C;
constexpr uint32_t panels_id = 0xF80;
constexpr uint32_t own_tag = 0x601;
constexpr uint32_t hint_class = 0x708;
constexpr uint32_t hint_image = 0x0A0006BB;
constexpr uint32_t other_hint_image = 0x0A0006BC;
constexpr uint32_t turbo_bit = 0x40;
constexpr float bar_width = 40.0f;
constexpr uint32_t crop_right = 0x22;
constexpr uint32_t none = 0xFFFFFFFF;
// The dispatcher starts every logic frame with a step of two ticks.
constexpr float ticks_a_frame = 2.0f;

using match_test::state_picture;

class SlotPanels : public match_test::OverlayTest {
protected:
    SlotPanels() {
        match_test::plant_slot_hud_data(console.ram());
        for (uint32_t slot = 0; slot < 4; ++slot) {
            const auto x = static_cast<float>(match_test::slot_row_xs[slot]);
            panel(slot, slot_panel::frame) = make_sprite(picture(0), x, 20.0f, 11.0f, own_tag);
            panel(slot, slot_panel::bar) = make_sprite(picture(1), x, 20.0f, 10.0f, own_tag);
            panel(slot, slot_panel::state) = make_sprite(state_picture(0), x, 20.0f, 11.5f, own_tag);
            panel(slot, slot_panel::hint) = 0;
            set_turbo(slot, 100.0f);
            single(rdram(), slot_panels + slot_panel_size * slot + slot_panel::turbo_drawn) = -1.0f;
            single(rdram(), slot_panels + slot_panel_size * slot + slot_panel::bar_width) = bar_width;
            panel(slot, slot_panel::hint_stopped) = 0;
            panel(slot, slot_panel::state_frame) = 0;
            panel(slot, slot_panel::state_countdown) = 2;
        }
        word(rdram(), four_player_mode) = 0;
        word(rdram(), human_slots) = 0x3;
        word(rdram(), play_state) = phase_live;
        word(rdram(), game_phase) = mode_playing;
        word(rdram(), team_hot) = 0;
        word(rdram(), team_hot + 4) = 0;
        word(rdram(), slot_hud_enabled) = 1;
        word(rdram(), field_goal_meter_up) = 0;
        word(rdram(), punt_meter_up) = 0;
        word(rdram(), turbo_stopped_slots) = 0;
        word(rdram(), offense_team) = 0;
        const std::array<uint32_t, 4> players{3, 10, none, none};
        for (uint32_t slot = 0; slot < 4; ++slot)
            word(rdram(), controlled_player + 4 * slot) = players[slot];
        word(rdram(), player_at(3) + player::team) = 0;
        word(rdram(), player_at(10) + player::team) = 1;
        hold(0);
    }
    uint32_t& panel(uint32_t slot, uint32_t field) {
        return word(rdram(), slot_panels + slot_panel_size * slot + field);
    }
    float turbo(uint32_t slot) { return single(rdram(), slot_panels + slot_panel_size * slot + slot_panel::turbo); }
    void set_turbo(uint32_t slot, float value) {
        single(rdram(), slot_panels + slot_panel_size * slot + slot_panel::turbo) = value;
    }
    // The buttons held on the four ports, port p in bits 8p to 8p + 7.
    void hold(uint32_t held) { word(rdram(), main_segment::player_current) = ~held; }
    int16_t bar_drawn(uint32_t slot) { return draw_half(panel(slot, slot_panel::bar), crop_right); }
    bool shown(uint32_t slot, uint32_t field) { return panel(slot, field) != 0 && !hidden(panel(slot, field)); }
    void run_panels(uint32_t ticks, const std::function<void(uint32_t)>& before,
                    const std::function<void(uint32_t)>& after) {
        run(panels_entry, panels_id, ticks, before, after);
    }
};

// The bar's width for a turbo value: the single-precision product of the
// full width and the value, a hundredth of it, cut to a whole number.
int16_t width_for(float value) { return static_cast<int16_t>(bar_width * value * 0.01f); }

TEST_F(SlotPanels, TurboDrainsWhileHeldAndRefillsFasterOnDefence) {
    // Slot 0 plays for the side with the ball and holds turbo for four
    // frames; slot 1 defends and never holds it.
    set_turbo(0, 1.5f);
    set_turbo(1, 98.0f);
    float expected_0 = 1.5f;
    float expected_1 = 98.0f;
    constexpr int16_t untouched = 7;
    run_panels(
        7, [&](uint32_t tick) { hold(tick <= 4 ? turbo_bit : 0); },
        [&](uint32_t tick) {
            SCOPED_TRACE(tick);
            const float before_0 = expected_0;
            const float before_1 = expected_1;
            if (tick <= 4) {
                expected_0 -= 0.35f * ticks_a_frame;
                if (expected_0 < 0.0f)
                    expected_0 = 0.0f;
            } else {
                expected_0 = std::min(expected_0 + 0.35f * ticks_a_frame, 100.0f);
            }
            expected_1 = std::min(expected_1 + 0.35f * ticks_a_frame, 100.0f);
            expected_1 = std::min(expected_1 + 0.15f * ticks_a_frame, 100.0f);
            EXPECT_EQ(turbo(0), expected_0);
            EXPECT_EQ(turbo(1), expected_1);
            // A bar whose value did not change keeps what it shows.
            EXPECT_EQ(bar_drawn(0), expected_0 == before_0 ? untouched : width_for(expected_0));
            EXPECT_EQ(bar_drawn(1), expected_1 == before_1 ? untouched : width_for(expected_1));
            set_draw_half(panel(0, slot_panel::bar), crop_right, untouched);
            set_draw_half(panel(1, slot_panel::bar), crop_right, untouched);
            if (tick == 3) {
                EXPECT_EQ(turbo(0), 0.0f) << "drained to exactly 0.0";
            }
        });
    EXPECT_EQ(turbo(1), 100.0f) << "refilled to exactly full";
}

TEST_F(SlotPanels, TurboStaysWhereNothingMaySpendIt) {
    struct Case {
        const char* why;
        std::function<void(uint8_t*)> set;
    };
    const Case cases[] = {
        {"no player in the slot", [](uint8_t* ram) { word(ram, controlled_player) = none; }},
        {"no live play", [](uint8_t* ram) { word(ram, play_state) = phase_set_up; }},
        {"the slot's team has its flag up", [](uint8_t* ram) { word(ram, team_hot) = 1; }},
        {"the slot's turbo is stopped", [](uint8_t* ram) { word(ram, turbo_stopped_slots) = 0x1; }},
        {"another port holds turbo", [](uint8_t* ram) { word(ram, main_segment::player_current) = ~(turbo_bit << 8); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.why);
        set_turbo(0, 50.0f);
        hold(turbo_bit);
        test.set(rdram());
        const bool refills = std::string(test.why) == "another port holds turbo";
        run_panels(2, nullptr, nullptr);
        EXPECT_EQ(turbo(0), refills ? 50.0f + 2 * 0.35f * ticks_a_frame : 50.0f);
        word(rdram(), controlled_player) = 3;
        word(rdram(), play_state) = phase_live;
        word(rdram(), team_hot) = 0;
        word(rdram(), turbo_stopped_slots) = 0;
    }
}

TEST_F(SlotPanels, StateSpritesStepWhileTheirTeamsFlagIsUp) {
    // Slot 0 is a human of team 0, slot 1 a slot no human plays in the half
    // of team 0; team 1's flag stays down.
    word(rdram(), human_slots) = 0x1;
    word(rdram(), team_hot) = 1;
    hold(turbo_bit);
    set_turbo(0, 60.0f);
    run_panels(32, nullptr, [&](uint32_t tick) {
        SCOPED_TRACE(tick);
        // One step every second frame through the fifteen images, and round.
        const uint32_t frame = (tick / 2) % slot_state_frames;
        for (uint32_t slot : {0u, 1u}) {
            EXPECT_TRUE(shown(slot, slot_panel::state)) << slot;
            EXPECT_EQ(panel(slot, slot_panel::state_frame), frame) << slot;
            EXPECT_EQ(image_of(panel(slot, slot_panel::state)), state_picture(frame)) << slot;
        }
        EXPECT_FALSE(shown(2, slot_panel::state));
        EXPECT_EQ(turbo(0), 60.0f) << "no turbo spent while the flag is up";
    });
}

TEST_F(SlotPanels, TheJoinHintBlinksInSlotsNoHumanPlays) {
    word(rdram(), human_slots) = 0x1;
    panel(3, slot_panel::hint_stopped) = 1;
    constexpr float seen_x = 999.0f;
    std::vector<uint32_t> images;
    std::vector<bool> made;
    run_panels(146, nullptr, [&](uint32_t tick) {
        SCOPED_TRACE(tick);
        EXPECT_EQ(panel(0, slot_panel::hint), 0u) << "a human's slot has none";
        EXPECT_EQ(panel(3, slot_panel::hint), 0u) << "stopped by the flow";
        EXPECT_EQ(menu_test::sprites_tagged(rdram(), hint_class).size(), 2u) << "one hint a slot, the old one gone";
        const uint32_t hint = panel(1, slot_panel::hint);
        ASSERT_NE(hint, 0u);
        EXPECT_FALSE(hidden(hint));
        images.push_back(image_of(hint));
        // A hint made again has its place back.
        made.push_back(sprite_float(hint, main_segment::sprite::x) != seen_x);
        single(rdram(), hint + main_segment::sprite::x) = seen_x;
    });
    // The phase counts 2, 1, 0 and round again, 36 frames each; the hint is
    // made again at each phase's first frame, the other image on odd phases.
    for (uint32_t tick = 1; tick <= 146; ++tick) {
        SCOPED_TRACE(tick);
        const uint32_t phase = 2 - ((tick - 1) / 36) % 3;
        EXPECT_EQ(images[tick - 1], phase % 2 != 0 ? other_hint_image : hint_image);
        EXPECT_EQ(made[tick - 1], (tick - 1) % 36 == 0);
    }
    word(rdram(), human_slots) = 0x1;
    run_panels(1, nullptr, nullptr);
    const uint32_t hint = panel(2, slot_panel::hint);
    EXPECT_EQ(sprite_float(hint, main_segment::sprite::x), 160.0f);
    EXPECT_EQ(sprite_float(hint, main_segment::sprite::y), 26.0f);
    EXPECT_EQ(sprite_float(hint, main_segment::sprite::z), 10.0f);
}

TEST_F(SlotPanels, AKickMeterHidesEveryPanelAndTheHintComesBackAfterIt) {
    word(rdram(), human_slots) = 0x1;
    run_panels(
        7,
        [&](uint32_t tick) {
            word(rdram(), field_goal_meter_up) = tick == 3 || tick == 4 ? 1 : 0;
            word(rdram(), punt_meter_up) = tick == 5 ? 1 : 0;
        },
        [&](uint32_t tick) {
            SCOPED_TRACE(tick);
            const bool meter = tick >= 3 && tick <= 5;
            for (uint32_t slot = 0; slot < 4; ++slot) {
                EXPECT_EQ(shown(slot, slot_panel::frame), !meter) << slot;
                EXPECT_EQ(shown(slot, slot_panel::bar), !meter && slot == 0) << slot;
                EXPECT_FALSE(shown(slot, slot_panel::state)) << slot;
                EXPECT_EQ(panel(slot, slot_panel::hint) != 0, !meter && slot != 0) << slot;
            }
            if (tick == 6) {
                EXPECT_EQ(image_of(panel(1, slot_panel::hint)), hint_image) << "made on the first frame after it";
            }
        });
}

TEST_F(SlotPanels, OutsidePlayOnlyTheFirstSlotsPanelStaysUp) {
    word(rdram(), four_player_mode) = 1;
    word(rdram(), human_slots) = 0xF;
    for (uint32_t phase : {0u, 1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(phase);
        word(rdram(), game_phase) = phase;
        run_panels(1, nullptr, nullptr);
        const bool every_slot = phase == 0 || phase == mode_playing;
        for (uint32_t slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(shown(slot, slot_panel::frame), slot == 0 || every_slot) << slot;
            EXPECT_EQ(shown(slot, slot_panel::bar), slot == 0 || every_slot) << slot;
        }
    }
}

} // namespace
