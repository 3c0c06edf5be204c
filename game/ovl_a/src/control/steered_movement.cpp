// The steered movement of a pad-driven player (a0 his record): the stick,
// turned by the camera, gives his direction of travel; its sector, counted
// from his own team's attack, picks the runs of his body and of his upper
// body, normal or with the fast-move button held, and the hand he carries
// on. Far behind the line he goes slower. With the stick centred he stands,
// facing the attack of the side with the ball.
#include "control_rules.hpp"

#include <ovl_a/control_names.hpp>

#include <resumable/resumable.hpp>

#include <bit>

using namespace ovl_a;

namespace {

// The frame: his record, his direction's sector value and the row of the
// run tables it picks.
constexpr uint32_t frame_size = 0x30;
constexpr uint32_t frame_record = 0x20;
constexpr uint32_t frame_sector = 0x24;
constexpr uint32_t frame_row = 0x28;

constexpr uint32_t pose_busy = 0x2;
constexpr uint32_t pose_turn_pending = 0x200000;
constexpr uint32_t anim_special = 0x2;
constexpr uint32_t anim_no_restart = 0x20;
constexpr uint32_t draw_right_hand = 0x1;
constexpr uint32_t draw_fast_move = 0x8;

constexpr uint32_t sector_words = 4;
constexpr uint32_t body_words = 2;

constexpr uint32_t turn_rate_per_tick = 0x40;
constexpr uint32_t turn_rate2_per_tick = 0x30;
constexpr uint32_t upper_blend_steps = 4;
constexpr uint32_t body_blend_steps = 2;
constexpr uint32_t blend_from_now = 0xFFFFFFFF;
constexpr uint32_t facing_attack[2] = {0x100, 0x300};

constexpr float normal_speed = std::bit_cast<float>(0x3FA66666u); // 1.3
constexpr float fast_speed = std::bit_cast<float>(0x3FCCCCCDu);   // 1.6
constexpr float side_speed = std::bit_cast<float>(0x3FB9999Au);   // 1.45
constexpr float deep_factor = std::bit_cast<float>(0x3F2AAAABu);  // 2/3
constexpr int32_t deep_yards = 18;

// What a sector does to the hand he carries on.
enum class Hand { kept, right, left };

struct Sector {
    uint32_t first;
    uint32_t last;
    uint32_t number;
    float fast;
    Hand hand;
};

// The sectors by the direction counted from the attack (0 straight at the
// other goal), in the order the game tests them; the rest is sector 0.
constexpr Sector sectors[] = {
    {0x081, 0x14C, 1, fast_speed, Hand::right}, {0x14D, 0x1CB, 2, side_speed, Hand::right},
    {0x1CC, 0x234, 3, side_speed, Hand::kept},  {0x235, 0x2B3, 4, side_speed, Hand::left},
    {0x2B4, 0x37F, 5, fast_speed, Hand::left},
};
constexpr Sector ahead{0, 0, 0, fast_speed, Hand::kept};
// Sideways or backward (sectors 2 to 4), the upper body faces the attack.
constexpr uint32_t turned_away_first = 0x14D;
constexpr uint32_t turned_away_last = 0x2B3;

uint32_t record_of(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_record); }
uint32_t row_of(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_row); }

const Sector& sector_of(uint32_t from_attack) {
    for (const Sector& sector : sectors)
        if (from_attack >= sector.first && from_attack <= sector.last)
            return sector;
    return ahead;
}

float table(uint8_t* rdram, dideve_context* ctx, dideve_func_t* function, uint32_t angle) {
    call_with(rdram, ctx, function, angle);
    return bits_float(ctx->f0.u32l);
}

uint32_t attack_facing(uint8_t* rdram) { return facing_attack[word(rdram, offense_team) == 0 ? 0 : 1]; }

// The direction, its sector, the hand and the row of the run tables; with
// the stick pushed, his velocity.
void steer_by_stick(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const uint32_t direction = camera_heading(rdram, field(rdram, record, player::stick_zone), true);
    const uint32_t from_attack = (direction + team_of(rdram, record) * half_turn - half_turn / 2) & angle_mask;
    const Sector& sector = sector_of(from_attack);
    if (sector.hand == Hand::right)
        field(rdram, record, player::draw_flags) |= draw_right_hand;
    if (sector.hand == Hand::left)
        field(rdram, record, player::draw_flags) &= ~draw_right_hand;
    const bool fast = has(rdram, record, player::draw_flags, draw_fast_move);
    frame_word(rdram, ctx, frame_sector) = from_attack;
    frame_word(rdram, ctx, frame_row) = sector.number * sector_words + (fast ? 1 : 0);
    float fast_run = sector.fast;
    float normal_run = normal_speed;
    if (yard_line(rdram, real(rdram, record, player::pos_x)) < signed_word(rdram, scrimmage_yard) - deep_yards) {
        fast_run *= deep_factor;
        normal_run *= deep_factor;
    }
    if (field(rdram, record, player::stick_zone) == zone_centred)
        return;
    const float speed = fast ? fast_run : normal_run;
    real(rdram, record, player::vel_x) = table(rdram, ctx, func_8024D2C0, direction) * speed;
    real(rdram, record, player::vel_z) = table(rdram, ctx, func_8024D348, direction) * speed;
}

