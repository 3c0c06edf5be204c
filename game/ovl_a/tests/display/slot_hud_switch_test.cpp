// The controller slots' display switched on and off on crafted console RAM:
// which sprites each slot shows or hides for one to four humans, markers
// coming back only where they were last seen, a slot without a player, the
// phases that keep only the first slot's panel, and which slots play for
// the side with the ball.
#include <ovl_a/display_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace ovl_a;
using dideve::memory::word;

constexpr uint32_t none = 0xFFFFFFFF;
constexpr uint32_t sprites = 0x80100000;
constexpr uint32_t nodes = 0x80110000;

enum Part : uint32_t { frame, bar, hint, state, arrow, pointer, parts };

class SlotHudSwitch : public testing::Test {
protected:
    // Every slot gets all six sprites, each with its own list node, hidden.
    void SetUp() override {
        for (uint32_t slot = 0; slot < 4; ++slot)
            for (uint32_t part = 0; part < parts; ++part) {
                const uint32_t record = sprites + 0x100 * (parts * slot + part);
                word(rdram, record + main_segment::sprite::node) = nodes + 0x10 * (parts * slot + part);
                word(rdram, field_of(slot, part)) = record;
                set_hidden(slot, part, true);
            }
    }
    uint32_t field_of(uint32_t slot, uint32_t part) {
        constexpr std::array<uint32_t, parts> panel_fields{slot_panel::frame, slot_panel::bar, slot_panel::hint,
                                                           slot_panel::state};
        if (part == arrow || part == pointer)
            return slot_markers + slot_marker_size * slot + (part == arrow ? slot_marker::arrow : slot_marker::pointer);
        return slot_panels + slot_panel_size * slot + panel_fields[part];
    }
    uint32_t& flags(uint32_t slot, uint32_t part) {
        return word(rdram, nodes + 0x10 * (parts * slot + part) + main_segment::sprite_node::flags);
    }
    void set_hidden(uint32_t slot, uint32_t part, bool hidden) {
        flags(slot, part) = hidden ? main_segment::sprite_node::hidden : 0;
    }
    bool hidden(uint32_t slot, uint32_t part) { return (flags(slot, part) & main_segment::sprite_node::hidden) != 0; }
    void switch_hud(uint32_t show) {
        ctx = velmor_test::make_call_context({show});
        ovl_a_func_8030925C(rdram, &ctx);
    }

    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();
    dideve_context ctx{};
};

// Each slot's visible parts after showing, with players 3 (team 0) and 10
// (team 1); team 1's status flag is up.
TEST_F(SlotHudSwitch, ShowingForOneToFourHumans) {
    struct Case {
        uint32_t four_players;
        uint32_t humans;
        std::array<uint32_t, 4> slot_player;
        std::array<int32_t, 4> marker_seen;
        // frame, bar, hint, state, arrow, pointer shown, a slot each.
        std::array<std::array<bool, parts>, 4> shown;
    };
    constexpr std::array<bool, parts> off{};
    constexpr std::array<bool, parts> panel_only{true, false, true, false, false, false};
    const Case cases[] = {
        // A computer's slot shows no bar but its state sprite when its
        // player's team has the flag up.
        {0,
         0x1,
         {3, 10, 3, 10},
         {1, 0, 1, 1},
         {{{true, true, true, false, true, true}, {true, false, true, true, false, false}, off, off}}},
        {0,
         0x3,
         {10, none, 3, 3},
         {-1, 2, 1, 1},
         {{{true, true, true, true, false, false}, {true, true, true, false, true, true}, off, off}}},
        {1,
         0xF,
         {3, 10, 10, none},
         {1, 1, 0, 1},
         {{{true, true, true, false, true, true},
           {true, true, true, true, true, true},
           {true, true, true, true, false, false},
           {true, true, true, false, true, true}}}},
        {1,
         0x4,
         {none, none, 10, 3},
         {0, 0, 0, 0},
         {{panel_only, panel_only, {true, true, true, true, false, false}, panel_only}}},
    };
    for (const Case& c : cases) {
        SetUp();
        word(rdram, four_player_mode) = c.four_players;
        word(rdram, human_slots) = c.humans;
        word(rdram, game_phase) = mode_playing;
        word(rdram, player_at(3) + player::team) = 0;
        word(rdram, player_at(10) + player::team) = 1;
        word(rdram, team_hot) = 0;
        word(rdram, team_hot + 4) = 1;
        for (uint32_t slot = 0; slot < 4; ++slot) {
            word(rdram, controlled_player + 4 * slot) = c.slot_player[slot];
            word(rdram, slot_markers + slot_marker_size * slot + slot_marker::visibility) =
                static_cast<uint32_t>(c.marker_seen[slot]);
        }
        switch_hud(1);
        EXPECT_EQ(word(rdram, slot_hud_enabled), 1u);
        for (uint32_t slot = 0; slot < 4; ++slot)
            for (uint32_t part = 0; part < parts; ++part)
                EXPECT_EQ(!hidden(slot, part), c.shown[slot][part])
                    << "humans " << c.humans << " slot " << slot << " part " << part;
    }
}

