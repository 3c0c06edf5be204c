// The hit handlers: what an attack does to the player it reaches. Each is
// called by the contact dispatcher through the hit table with a0 the
// attacker, a1 the victim, a2 the quadrant and a3 the octant.
#include "hit_steps.hpp"

#include <ovl_a/contact_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;
using namespace ovl_a::contact;

namespace {

// These cue values are passed as they stand to set_cue_arguments, in the order bank, cue, volume,
// centre, control, so a changed order there would still compile.
constexpr uint32_t knockdown_cue = 0x60;
constexpr uint32_t rattle_cue = 0x8D;
constexpr uint32_t full_volume = 0xFF;
constexpr uint32_t centre = 0x7F;
constexpr uint32_t effect_control = 4;

constexpr uint32_t blocker_role = 3;
constexpr uint32_t passing_mode = 5;
constexpr uint32_t tackle_made = 0x400;
constexpr uint32_t lifted_pose = 0x400;
constexpr float in_the_air = 5.0f;
constexpr uint32_t in_front = 180;
// These bits are the float nearest 0.7, so the attacker in a hard hit keeps about seven tenths of
// his x and z velocity.
constexpr float hard_hit_slowing = std::bit_cast<float>(0x3F333333u);

constexpr uint32_t pass_in_flight = 0x20;

// The two scripts of a row belong together: one is started on the attacker and the other on the
// victim, and a row mixed from two pairs would put the players in animations that do not match.
struct ScriptPair {
    uint32_t attacker;
    uint32_t victim;
};

// Airborne tackles from behind, by a draw of 1 to 8; row 0 is the pair
// row 3 falls back to.
constexpr ScriptPair from_behind[] = {
    {0x8026FE8F, 0x8026FEF6}, {0x8026E603, 0x8026E683}, {0x8026F976, 0x8026F9E3},
    {0x802703FE, 0x80270457}, {0x8026E4CE, 0x8026E55F}, {0x8026F51E, 0x8026F55C},
    {0x802700C8, 0x80270116}, {0x8026FF96, 0x80270031}, {0x8026E3D7, 0x8026E44F},
};
constexpr uint32_t fallback_row = 0;
constexpr uint32_t fallback_draw_row = 3;
// Drawing this row starts its pair and then the pair of the next row, so a row must follow it in
// the table. Here 7 leads to 8, the last of the nine rows.
constexpr uint32_t double_row = 7;

uint32_t quadrant(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, hit_frame_quadrant); }

// A path that returns after the frame is opened must come through here exactly once.
// open_for_opponents and slowing_hit_lands have already done so when they return false, which is
// why their callers then return at once without another close.
void leave(dideve_context* ctx) { close_frame(ctx, hit_frame_size); }

// The victim goes first, so hit_rumble asks for his controller before the attacker's.
void set_rumble_pair(uint8_t* rdram, dideve_context* ctx) {
    set_arguments(ctx, victim(rdram, ctx), attacker(rdram, ctx));
}

// Opens the handler's frame; false, with the frame closed again, when the
// two cannot hit each other.
bool open_for_opponents(uint8_t* rdram, dideve_context* ctx) {
    // The arguments are saved in the frame first, because attacker() and victim() are read back
    // from it on the next line.
    open_hit_frame(rdram, ctx);
    if (opponents(rdram, attacker(rdram, ctx), victim(rdram, ctx)))
        return true;
    leave(ctx);
    return false;
}

// The vertical velocity is left alone, so an attacker in the air keeps his rise or fall. With
// factor 0.5, velocities of 8 in x and -6 in z become 4 and -3.
void slow_down(uint8_t* rdram, uint32_t record, float factor) {
    for (uint32_t field : {player::vel_x, player::vel_z})
        write_float(rdram, record + field, read_float(rdram, record + field) * factor);
}

// The opening of the hits that slow the attacker: both attacks reset, a
// move-0x37 victim perhaps ignoring it, a victim on the ground left alone
// and a late hit counted. False, with the frame closed, when the handler
// ends here; otherwise the rumble's arguments are set.
bool slowing_hit_lands(uint8_t* rdram, dideve_context* ctx, float factor) {
    if (!open_for_opponents(rdram, ctx))
        return false;
    const uint32_t a = attacker(rdram, ctx);
    const uint32_t b = victim(rdram, ctx);
    // The attacker pays before the victim's reply is known: even a hit that is then ignored, or
    // that finds the victim on the ground, has slowed him and cleared his attack.
    slow_down(rdram, a, factor);
    reset_attack(rdram, a);
    if (hit_ignored(rdram, ctx, b)) {
        leave(ctx);
        return false;
    }
    // This comes after hit_ignored so that a victim who ignores the hit keeps his own attack.
    reset_attack(rdram, b);
    if (lying_down(rdram, b)) {
        leave(ctx);
        return false;
    }
    count_late_hit(rdram);
    set_rumble_pair(rdram, ctx);
    return true;
}

