// Rising effects at the joints of a hot team's players: now and then on a
// human's player who moves (a0 his record), three on a defender and one at
// the carrying hand of the side with the ball; and the burst process, six
// at once on a player a number of times, a while apart, until a new play
// goes live (a0 the block {player index, bursts, ticks between them}).
#include "../control/control_rules.hpp"

#include <ovl_a/effect_names.hpp>

#include <resumable/resumable.hpp>

#include <array>

using namespace ovl_a;

namespace {

constexpr uint32_t draw_right_hand = 0x1;
constexpr uint32_t anim_airborne = 0x80;
constexpr uint32_t passer_mode = 5;
constexpr uint32_t tick_odds = 4;

// The joints each kind of effect shows at, in the order they start.
constexpr uint32_t defender_joints[] = {14, 11, 0};
constexpr uint32_t right_hand_joint[] = {7};
constexpr uint32_t left_hand_joint[] = {4};
constexpr uint32_t burst_joints[] = {7, 4, 14, 11, 5, 2};

enum Joints : uint32_t { joints_defender, joints_right_hand, joints_left_hand };

struct JointList {
    const uint32_t* joints;
    uint32_t count;
};
constexpr JointList joint_lists[] = {
    {defender_joints, std::size(defender_joints)},
    {right_hand_joint, std::size(right_hand_joint)},
    {left_hand_joint, std::size(left_hand_joint)},
};

// The frame of the single effects: the outgoing words of the process
// starts, the player's record, his joints and the next of them.
constexpr uint32_t frame_record = outgoing_area;
constexpr uint32_t frame_joints = outgoing_area + 0x4;
constexpr uint32_t frame_next = outgoing_area + 0x8;
constexpr uint32_t frame_size = outgoing_area + 0x10;

// The burst's frame: the outgoing words, the block's words and the burst
// and joint in hand.
constexpr uint32_t burst_player = outgoing_area;
constexpr uint32_t burst_count = outgoing_area + 0x4;
constexpr uint32_t burst_ticks = outgoing_area + 0x8;
constexpr uint32_t burst_done = outgoing_area + 0xC;
constexpr uint32_t burst_next = outgoing_area + 0x10;
constexpr uint32_t burst_frame_size = outgoing_area + 0x18;

constexpr uint32_t block_player = 0x0;
constexpr uint32_t block_bursts = 0x4;
constexpr uint32_t block_ticks = 0x8;

// A human's player of a hot team who moves or is in the air, on a tick the
// draw lets through.
bool sparkles(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    if (has(rdram, record, player::draw_flags, draw_engaged) ||
        team_word(rdram, team_hot, team_of(rdram, record)) == 0 || !human_controlled(rdram, record))
        return false;
    if (real(rdram, record, player::vel_x) == 0.0f && real(rdram, record, player::vel_z) == 0.0f &&
        !has(rdram, record, player::anim_flags, anim_airborne))
        return false;
    const uint32_t odds = draw(rdram, ctx, tick_odds);
    return word(rdram, frame_counter) % (odds + 1) == 0;
}

Joints joints_of(uint8_t* rdram, uint32_t record) {
    if (!on_offence(rdram, record))
        return joints_defender;
    const bool right_hand =
        field(rdram, record, player::mode) == passer_mode && has(rdram, record, player::draw_flags, draw_right_hand);
    return right_hand ? joints_right_hand : joints_left_hand;
}

void set_effect(uint8_t* rdram, dideve_context* ctx, uint32_t index, uint32_t joint) {
    set_process_arguments(rdram, ctx, rise_effect_process, joint_effect_id, rise_effect_entry, {index, joint, 0, 0});
}

} // namespace

extern "C" void ovl_a_func_802F827C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F827C, 0x802F827C) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        if (!sparkles(rdram, ctx, frame_word(rdram, ctx, frame_record))) {
            close_frame(ctx, frame_size);
            return;
        }
        frame_word(rdram, ctx, frame_joints) = joints_of(rdram, frame_word(rdram, ctx, frame_record));
        frame_word(rdram, ctx, frame_next) = 0;
        while (frame_word(rdram, ctx, frame_next) < joint_lists[frame_word(rdram, ctx, frame_joints)].count) {
            set_effect(rdram, ctx, index_of(rdram, frame_word(rdram, ctx, frame_record)),
                       joint_lists[frame_word(rdram, ctx, frame_joints)].joints[frame_word(rdram, ctx, frame_next)]);
            QUARN_CALL(effect, func_80274118);
            frame_word(rdram, ctx, frame_next) += 1;
        }
        close_frame(ctx, frame_size);
    }
}

extern "C" void ovl_a_func_802F8460(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F8460, 0x802F8460) {
        open_frame(ctx, burst_frame_size);
        {
            const uint32_t block = low(ctx->r4);
            frame_word(rdram, ctx, burst_player) = word(rdram, block + block_player);
            frame_word(rdram, ctx, burst_count) = word(rdram, block + block_bursts);
            frame_word(rdram, ctx, burst_ticks) = word(rdram, block + block_ticks);
            frame_word(rdram, ctx, burst_done) = 0;
        }
        while (as_signed(frame_word(rdram, ctx, burst_done)) < as_signed(frame_word(rdram, ctx, burst_count))) {
            frame_word(rdram, ctx, burst_next) = 0;
            while (frame_word(rdram, ctx, burst_next) < std::size(burst_joints)) {
                set_effect(rdram, ctx, frame_word(rdram, ctx, burst_player),
                           burst_joints[frame_word(rdram, ctx, burst_next)]);
                QUARN_CALL(burst_effect, func_80274118);
                frame_word(rdram, ctx, burst_next) += 1;
            }
            set_arguments(ctx, frame_word(rdram, ctx, burst_ticks));
            QUARN_CALL(between_bursts, process_sleep);
            if (word(rdram, play_state) == phase_live)
                break;
            frame_word(rdram, ctx, burst_done) += 1;
        }
        close_frame(ctx, burst_frame_size);
    }
}
