// Every player record bound to a roster entry of its team through the
// formation's slot tables: kicks, returns and kickoffs have tables of their
// own; a team's kickoff-return table is chosen by team.
#include "../ovl_a_code.hpp"

#include <ovl_a/play_call_names.hpp>
#include <ovl_a/lineup_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t entries_per_team = 16;

// The frame: the argument slots, the two tables and the slot bound next.
constexpr uint32_t frame_size = outgoing_area + 0x10;
constexpr uint32_t frame_offence_slots = outgoing_area;
constexpr uint32_t frame_defence_slots = outgoing_area + 4;
constexpr uint32_t frame_slot = outgoing_area + 8;

uint32_t team_of_side(uint8_t* rdram, uint32_t side) { return word(rdram, team_id + 4 * side); }

bool in_console_ram(uint32_t address, uint32_t size) {
    return address - dideve::memory::console_base < dideve::memory::console_memory_size &&
           address + size - 1 - dideve::memory::console_base < dideve::memory::console_memory_size;
}

// A team number beyond the choice list, or a choice or table that leads out
// of console RAM (damaged team data), would be read outside the console's
// memory: that team returns kicks with the default defence table.
uint32_t return_slots(uint8_t* rdram, uint32_t side) {
    const uint32_t choice = team_return_choice + 4 * team_of_side(rdram, side);
    if (!in_console_ram(choice, 4))
        return default_defence_slots;
    const uint32_t listed = team_return_tables + 4 * word(rdram, choice);
    if (!in_console_ram(listed, 4))
        return default_defence_slots;
    const uint32_t table = word(rdram, listed);
    return in_console_ram(table, 4 * players_per_team) ? table : default_defence_slots;
}

void choose_slot_tables(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t offence = word(rdram, offense_team);
    const uint32_t play = word(rdram, side_play + 4 * offence);
    uint32_t offence_slots = default_offence_slots;
    uint32_t defence_slots = default_defence_slots;
    if (play == punt_play) {
        offence_slots = punt_offence_slots;
    } else if (play == field_goal_play || play == fake_field_goal_play) {
        offence_slots = place_kick_offence_slots;
    } else if (play == regular_receive_play) {
        offence_slots = return_slots(rdram, offence);
        defence_slots = kickoff_slots;
    } else if (play == opening_kick_plays[0] || play == opening_kick_plays[1] || play == onside_kick_play) {
        offence_slots = kickoff_slots;
        defence_slots = return_slots(rdram, other_team(offence));
    }
    frame_word(rdram, ctx, frame_offence_slots) = offence_slots;
    frame_word(rdram, ctx, frame_defence_slots) = defence_slots;
}

void set_binding_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t side, uint32_t slots) {
    const uint32_t slot = frame_word(rdram, ctx, frame_slot);
    set_arguments(ctx, players_per_team * side + slot,
                  word(rdram, slots + 4 * slot) + entries_per_team * team_of_side(rdram, side));
}

} // namespace

// No arguments: both sides bound, the other side not while it is kept off
// the field.
extern "C" void ovl_a_func_803026D0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803026D0, 0x803026D0) {
        open_frame(ctx, frame_size);
        choose_slot_tables(rdram, ctx);
        for (frame_word(rdram, ctx, frame_slot) = 0; frame_word(rdram, ctx, frame_slot) < players_per_team;
             frame_word(rdram, ctx, frame_slot) += 1) {
            set_binding_arguments(rdram, ctx, word(rdram, offense_team), frame_word(rdram, ctx, frame_offence_slots));
            QUARN_CALL(bind_offence, ovl_a_func_802F0B9C);
            if (word(rdram, game_phase) == mode_offence_only)
                continue;
            set_binding_arguments(rdram, ctx, other_team(word(rdram, offense_team)),
                                  frame_word(rdram, ctx, frame_defence_slots));
            QUARN_CALL(bind_defence, ovl_a_func_802F0B9C);
        }
        close_frame(ctx, frame_size);
    }
}