// The link is kept in both records, and hit_link_release relies on that when it clears the two
// ends. No draw_engaged flag is set here, so partner_engaged does not hold on account of this link
// alone.
void link(uint8_t* rdram, uint32_t a, uint32_t b) {
    word(rdram, a + player::linked) = b;
    word(rdram, b + player::linked) = a;
}

// c1 and c2 are not used by hit_tackle itself, which hands them on to ovl_a_func_80322028. The
// skip rule is a fifth argument and so travels on the stack, where hit_tackle reads it with
// incoming_argument.
void set_tackle(uint8_t* rdram, dideve_context* ctx, uint32_t c1, uint32_t c2, CameraSkip skip) {
    set_arguments(ctx, attacker(rdram, ctx), victim(rdram, ctx), c1, c2);
    set_stack_arguments(rdram, ctx, {skip});
}

// Counts the words before the closing zero, which each list must have or the loop runs on into
// whatever follows. A list of three scripts and a zero gives 3, and a list that starts with zero
// gives 0.
uint32_t entries_of(uint8_t* rdram, uint32_t list) {
    uint32_t count = 0;
    while (word(rdram, list + 4 * count) != 0)
        ++count;
    return count;
}

} // namespace

extern "C" {

// A knockdown by the direction of the hit.
void ovl_a_func_8031F4A8(uint8_t* rdram, dideve_context* ctx) {
    // The handlers keep to one pattern: locals are confined to blocks that end before the next
    // QUARN_CALL, and a value needed after a call is kept in a frame word or read again from the
    // frame. New code here should do the same and not carry a local across a call.
    QUARN_RESUMABLE(ovl_a_func_8031F4A8, 0x8031F4A8) {
        open_hit_frame(rdram, ctx);
        {
            const uint32_t a = attacker(rdram, ctx);
            const uint32_t b = victim(rdram, ctx);
            // These refusals come before any change to either record, so a hit turned away here
            // leaves both attacks as they were.
            if (!opponents(rdram, a, b) || lying_down(rdram, b) || busy_or_airborne(rdram, b) ||
                partner_engaged(rdram, b) || has(rdram, b, player::draw_flags, draw_engaged)) {
                leave(ctx);
                return;
            }
            reset_attack(rdram, a);
            // A role 3 victim hit by a player whose team is not on offense escapes on one of two
            // draws. The attacker's attack is already cleared by then, so it is used up either
            // way.
            if (field(rdram, a, player::team) != word(rdram, offense_team) &&
                field(rdram, b, player::role) == blocker_role && draw(rdram, ctx, 2) != 0) {
                leave(ctx);
                return;
            }
            if (hit_ignored(rdram, ctx, b)) {
                leave(ctx);
                return;
            }
            const int32_t shrug = as_signed(draw(rdram, ctx, 100));
            // The victim's own attack has to be read before reset_attack clears hit_kind below.
            // With an attack of kind 2 or 5 he shrugs the hit off on draws 0 to 54, and a draw of
            // 55 goes on.
            const uint32_t own_attack = field(rdram, b, player::hit_kind);
            if (shrug < 55 && (own_attack == 2 || own_attack == 5)) {
                leave(ctx);
                return;
            }
            reset_attack(rdram, b);
            // The attacker's attack was cleared above, so this asks for the variant that does not
            // clear it again.
            set_arguments(ctx, a, b, mode5_first);
        }
        QUARN_CALL(reaction, hit_mode5_reaction);
        // A nonzero result means the reaction has already given the victim his script, so the
        // knockdown and the tackle are both skipped.
        if (low(ctx->r2) != 0) {
            leave(ctx);
            return;
        }
        {
            const uint32_t a = attacker(rdram, ctx);
            const uint32_t b = victim(rdram, ctx);
            const int32_t light = as_signed(draw(rdram, ctx, 100));
            // The light knockdown needs a draw below 50, a victim without the ball and no tackle
            // made yet. A ball holder therefore takes the quadrant's script whatever the draw. The
            // choice is kept in the frame because the grunt after the next call depends on it.
            frame_word(rdram, ctx, hit_frame_choice) =
                light < 50 && !holds_ball(rdram, b) && (word(rdram, play_flags) & tackle_made) == 0 ? 1 : 0;
            if (frame_word(rdram, ctx, hit_frame_choice) != 0) {
                const bool lifted = has(rdram, a, player::pose_flags, lifted_pose);
                // The bound must match the length of the table chosen below: 0 to 4 for the lifted
                // scripts, 0 to 2 for the light ones.
                const uint32_t pick = draw(rdram, ctx, lifted ? 5 : 3);
                set_arguments(ctx, b, word(rdram, (lifted ? lifted_knockdowns : light_knockdowns) + 4 * pick));
            } else {
                set_arguments(ctx, b, word(rdram, knockdowns_by_quadrant + 4 * quadrant(rdram, ctx)));
            }
        }
        QUARN_CALL(knockdown, func_8027CB0C);
        if (frame_word(rdram, ctx, hit_frame_choice) != 0) {
            QUARN_CALL(grunt, ovl_a_func_80306160);
        }
        set_cue_arguments(rdram, ctx, effects_bank, knockdown_cue, full_volume, centre, effect_control);
        QUARN_CALL(cue, func_8027BF6C);
        // By now the victim has his script. hit_tackle decides for itself whether this was the
        // holder in a live play, so it is called for other victims too.
        set_tackle(rdram, ctx, 70, 430, camera_always);
        QUARN_CALL(tackle, hit_tackle);
        set_rumble_pair(rdram, ctx);
        QUARN_CALL(rumble, hit_rumble);
        leave(ctx);
    }
}

// A tackle that pairs attacker and victim in one animation.
void ovl_a_func_8031FAC4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8031FAC4, 0x8031FAC4) {
        if (!open_for_opponents(rdram, ctx))
            return;
        {
            const uint32_t a = attacker(rdram, ctx);
            const uint32_t b = victim(rdram, ctx);
            // The attack is used up even when the victim ignores the hit, while the victim's own
            // attack survives that case because it is cleared only after the test.
            reset_attack(rdram, a);
            if (hit_ignored(rdram, ctx, b)) {
                leave(ctx);
                return;
            }
            reset_attack(rdram, b);
            if (lying_down(rdram, b) || partner_engaged(rdram, b)) {
                leave(ctx);
                return;
            }
            // The 1 lets the release sometimes report 0, so that an engaged victim can be freed
            // and still take this tackle.
            set_arguments(ctx, b, 1);
        }
        QUARN_CALL(release, hit_link_release);
        // A nonzero result means the release has started the victim's reaction, so this hit ends.
        // The busy test stands after the call because the release changes anim_flags and starts
        // scripts, and an earlier reading could be stale.
        if (low(ctx->r2) != 0 || busy_or_airborne(rdram, victim(rdram, ctx))) {
            leave(ctx);
            return;
        }
        count_late_hit(rdram);
        set_rumble_pair(rdram, ctx);
        QUARN_CALL(rumble, hit_rumble);
        // The direction is worked out once and kept in the frame, since both the airborne and the
        // ground branch compare it with 180 after further calls.
        frame_word(rdram, ctx, hit_frame_choice) =
            call_with(rdram, ctx, ovl_a_func_8032665C, field(rdram, victim(rdram, ctx), player::index),
                      field(rdram, attacker(rdram, ctx), player::index));
        if (read_float(rdram, attacker(rdram, ctx) + player::pos_y) > in_the_air) {
            set_arguments(ctx, attacker(rdram, ctx), victim(rdram, ctx));
            QUARN_CALL(holder_reactions, hit_holder_reactions);
            // The holder's special reactions come first and replace the tackle. The two are linked
            // here only once those are declined, so a mode 5 reaction does not leave them linked
            // by this handler.
            if (low(ctx->r2) != 0) {
                leave(ctx);
                return;
            }
            link(rdram, attacker(rdram, ctx), victim(rdram, ctx));
            if (frame_word(rdram, ctx, hit_frame_choice) < in_front) {
                {
                    // Draws 65 to 99 take the high pair, 35 in 100. The attacker's script is used
                    // at once, and the victim's waits in the frame until the attacker's call is
                    // done. The other pair is the same as row 0 of from_behind.
                    const bool high = as_signed(draw(rdram, ctx, 100)) > 64;
                    frame_word(rdram, ctx, hit_frame_outcome) = high ? 0x8026E7A8 : 0x8026FEF6;
                    set_arguments(ctx, attacker(rdram, ctx), high ? 0x8026E778 : 0x8026FE8F);
                }
                QUARN_CALL(front_attacker, func_8027CB0C);
                set_arguments(ctx, victim(rdram, ctx), frame_word(rdram, ctx, hit_frame_outcome));
                QUARN_CALL(front_victim, func_8027CB0C);
                QUARN_CALL(front_grunt, ovl_a_func_80306160);
            } else {
                // The draw gives 0 to 7, and adding 1 keeps row 0 out of it: that row is reached
                // only through the fallback below.
                frame_word(rdram, ctx, hit_frame_outcome) = draw(rdram, ctx, 8) + 1;
                QUARN_CALL(behind_grunt, ovl_a_func_80306160);
                // The second draw is made only when row 3 came up, and sends half of those cases
                // to row 0. Over all draws row 3 is left with about 1 in 16.
                if (frame_word(rdram, ctx, hit_frame_outcome) == fallback_draw_row && draw(rdram, ctx, 100) >= 50)
                    frame_word(rdram, ctx, hit_frame_outcome) = fallback_row;
                // Row 7 starts both its scripts here, then moves the row on to 8 so that the
                // common code below starts that pair as well. A draw of 8 goes straight to the
                // common code and starts one pair.
                if (frame_word(rdram, ctx, hit_frame_outcome) == double_row) {
                    set_arguments(ctx, attacker(rdram, ctx), from_behind[double_row].attacker);
                    QUARN_CALL(double_attacker, func_8027CB0C);
                    set_arguments(ctx, victim(rdram, ctx), from_behind[double_row].victim);
                    QUARN_CALL(double_victim, func_8027CB0C);
                    frame_word(rdram, ctx, hit_frame_outcome) = double_row + 1;
                }
                set_arguments(ctx, attacker(rdram, ctx),
                              from_behind[frame_word(rdram, ctx, hit_frame_outcome)].attacker);
                QUARN_CALL(behind_attacker, func_8027CB0C);
                set_arguments(ctx, victim(rdram, ctx), from_behind[frame_word(rdram, ctx, hit_frame_outcome)].victim);
                QUARN_CALL(behind_victim, func_8027CB0C);
            }
        } else {
            {
                const uint32_t b = victim(rdram, ctx);
                const int32_t stumble = as_signed(draw(rdram, ctx, 100));
                // A stumble needs a draw of 0 to 14, a victim moving faster than stumble_speed and
                // no keeps_feet flag. The draw is made first, so it is used even when the other
                // tests fail.
                frame_word(rdram, ctx, hit_frame_outcome) = stumble < 15 && planar_speed(rdram, b) > stumble_speed &&
                                                                    !has(rdram, b, player::draw_flags, keeps_feet)
                                                                ? 1
                                                                : 0;
                set_arguments(ctx, b);
            }
            // A stumble ends the handler before set_tackle, so it never books a tackle.
            if (frame_word(rdram, ctx, hit_frame_outcome) != 0) {
                QUARN_CALL(stumble, hit_stumble);
                leave(ctx);
                return;
            }
            // On the ground only a direction of 180 or more gives a linked pair of animations.
            // Below that the victim alone gets a script and no link is made.
            if (frame_word(rdram, ctx, hit_frame_choice) >= in_front) {
                link(rdram, attacker(rdram, ctx), victim(rdram, ctx));
                {
                    const bool high = as_signed(draw(rdram, ctx, 100)) >= 50;
                    frame_word(rdram, ctx, hit_frame_outcome) = high ? 0x8026F74F : 0x8026F659;
                    set_arguments(ctx, attacker(rdram, ctx), high ? 0x8026F6FD : 0x8026F618);
                }
                QUARN_CALL(ground_attacker, func_8027CB0C);
                set_arguments(ctx, victim(rdram, ctx), frame_word(rdram, ctx, hit_frame_outcome));
                QUARN_CALL(ground_victim, func_8027CB0C);
            } else {
                set_arguments(ctx, victim(rdram, ctx), glancing_script);
                QUARN_CALL(glancing, func_8027CB0C);
            }
            QUARN_CALL(ground_grunt, ovl_a_func_80306160);
        }
        // Both branches meet here after their scripts have been started. The skip rule makes
        // hit_tackle look at the holder's current move before it turns the camera to him.
        set_tackle(rdram, ctx, 60, 560, camera_unless_paired);
        QUARN_CALL(tackle, hit_tackle);
        leave(ctx);
    }
}

