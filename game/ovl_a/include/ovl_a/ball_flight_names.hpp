// The ball in flight as its process keeps it: the record's words that only
// the process writes, the ball flags it reads and sets, the goal posts and
// the bounces of the overlay's data, and the processes of its trails.
#pragma once

#include <ovl_a/ball_draw_names.hpp>
#include <ovl_a/names.hpp>

#include <cstdint>

namespace ovl_a {

namespace ball_field {
// The tumble added to the tumble angle each tick, the bounces since the
// last launch and the frame counter at the last post, crossbar or ground
// contact.
inline constexpr uint32_t tumble_rate = 0x1DC;
inline constexpr uint32_t bounces = 0x204;
inline constexpr uint32_t last_contact = 0x208;
} // namespace ball_field

// Ball flags (ball_flags) beside those the drawing reads.
inline constexpr uint32_t ball_flag_follows_flight = 0x2; // the pitch follows the velocity
inline constexpr uint32_t ball_flag_pass_sparks = 0x8;    // a pass draws sparks
inline constexpr uint32_t ball_flag_pass_ghosts = 0x4;    // a pass draws ghosts
inline constexpr uint32_t ball_flag_no_spin = 0x10;
inline constexpr uint32_t ball_flag_bounced_live = 0x20; // touched the ground while the play was live
inline constexpr uint32_t ball_flag_pinned = 0x80;       // not moved by the flight
inline constexpr uint32_t ball_flag_resting = 0x400;     // not moved, and no bounce damping
inline constexpr uint32_t ball_flag_grounded = 0x1000;
inline constexpr uint32_t ball_flag_deflected = 0x2000;

// The goal posts and the bounces, doubles of the overlay's data: where the
// posts stand (|x| and |z|), their radius, the crossbar's half-width and
// the half-width of the opening that scores; the bounce factor and loss of
// an onside kick and of every other ball; the speed below which a ball
// stops moving across the ground.
inline constexpr uint32_t goal_plane_x = 0x80338B58;
inline constexpr uint32_t goal_post_z = 0x80338B60;
inline constexpr uint32_t goal_post_radius = 0x80338B68;
inline constexpr uint32_t crossbar_half_width = 0x80338B70;
inline constexpr uint32_t scoring_half_width = 0x80338B78;
inline constexpr uint32_t onside_bounce_factor = 0x80338BA0;
inline constexpr uint32_t onside_bounce_loss = 0x80338BA8;
inline constexpr uint32_t bounce_factor = 0x80338BB0;
inline constexpr uint32_t bounce_loss = 0x80338BB8;
inline constexpr uint32_t ball_stop_speed = 0x80338BF8;

// The processes a flying ball starts, its ghosts and its sparks: their
// names in the overlay's data and their entries.
inline constexpr uint32_t ball_ghosts_name = 0x80338B48;
inline constexpr uint32_t ball_sparks_name = 0x80338B50;
inline constexpr uint32_t ball_ghosts_entry = 0x80327ED0;
inline constexpr uint32_t ball_sparks_entry = 0x80328178;

// The ball's draw callback.
inline constexpr uint32_t ball_drawing_ball_list = 0x802A2C80;

// What a fast ball leaves behind.
inline constexpr uint32_t interpolation = 0x80338C00; // a double

} // namespace ovl_a
