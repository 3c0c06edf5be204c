// Two players closer than 10.0 whose bodies touch: team-mates may greet,
// a blocker may engage a defender, a defender may reach the ball holder;
// otherwise the two are pushed apart until they stand 10.0 apart, each
// giving way by his speed toward the other.
#include "contact_rules.hpp"

#include <ovl_a/contact_names.hpp>

#include <resumable/resumable.hpp>

#include <cmath>

using namespace ovl_a;
using namespace ovl_a::contact;

namespace {

constexpr float height_apart = 30.0f;
constexpr float standing_apart = 10.0f;
// Compared with the squared distance, so it stands for about 0.03 of real distance.
constexpr float no_direction = 0.001f;
constexpr float push_bonus = 6.0f;
constexpr float above_ground = 6.5f;

constexpr uint32_t catchable = 0x1000;
constexpr uint32_t airborne = 0x80;
constexpr uint32_t tackle_made = 0x400;
constexpr uint32_t mode_pushed = 7;
constexpr uint32_t mode_held = 2;
constexpr uint32_t blocker_role = 3;
constexpr uint32_t dive_moves[] = {0x48, 0x4C};

constexpr uint32_t frame_ball_side = outgoing_area;
constexpr uint32_t frame_other = frame_ball_side + 4;
constexpr uint32_t frame_size = frame_other + 8;

float coordinate(uint8_t* rdram, uint32_t record, uint32_t offset) { return read_float(rdram, record + offset); }

// The player on the side with the ball: the first when his team is about
// to have it, or has it while the play is not over.
bool first_on_ball_side(uint8_t* rdram, uint32_t first) {
    const uint32_t team = field(rdram, first, player::team);
    // The second player is not tested: when this is false he is taken as the ball side. Two
    // team-mates pass or fail alike, so the order of the arguments decides between them.
    return team == word(rdram, possession_next) ||
           (word(rdram, play_state) != phase_over && team == word(rdram, offense_team));
}

// Only the ratio of the two shares matters, since push_apart divides by their sum.
struct Shares {
    float other;     // a: how far the player off the ball gives way
    float ball_side; // b
};

// A player in a move that must not be disturbed keeps still and the other
// gives way; a player in the air above the field while no tackle is made
// gives way alone. `ball_side` is whether the record is the ball side's.
void settle_by_flags(uint8_t* rdram, uint32_t record, Shares& shares, bool ball_side) {
    auto keeps_still = [&](bool still) {
        const float own = still ? 0.0f : 1.0f;
        const float others = still ? 1.0f : 0.0f;
        // Replaces both shares, so speeds and push bonuses gathered before are dropped.
        shares = ball_side ? Shares{others, own} : Shares{own, others};
    };
    // Busy is tested first, so a busy player in the air keeps still.
    if (has(rdram, record, player::anim_flags, anim_busy))
        keeps_still(true);
    else if (has(rdram, record, player::anim_flags, airborne) && (word(rdram, play_flags) & tackle_made) == 0 &&
             coordinate(rdram, record, player::pos_y) > above_ground)
        keeps_still(false);
}

void push_apart(uint8_t* rdram, uint32_t ball_side, uint32_t other) {
    // The normal points from the other player to the ball side, which is why the ball side is
    // moved along +n and the other along -n.
    float nx = coordinate(rdram, ball_side, player::pos_x) - coordinate(rdram, other, player::pos_x);
    float nz = coordinate(rdram, ball_side, player::pos_z) - coordinate(rdram, other, player::pos_z);
    const float squared = nx * nx + nz * nz;
    if (squared < no_direction) {
        // Two players on the same spot have no direction between them; a fixed one along x avoids
        // dividing by a length near 0.
        nx = 1.0f;
        nz = 0.0f;
    } else {
        const float length = std::sqrt(squared);
        nx /= length;
        nz /= length;
    }
    auto toward = [&](uint32_t record) {
        // The sign is dropped, so moving away along the line counts as much as closing in.
        return std::fabs(coordinate(rdram, record, player::vel_x) * nx + coordinate(rdram, record, player::vel_z) * nz);
    };
    Shares shares{toward(other), toward(ball_side)};
    const double standing = read_double(rdram, body_contact_standing_speed);
    // Two players who are nearly standing share the push evenly instead of by tiny speeds.
    if (shares.other < standing && shares.ball_side < standing)
        shares = {1.0f, 1.0f};
    // The bonus goes to the opposite player's share, so it is he who gives way more.
    if (field(rdram, ball_side, player::mode) == mode_pushed && field(rdram, ball_side, player::role) != blocker_role)
        shares.other += push_bonus;
    if (has(rdram, ball_side, player::anim_flags, anim_special_move))
        shares.other += push_bonus;
    if (has(rdram, other, player::anim_flags, anim_special_move))
        shares.ball_side += push_bonus;
    settle_by_flags(rdram, ball_side, shares, true);
    // The later call wins. If both are busy, the first sets the ball side to 0 and the other to 1,
    // then this one reverses it: the other stays and the ball side moves.
    settle_by_flags(rdram, other, shares, false);
    // A held player does not move and the opposite one gives way fully. These tests come last, so
    // they override the flags, and the other's hold overrides the ball side's.
    if (field(rdram, ball_side, player::mode) == mode_held)
        shares = {1.0f, 0.0f};
    if (field(rdram, other, player::mode) == mode_held)
        shares = {0.0f, 1.0f};
    const float sum = shares.other + shares.ball_side;
    // Shares that add up to nothing (a standing threshold of 0 in the data)
    // move no one.
    if (sum == 0.0f)
        return;
    // Taken from the distance matrix, not from the positions read above, so that cell has to be up
    // to date for the two to end exactly 10.0 apart.
    const float distance = read_float(rdram, matrix_cell(player_distance, field(rdram, other, player::index),
                                                         field(rdram, ball_side, player::index)));
    // At distance 7 with shares 2 and 1, overlap is 3 / 3 = 1: the other moves 2 and the ball side
    // 1, which makes 10. A distance above 10 would turn overlap negative and draw them together.
    const float overlap = (standing_apart - distance) / sum;
    write_float(rdram, other + player::pos_x, coordinate(rdram, other, player::pos_x) - overlap * shares.other * nx);
    write_float(rdram, other + player::pos_z, coordinate(rdram, other, player::pos_z) - overlap * shares.other * nz);
    write_float(rdram, ball_side + player::pos_x,
                coordinate(rdram, ball_side, player::pos_x) + overlap * shares.ball_side * nx);
    write_float(rdram, ball_side + player::pos_z,
                coordinate(rdram, ball_side, player::pos_z) + overlap * shares.ball_side * nz);
}

bool greeting(uint8_t* rdram, uint32_t ball_side, uint32_t other) {
    // Only the ball side needs the catchable flag, but neither player may be busy or airborne.
    return has(rdram, ball_side, player::draw_flags, catchable) &&
           !has(rdram, ball_side, player::anim_flags, anim_busy_or_airborne) &&
           !has(rdram, other, player::anim_flags, anim_busy_or_airborne);
}

bool dives(uint8_t* rdram, uint32_t record) {
    const uint32_t move = field(rdram, record, player::anim_move);
    return move == dive_moves[0] || move == dive_moves[1];
}

} // namespace