// A hit that slows the attacker and staggers the victim.
void ovl_a_func_803205CC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803205CC, 0x803205CC) {
        // A false result has already closed the frame, so a bare return is right here.
        if (!slowing_hit_lands(rdram, ctx, 0.5f))
            return;
        QUARN_CALL(rumble, hit_rumble);
        set_tackle(rdram, ctx, 80, 430, camera_always);
        QUARN_CALL(tackle, hit_tackle);
        // The grunt goes with a tackle that was booked, while the slowed script below is started
        // whatever the result.
        if (low(ctx->r2) != 0) {
            QUARN_CALL(grunt, ovl_a_func_80306160);
        }
        set_arguments(ctx, victim(rdram, ctx), slowed_script);
        QUARN_CALL(slowed, func_8027CB0C);
        leave(ctx);
    }
}

// A plain hit: a grunt, the crowd, and the victim's reaction to a few moves.
void ovl_a_func_803209AC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803209AC, 0x803209AC) {
        if (!open_for_opponents(rdram, ctx))
            return;
        count_late_hit(rdram);
        set_rumble_pair(rdram, ctx);
        QUARN_CALL(rumble, hit_rumble);
        // Both attacks are cleared without asking hit_ignored, so a move 0x37 victim gets no
        // chance to ignore this hit.
        reset_attack(rdram, attacker(rdram, ctx));
        reset_attack(rdram, victim(rdram, ctx));
        QUARN_CALL(grunt, ovl_a_func_80306160);
        QUARN_CALL(cue_process, ovl_a_func_80304BE4);
        // The move is read after the calls above, and moves other than these two get no reaction
        // script.
        switch (field(rdram, victim(rdram, ctx), player::anim_move)) {
        case 0x86:
            set_arguments(ctx, victim(rdram, ctx), 0x8026BBF1);
            QUARN_CALL(reaction_86, func_8027CB0C);
            break;
        case 0x87:
            set_arguments(ctx, victim(rdram, ctx), 0x8026BC68);
            QUARN_CALL(reaction_87, func_8027CB0C);
            break;
        default:
            break;
        }
        leave(ctx);
    }
}

