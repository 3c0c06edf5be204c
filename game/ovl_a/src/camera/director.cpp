// The camera director: once a tick, between the mode's wish and the
// camera's move, it may override the view: an orbit around the present view
// while the match waits, a banner when the ball changes hands, the kick
// shots, and the opening shot of the match.
#include "camera_math.hpp"
#include "kick_shots.hpp"
#include "shot_steps.hpp"

#include <ovl_a/camera_names.hpp>
#include <ovl_a/result_names.hpp>

#include <resumable/resumable.hpp>

#include <bit>

using namespace ovl_a;
using namespace ovl_a::camera_director;
using namespace ovl_a::camera_shots;

namespace {

constexpr uint32_t follow_mode = 5;
constexpr int32_t return_glide = 30;
constexpr float orbit_height = -13.0f;
constexpr uint32_t setting_size = 28;
constexpr float opening_look_at_x = 331.0f;
constexpr float field_look_height = 15.6f;
// The orbit's request word: negative starts it, positive ends it.

constexpr uint32_t banner_process_id = 0xF15;
constexpr uint32_t banner_pause = 20;
constexpr uint32_t banner_seconds = 6;
constexpr uint32_t banner_turnover = 8;
constexpr uint32_t banner_kick_return = 13;
constexpr uint32_t banner_onside = 15;
constexpr uint32_t kept_running[] = {0xF83, 0xF81, 0x502};
constexpr uint32_t any_id = 0xFFFFFFFF;
constexpr uint32_t frozen_ids_mask = 0x8000;
constexpr uint32_t ball_flying_free = 0x20;
constexpr uint32_t result_safety_kick = 10;
constexpr uint32_t play_flag_mask = 0x910;

// The frame: the director's arguments and the flags it passes on.
constexpr uint32_t frame_record = outgoing_area;
constexpr uint32_t frame_aim = frame_record + 4;
constexpr uint32_t frame_flags = frame_aim + 4;
constexpr uint32_t frame_banner = frame_flags + 4;
constexpr uint32_t frame_size = frame_banner + 8;

uint32_t& saved_word(uint8_t* rdram, uint32_t offset) { return word(rdram, camera_saved + offset); }

// The orbit starts from the present view: saved, turned to its base view's
// angles, and asked for its wish.
bool save_view(uint8_t* rdram) {
    if (word(rdram, camera + camera_field::mode) == follow_mode)
        return false;
    copy_bytes(rdram, camera_saved, camera, camera_size);
    camera_math::set_base_view_angles(rdram, camera_saved, saved_word(rdram, camera_field::mode));
    return true;
}

void start_orbit(uint8_t* rdram, uint32_t view_flags) {
    if ((view_flags & motion::aim_in_view_frame) != 0)
        camera_math::aim_to_world(rdram);
    const Point wish = read_point(rdram, camera_aim + aim_field::x);
    write_point(rdram, camera + camera_field::target, wish);
    write_point(rdram, camera_proxy_point, wish);
    word(rdram, camera_proxy_point + player::facing) = 0;
    write_float(rdram, camera_height_bias, orbit_height);
    write_float(rdram, camera_saved + camera_field::distance, read_float(rdram, camera_aim + aim_field::distance));
    copy_bytes(rdram, camera, orbit_setting, setting_size);
    word(rdram, camera + camera_field::subject) = camera_proxy_point;
    word(rdram, camera + camera_field::shot_tick) = 0;
}

// The orbit turns the view; once the request turns positive the follow
// shot glides back to the saved view.
void turn_orbit(uint8_t* rdram) {
    const double yaw = static_cast<double>(read_float(rdram, camera + camera_field::goal_yaw));
    write_float(rdram, camera + camera_field::goal_yaw, static_cast<float>(yaw + read_double(rdram, orbit_step)));
    const int32_t request = signed_word(rdram, screen_handshake);
    if (request <= 0)
        return;
    word(rdram, camera + camera_field::mode) = follow_mode;
    word(rdram, camera + camera_field::shot_ticks) = return_glide;
    word(rdram, camera + camera_field::glide_ticks) = return_glide;
    word(rdram, camera + camera_field::shot_yaw) = saved_word(rdram, camera_field::goal_yaw);
    word(rdram, camera + camera_field::shot_pitch) = saved_word(rdram, camera_field::goal_pitch);
    word(rdram, camera + camera_field::shot_distance) = saved_word(rdram, camera_field::distance);
    word(rdram, camera_orbit_state) = static_cast<uint32_t>(request);
    word(rdram, camera + camera_field::shot_tick) = 0;
}

bool ball_in_hand_or_loose(uint8_t* rdram) {
    const uint32_t situation = word(rdram, ball_mode);
    return situation == ball_deflected || situation == ball_pass || situation == ball_snap_or_pitch;
}

// The banner to show for a change of possession, or 0; keeps the team the
// camera watches.
uint32_t banner_kind(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t phase = word(rdram, play_state);
    uint32_t& watched = word(rdram, camera + camera_field::watched_team);
    if (phase != phase_live && phase != phase_over) {
        watched = word(rdram, possession_next);
        return 0;
    }
    const bool flying_free = (word(rdram, ball_flags) & ball_flying_free) != 0;
    if (watched == word(rdram, possession_next)) {
        if (phase == phase_over && word(rdram, offense_team) != watched) {
            if (!flying_free && word(rdram, end_reason) != result_safety_kick &&
                word(rdram, possession_changed_on_downs) == 0 && ball_in_hand_or_loose(rdram))
                return banner_turnover;
            watched = word(rdram, offense_team);
        }
        return 0;
    }
    if (as_signed(watched) < 0) {
        if (call_with(rdram, ctx, func_80274DD4, banner_process_id, any_id) != 0) {
            word(rdram, camera_banner_ticks) -= 1;
            if (word(rdram, camera_banner_ticks) != 0)
                return 0;
        }
        word(rdram, camera_banner_ticks) = 0;
        call_with(rdram, ctx, func_80274DA4);
        watched = word(rdram, phase == phase_live ? possession_next : offense_team);
        return 0;
    }
    if (phase != phase_live)
        return 0;
    if (!flying_free && ball_in_hand_or_loose(rdram))
        return banner_turnover;
    const uint32_t situation = word(rdram, ball_mode);
    if (situation == ball_pop_up || situation == ball_snap_or_pitch)
        return banner_kick_return;
    if ((word(rdram, play_flags) & play_flag_mask) == flag_kick_play_a && word(rdram, game_phase) != 0)
        return banner_onside;
    watched = word(rdram, possession_next);
    return 0;
}

void freeze_the_match(uint8_t* rdram, dideve_context* ctx) {
    call_with(rdram, ctx, func_80275398, 0, frozen_ids_mask);
    for (uint32_t id : kept_running)
        call_with(rdram, ctx, func_80275418, id, any_id);
}

bool opening_due(uint8_t* rdram) {
    return word(rdram, camera + camera_field::opening_pending) != 0 &&
           as_signed(word(rdram, camera + camera_field::after_play)) <= 1 && word(rdram, period_index) == 0;
}

constexpr uint32_t opening_words_size = 20;

bool in_console_ram(uint32_t address, uint32_t size) {
    return address - dideve::memory::console_base <= dideve::memory::console_memory_size - size;
}

// The opening shot's eye from its path words, mirrored to the end the team
// with the ball next kicks from. A setting whose words lie outside console
// RAM (damaged data) opens nothing: the match starts on the view it has.
bool set_up_opening(uint8_t* rdram) {
    const uint32_t p = word(rdram, camera + camera_field::shot_path);
    if (!in_console_ram(p, opening_words_size)) {
        word(rdram, camera + camera_field::opening_pending) = 0;
        return false;
    }
    const bool next = word(rdram, possession_next) != 0;
    const float side = next ? 1.0f : -1.0f;
    write_point(rdram, camera + camera_field::eye,
                {side * read_float(rdram, p), read_float(rdram, p + 4), side * read_float(rdram, p + 8)});
    write_point(rdram, camera + camera_field::target,
                {next ? -opening_look_at_x : opening_look_at_x, field_look_height, 0.0f});
    word(rdram, kickoff_wait_ticks) = word(rdram, p + 12);
    word(rdram, camera + camera_field::shot_path) = word(rdram, p + 16);
    word(rdram, camera + camera_field::subject) = ball;
    // Only base view 0's size lies in the view table where the opening
    // reads it; every base view opens with that size rather than a word
    // past the table.
    write_float(rdram, camera + camera_field::shot_distance, camera_math::view_size(rdram, 0));
    word(rdram, camera + camera_field::opening_pending) = 0;
    word(rdram, camera + camera_field::kickoff_view) = 1;
    return true;
}

uint32_t current_mode_function(uint8_t* rdram) {
    return camera_math::mode_function(rdram, word(rdram, camera + camera_field::mode));
}

} // namespace