// Hiding takes every sprite of the slots in play down, the state sprite
// even of a slot without a player; the slots beyond two stay as they are
// outside four-player mode.
TEST_F(SlotHudSwitch, HidingTakesEverythingDown) {
    for (uint32_t four_players : {0u, 1u}) {
        SetUp();
        for (uint32_t slot = 0; slot < 4; ++slot)
            for (uint32_t part = 0; part < parts; ++part)
                set_hidden(slot, part, false);
        word(rdram, four_player_mode) = four_players;
        word(rdram, human_slots) = 0xF;
        word(rdram, game_phase) = mode_playing;
        for (uint32_t slot = 0; slot < 4; ++slot)
            word(rdram, controlled_player + 4 * slot) = none;
        word(rdram, slot_hud_enabled) = 1;
        switch_hud(0);
        EXPECT_EQ(word(rdram, slot_hud_enabled), 0u);
        for (uint32_t slot = 0; slot < 4; ++slot)
            for (uint32_t part = 0; part < parts; ++part)
                EXPECT_EQ(hidden(slot, part), slot < 2 || four_players != 0)
                    << "four players " << four_players << " slot " << slot << " part " << part;
    }
}

// Outside phases 0 and 2 only the first slot's panel comes back; the
// markers of every slot still follow what was last seen.
TEST_F(SlotHudSwitch, OtherPhasesKeepOnlyTheFirstPanel) {
    for (uint32_t phase : {0u, 1u, 2u, 3u, 5u}) {
        SetUp();
        word(rdram, four_player_mode) = 1;
        word(rdram, human_slots) = 0xF;
        word(rdram, game_phase) = phase;
        word(rdram, team_hot) = 1;
        word(rdram, team_hot + 4) = 1;
        for (uint32_t slot = 0; slot < 4; ++slot) {
            word(rdram, controlled_player + 4 * slot) = 3;
            word(rdram, slot_markers + slot_marker_size * slot + slot_marker::visibility) = 1;
        }
        switch_hud(1);
        const bool all_panels = phase == 0 || phase == 2;
        for (uint32_t slot = 0; slot < 4; ++slot) {
            for (uint32_t part : {frame, bar, hint, state})
                EXPECT_EQ(!hidden(slot, part), slot == 0 || all_panels) << "phase " << phase << " slot " << slot;
            EXPECT_FALSE(hidden(slot, arrow));
            EXPECT_FALSE(hidden(slot, pointer));
        }
    }
}

// Whether a slot plays for the side with the ball; with four players the
// registers keep the slot's side (a0, 1 for side 0), the side with the ball
// (a1) and the other side (v1).
TEST_F(SlotHudSwitch, SlotOnOffence) {
    struct Case {
        uint32_t four_players;
        uint32_t slot;
        uint32_t offence;
        uint32_t on_offence;
    };
    const Case cases[] = {
        {0, 0, 0, 1}, {0, 1, 0, 0}, {0, 1, 1, 1}, {0, 2, 1, 0}, {0, 3, 0, 0},
        {1, 0, 0, 1}, {1, 1, 0, 1}, {1, 2, 0, 0}, {1, 3, 1, 1}, {1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        word(rdram, four_player_mode) = c.four_players;
        word(rdram, offense_team) = c.offence;
        ctx = velmor_test::make_call_context({c.slot, 0x77});
        ovl_a_func_803091FC(rdram, &ctx);
        EXPECT_EQ(static_cast<uint32_t>(ctx.r2), c.on_offence) << "slot " << c.slot << " offence " << c.offence;
        if (c.four_players == 0) {
            EXPECT_EQ(static_cast<uint32_t>(ctx.r4), c.slot);
            continue;
        }
        const uint32_t side_0 = c.slot < 2 ? 1 : 0;
        EXPECT_EQ(static_cast<uint32_t>(ctx.r4), side_0);
        EXPECT_EQ(static_cast<uint32_t>(ctx.r5), c.offence);
        EXPECT_EQ(static_cast<uint32_t>(ctx.r3), 1 - side_0);
    }
}

} // namespace
