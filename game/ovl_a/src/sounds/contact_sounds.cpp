// The sounds of players' actions and contacts, reached through the
// overlay's pointer tables: who the player is (the ball's holder or
// target, a human's player, a player locked with another) decides which
// table each cue argument draws from, how loud and on which priority.
#include "cue_arguments.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;
using namespace ovl_a::action_sounds;

namespace {

constexpr uint32_t may_sound = 0x2;
constexpr uint32_t lineman_mode = 3;
constexpr uint32_t loud = 255;
constexpr uint32_t plain = 225;
constexpr uint32_t soft = 180;

Voice effect(uint32_t volume, uint32_t flags) { return {effects_bank, volume, flags}; }

uint32_t partner_of(uint8_t* rdram, uint32_t record) { return word(rdram, record + player::partner); }

bool steered_by_human(uint8_t* rdram, uint32_t record) { return signed_word(rdram, record + player::controller) != -1; }

// Two linemen locked together grunt. A player locked with nobody (0) is
// not locked, rather than a read of the record at address 0.
bool linemen_locked(uint8_t* rdram, uint32_t record) {
    const uint32_t partner = partner_of(rdram, record);
    return word(rdram, record + player::mode) == lineman_mode && partner != 0 &&
           word(rdram, partner + player::mode) == lineman_mode;
}

bool has_the_ball(uint8_t* rdram, uint32_t record) {
    const int32_t index = signed_word(rdram, record + player::index);
    return index == signed_word(rdram, ball_carrier) || index == signed_word(rdram, ball_target);
}

bool human_involved(uint8_t* rdram, uint32_t record) {
    const uint32_t partner = partner_of(rdram, record);
    return steered_by_human(rdram, record) || (partner != 0 && steered_by_human(rdram, partner));
}

// The three arguments of the ball's holder or target, and of anyone else.
CueArgument holder_cue(uint32_t k) {
    switch (k) {
    case 1:
        return {{0x80337920, 5}, effect(loud, 4), effect(loud, 4)};
    case 2:
        return {{0x80337998, 5}, effect(soft, 10), effect(soft, 10)};
    default:
        return {{0, 0}, effect(loud, 10), effect(loud, 10), false};
    }
}
CueArgument other_cue(uint32_t k) {
    switch (k) {
    case 1:
        return {{0x803378F4, 11}, effect(plain, 10), effect(plain, 6)};
    case 2:
        return {{0x80337998, 5}, effect(soft, 15), effect(soft, 15)};
    default:
        return {{0, 0}, effect(loud, 15), effect(loud, 15), false};
    }
}
bool set_ball_contact_cue(uint8_t* rdram, dideve_context* ctx, uint32_t k) {
    const uint32_t player = record(rdram, ctx);
    return set_argument_cue(rdram, ctx, as_signed(frame_word(rdram, ctx, frame_arguments + 4 * (k - 1))),
                            has_the_ball(rdram, player) ? holder_cue(k) : other_cue(k));
}

// Louder, and on a higher priority, when a human steers either player.
bool set_contact_cue(uint8_t* rdram, dideve_context* ctx, uint32_t k) {
    const bool human = human_involved(rdram, record(rdram, ctx));
    const uint32_t volume = human ? loud : soft;
    const uint32_t flags[] = {human ? 4u : 10u, human ? 6u : 10u, 15u};
    const CallTable tables[] = {{0x80337950, 3}, {0x8033795C, 4}, {0x8033796C, 11}};
    const Voice voice = effect(volume, flags[k - 1]);
    return set_argument_cue(rdram, ctx, as_signed(frame_word(rdram, ctx, frame_arguments + 4 * (k - 1))),
                            {tables[k - 1], voice, voice});
}

bool set_action_cue(uint8_t* rdram, dideve_context* ctx, uint32_t k) {
    const uint32_t flags = steered_by_human(rdram, record(rdram, ctx)) ? 6 : 10;
    if (k == 1)
        return set_argument_cue(rdram, ctx, as_signed(frame_word(rdram, ctx, frame_arguments + 4 * (k - 1))),
                                {{0x80337934, 7}, effect(soft, flags), effect(plain, flags)});
    return set_argument_cue(rdram, ctx, as_signed(frame_word(rdram, ctx, frame_arguments + 4 * (k - 1))),
                            {{0, 0}, {}, effect(soft, flags), false});
}

} // namespace

// a0: the player record; a1-a3: cue arguments. Contacts that sound by the
// ball: only for a player whose marker may show.
extern "C" void ovl_a_func_803061A8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803061A8, 0x803061A8) {
        open_frame(ctx, frame_size);
        keep_arguments(rdram, ctx);
        if ((word(rdram, record(rdram, ctx) + player::draw_flags) & may_sound) != 0) {
            if (linemen_locked(rdram, record(rdram, ctx))) {
                set_drawn_call(rdram, ctx, {0x803378E0, 5}, effect(soft, 15));
                QUARN_CALL(grunt, func_8027BF6C);
            }
            if (set_ball_contact_cue(rdram, ctx, 1)) {
                QUARN_CALL(first, func_8027BF6C);
            }
            if (set_ball_contact_cue(rdram, ctx, 2)) {
                QUARN_CALL(second, func_8027BF6C);
            }
            if (set_ball_contact_cue(rdram, ctx, 3)) {
                QUARN_CALL(third, func_8027BF6C);
            }
        }
        close_frame(ctx, frame_size);
    }
}

// a0: the player record; a1-a3: cue arguments.
extern "C" void ovl_a_func_80306434(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80306434, 0x80306434) {
        open_frame(ctx, frame_size);
        keep_arguments(rdram, ctx);
        if (set_contact_cue(rdram, ctx, 1)) {
            QUARN_CALL(first, func_8027BF6C);
        }
        if (set_contact_cue(rdram, ctx, 2)) {
            QUARN_CALL(second, func_8027BF6C);
        }
        if (set_contact_cue(rdram, ctx, 3)) {
            QUARN_CALL(third, func_8027BF6C);
        }
        close_frame(ctx, frame_size);
    }
}

// a0: the player record; a1-a3: cue arguments of one player's action.
extern "C" void ovl_a_func_803065CC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803065CC, 0x803065CC) {
        open_frame(ctx, frame_size);
        keep_arguments(rdram, ctx);
        if (set_action_cue(rdram, ctx, 1)) {
            QUARN_CALL(first, func_8027BF6C);
        }
        if (set_action_cue(rdram, ctx, 2)) {
            QUARN_CALL(second, func_8027BF6C);
        }
        if (set_action_cue(rdram, ctx, 3)) {
            QUARN_CALL(third, func_8027BF6C);
        }
        close_frame(ctx, frame_size);
    }
}
