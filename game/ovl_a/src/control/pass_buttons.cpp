// The pass buttons: for a play, up to three receivers are given a button
// each, ordered across the field; while a human's team has the ball, a held
// pass button of the passer forces the pass to the receiver of the button
// pressed with it.
#include "control_rules.hpp"

#include <ovl_a/control_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t watcher_id = 0xF82;
constexpr uint32_t exact_id = 0xFFFFFFFF;
constexpr uint32_t first_wait = 4;

// The pad words' masks and shift of a controller's pass buttons.
namespace button_map {
constexpr uint32_t held = 0x0;
constexpr uint32_t selection = 0x4;
constexpr uint32_t shift = 0x8;
} // namespace button_map
constexpr uint32_t mapped_controllers = 4;

constexpr uint32_t passer_mode = 5;
constexpr uint32_t snapping_mode = 4;
constexpr uint32_t route_mode = 6;
constexpr uint32_t receiver_mode = 7;
constexpr uint32_t catch_mode = 10;
constexpr uint32_t unmanned_role = 3;
constexpr uint32_t flag_play_over = flag_holder_event;

bool takes_a_button(uint32_t mode) { return mode == route_mode || mode == receiver_mode || mode == catch_mode; }

// The receivers of the team with the ball, in index order, sorted across
// the field.
void assign_receivers(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t first = first_of_team(word(rdram, offense_team));
    uint32_t filled = 0;
    for (uint32_t index = first; index < first + players_per_team && filled < receiver_slot_count; ++index) {
        if (takes_a_button(field(rdram, player_at(index), player::mode)))
            word(rdram, receiver_slots + 4 * filled++) = index;
    }
    call_with(rdram, ctx, func_800269B0, receiver_slots, filled, 4, receiver_compare);
}

uint32_t passer_of(uint8_t* rdram) {
    const uint32_t first = first_of_team(word(rdram, offense_team));
    for (uint32_t index = first; index < first + players_per_team; ++index) {
        const uint32_t mode = field(rdram, player_at(index), player::mode);
        if (mode == snapping_mode || mode == passer_mode)
            return player_at(index);
    }
    return 0;
}

// One tick of the watch: the buttons of the passer's controller. False once
// the ball is dead.
bool watch(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t passer = passer_of(rdram);
    uint32_t held = 0;
    uint32_t selection = 0;
    uint32_t shift = 0;
    // The map has rows for the four controllers only: a computer's passer
    // has no buttons.
    if (passer != 0 && field(rdram, passer, player::controller) < mapped_controllers) {
        const uint32_t map = pass_button_map + pass_button_map_size * field(rdram, passer, player::controller);
        held = word(rdram, map + button_map::held) & call_with(rdram, ctx, func_80276EF8);
        selection = word(rdram, map + button_map::selection) & call_with(rdram, ctx, func_80276F20);
        shift = word(rdram, map + button_map::shift);
    }
    word(rdram, forced_pass) = no_player;
    const uint32_t phase = word(rdram, play_state);
    if (phase == phase_over)
        return false;
    if (phase == 0 || phase == phase_set_up) {
        word(rdram, forced_pass_on) = held != 0 ? 1 : 0;
        return true;
    }
    word(rdram, forced_pass_on) = 0;
    if (passer == 0 || field(rdram, passer, player::mode) != passer_mode || word(rdram, pass_cooldown) != 0 ||
        held == 0)
        return true;
    word(rdram, forced_pass_on) = 1;
    if (selection == 0)
        return true;
    const uint32_t buttons = selection >> (shift & 31);
    // Tested in this order: the highest button pressed wins.
    for (uint32_t slot = 0; slot < receiver_slot_count; ++slot) {
        if ((buttons & (2u << slot)) != 0)
            word(rdram, forced_pass) = word(rdram, receiver_slots + 4 * slot);
    }
    return true;
}

bool humans_have_the_ball(uint8_t* rdram) { return own_humans(rdram, human_slots, word(rdram, offense_team)) != 0; }

int32_t lateral_unit(uint8_t* rdram, uint32_t index_address) {
    return truncate_to_word(real(rdram, player_at(word(rdram, index_address)), player::pos_z));
}

} // namespace

// The watcher process (id 0xF82), started for every play.
extern "C" void ovl_a_func_802FE204(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FE204, 0x802FE204) {
        for (uint32_t slot = 0; slot < receiver_slot_count; ++slot)
            word(rdram, receiver_slots + 4 * slot) = no_player;
        word(rdram, forced_pass_on) = 0;
        word(rdram, switch_button_mask) = 0;
        if (word(rdram, play_kind) == kind_kickoff || word(rdram, game_phase) == 0)
            return;
        set_arguments(ctx, first_wait);
        QUARN_CALL(first_wait, process_sleep);
        assign_receivers(rdram, ctx);
        if (humans_have_the_ball(rdram)) {
            while ((word(rdram, play_flags) & flag_play_over) == 0 && watch(rdram, ctx)) {
                set_arguments(ctx, 1);
                QUARN_CALL(tick, process_sleep);
            }
        }
        word(rdram, forced_pass_on) = 0;
    }
}

// a0, a1 = addresses of two player indices: -1, 0 or 1 by their whole
// units across the field.
extern "C" void ovl_a_func_802FEDD0(uint8_t* rdram, dideve_context* ctx) {
    const int32_t first = lateral_unit(rdram, low(ctx->r4));
    const int32_t second = lateral_unit(rdram, low(ctx->r5));
    set_result(ctx, first < second ? 0xFFFFFFFF : (first > second ? 1 : 0));
}

// After a catch behind the line: each button whose receiver no longer runs
// his route goes to the first other receiver of the team with the ball who
// does and has no button, or to nobody.
extern "C" void ovl_a_func_802FE664(uint8_t* rdram, dideve_context*) {
    const uint32_t first = first_of_team(word(rdram, offense_team));
    const auto has_button = [&](uint32_t index) {
        for (uint32_t slot = 0; slot < receiver_slot_count; ++slot) {
            if (word(rdram, receiver_slots + 4 * slot) == index)
                return true;
        }
        return false;
    };
    for (uint32_t slot = 0; slot < receiver_slot_count; ++slot) {
        const uint32_t holder = word(rdram, receiver_slots + 4 * slot);
        if (holder == no_player || field(rdram, player_at(holder), player::mode) == receiver_mode)
            continue;
        uint32_t chosen = no_player;
        for (uint32_t index = first; index < first + players_per_team && chosen == no_player; ++index) {
            const uint32_t record = player_at(index);
            if (field(rdram, record, player::mode) == receiver_mode &&
                !(field(rdram, record, player::role) == unmanned_role && !human_controlled(rdram, record)) &&
                !has_button(index))
                chosen = index;
        }
        word(rdram, receiver_slots + 4 * slot) = chosen;
    }
}

// Stops the watcher; no button forces a pass any more.
extern "C" void ovl_a_func_802FE1DC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FE1DC, 0x802FE1DC) {
        word(rdram, forced_pass_on) = 0;
        set_arguments(ctx, watcher_id, exact_id);
        QUARN_CALL(kill, func_80275058);
    }
}