// The upper body turned at once to where the body faces, the turn left to
// play out.
void turn_upper_body_to(uint8_t* rdram, uint32_t record, uint32_t facing) {
    field(rdram, record, player::pose_flags) |= pose_turn_pending;
    field(rdram, record, player::facing2_offset) = field(rdram, record, player::facing_upper) - facing;
    field(rdram, record, player::facing_upper) = facing;
    field(rdram, record, player::facing2_target) = facing;
}

bool restarts(uint8_t* rdram, uint32_t record, uint32_t move_field, uint32_t move) {
    return field(rdram, record, move_field) != move && !has(rdram, record, player::anim_flags, anim_no_restart);
}

} // namespace

extern "C" void ovl_a_func_802F7D18(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F7D18, 0x802F7D18) {
        if (has(rdram, low(ctx->r4), player::pose_flags, pose_busy))
            return;
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        steer_by_stick(rdram, ctx, record_of(rdram, ctx));

        if (field(rdram, record_of(rdram, ctx), player::stick_zone) != zone_centred) {
            set_arguments(ctx, record_of(rdram, ctx));
            QUARN_CALL(fork, ovl_a_func_802F81E8);
            {
                const uint32_t record = record_of(rdram, ctx);
                const uint32_t from_attack = frame_word(rdram, ctx, frame_sector);
                if (from_attack >= turned_away_first && from_attack <= turned_away_last)
                    field(rdram, record, player::facing_target) = attack_facing(rdram);
                field(rdram, record, player::turn_rate) = turn_rate_per_tick;
                field(rdram, record, player::turn_rate2) = turn_rate2_per_tick;
                field(rdram, record, player::facing2_target) = field(rdram, record, player::facing_target);
            }
            if (restarts(rdram, record_of(rdram, ctx), player::anim2_move,
                         word(rdram, run_moves + 4 * row_of(rdram, ctx)))) {
                {
                    const uint32_t record = record_of(rdram, ctx);
                    const uint32_t facing = field(rdram, record, player::facing_target);
                    if (field(rdram, record, player::facing_upper) != facing)
                        turn_upper_body_to(rdram, record, facing);
                    field(rdram, record, player::blend2_frame) = blend_from_now;
                    field(rdram, record, player::blend2_steps) = upper_blend_steps;
                    set_arguments(ctx, record, word(rdram, run_scripts + 4 * row_of(rdram, ctx)));
                }
                QUARN_CALL(upper_run, func_8027CC10);
            }
            if (restarts(rdram, record_of(rdram, ctx), player::anim_move,
                         word(rdram, run_moves + 4 * (row_of(rdram, ctx) + body_words)))) {
                field(rdram, record_of(rdram, ctx), player::blend_frame) = blend_from_now;
                field(rdram, record_of(rdram, ctx), player::blend_steps) = body_blend_steps;
                set_arguments(ctx, record_of(rdram, ctx),
                              word(rdram, run_scripts + 4 * (row_of(rdram, ctx) + body_words)));
                QUARN_CALL(body_run, func_8027CB98);
            }
            close_frame(ctx, frame_size);
            return;
        }

        // The stick is centred: he stops, and from a run or a special move
        // he turns to the attack and stands.
        call_with(rdram, ctx, ovl_a_func_802FADD0, record_of(rdram, ctx));
        if (field(rdram, record_of(rdram, ctx), player::stick_zone_prev) == zone_centred &&
            !has(rdram, record_of(rdram, ctx), player::anim_flags, anim_special)) {
            close_frame(ctx, frame_size);
            return;
        }
        set_arguments(ctx, record_of(rdram, ctx));
        QUARN_CALL(stand_fork, ovl_a_func_802F81E8);
        {
            const uint32_t record = record_of(rdram, ctx);
            const uint32_t facing = attack_facing(rdram);
            field(rdram, record, player::facing_target) = facing;
            turn_upper_body_to(rdram, record, facing);
            field(rdram, record, player::facing) = facing;
            set_arguments(ctx, record,
                          has(rdram, record, player::draw_flags, draw_right_hand) ? stand_right_script
                                                                                  : stand_left_script);
        }
        QUARN_CALL(stand, func_8027CB0C);
        close_frame(ctx, frame_size);
    }
}