// A hard hit that may knock an item off and sends the victim by the
// direction of the hit.
void ovl_a_func_80320AE8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80320AE8, 0x80320AE8) {
        if (!slowing_hit_lands(rdram, ctx, hard_hit_slowing))
            return;
        QUARN_CALL(rumble, hit_rumble);
        // By this point the rumble has been sent and a late hit counted. A victim whose linked
        // partner is engaged is spared only the rest.
        if (partner_engaged(rdram, victim(rdram, ctx))) {
            leave(ctx);
            return;
        }
        set_arguments(ctx, victim(rdram, ctx), 1);
        QUARN_CALL(release, hit_link_release);
        if (low(ctx->r2) != 0 || busy_or_airborne(rdram, victim(rdram, ctx))) {
            leave(ctx);
            return;
        }
        {
            const uint32_t b = victim(rdram, ctx);
            // The word is cleared first because the tests below may skip the assignment, and the
            // frame word is read either way after this block.
            frame_word(rdram, ctx, hit_frame_outcome) = 0;
            // The stumble is kept for an attacker no higher than 5.0 and a victim moving fast
            // enough. Unlike in the paired tackle, the draw is made only when both hold, and a
            // tackle already made rules the stumble out.
            if (read_float(rdram, attacker(rdram, ctx) + player::pos_y) <= in_the_air &&
                planar_speed(rdram, b) > stumble_speed) {
                const int32_t stumble = as_signed(draw(rdram, ctx, 100));
                frame_word(rdram, ctx, hit_frame_outcome) = stumble < 15 &&
                                                                    !has(rdram, b, player::draw_flags, keeps_feet) &&
                                                                    (word(rdram, play_flags) & tackle_made) == 0
                                                                ? 1
                                                                : 0;
            }
            set_arguments(ctx, b);
        }
        if (frame_word(rdram, ctx, hit_frame_outcome) != 0) {
            QUARN_CALL(stumble, hit_stumble);
            leave(ctx);
            return;
        }
        set_arguments(ctx, attacker(rdram, ctx), victim(rdram, ctx));
        QUARN_CALL(holder_reactions, hit_holder_reactions);
        // A special reaction takes the place of everything below, including the knocked-off item
        // and the tackle.
        if (low(ctx->r2) != 0) {
            leave(ctx);
            return;
        }
        set_arguments(ctx, victim(rdram, ctx));
        QUARN_CALL(knock_off, ovl_a_func_802FC83C);
        {
            const uint32_t b = victim(rdram, ctx);
            // The table holds one list address per quadrant, 4 bytes each, so quadrant 2 reads the
            // word at offset 8. The list found there ends with a zero word.
            const uint32_t list = word(rdram, hard_hit_lists + 4 * quadrant(rdram, ctx));
            const uint32_t entries = entries_of(rdram, list);
            // An empty list in the data gives the victim no reaction rather
            // than a draw below nothing.
            frame_word(rdram, ctx, hit_frame_outcome) =
                entries == 0 ? 0 : word(rdram, list + 4 * draw(rdram, ctx, entries));
            // This is settled before the scripts and hit_tackle run, since booking a tackle can
            // itself move play_state on from phase_live.
            frame_word(rdram, ctx, hit_frame_choice) = field(rdram, b, player::index) == word(rdram, ball_target) &&
                                                               (word(rdram, ball_flags) & pass_in_flight) == 0 &&
                                                               word(rdram, play_state) == phase_live &&
                                                               word(rdram, ball_mode) == ball_pass
                                                           ? 1
                                                           : 0;
        }
        if (frame_word(rdram, ctx, hit_frame_choice) != 0) {
            QUARN_CALL(pass_cue, ovl_a_func_80304614);
        }
        // Zero stands for no script, so it must not reach func_8027CB0C.
        if (frame_word(rdram, ctx, hit_frame_outcome) != 0) {
            set_arguments(ctx, victim(rdram, ctx), frame_word(rdram, ctx, hit_frame_outcome));
            QUARN_CALL(reaction, func_8027CB0C);
        }
        set_tackle(rdram, ctx, 65, 560, camera_always);
        QUARN_CALL(tackle, hit_tackle);
        if (low(ctx->r2) != 0) {
            QUARN_CALL(grunt, ovl_a_func_80306160);
        }
        leave(ctx);
    }
}

