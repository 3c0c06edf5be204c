// The controller slots' display set up on the real engine with the overlay
// loaded: each row's three panel sprites in either layout, hidden and with
// the turbo full, the eight marker sprites with their images' anchors, and
// the two processes started that keep them up to date.
#include "overlay_console.hpp"
#include "slot_hud_data.hpp"

#include "menu_scene.hpp"
#include "screen_fixture.hpp"

#include <ovl_a/display_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace {

using namespace ovl_a;
using dideve::memory::byte;
using dideve::memory::single;
using dideve::memory::word;

constexpr uint32_t hud_class = 0x708;
// All bits set stands for no player in the index fields, where 0 would be a valid index, and is
// also the value the set-up gives a marker's visibility.
constexpr uint32_t none = 0xFFFFFFFF;
using match_test::slot_row_xs;
using match_test::slot_row_ys;

// Fills the slots' records with known leftovers, runs the set-up through set_up() and reads the
// records back by slot and field offset. The leftovers matter: a field that should be written
// starts with a wrong value, and a field that should be left alone starts with one that is easy to
// recognise.
class SlotHudSetup : public match_test::OverlayTest {
protected:
    SlotHudSetup() {
        match_test::plant_slot_hud_data(console.ram());
        // What the records held before: the set-up writes only its fields.
        for (uint32_t slot = 0; slot < 4; ++slot) {
            // 0x55 and 0x66 must still be there after the set-up, while the marker's 0x7 must have
            // become 0. Starting the flags at 0 would not show whether they were cleared.
            word(rdram(), slot_panels + slot_panel_size * slot + slot_panel::hint_stopped) = 0x55;
            word(rdram(), slot_markers + slot_marker_size * slot + slot_marker::hold) = 0x66;
            word(rdram(), slot_markers + slot_marker_size * slot + slot_marker::flags) = 0x7;
        }
        // Cleared so that the 1 seen later can only come from the set-up.
        word(rdram(), slot_hud_enabled) = 0;
    }
    uint32_t panel(uint32_t slot, uint32_t field) {
        return word(rdram(), slot_panels + slot_panel_size * slot + field);
    }
    // For the fields that hold floats; panel() would return their raw bits.
    float panel_float(uint32_t slot, uint32_t field) {
        return single(rdram(), slot_panels + slot_panel_size * slot + field);
    }
    uint32_t marker(uint32_t slot, uint32_t field) {
        return word(rdram(), slot_markers + slot_marker_size * slot + field);
    }
    // Sets the display up from a routine of the scheduler's side, runs
    // `frames` passes and ends the two processes; `started` looks at them
    // before they run.
    void set_up(uint32_t layout, uint32_t frames = 0, const std::function<void()>& started = nullptr) {
        // The layout flag is read by the set-up, so it has to be written before the call.
        word(rdram(), alt_layout_flag) = layout;
        console.run([&](main_test::Scheduler& scheduler) {
            scheduler.call(ovl_a_func_8030A0AC, {});
            // At this point the set-up has started the processes but no pass has run, so `started`
            // can find them in the process list with the records still as the set-up left them.
            if (started)
                started();
            // With the default of 0 no pass runs, and the tests see the work of the set-up alone,
            // without changes by the two processes.
            menu_test::frames(scheduler, frames);
            // One call ends both processes because the second argument acts as a mask on the id:
            // 0xF80 and 0xF83 both give 0xF80 under 0xFFFFFFF0.
            scheduler.call(func_80275058, {0xF80, 0xFFFFFFF0});
        });
    }
    // The process of this id: its entry and name, 0 and "" when none.
    std::pair<uint32_t, std::string> process(uint32_t id) {
        // Follows the manager's linked list from its head until a next pointer of 0.
        for (uint32_t record = word(rdram(), main_segment::process_list); record != 0;
             record = word(rdram(), record + main_segment::process::next)) {
            if (word(rdram(), record + main_segment::process::id) != id)
                continue;
            std::string name;
            // The length is bounded by the field, so a name that fills it completely, with no
            // terminator, does not run on into the next field.
            for (uint32_t i = 0; i < main_segment::process::name_size; ++i) {
                const auto c = static_cast<char>(byte(rdram(), record + main_segment::process::name + i));
                if (c == 0)
                    break;
                name += c;
            }
            return {word(rdram(), record + main_segment::process::entry), name};
        }
        // An entry of 0 is what the tests check to see that a process has ended.
        return {0, ""};
    }
};

