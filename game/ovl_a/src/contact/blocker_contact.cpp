// A blocker meeting a defender in live play: the meeting is graded 0 to 5
// by weighted draws and the match's modifiers, and one outcome of that
// grade is drawn: scripts for the two and, for some, an engagement. v0 1
// when an outcome was applied, 0 when the two are to be pushed apart.
#include "contact_rules.hpp"

#include <ovl_a/contact_names.hpp>

#include <resumable/resumable.hpp>

#include <algorithm>
#include <cmath>

using namespace ovl_a;
using namespace ovl_a::contact;

namespace {

// Lifts the refusal of a blocker who is in a special move.
constexpr uint32_t steady = 0x100;
constexpr uint32_t pinned = 0x20000;
constexpr float heading_at = 0.5f;
constexpr float no_length = std::bit_cast<float>(0x3727C5ACu);

constexpr uint32_t grades = 6;
constexpr int32_t top_grade = 5;
constexpr uint32_t front_slots = 3;
constexpr uint32_t bonus_rows = 6;

// An outcome record.
constexpr uint32_t outcome_size = 16;
// A weight of 0 also ends a grade's list, so a record with no weight cannot stand in the middle of
// one.
constexpr uint32_t outcome_weight = 0x0;
constexpr uint32_t outcome_link = 0x4;
constexpr uint32_t outcome_defender_script = 0x8;
constexpr uint32_t outcome_blocker_script = 0xC;

constexpr uint32_t frame_blocker = outgoing_area;
constexpr uint32_t frame_defender = frame_blocker + 4;
constexpr uint32_t frame_outcome = frame_defender + 4;
constexpr uint32_t frame_size = frame_outcome + 4;

struct Planar {
    float x;
    float z;
};

// The planar normalisation of the match: a vector of length at most
// 0.00001 becomes (0, 0).
Planar normalised(Planar v) {
    const float length = std::sqrt(v.x * v.x + v.z * v.z);
    if (length > no_length)
        return {v.x / length, v.z / length};
    return {0.0f, 0.0f};
}

bool defender_passes_by(uint8_t* rdram, uint32_t blocker, uint32_t defender) {
    // d points from the defender to the blocker and v along the defender's movement, both of
    // length 1, so their dot product is the cosine of the angle between them. Under 0.5 he is
    // heading more than 60 degrees away from the blocker. With d = (0.6, 0.8), running along +x
    // gives 0.6 and is a meeting; running along -x gives -0.6 and passes by.
    const Planar d =
        normalised({read_float(rdram, blocker + player::pos_x) - read_float(rdram, defender + player::pos_x),
                    read_float(rdram, blocker + player::pos_z) - read_float(rdram, defender + player::pos_z)});
    const Planar v =
        normalised({read_float(rdram, defender + player::vel_x), read_float(rdram, defender + player::vel_z)});
    // A standing defender has v = (0, 0) and a product of 0, which would otherwise count as
    // passing by.
    const bool moving = v.x != 0.0f || v.z != 0.0f;
    return d.x * v.x + d.z * v.z < heading_at && !human_controlled(rdram, blocker) && moving;
}

// The first of `count` words from `weights` whose running sum exceeds a
// draw below their sum; the first when they sum to nothing, which the data
// never should.
uint32_t weighted(uint8_t* rdram, dideve_context* ctx, uint32_t weights, uint32_t count, uint32_t stride) {
    int32_t sum = 0;
    for (uint32_t i = 0; i < count; ++i)
        sum += signed_word(rdram, weights + stride * i);
    // Leaves before the draw, so no random number is used and draw is not asked for a range of 0.
    if (sum <= 0)
        return 0;
    // Weights 10, 30 and 60 sum to 100; a pick of 35 is not below 10 but is below 40, so index 1
    // is returned.
    const int32_t pick = as_signed(draw(rdram, ctx, static_cast<uint32_t>(sum)));
    int32_t running = 0;
    for (uint32_t i = 0; i < count; ++i) {
        running += signed_word(rdram, weights + stride * i);
        if (pick < running)
            return i;
    }
    // The last running sum equals the full sum, so a pick below it has already returned from the
    // loop.
    return count - 1;
}

uint32_t grade_weights(uint8_t* rdram, uint32_t blocker, uint32_t defender) {
    // A human defender has a weight table of his own, whatever slots the two play in.
    if (human_controlled(rdram, defender))
        return weights_human;
    // The remainder gives the slot within the team; slots 0 to 2 count as the front.
    const bool defender_front = field(rdram, defender, player::index) % players_per_team < front_slots;
    const bool blocker_front = field(rdram, blocker, player::index) % players_per_team < front_slots;
    if (blocker_front)
        return defender_front ? weights_both_front : weights_defender_back;
    return defender_front ? weights_blocker_back : weights_both_back;
}

bool helped(uint8_t* rdram, uint32_t option, uint32_t team) {
    // The option word is a mask of controller ports, so it helps a team only through a port that
    // team holds; a hot team is helped without it.
    return (word(rdram, option) & team_ports(rdram, team)) != 0 || team_word(rdram, team_hot, team) != 0;
}

// Low grades go the blocker's way and high ones the defender's: help for the blocker subtracts,
// help for the defender adds. The sum may leave 0 to 5 on the way and is clamped only near the
// end.
int32_t grade_of(uint8_t* rdram, dideve_context* ctx, uint32_t blocker, uint32_t defender) {
    int32_t g = static_cast<int32_t>(weighted(rdram, ctx, grade_weights(rdram, blocker, defender), grades, 4));
    // block_bonus is read at rows 0 to 6; a defender blocked more than six times stays on row 6.
    const uint32_t row = std::min(field(rdram, defender, player::block_count), bonus_rows);
    const int32_t bonus = signed_word(rdram, block_bonus + 4 * row);
    const bool human_defender = human_controlled(rdram, defender);
    // A negative bonus is not applied to a human defender.
    if (bonus >= 0 || !human_defender)
        g += bonus;
    if (word(rdram, weak_assist) != 0 && word(rdram, human_behind) != 0)
        g += team_has_human(rdram, field(rdram, blocker, player::team)) ? -3 : 3;
    const uint32_t side = word(rdram, offense_team);
    if (human_defender)
        g -= signed_word(rdram, human_malus + 4 * team_word(rdram, team_skill, side));
    // One or two grades, by an even draw. The draw is made only when the side is helped, so the
    // number of draws differs between meetings.
    if (helped(rdram, blocker_helped, side))
        g -= 1 + static_cast<int32_t>(draw(rdram, ctx, 2));
    if (helped(rdram, defender_helped, other_team(side)))
        g += 1 + static_cast<int32_t>(draw(rdram, ctx, 2));
    if (yard_line_of(rdram, defender) >= 80)
        g += 2;
    if (yard_line_of(rdram, blocker) <= 20)
        g -= 2;
    // The grade indexes outcome_lists, so it must lie within 0 to 5.
    g = std::clamp(g, 0, top_grade);
    if (has(rdram, defender, player::draw_flags, pinned)) {
        const uint32_t r = draw(rdram, ctx, 2);
        // A pinned defender ends at 4 or 5. With r = 0 the limit is 6 and any grade is redrawn;
        // with r = 1 a 5 stands and anything lower is redrawn. A grade of 2 thus becomes 4 or 5
        // with even chances, while a 5 stays 5 three times in four.
        if (g < (r == 0 ? 6 : 5))
            g = draw(rdram, ctx, 2) == 0 ? 5 : 4;
    }
    return g;
}

} // namespace

