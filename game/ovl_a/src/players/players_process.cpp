// The players' process: it sets every player record up (index, team, body,
// look, size, buffers, display objects and first animation), then each
// tick clears a status bit of every player, runs the match updates of the
// live play and the per-tick player update, and waits a tick.
#include "body.hpp"

#include <ovl_a/control_names.hpp>
#include <ovl_a/player_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

// The frame: the stack arguments of the draw records, the name buffer of a
// player's draw record, the player being set up and the body selector.
constexpr uint32_t frame_size = 0x48;
constexpr uint32_t frame_name = 0x28; // 16 bytes
constexpr uint32_t frame_index = 0x38;
constexpr uint32_t frame_body = 0x3C;
constexpr uint32_t frame_object = 0x40;

constexpr uint32_t body_argument = 12;
constexpr uint32_t centred_stick = 24;
constexpr uint32_t first_mode = 1;
constexpr uint32_t unscaled_model = 0x1AC;
constexpr uint32_t pose_flags = 0xA0;
constexpr uint32_t two_part_pose = 0x40000;
constexpr uint32_t cleared_words[] = {player::hit_aux, player::script_value, player::stick_hold_ticks};
constexpr uint32_t buffer_fields[][2] = {{0x84, 0x1B0}, {0x88, 0x2A0},  {0xD8, 0x390},
                                         {0xDC, 0x480}, {0x12C, 0x570}, {0x180, 0x660}};
constexpr uint32_t scripts_started = 0x40;

// A draw record: its label (a format with the player's index, or a fixed
// name), group, sort key and draw routine.
struct DrawObject {
    uint32_t label;
    uint32_t group;
    uint32_t key;
    uint32_t routine;
};
constexpr DrawObject player_objects[] = {
    {0x80337730, 0x200, 0x40100, 0x80255180},
    {0x80337738, 0x290, 0x30200, 0x80255E58},
    {0x80337740, 0x240, 0x40300, 0x802556E4},
};
constexpr DrawObject shared_objects[] = {
    {0x8033774C, 0x200, 0x400FF, 0x802547A0},
    {0x80337754, 0x220, 0x40200, 0x802556DC},
    {0x80337760, 0x280, 0x30100, 0x80255970},
};

uint32_t current(uint8_t* rdram, dideve_context* ctx) { return player_at(frame_word(rdram, ctx, frame_index)); }

void set_up_record(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t i = frame_word(rdram, ctx, frame_index);
    const uint32_t record = player_at(i);
    const uint32_t team = i < players_per_team ? 0 : 1;
    word(rdram, record + player::index) = i;
    word(rdram, record + player::team) = team;
    word(rdram, record + player::formation_slot) = word(rdram, formation_slot_init + 4 * i);
    const uint32_t body = body_entry_for(rdram, team, body_selection(frame_word(rdram, ctx, frame_body)));
    word(rdram, record + player::body_entry) = body;
    word(rdram, record + player::team_look_ptr) = team_look_for(rdram, team, body);
    word(rdram, record + player::ctl_flags) = 0;
    word(rdram, record + player::stick_zone) = centred_stick;
    word(rdram, record + player::mode) = first_mode;
    word(rdram, record + player::ground_friction) = 0;
    const float scale = read_float(rdram, body);
    write_float(rdram, record + model_scale, scale);
    write_float(rdram, record + unscaled_model, scale);
    for (uint32_t field : cleared_words)
        word(rdram, record + field) = 0;
    write_float(rdram, record + model_scale, sized_scale(rdram, team, scale));
    for (const auto& [field, buffer] : buffer_fields)
        word(rdram, record + field) = record + buffer;
    word(rdram, record + pose_flags) = two_part_pose;
}

// The arguments of a draw record whose label is in the frame's buffer
// (a player's) or fixed.
void set_object(uint8_t* rdram, dideve_context* ctx, const DrawObject& object, uint32_t label, uint32_t key,
                uint32_t data) {
    set_arguments(ctx, label, object.group, 0, key);
    set_stack_arguments(rdram, ctx, {data, object.routine});
}

const DrawObject& player_object(uint8_t* rdram, dideve_context* ctx) {
    return player_objects[frame_word(rdram, ctx, frame_object)];
}

} // namespace

extern "C" void ovl_a_func_802FDD04(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FDD04, 0x802FDD04) {
        {
            const uint32_t arguments = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_body) = word(rdram, arguments + body_argument);
        }
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < word(rdram, player_count);
             frame_word(rdram, ctx, frame_index) += 1) {
            set_up_record(rdram, ctx);
            for (frame_word(rdram, ctx, frame_object) = 0;
                 frame_word(rdram, ctx, frame_object) < std::size(player_objects);
                 frame_word(rdram, ctx, frame_object) += 1) {
                call_with(rdram, ctx, sprintf_dideve, low(ctx->r29) + frame_name, player_object(rdram, ctx).label,
                          frame_word(rdram, ctx, frame_index));
                set_object(rdram, ctx, player_object(rdram, ctx), low(ctx->r29) + frame_name,
                           player_object(rdram, ctx).key + frame_word(rdram, ctx, frame_index), current(rdram, ctx));
                QUARN_CALL(player_object, func_8027ACF0);
            }
            if (frame_word(rdram, ctx, frame_index) == 0) {
                set_object(rdram, ctx, shared_objects[0], shared_objects[0].label, shared_objects[0].key, 0);
                QUARN_CALL(field_object, func_8027ACF0);
                set_object(rdram, ctx, shared_objects[1], shared_objects[1].label, shared_objects[1].key, 0);
                QUARN_CALL(shadow_object, func_8027ACF0);
                QUARN_CALL(shadow_images, func_802558F8);
                set_object(rdram, ctx, shared_objects[2], shared_objects[2].label, shared_objects[2].key, 0);
                QUARN_CALL(overlay_object, func_8027ACF0);
            }
            set_arguments(ctx, current(rdram, ctx), first_animation);
            QUARN_CALL(first_animation, func_8027CB0C);
        }
        while (true) {
            for (uint32_t i = 0; i < word(rdram, player_count); ++i)
                word(rdram, player_at(i) + player::draw_flags) &= ~scripts_started;
            QUARN_CALL(live_updates, ovl_a_func_8030F9A0);
            QUARN_CALL(player_update, ovl_a_func_802EFFF4);
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }
    }
}