// A rattling hit, on team-mates too, with its cue once until the holder's
// two-defender move allows it again.
void ovl_a_func_803213FC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803213FC, 0x803213FC) {
        open_hit_frame(rdram, ctx);
        {
            const uint32_t b = victim(rdram, ctx);
            // This handler does not ask opponents(), so it tests both addresses for zero itself,
            // and does so before the later tests read the victim's record.
            if (attacker(rdram, ctx) == 0 || b == 0 || lying_down(rdram, b) || busy_or_airborne(rdram, b) ||
                partner_engaged(rdram, b)) {
                leave(ctx);
                return;
            }
            count_late_hit(rdram);
            set_rumble_pair(rdram, ctx);
        }
        QUARN_CALL(rumble, hit_rumble);
        reset_attack(rdram, victim(rdram, ctx));
        // The flag covers both the sound and the delayed process. While it stays set, later hits
        // still rumble and start a script but add neither again.
        if (word(rdram, rattle_cue_used) == 0) {
            set_cue_arguments(rdram, ctx, effects_bank, rattle_cue, full_volume, centre, effect_control);
            QUARN_CALL(cue, func_8027BF6C);
            word(rdram, rattle_cue_used) = 1;
            set_process_arguments(rdram, ctx, delayed_cue_name, 0, delayed_cue_entry, {0, 0, 0, 0});
            QUARN_CALL(delayed_cue, func_802740D4);
        }
        {
            const int32_t light = as_signed(draw(rdram, ctx, 100));
            // The quadrant's script is the default. A draw of 0 to 54 replaces it with one of
            // three light knockdowns, unless a tackle has already been made.
            uint32_t script = word(rdram, rattles_by_quadrant + 4 * quadrant(rdram, ctx));
            if (light < 55 && (word(rdram, play_flags) & tackle_made) == 0)
                script = word(rdram, light_knockdowns + 4 * draw(rdram, ctx, 3));
            set_arguments(ctx, victim(rdram, ctx), script);
        }
        QUARN_CALL(rattled, func_8027CB0C);
        leave(ctx);
    }
}

// A hit felt only in the controllers.
void ovl_a_func_80321620(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80321620, 0x80321620) {
        // The incoming arguments are swapped to put the victim first, as set_rumble_pair does. No
        // hit frame is needed, because nothing is read after the call.
        set_arguments(ctx, low(ctx->r5), low(ctx->r4));
        QUARN_CALL(rumble, hit_rumble);
    }
}

// A hit that does nothing.
void ovl_a_func_803213F4(uint8_t*, dideve_context*) {}
}
