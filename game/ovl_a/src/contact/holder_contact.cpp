// A defender running into the ball holder (or, after the whistle, into any
// player of the side with the ball): the engagement breaks, the touch is
// ignored, a tackle pair or a knockdown starts, or the holder stumbles; v0
// 1 when it took the contact, 0 when the two are to be pushed apart.
#include "hit_steps.hpp"

#include <ovl_a/control_names.hpp>
#include <ovl_a/contact_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;
using namespace ovl_a::contact;

namespace {

constexpr uint32_t catchable = 0x1000;
constexpr uint32_t juking = 0x4000;
constexpr uint32_t fast_move = 0x8;
constexpr uint32_t tackle_made = 0x400;
constexpr uint32_t passing_mode = 5;

constexpr uint32_t fast_lunges[] = {0x8026B631, 0x8026BB6F};

constexpr uint32_t facing_limit = 179;
constexpr float stumble_height = 12.0f;
constexpr int32_t far_yard = 94;

constexpr uint32_t pair_size = 8;

// Once the reaction is chosen the quadrant is spent; its word notes
// whether the holder only stumbled.
constexpr uint32_t hit_frame_stumbled = hit_frame_quadrant;

// The contact names the two by who has the ball, while the shared steps name them by who hits.
// Both helpers reread the frame, which carries the pair across the calls, since no local here
// outlives the block between two calls.
uint32_t holder(uint8_t* rdram, dideve_context* ctx) { return victim(rdram, ctx); }
uint32_t defender(uint8_t* rdram, dideve_context* ctx) { return attacker(rdram, ctx); }

// Each return after open_hit_frame goes through here, so the frame is closed exactly once and by
// the full size of the shared layout.
void leave(dideve_context* ctx, uint32_t result) {
    close_frame(ctx, hit_frame_size);
    set_result(ctx, result);
}

// How the defender's script and the holder's are chosen when the tackle
// is not a pair: a lunge and a knockdown from the quadrant's list.
struct Knockdown {
    uint32_t defender_script;
    uint32_t holder_script;
};

// Counts up to the first entry whose leading word is zero, so a list needs that terminator. With a
// stride of 8 only the first word of each pair is tested; a zero second word doesn't end the list.
uint32_t count_entries(uint8_t* rdram, uint32_t list, uint32_t stride) {
    uint32_t count = 0;
    while (word(rdram, list + stride * count) != 0)
        ++count;
    return count;
}

// The defender's fast_move flag picks the table, and the quadrant picks one list pointer of four
// bytes in it. The holder's script is drawn before the lunge, and an empty list takes no draw.
Knockdown knockdown(uint8_t* rdram, dideve_context* ctx, uint32_t d, uint32_t q) {
    const bool fast = has(rdram, d, player::draw_flags, fast_move);
    const uint32_t list = word(rdram, (fast ? hard_hit_lists : slow_knockdowns) + 4 * q);
    const uint32_t entries = count_entries(rdram, list, 4);
    // An empty list in the data leaves the holder's script as it is.
    const uint32_t holder_script = entries == 0 ? 0 : word(rdram, list + 4 * draw(rdram, ctx, entries));
    if (!fast)
        return {slow_lunge, holder_script};
    // Draws 0 to 64 give the first lunge, 65 to 99 the second. A slow defender returned above
    // without this draw.
    const int32_t lunge = as_signed(draw(rdram, ctx, 100));
    return {fast_lunges[lunge <= 64 ? 0 : 1], holder_script};
}

// The chance, out of 100, that the hit becomes a paired tackle; a miss still leads to a stumble or
// a knockdown. Later tests override earlier ones: a holder in passing mode starts at 55, past yard
// 94 he gets 75, and with the juking flag 90 whatever came before.
uint32_t tackle_chance(uint8_t* rdram, uint32_t h) {
    uint32_t chance = field(rdram, h, player::mode) == passing_mode ? 55 : 20;
    if (yard_line_of(rdram, h) > far_yard)
        chance = 75;
    if (has(rdram, h, player::draw_flags, juking))
        chance = 90;
    return chance;
}

} // namespace