extern "C" void ovl_a_func_80322CE8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80322CE8, 0x80322CE8) {
        {
            const uint32_t blocker = low(ctx->r4);
            const uint32_t defender = low(ctx->r5);
            // The zero tests must come first, as the others read through the records. This refusal
            // returns before the frame is opened, so there is nothing to close.
            if (blocker == 0 || defender == 0 ||
                (has(rdram, blocker, player::anim_flags, anim_special_move) &&
                 !has(rdram, blocker, player::anim_flags, steady)) ||
                has(rdram, defender, player::anim_flags, anim_busy_or_airborne) ||
                defender_passes_by(rdram, blocker, defender)) {
                set_result(ctx, 0);
                return;
            }
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_blocker) = blocker;
            frame_word(rdram, ctx, frame_defender) = defender;
            const int32_t grade = grade_of(rdram, ctx, blocker, defender);
            const uint32_t list = word(rdram, outcome_lists + 4 * static_cast<uint32_t>(grade));
            uint32_t count = 0;
            while (signed_word(rdram, list + outcome_size * count + outcome_weight) != 0)
                ++count;
            // Zero stands for no outcome: an empty list skips both scripts below, though the
            // meeting still counts and v0 is still 1.
            frame_word(rdram, ctx, frame_outcome) = 0;
            if (count != 0) {
                // The same draw serves the outcomes because the weight is the first word of each
                // 16-byte record.
                const uint32_t outcome = list + outcome_size * weighted(rdram, ctx, list, count, outcome_size);
                frame_word(rdram, ctx, frame_outcome) = outcome;
                // The two are linked only if neither is busy; the scripts run either way. Both
                // links are written together, and body contact then leaves a pair alone when its
                // first player is linked to the second.
                if (word(rdram, outcome + outcome_link) != 0 && !has(rdram, blocker, player::anim_flags, anim_busy) &&
                    !has(rdram, defender, player::anim_flags, anim_busy)) {
                    word(rdram, defender + player::linked) = blocker;
                    word(rdram, blocker + player::linked) = defender;
                }
            }
        }
        if (frame_word(rdram, ctx, frame_outcome) != 0 &&
            word(rdram, frame_word(rdram, ctx, frame_outcome) + outcome_defender_script) != 0) {
            // The players and the outcome are read back from the frame, because the locals of the
            // block above end before the first call.
            set_arguments(ctx, frame_word(rdram, ctx, frame_defender),
                          word(rdram, frame_word(rdram, ctx, frame_outcome) + outcome_defender_script));
            QUARN_CALL(defender_script, func_8027CB0C);
        }
        if (frame_word(rdram, ctx, frame_outcome) != 0 &&
            word(rdram, frame_word(rdram, ctx, frame_outcome) + outcome_blocker_script) != 0) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_blocker),
                          word(rdram, frame_word(rdram, ctx, frame_outcome) + outcome_blocker_script));
            QUARN_CALL(blocker_script, func_8027CB0C);
        }
        // Raised after grading, so this meeting affects the bonus only from the defender's next
        // one.
        word(rdram, frame_word(rdram, ctx, frame_defender) + player::block_count) += 1;
        close_frame(ctx, frame_size);
        set_result(ctx, 1);
    }
}
