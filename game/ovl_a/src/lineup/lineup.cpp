// The line-up before every play: each player's per-play state reset, then
// both sides placed at the line of scrimmage in the formations of their
// plays, each player starting his entry's animation. Defenders that cover a
// receiver take his lateral place and are paired with him.
#include "../ovl_a_code.hpp"

#include <ovl_a/ai_names.hpp>
#include <ovl_a/contact_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

// A play entry: the depth and lateral offsets, the animation started at
// the line-up, the role and the flags.
namespace entry {
constexpr uint32_t depth = 0x00;
constexpr uint32_t lateral = 0x04;
constexpr uint32_t animation = 0x08;
constexpr uint32_t role = 0x0C;
} // namespace entry
constexpr uint32_t covered_code = 0x07;
constexpr uint32_t keeps_own_lateral = 0x40;
constexpr uint32_t mirrors_to_strong_side = 0x80;

constexpr uint32_t kept_draw_flags = 0xFF0500C7;
constexpr uint32_t kept_channel_bits = 0xFF3FFFFF;
constexpr uint32_t facing_side_0 = 0x100;
constexpr uint32_t facing_side_1 = 0x300;
constexpr float end_line = 460.2f;
constexpr int32_t field_yards = 100;

// The frame: the argument slots and the entry being lined up.
constexpr uint32_t frame_size = outgoing_area + 0x08;
constexpr uint32_t frame_entry = outgoing_area;

uint32_t offence(uint8_t* rdram) { return word(rdram, offense_team); }

uint32_t entry_of(uint8_t* rdram, uint32_t side, uint32_t index) {
    const uint32_t play = word(rdram, side_play + 4 * side);
    return word(rdram, play + play_record::entries) + play_record::entry_size * index;
}

float entry_float(uint8_t* rdram, uint32_t side, uint32_t index, uint32_t field) {
    return read_float(rdram, entry_of(rdram, side, index) + field);
}

void reset_player(uint8_t* rdram, uint32_t record) {
    for (uint32_t field :
         {player::hit_aux, player::hit_kind, player::script_value, player::root_applied_x, player::root_applied_z,
          player::vel_x, player::vel_y, player::vel_z, player::ctl_flags, player::b6c, player::contact_partner,
          player::b84, player::ball_cooldown, player::b10, player::delay_timer})
        word(rdram, record + field) = 0;
    word(rdram, record + player::stick_zone) = stick_centre;
    word(rdram, record + player::draw_flags) &= kept_draw_flags;
    const uint32_t facing = word(rdram, record + player::team) != 0 ? facing_side_1 : facing_side_0;
    word(rdram, record + player::facing) = facing;
    word(rdram, record + player::facing_target) = facing;
    word(rdram, record + player::channel_b) &= kept_channel_bits;
    word(rdram, record + player::anim_flags) &= kept_channel_bits;
}

// The line of scrimmage along the field, counted from side 0's goal line.
float scrimmage_x(uint8_t* rdram) {
    const int32_t yard = as_signed(word(rdram, scrimmage_yard));
    const int32_t from_side_0 = offence(rdram) == 0 ? yard : field_yards - yard;
    return units_per_yard * static_cast<float>(from_side_0) - half_field;
}

// The entry's depth away from the line, toward the player's own goal, and
// never past an end line.
void place_along(uint8_t* rdram, uint32_t record, uint32_t side, uint32_t index) {
    const float line = scrimmage_x(rdram);
    const float depth = entry_float(rdram, side, index, entry::depth);
    write_float(rdram, record + player::pos_x, word(rdram, record + player::team) == 0 ? line + depth : line - depth);
    if (read_float(rdram, record + player::pos_x) > end_line)
        write_float(rdram, record + player::pos_x, end_line);
    if (read_float(rdram, record + player::pos_x) < -end_line)
        write_float(rdram, record + player::pos_x, -end_line);
}