extern "C" void ovl_a_func_8031EFE4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8031EFE4, 0x8031EFE4) {
        {
            const uint32_t first = low(ctx->r4);
            const uint32_t second = low(ctx->r5);
            const uint32_t quadrant = low(ctx->r6);
            // Both refusals return before the frame is opened. Only the first player's link is
            // looked at, which is enough for a pair linked both ways.
            if (std::fabs(coordinate(rdram, first, player::pos_y) - coordinate(rdram, second, player::pos_y)) >
                    height_apart ||
                field(rdram, first, player::linked) == second)
                return;
            open_frame(ctx, frame_size);
            const bool first_has_ball = first_on_ball_side(rdram, first);
            frame_word(rdram, ctx, frame_ball_side) = first_has_ball ? first : second;
            frame_word(rdram, ctx, frame_other) = first_has_ball ? second : first;
            const uint32_t ball_side = frame_word(rdram, ctx, frame_ball_side);
            // Stored before any script can start and change the move; the height is copied as its
            // raw word, not converted.
            word(rdram, contact_victim_move) = field(rdram, ball_side, player::anim_move);
            word(rdram, contact_victim_y) = field(rdram, ball_side, player::pos_y);
            // a2 must still hold the quadrant when ovl_a_func_8032168C is called, since that
            // branch sets only a0 and a1.
            ctx->r6 = sign_extend(quadrant);
        }
        if (field(rdram, frame_word(rdram, ctx, frame_ball_side), player::team) ==
            field(rdram, frame_word(rdram, ctx, frame_other), player::team)) {
            if (greeting(rdram, frame_word(rdram, ctx, frame_ball_side), frame_word(rdram, ctx, frame_other))) {
                // Both links are in place before either greeting script starts. Team-mates who do
                // not greet fall through to the push.
                word(rdram, frame_word(rdram, ctx, frame_other) + player::linked) =
                    frame_word(rdram, ctx, frame_ball_side);
                word(rdram, frame_word(rdram, ctx, frame_ball_side) + player::linked) =
                    frame_word(rdram, ctx, frame_other);
                set_arguments(ctx, frame_word(rdram, ctx, frame_other), greeting_other);
                QUARN_CALL(greet_other, func_8027CB0C);
                set_arguments(ctx, frame_word(rdram, ctx, frame_ball_side), greeting_ball_side);
                QUARN_CALL(greet_ball_side, func_8027CB0C);
                close_frame(ctx, frame_size);
                return;
            }
        } else if (field(rdram, frame_word(rdram, ctx, frame_ball_side), player::index) != word(rdram, ball_carrier) &&
                   word(rdram, play_state) != phase_over) {
            // Only a blocker tries to engage; for another role, or when the block returns 0, the
            // two are pushed apart.
            if (field(rdram, frame_word(rdram, ctx, frame_ball_side), player::role) == blocker_role) {
                set_arguments(ctx, frame_word(rdram, ctx, frame_ball_side), frame_word(rdram, ctx, frame_other));
                QUARN_CALL(block, ovl_a_func_80322CE8);
                if (low(ctx->r2) != 0) {
                    close_frame(ctx, frame_size);
                    return;
                }
            }
        } else if (!dives(rdram, frame_word(rdram, ctx, frame_other))) {
            ctx->r4 = sign_extend(frame_word(rdram, ctx, frame_ball_side));
            ctx->r5 = sign_extend(frame_word(rdram, ctx, frame_other));
            QUARN_CALL(holder, ovl_a_func_8032168C);
            // A nonzero result means the contact was dealt with there, so the positions are left
            // alone.
            if (low(ctx->r2) != 0) {
                close_frame(ctx, frame_size);
                return;
            }
        }
        push_apart(rdram, frame_word(rdram, ctx, frame_ball_side), frame_word(rdram, ctx, frame_other));
        close_frame(ctx, frame_size);
    }
}