extern "C" void ovl_a_func_8032168C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8032168C, 0x8032168C) {
        {
            // The frame holds the defender as the attacker and the holder as
            // the victim of the shared steps.
            const uint32_t h = low(ctx->r4);
            const uint32_t d = low(ctx->r5);
            const uint32_t q = low(ctx->r6);
            // The caller passes the holder first, but the shared frame stores a0 as the attacker,
            // so the two are swapped before it opens.
            set_arguments(ctx, d, h, q);
            open_hit_frame(rdram, ctx);
            // The null tests come first so that the flag is never read through a zero record.
            if (h == 0 || d == 0 || has(rdram, d, player::anim_flags, anim_special_move)) {
                leave(ctx, 0);
                return;
            }
            // The 0 says the handler may not go on after a release, so a result of 1 below takes
            // the contact.
            set_arguments(ctx, h, 0);
        }
        QUARN_CALL(release, hit_link_release);
        if (low(ctx->r2) != 0) {
            leave(ctx, 1);
            return;
        }
        if (busy_or_airborne(rdram, holder(rdram, ctx))) {
            leave(ctx, 0);
            return;
        }
        // Both resets come before the remaining guards, so they hold even when the contact later
        // ends with 0.
        reset_attack(rdram, defender(rdram, ctx));
        reset_attack(rdram, holder(rdram, ctx));
        if (hit_ignored(rdram, ctx, holder(rdram, ctx))) {
            {
                const uint32_t pick = draw(rdram, ctx, 3);
                set_arguments(ctx, defender(rdram, ctx), word(rdram, light_knockdowns + 4 * pick));
            }
            QUARN_CALL(ignored, func_8027CB0C);
            leave(ctx, 1);
            return;
        }
        // The reaction without a reset is enough, as the defender's attack was already reset
        // above.
        set_arguments(ctx, defender(rdram, ctx), holder(rdram, ctx), mode5_first);
        QUARN_CALL(reaction, hit_mode5_reaction);
        if (low(ctx->r2) != 0) {
            leave(ctx, 1);
            return;
        }
        // A holder lying down ends the contact unless he is catchable; a catchable one goes on to
        // the wrap-up and then the branch for catchable holders.
        if (lying_down(rdram, holder(rdram, ctx)) && !has(rdram, holder(rdram, ctx), player::draw_flags, catchable)) {
            leave(ctx, 0);
            return;
        }
        set_arguments(ctx, defender(rdram, ctx), holder(rdram, ctx));
        QUARN_CALL(wrap_up, hit_wrap_up);
        if (low(ctx->r2) != 0) {
            leave(ctx, 1);
            return;
        }
        // A catchable holder is never tackled here. A human defender gets a script and rumble, any
        // other defender nothing, and the contact counts as taken either way.
        if (has(rdram, holder(rdram, ctx), player::draw_flags, catchable)) {
            if (human_controlled(rdram, defender(rdram, ctx))) {
                {
                    const bool alternative = word(rdram, alt_reaction_set) != 0;
                    const uint32_t pick = draw(rdram, ctx, alternative ? 3 : 2);
                    set_arguments(ctx, defender(rdram, ctx),
                                  word(rdram, (alternative ? alt_human_reactions : human_reactions) + 4 * pick));
                }
                QUARN_CALL(human_reaction, func_8027CB0C);
                set_arguments(ctx, holder(rdram, ctx), defender(rdram, ctx));
                QUARN_CALL(human_rumble, hit_rumble);
            }
            leave(ctx, 1);
            return;
        }
        // This call takes player indices, not records. A result of 179 still goes on; 180 has the
        // two pushed apart.
        if (call_with(rdram, ctx, ovl_a_func_8032665C, field(rdram, defender(rdram, ctx), player::index),
                      field(rdram, holder(rdram, ctx), player::index)) > facing_limit) {
            leave(ctx, 0);
            return;
        }
        {
            const uint32_t h = holder(rdram, ctx);
            const uint32_t d = defender(rdram, ctx);
            // The quadrant must be read before hit_frame_stumbled is cleared below, because both
            // use the same frame word.
            const uint32_t q = frame_word(rdram, ctx, hit_frame_quadrant);
            const uint32_t chance = tackle_chance(rdram, h);
            const uint32_t tackled = draw(rdram, ctx, 100);
            frame_word(rdram, ctx, hit_frame_choice) = 0;
            frame_word(rdram, ctx, hit_frame_outcome) = 0;
            frame_word(rdram, ctx, hit_frame_stumbled) = 0;
            if (tackled < chance) {
                word(rdram, h + player::linked) = d;
                // The flag is cleared only after tackle_chance has used it, and only when the
                // paired tackle succeeds.
                word(rdram, h + player::draw_flags) &= ~juking;
                word(rdram, d + player::linked) = h;
                const uint32_t list = word(rdram, tackle_pairs + 4 * q);
                const uint32_t pairs = count_entries(rdram, list, pair_size);
                // With no pairs both script words stay zero, so neither player gets a new script,
                // though the link between them stands.
                if (pairs != 0) {
                    const uint32_t pair = list + pair_size * draw(rdram, ctx, pairs);
                    frame_word(rdram, ctx, hit_frame_choice) = word(rdram, pair);
                    frame_word(rdram, ctx, hit_frame_outcome) = word(rdram, pair + 4);
                }
            } else {
                // Draws 0 to 9 allow a stumble, if the holder is also low enough and no tackle is
                // made yet. The draw is taken before those tests, so it is spent even when they
                // fail.
                const uint32_t stumble = draw(rdram, ctx, 100);
                if (stumble < 10 &&
                    read_float(rdram, h + player::pos_y) + read_float(rdram, h + player::draw_lift) < stumble_height &&
                    (word(rdram, play_flags) & tackle_made) == 0) {
                    // Only the holder's word is set; the defender's stays zero and he keeps his
                    // current script.
                    frame_word(rdram, ctx, hit_frame_outcome) = word(rdram, stumbles + 4 * draw(rdram, ctx, 2));
                    frame_word(rdram, ctx, hit_frame_stumbled) = 1;
                } else {
                    const Knockdown chosen = knockdown(rdram, ctx, d, q);
                    frame_word(rdram, ctx, hit_frame_choice) = chosen.defender_script;
                    frame_word(rdram, ctx, hit_frame_outcome) = chosen.holder_script;
                }
            }
        }
        if (frame_word(rdram, ctx, hit_frame_choice) != 0) {
            set_arguments(ctx, defender(rdram, ctx), frame_word(rdram, ctx, hit_frame_choice));
            QUARN_CALL(defender_script, func_8027CB0C);
        }
        if (frame_word(rdram, ctx, hit_frame_outcome) != 0) {
            set_arguments(ctx, holder(rdram, ctx), frame_word(rdram, ctx, hit_frame_outcome));
            QUARN_CALL(holder_script, func_8027CB0C);
        }
        // A stumble ends here, before the rumble and the tackle step, so the holder stays in play.
        if (frame_word(rdram, ctx, hit_frame_stumbled) != 0) {
            leave(ctx, 1);
            return;
        }
        set_arguments(ctx, holder(rdram, ctx), defender(rdram, ctx));
        QUARN_CALL(rumble, hit_rumble);
        // Pairs and knockdowns both reach this step. When play isn't live or a tackle is already
        // made, the scripts and rumble above still run but no further tackle is tried.
        if (word(rdram, play_state) == phase_live && (word(rdram, play_flags) & tackle_made) == 0) {
            set_arguments(ctx, defender(rdram, ctx), holder(rdram, ctx), 50, 290);
            // The fifth argument travels on the stack, since a0 to a3 hold the first four.
            set_stack_arguments(rdram, ctx, {camera_unless_holder_move});
            QUARN_CALL(tackle, hit_tackle);
            if (low(ctx->r2) != 0) {
                QUARN_CALL(grunt, ovl_a_func_80306160);
            }
        }
        leave(ctx, 1);
    }
}