// Both layouts are set up one after the other on the same console, so the second round also shows
// that the set-up works over records already in use.
TEST_F(SlotHudSetup, EachRowGetsAHiddenPanelInEitherLayout) {
    for (uint32_t layout : {0u, 1u}) {
        SCOPED_TRACE(layout);
        set_up(layout);
        EXPECT_EQ(word(rdram(), alt_layout_flag), layout) << "the layout flag is given back";
        const float y = static_cast<float>(slot_row_ys[layout]);
        // Only the second layout moves the state sprite, by 7 from the row's own y; in the first
        // it shares the y of the frame and the bar.
        const float state_y =
            layout == 0 ? static_cast<float>(slot_row_ys[0]) : static_cast<float>(slot_row_ys[1]) + 7.0f;
        for (uint32_t slot = 0; slot < 4; ++slot) {
            SCOPED_TRACE(slot);
            const float x = static_cast<float>(slot_row_xs[slot]);
            const struct {
                uint32_t field;
                uint32_t image;
                float y;
                float depth;
            } sprites[] = {
                {slot_panel::frame, 0x0A0006B9, y, 11.0f},
                {slot_panel::bar, match_test::row_label(layout, slot), y, 10.0f},
                {slot_panel::state, match_test::state_picture(0), state_y, 11.5f + static_cast<float>(slot)},
            };
            for (const auto& want : sprites) {
                const uint32_t sprite = panel(slot, want.field);
                // The checks below read through this address, so a sprite that was not made has to
                // stop the test.
                ASSERT_NE(sprite, 0u);
                EXPECT_EQ(image_of(sprite), want.image);
                EXPECT_EQ(sprite_float(sprite, main_segment::sprite::x), x);
                EXPECT_EQ(sprite_float(sprite, main_segment::sprite::y), want.y);
                EXPECT_EQ(sprite_float(sprite, main_segment::sprite::z), want.depth);
                EXPECT_EQ(word(rdram(), sprite + main_segment::sprite::tag), hud_class);
                EXPECT_TRUE(hidden(sprite));
            }
            const uint32_t state = panel(slot, slot_panel::state);
            EXPECT_EQ(sprite_float(state, main_segment::sprite::scale_x), 2.0f);
            EXPECT_EQ(sprite_float(state, main_segment::sprite::scale_y), 2.0f);
            EXPECT_EQ(panel(slot, slot_panel::hint), 0u);
            EXPECT_EQ(panel_float(slot, slot_panel::turbo), 100.0f);
            EXPECT_EQ(panel_float(slot, slot_panel::turbo_drawn), -1.0f);
            EXPECT_EQ(panel_float(slot, slot_panel::bar_width), 16.0f) << "the label picture's width";
            EXPECT_EQ(panel(slot, slot_panel::state_frame), 0u);
            EXPECT_EQ(panel(slot, slot_panel::state_countdown), 2u);
            EXPECT_EQ(panel(slot, slot_panel::hint_stopped), 0x55u) << "left as it was";
        }
    }
}