// The director: a0 = the camera record, a1 = its aim, a2 = the mode's
// motion flags; v0 the flags the camera moves by.
extern "C" void ovl_a_func_8031D43C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8031D43C, 0x8031D43C) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        frame_word(rdram, ctx, frame_aim) = low(ctx->r5);
        frame_word(rdram, ctx, frame_flags) = low(ctx->r6);
        if (as_signed(word(rdram, camera_orbit_state)) <= 0 && signed_word(rdram, screen_handshake) < 0) {
            word(rdram, camera_orbit_state) = word(rdram, screen_handshake);
            set_result(ctx, 0);
            if (save_view(rdram) && camera_math::mode_function(rdram, saved_word(rdram, camera_field::mode)) != 0) {
                set_arguments(ctx, camera_saved, frame_word(rdram, ctx, frame_aim));
                QUARN_CALL_INDIRECT(saved_view,
                                    camera_math::mode_function(rdram, saved_word(rdram, camera_field::mode)));
            }
            start_orbit(rdram, low(ctx->r2));
        }
        if (as_signed(word(rdram, camera_orbit_state)) < 0)
            turn_orbit(rdram);

        frame_word(rdram, ctx, frame_banner) = banner_kind(rdram, ctx);
        if (frame_word(rdram, ctx, frame_banner) != 0) {
            freeze_the_match(rdram, ctx);
            set_process_arguments(rdram, ctx, director_banner_name, banner_process_id, big_announcement_entry,
                                  {frame_word(rdram, ctx, frame_banner), 0, 0, 0});
            QUARN_CALL(banner, func_802740D4);
            set_arguments(ctx, banner_pause);
            QUARN_CALL(banner_wait, process_sleep);
            word(rdram, camera + camera_field::watched_team) = static_cast<uint32_t>(-1);
            word(rdram, camera_banner_ticks) = banner_seconds * word(rdram, tick_rate);
        }

        if (kick_followed(rdram)) {
            frame_word(rdram, ctx, frame_flags) = follow_kick(rdram, ctx, frame_word(rdram, ctx, frame_flags));
            if (as_signed(word(rdram, camera_kick_state)) > 0 && word(rdram, camera + camera_field::shot_tick) == 0 &&
                current_mode_function(rdram) != 0) {
                set_arguments(ctx, frame_word(rdram, ctx, frame_record), frame_word(rdram, ctx, frame_aim));
                QUARN_CALL_INDIRECT(kick_view, current_mode_function(rdram));
                frame_word(rdram, ctx, frame_flags) = low(ctx->r2);
            }
        }
        if (word(rdram, camera + camera_field::after_play) == 1)
            word(rdram, camera_kick_state) = 0;

        if (opening_due(rdram) && pick_setting(rdram, ctx, opening_shots) && set_up_opening(rdram)) {
            if (current_mode_function(rdram) != 0) {
                set_arguments(ctx, frame_word(rdram, ctx, frame_record), frame_word(rdram, ctx, frame_aim));
                QUARN_CALL_INDIRECT(opening_view, current_mode_function(rdram));
                frame_word(rdram, ctx, frame_flags) = low(ctx->r2);
            }
        }
        set_result(ctx, frame_word(rdram, ctx, frame_flags));
        close_frame(ctx, frame_size);
    }
}
