// The forward pass: the ball thrown to where the receiver will be, its rise
// capped and its landing kept inside the field, and, when the receiver runs
// free and unsteered beyond the line, a catch move planned for him from the
// table that fits how he runs against the ball's flight.
#include "ball_flight.hpp"

#include <ovl_a/ball_draw_names.hpp>
#include <ovl_a/contact_names.hpp>
#include <ovl_a/control_names.hpp>
#include <ovl_a/pass_names.hpp>
#include <ovl_a/play_call_names.hpp>

#include <resumable/resumable.hpp>

#include <cmath>

namespace ovl_a {

namespace {

using flight::Point;

// Works out one throw in a Pass and writes it to the ball once, at the end. throw_pass picks a
// speed row, solves for the meeting with the running receiver, then may cap the rise, pull the
// landing back inside the field and bend the flight toward a drawn catch move. The order matters,
// since each step starts from the velocity and flight the one before left. The planning flag
// starts true and is only ever cleared, so one failed test rules out a catch move. The entry point
// clears catch_move and compares the teams first.
struct PassSpeed {
    float speed;
    float rise_cap;
    float capped_flight;
};
// The capped flight is the rise cap over gravity_half, 3.403636 / 0.04 = 85.09 ticks: the time a
// ball rising at the cap takes to come back to the height it was thrown from. A change to one
// needs the same change to the other.
constexpr PassSpeed fast_pass{7.5f, 3.403636f, 85.090904f};
constexpr PassSpeed middle_pass{5.5f, 3.403636f, 85.090904f};
constexpr PassSpeed slow_pass{4.0f, 4.68f, 116.99999f};
constexpr uint32_t middle_speed_flag = 0x4;

constexpr float catch_height = 21.0f;
// Height after t ticks is from.y + vy * t - 0.04 * t * t, so a rise that ends at a wanted height
// is (height - from.y) / t + 0.04 * t.
constexpr float gravity_half = 0.04f;
// A clamped landing lies 7.8 units inside out_x, and edge_z lies as far inside out_z.
constexpr float edge_x = 460.2f;
constexpr float edge_z = 175.05f;
constexpr float out_x = 468.0f;
constexpr float out_z = 182.85f;
constexpr float never_out = 10000.0f;
constexpr float least_run = 0.01f;
// The cosine of 45 degrees, held against the dot product of two unit directions.
constexpr float straight = 0.7071f;
constexpr uint32_t no_slot = 0xFFFFFFFF;
constexpr uint32_t mirrored_move_kind = 1;
constexpr uint32_t sign_bit_cleared = 0x7FFFFFFF;
// A receiver counts as covered with this bit of his animation flags, or
// both these bits of his pose flags.
constexpr uint32_t covered_anim = 0x2;
constexpr uint32_t covered_pose = 0x6;

// flight is the fractional time that the velocities and the landing point are worked out with;
// ticks is the whole count handed to write_flight.
struct Pass {
    Point from;
    float vx, vy, vz;
    float flight; // U
    int32_t ticks;
    bool planning;
};

// A set slot bit or a hot team wins over the ball flags. The mask keeps the shift inside the word;
// a thrower without a slot (0xFFFFFFFF) tests bit 31.
const PassSpeed& speed_of(uint8_t* rdram, uint32_t thrower) {
    const uint32_t slot = word(rdram, thrower + player::controller) & 31;
    if (((word(rdram, fast_pass_slots) >> slot) & 1) != 0 ||
        team_word(rdram, team_hot, word(rdram, thrower + player::team)) != 0)
        return fast_pass;
    return (word(rdram, ball_flags) & middle_speed_flag) != 0 ? middle_pass : slow_pass;
}

float sign_of(float value, float size) { return value > 0.0f ? size : -size; }

// Time until a receiver keeping his run leaves the field along one axis.
float time_out(uint8_t* rdram, uint32_t still_limit, float position, float run, float edge) {
    // Too slow a run along this axis would divide by nearly nothing, so it counts as never leaving
    // and the other axis decides.
    if (std::fabs(static_cast<double>(run)) < read_double(rdram, still_limit))
        return never_out;
    // At 400 with a run of 4 and the edge at 468 this gives 17 ticks. With a run of -4 it gives
    // -17, which means the far edge is the one ahead: (-468 - 400) / -4 = 217.
    const float t = (edge - position) / run;
    return t < 0.0f ? (-edge - position) / run : t;
}

// Both directions must be of unit length, or the 45 degree limits don't hold.
uint32_t table_for(float bx, float bz, float rx, float rz) {
    const float dot = rz * bz + rx * bx;
    if (dot >= straight)
        return catch_moves_with;
    if (dot <= -straight)
        return catch_moves_against;
    // Between the two cones the sign of the cross product picks the side: a ball along (0, 1) and
    // a run along (1, 0) give 1, the left table.
    return bz * rx - rz * bx > 0.0f ? catch_moves_left : catch_moves_right;
}

bool allowed(uint8_t* rdram, uint32_t entry, bool covered) {
    return !(covered && (word(rdram, entry + catch_entry::flags) & catch_entry::not_when_covered) != 0);
}

// The catch move drawn for the receiver, or 0.
uint32_t draw_catch_move(uint8_t* rdram, dideve_context* ctx, uint32_t receiver, const Pass& pass) {
    const bool covered = (word(rdram, receiver + player::anim_flags) & covered_anim) != 0 ||
                         (word(rdram, receiver + player::pose_flags) & covered_pose) == covered_pose;
    const float px = read_float(rdram, receiver + player::pos_x);
    const float pz = read_float(rdram, receiver + player::pos_z);
    const float run_x = read_float(rdram, receiver + player::vel_x);
    const float run_z = read_float(rdram, receiver + player::vel_z);
    const float tx = time_out(rdram, receiver_still_x, px, run_x, out_x);
    const float tz = time_out(rdram, receiver_still_z, pz, run_z, out_z);
    const float t_out = tx < tz ? tx : tz;
    const float ball_length = std::sqrt(pass.vx * pass.vx + pass.vz * pass.vz);
    const float bx = pass.vx / ball_length;
    const float bz = pass.vz / ball_length;
    float rx = 0.0f;
    float rz = 0.0f;
    const float run_length = std::sqrt(run_x * run_x + run_z * run_z);
    // A receiver who barely moves has no usable run direction, so his facing stands in for it,
    // turned into x and z by the two table calls.
    if (run_length > least_run) {
        rx = run_x / run_length;
        rz = run_z / run_length;
    } else {
        const uint32_t facing = word(rdram, receiver + player::facing);
        call_with(rdram, ctx, func_8024D2C0, facing);
        rx = bits_float(ctx->f0.u32l);
        call_with(rdram, ctx, func_8024D348, facing);
        rz = bits_float(ctx->f0.u32l);
    }
    const uint32_t table = table_for(bx, bz, rx, rz);
    int32_t total = 0;
    for (uint32_t entry = table; word(rdram, entry + catch_entry::move) != 0; entry += catch_entry::size) {
        const int32_t lead = signed_word(rdram, entry + catch_entry::lead_ticks);
        // With 40 ticks of flight and a lead of 10, a move needing 12 ticks counts only if he
        // stays in the field for at least 40 - 10 + 12 = 42 ticks.
        if (lead < pass.ticks - 2 && allowed(rdram, entry, covered) &&
            pass.ticks - lead + signed_word(rdram, entry + catch_entry::time_needed) <= truncate_to_word(t_out))
            total += signed_word(rdram, entry + catch_entry::weight);
    }
    // Without a positive total there is nothing to draw from, and the cast below would turn a
    // negative one into a huge range.
    if (total <= 0)
        return 0;
    // Weighted pick: each entry that passes takes its weight off, and the one that brings the
    // count to 0 or below is chosen. Starting from 5 with weights 3 and 4, the count goes 2, then
    // -2, so the second entry is taken.
    int32_t left = as_signed(draw(rdram, ctx, static_cast<uint32_t>(total))) + 1;
    for (uint32_t entry = table; word(rdram, entry + catch_entry::move) != 0; entry += catch_entry::size) {
        if (signed_word(rdram, entry + catch_entry::lead_ticks) >= pass.ticks || !allowed(rdram, entry, covered) ||
            static_cast<float>(signed_word(rdram, entry + catch_entry::time_needed)) > t_out)
            continue;
        left -= signed_word(rdram, entry + catch_entry::weight);
        if (left <= 0)
            return entry;
    }
    return 0;
}

// The landing point comes from the final velocity, so it includes any shift made for a catch move.
void write_pass(uint8_t* rdram, const Pass& pass) {
    flight::write_flight(rdram, pass.from, pass.vx, pass.vy, pass.vz, pass.ticks);
    write_float(rdram, ball + ball_field::land_x, pass.from.x + pass.flight * pass.vx);
    write_float(rdram, ball + ball_field::land_z, pass.from.z + pass.flight * pass.vz);
}

void throw_pass(uint8_t* rdram, dideve_context* ctx, uint32_t thrower, uint32_t receiver) {
    const PassSpeed& speed = speed_of(rdram, thrower);
    const float frame = static_cast<float>(signed_word(rdram, main_segment::frame_step));
    Pass pass{flight::joint_of(rdram, thrower, flight::hand_of(rdram, thrower)), 0, 0, 0, 0, 0, true};
    flight::launch_from(rdram, pass.from);
    const float px = read_float(rdram, receiver + player::pos_x);
    const float pz = read_float(rdram, receiver + player::pos_z);
    const float run_x = read_float(rdram, receiver + player::vel_x);
    const float run_z = read_float(rdram, receiver + player::vel_z);
    const float t = flight::intercept_time(pass.from, px, pz, run_x, run_z, speed.speed * speed.speed);
    // The receiver's own run plus the gap closed over t ticks, so ball and receiver reach the same
    // spot together if he keeps his run.
    pass.vx = run_x + (px - pass.from.x) / t;
    pass.vz = run_z + (pz - pass.from.z) / t;
    // From a height of 15 with t = 50 this is 0.12 + 2 = 2.12, and 15 + 106 - 100 = 21, the catch
    // height.
    pass.vy = (catch_height - pass.from.y) / t + gravity_half * t;
    pass.ticks = truncate_to_word(t + 0.5f);
    pass.flight = t;
    // The ground velocity is kept while the flight time changes, so the ball no longer comes down
    // at the meeting point and no catch move is planned. For a fast pass at a frame step of 1 the
    // flight becomes 85.09 and ticks 85.
    if (pass.vy > speed.rise_cap * frame) {
        pass.vy = speed.rise_cap * frame;
        pass.flight = speed.capped_flight * frame;
        pass.ticks = truncate_to_word(pass.flight + 0.5f);
        pass.planning = false;
    }
    float land_x = pass.vx * pass.flight + pass.from.x;
    float land_z = pass.flight * pass.vz + pass.from.z;
    bool clamped = false;
    if (std::fabs(static_cast<double>(land_x)) >= read_double(rdram, pass_landing_limit_x)) {
        land_x = sign_of(land_x, edge_x);
        clamped = true;
    }
    if (std::fabs(static_cast<double>(land_z)) >= read_double(rdram, pass_landing_limit_z)) {
        land_z = sign_of(land_z, edge_z);
        clamped = true;
    }
    if (clamped) {
        const float dx = land_x - pass.from.x;
        const float dz = land_z - pass.from.z;
        // The new flight covers the ground at the row's speed: 60 by 80 units at 4.0 is 100 / 4 =
        // 25 ticks, with vx 2.4 and vz 3.2. The rise is then solved again for that time.
        pass.flight = std::sqrt(dx * dx + dz * dz) / speed.speed;
        pass.vx = dx / pass.flight;
        pass.vz = dz / pass.flight;
        pass.vy = (catch_height - pass.from.y) / pass.flight + gravity_half * pass.flight;
        pass.planning = false;
    }
    if ((run_x == 0.0f && run_z == 0.0f) || signed_word(rdram, scrimmage_yard) >= yard_line(rdram, px) ||
        word(rdram, receiver + player::controller) != no_slot)
        pass.planning = false;
    if (pass.planning) {
        const uint32_t entry = draw_catch_move(rdram, ctx, receiver, pass);
        if (entry != 0) {
            const uint32_t facing = word(rdram, receiver + player::facing);
            const float reach = read_float(rdram, entry + catch_entry::reach);
            // Moves the end of the flight from the catch height to the move's own height: 30
            // instead of 21 over 50 ticks adds 0.18 to the rise.
            pass.vy = (read_float(rdram, entry + catch_entry::height) - catch_height) / pass.flight + pass.vy;
            call_with(rdram, ctx, func_8024D2C0, facing);
            // Spreads the move's reach over the flight, so the ball ends that far along the
            // receiver's facing from where it was headed.
            pass.vx += bits_float(ctx->f0.u32l) * reach / pass.flight;
            call_with(rdram, ctx, func_8024D348, facing);
            pass.vz += bits_float(ctx->f0.u32l) * reach / pass.flight;
            const uint32_t move = word(rdram, entry + catch_entry::move);
            const uint32_t kind = word(rdram, entry + catch_entry::kind);
            // A mirrored move is passed on without its top bit, while catch_move below keeps the
            // word whole.
            call_with(rdram, ctx, ovl_a_func_8030FA34, word(rdram, ball_target),
                      kind == mirrored_move_kind ? move & sign_bit_cleared : move,
                      word(rdram, entry + catch_entry::lead_ticks));
            word(rdram, catch_move) = move;
        }
    }
    write_pass(rdram, pass);
}

} // namespace

} // namespace ovl_a

using namespace ovl_a;

// a0 the thrower's record, a1 the receiver's: teammates; a pass between
// players of different teams stops the game for good, as the game does.
extern "C" void ovl_a_func_803282A8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803282A8, 0x803282A8) {
        // throw_pass writes this only when a move is drawn, so clearing it here keeps an earlier
        // pass's move from staying in force.
        word(rdram, catch_move) = 0;
        word(rdram, pending_script_flags) = 0;
        if (word(rdram, low(ctx->r4) + player::team) != word(rdram, low(ctx->r5) + player::team)) {
            call_with(rdram, ctx, func_800011F8, 0, pass_mismatch_message);
            QUARN_BLOCK(mismatch, halt_for_good);
        }
        throw_pass(rdram, ctx, low(ctx->r4), low(ctx->r5));
    }
}