// Unlike the panels, the markers' sprites start out shown, all at 0, 50.
TEST_F(SlotHudSetup, EachSlotGetsAShownArrowAndPointerWithTheirAnchors) {
    set_up(0);
    // All eight depths differ, and each pointer lies 0.01 below its own arrow. They do not follow
    // the slot order: slot 2 has 2.13 and 2.14, between slot 0 and slot 1.
    const struct {
        uint32_t arrow;
        float arrow_depth;
        uint32_t pointer;
        float pointer_depth;
    } slots[] = {
        {0x0A000062, 2.12f, 0x0A000071, 2.11f},
        {0x0A000068, 2.16f, 0x0A000072, 2.15f},
        {0x0A000075, 2.14f, 0x0A000073, 2.13f},
        {0x0A00007A, 2.18f, 0x0A000074, 2.17f},
    };
    for (uint32_t slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        const uint32_t arrow = marker(slot, slot_marker::arrow);
        const uint32_t pointer = marker(slot, slot_marker::pointer);
        ASSERT_NE(arrow, 0u);
        ASSERT_NE(pointer, 0u);
        EXPECT_EQ(image_of(arrow), slots[slot].arrow);
        EXPECT_EQ(image_of(pointer), slots[slot].pointer);
        EXPECT_EQ(sprite_float(arrow, main_segment::sprite::z), slots[slot].arrow_depth);
        EXPECT_EQ(sprite_float(pointer, main_segment::sprite::z), slots[slot].pointer_depth);
        for (uint32_t sprite : {arrow, pointer}) {
            EXPECT_EQ(sprite_float(sprite, main_segment::sprite::x), 0.0f);
            EXPECT_EQ(sprite_float(sprite, main_segment::sprite::y), 50.0f);
            EXPECT_EQ(word(rdram(), sprite + main_segment::sprite::tag), hud_class);
            EXPECT_FALSE(hidden(sprite));
        }
        const uint32_t record = slot_markers + slot_marker_size * slot;
        // The expected anchors are read from the sprite's own draw data, two halfwords at 0x14 and
        // 0x16, and turned into floats as the record stores them. The test therefore holds
        // whatever picture sizes are planted.
        EXPECT_EQ(single(rdram(), record + slot_marker::arrow_anchor_x), static_cast<float>(draw_half(arrow, 0x14)));
        EXPECT_EQ(single(rdram(), record + slot_marker::arrow_anchor_y), static_cast<float>(draw_half(arrow, 0x16)));
        EXPECT_EQ(single(rdram(), record + slot_marker::pointer_anchor_x),
                  static_cast<float>(draw_half(pointer, 0x14)));
        EXPECT_EQ(single(rdram(), record + slot_marker::pointer_anchor_y),
                  static_cast<float>(draw_half(pointer, 0x16)));
        EXPECT_EQ(marker(slot, slot_marker::player_index), none);
        EXPECT_EQ(marker(slot, slot_marker::seen_index), none);
        EXPECT_EQ(marker(slot, slot_marker::visibility), none);
        // The fixture left 0x7 here, so the 0 shows that the flags were cleared.
        EXPECT_EQ(marker(slot, slot_marker::flags), 0u);
        EXPECT_EQ(marker(slot, slot_marker::hold), 0x66u) << "left as it was";
    }
}

TEST_F(SlotHudSetup, TheDisplayIsOnAndItsTwoProcessesRun) {
    // On their first frame the first slot's human gets the frame and bar of
    // his panel shown and the free slot its join hint.
    word(rdram(), human_slots) = 0x1;
    word(rdram(), four_player_mode) = 0;
    word(rdram(), game_phase) = mode_playing;
    word(rdram(), play_state) = phase_set_up;
    for (uint32_t slot = 0; slot < 4; ++slot) {
        // With no slot controlling a player, the markers' process has nobody to point at and slot
        // 0's visibility keeps its starting value.
        word(rdram(), controlled_player + 4 * slot) = none;
        // Takes back the fixture's 0x55, because here the processes do run a pass over these
        // records.
        word(rdram(), slot_panels + slot_panel_size * slot + slot_panel::hint_stopped) = 0;
    }
    // The callback checks the enabled flag and both processes before the single pass; the panels
    // are checked after it. The sprites stay in RAM when the processes end, so they can still be
    // read once set_up() has returned.
    set_up(0, 1, [&] {
        EXPECT_EQ(word(rdram(), slot_hud_enabled), 1u);
        EXPECT_EQ(process(0xF80), std::make_pair(0x80308B8Cu, std::string("PANELS")));
        EXPECT_EQ(process(0xF83), std::make_pair(0x803094BCu, std::string("MARKS")));
    });
    EXPECT_EQ(process(0xF80).first, 0u) << "ended by the test";
    // The set-up alone leaves both sprites hidden, as the first test shows, so it was the pass
    // that showed them.
    EXPECT_FALSE(hidden(panel(0, slot_panel::frame)));
    EXPECT_FALSE(hidden(panel(0, slot_panel::bar)));
    EXPECT_EQ(panel(0, slot_panel::hint), 0u);
    EXPECT_NE(panel(1, slot_panel::hint), 0u);
    EXPECT_EQ(marker(0, slot_marker::visibility), none) << "no player to point at";
}

} // namespace
