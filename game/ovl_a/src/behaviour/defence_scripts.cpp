// The defending computer player's script: a few words of its play that say
// whether it rushes, covers its man, blocks or covers a zone (with the
// zone's box), and the steering that follows: level with a marked partner,
// or through the zone.
#include "behaviour.hpp"
#include "zone.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

enum Command : uint32_t {
    skip = 1,
    man = 6,
    rush = 7,
    block = 8,
    zone_box = 17,
    set_flags = 18,
    flood_check = 19,
};

// The z ranges a zone command picks (f32 bit patterns, least then most).
constexpr uint32_t z_ranges[][2] = {
    {0xC33EA667u, 0xC254999Bu}, {0xC2898001u, 0x42898001u}, {0x4254999Bu, 0x433EA667u},
    {0xC33EA667u, 0x40F9999Au}, {0xC0F99999u, 0x433EA667u}, {0xC33EA667u, 0x433EA667u},
};
constexpr int32_t shortest_near_yard = -10;
constexpr int32_t last_yard = 101;
constexpr float deep_end = 468.0f;
constexpr float mark_multiplier = 1.25f;
constexpr int32_t mark_urgency = 60;
constexpr int32_t mark_least = 20;
constexpr int32_t no_hold = -100000;
constexpr uint32_t hold_span = 40;
constexpr uint32_t hold_least = 6;

uint32_t script_word(uint8_t* rdram, uint32_t offset) { return word(rdram, ai_word(rdram, ai::script) + offset); }

float field_x(uint8_t* rdram, int32_t yard) {
    const int32_t along = word(rdram, offense_team) == 0 ? yard : 100 - yard;
    return units_per_yard * static_cast<float>(along) - half_field;
}

// The zone's box from the command's words: its z range, and its near and
// far yard past the line; the far yard not beyond the near is rewritten.
void set_zone_box(uint8_t* rdram) {
    const uint32_t command = ai_word(rdram, ai::script);
    const uint32_t range = script_word(rdram, 4);
    if (range < std::size(z_ranges)) {
        ai_word(rdram, zone::z_min) = z_ranges[range][0];
        ai_word(rdram, zone::z_max) = z_ranges[range][1];
    }
    if (as_signed(script_word(rdram, 8)) <= shortest_near_yard - 1)
        word(rdram, command + 8) = static_cast<uint32_t>(shortest_near_yard);
    const int32_t line = as_signed(word(rdram, scrimmage_yard));
    const bool forward = word(rdram, offense_team) == 0;
    const int32_t near = as_signed(script_word(rdram, 8)) + line;
    write_float(rdram, ai_record(rdram) + zone::x_min,
                near < last_yard ? field_x(rdram, near) : (forward ? half_field : -half_field));
    const int32_t far = as_signed(script_word(rdram, 12));
    if (far == -1)
        write_float(rdram, ai_record(rdram) + zone::x_max, forward ? deep_end : -deep_end);
    else if (far > as_signed(script_word(rdram, 8)))
        write_float(rdram, ai_record(rdram) + zone::x_max, field_x(rdram, far + line));
    else
        word(rdram, command + 12) = script_word(rdram, 8) + 1;
    if (forward)
        return;
    const uint32_t z_min = ai_word(rdram, zone::z_min);
    const uint32_t x_min = ai_word(rdram, zone::x_min);
    ai_word(rdram, zone::z_min) = ai_word(rdram, zone::z_max) ^ 0x80000000u;
    ai_word(rdram, zone::z_max) = z_min ^ 0x80000000u;
    ai_word(rdram, zone::x_min) = ai_word(rdram, zone::x_max);
    ai_word(rdram, zone::x_max) = x_min;
}

// Runs the script until a command ends the run.
void run_script(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    uint32_t& state = word(rdram, record + player::role);
    while (true) {
        switch (script_word(rdram, 0)) {
        case skip:
            ai_word(rdram, ai::script) += 4;
            break;
        case man:
            state = behaviour_man;
            return;
        case rush:
            state = behaviour_rush;
            return;
        case block:
            state = behaviour_block;
            return;
        case zone_box:
            if (state == behaviour_zone)
                return;
            set_zone_box(rdram);
            state = behaviour_zone;
            break;
        case set_flags:
            set_ai_flag(rdram, script_word(rdram, 4));
            ai_word(rdram, ai::script) += 8;
            break;
        case flood_check: {
            const int32_t side = as_signed(call_with(rdram, ctx, ovl_a_func_80318300));
            if (side == 0) {
                ai_word(rdram, ai::script) += 4;
                break;
            }
            ai_word(rdram, ai::script) = side == -1 ? flood_script_left : flood_script_right;
            ai_word(rdram, ai::flags) = zone::flag_zone;
            break;
        }
        default:
            state = behaviour_idle;
            return;
        }
    }
}

// Level with a marked partner through the steering search; a chosen
// direction cancels the hold, and a fresh hold follows either way.
void mark_partner(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const int32_t urgency = mark_urgency - 2 * as_signed(ai_word(rdram, ai::stick_ticks));
    const float v = static_cast<float>(urgency > mark_least ? urgency : mark_least);
    search_direction(rdram, ctx, record, {mark_multiplier, mark_multiplier, 1.0f, 2.0f * v, v / 2.0f, mark_scorer});
    if (ai_word(rdram, ai::wanted_stick) != stick_centre)
        ai_word(rdram, ai::hold_ticks) = static_cast<uint32_t>(no_hold);
    ai_word(rdram, ai::hold_ticks) += draw(rdram, ctx, hold_span) + hold_least;
}

// The script and the steering up to the zone's coverage: whether it follows,
// with its argument set.
bool covers_zone(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    run_script(rdram, ctx, record);
    stand_still(rdram);
    const uint32_t partner = ai_word(rdram, ai::partner);
    if (partner != no_one && word(rdram, record + player::role) != behaviour_zone &&
        (word(rdram, ai_record_at(partner) + ai::flags) & ai::flag_slot_marked) != 0) {
        mark_partner(rdram, ctx, record);
        return false;
    }
    if (!ai_flag(rdram, zone::flag_zone))
        return false;
    set_arguments(ctx, record);
    return true;
}

} // namespace

// a0 a defending computer player's record: runs its script and steers.
extern "C" void ovl_a_func_80312664(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80312664, 0x80312664) {
        if (!covers_zone(rdram, ctx, low(ctx->r4)))
            return;
        QUARN_CALL(zone, ovl_a_func_80314A3C);
    }
}

// v0 -1 when the offence's players 4-6 all stand on the -z side of its
// player 3 (or are marked), 1 when all on the +z side, else 0.
extern "C" void ovl_a_func_80318300(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t first = first_attacker(rdram);
    const float z3 = float_of(rdram, first + 3, player::pos_z);
    int32_t minus = 0;
    int32_t plus = 0;
    for (uint32_t j = first + 4; j <= first + 6; ++j) {
        const float z = float_of(rdram, j, player::pos_z);
        const bool marked = (word(rdram, ai_record_at(j) + ai::flags) & ai::flag_slot_marked) != 0;
        if (z3 >= z || marked)
            ++minus;
        if (z >= z3 || marked)
            ++plus;
    }
    set_result(ctx, minus == 3 ? no_one : (plus == 3 ? 1 : 0));
}