// An offence player: its lateral offset turns with the side and with a
// mirrored play.
void place_offence_player(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t side = offence(rdram);
    const uint32_t index = frame_word(rdram, ctx, frame_entry);
    const uint32_t record = player_at(players_per_team * side + index);
    place_along(rdram, record, side, index);
    float lateral = entry_float(rdram, side, index, entry::lateral);
    if (side == 1)
        lateral = -lateral;
    if (word(rdram, play_mirrored) != 0)
        lateral = -lateral;
    write_float(rdram, record + player::pos_z, lateral + read_float(rdram, ball_spot_z));
    set_arguments(ctx, record, word(rdram, entry_of(rdram, side, index) + entry::animation));
}

void set_role(uint8_t* rdram, uint32_t record, uint32_t side, uint32_t index) {
    write_float(rdram, record + player::pos_y, 0.0f);
    word(rdram, record + player::mode) = word(rdram, entry_of(rdram, side, index) + entry::role);
}

// A defender: lateral offset by the side with the ball; one covering a
// receiver takes his lateral place unless flagged to keep its own, and is
// paired with him; one flagged so mirrors to the offence's strong side.
void place_defence_player(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t attack = offence(rdram);
    const uint32_t side = other_team(attack);
    const uint32_t index = frame_word(rdram, ctx, frame_entry);
    const uint32_t record = player_at(players_per_team * side + index);
    place_along(rdram, record, side, index);
    const float lateral = entry_float(rdram, side, index, entry::lateral);
    const float spot = read_float(rdram, ball_spot_z);
    write_float(rdram, record + player::pos_z, attack == 0 ? spot + lateral : spot - lateral);
    const uint32_t flags = word(rdram, entry_of(rdram, side, index) + play_record::entry_flags);
    if ((flags & covered_code) != 0) {
        set_arguments(ctx, flags & covered_code);
        ovl_a_func_80302DE8(rdram, ctx);
        const uint32_t receiver = players_per_team * attack + static_cast<uint32_t>(truncate_to_word(ctx->f0.fl));
        if ((flags & keeps_own_lateral) == 0)
            write_float(rdram, record + player::pos_z, read_float(rdram, player_at(receiver) + player::pos_z));
        call_with(rdram, ctx, ovl_a_func_8030F844, word(rdram, record + player::index), receiver);
    }
    if ((flags & mirrors_to_strong_side) != 0 && call_with(rdram, ctx, ovl_a_func_80302E44) != 0)
        write_float(rdram, record + player::pos_z, attack == 0 ? spot - lateral : spot + lateral);
    set_role(rdram, record, side, index);
    set_arguments(ctx, record, word(rdram, entry_of(rdram, side, index) + entry::animation));
}

} // namespace

// No arguments, no result.
extern "C" void ovl_a_func_803028EC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803028EC, 0x803028EC) {
        open_frame(ctx, frame_size);
        for (uint32_t index = 0; index < word(rdram, player_count); ++index)
            reset_player(rdram, player_at(index));
        for (frame_word(rdram, ctx, frame_entry) = 0; frame_word(rdram, ctx, frame_entry) < players_per_team;
             frame_word(rdram, ctx, frame_entry) += 1) {
            place_offence_player(rdram, ctx);
            QUARN_CALL(offence_animation, func_8027CB0C);
            {
                const uint32_t side = offence(rdram);
                const uint32_t index = frame_word(rdram, ctx, frame_entry);
                set_role(rdram, player_at(players_per_team * side + index), side, index);
            }
        }
        if (word(rdram, game_phase) != mode_offence_only) {
            for (frame_word(rdram, ctx, frame_entry) = 0; frame_word(rdram, ctx, frame_entry) < players_per_team;
                 frame_word(rdram, ctx, frame_entry) += 1) {
                place_defence_player(rdram, ctx);
                QUARN_CALL(defence_animation, func_8027CB0C);
            }
        }
        for (uint32_t cleared : lineup_cleared_words)
            word(rdram, cleared) = 0;
        close_frame(ctx, frame_size);
    }
}
