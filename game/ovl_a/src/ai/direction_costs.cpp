// The costs the behaviours hand to the stick choice: a candidate point is
// cheaper the better it serves the player's aim, and dear where it crowds
// teammates, meets opponents or heads for a side line.
#include "../ovl_a_code.hpp"

#include <ovl_a/ai_names.hpp>

#include <bit>
#include <cmath>

using namespace ovl_a;

namespace {

constexpr uint32_t no_player = 0xFFFFFFFF;
// Three separate bits. An opponent with any one of them set loses the wider of the two proximity
// terms in carrier_cost but still counts inside `contact`.
constexpr uint32_t out_of_the_play = 0xC00080;
constexpr int32_t carrier_in_the_open = 5;
constexpr int32_t event_ticks = 179;
constexpr float crowding = std::bit_cast<float>(0x41BB3333u); // 23.4
// The literal 62.4f would round to 0x4279999A, one step higher, so the bits are spelled out to
// keep this exact value.
constexpr float contact = std::bit_cast<float>(0x42799999u);  // 62.4
constexpr float pressure = std::bit_cast<float>(0x42BB3333u); // 93.6
// Field units per yard. The radii here are multiples of it: 23.4 is 3 yards, 62.4 is 8, 78 is 10
// and 93.6 is 12.
constexpr float yard = std::bit_cast<float>(0x40F9999Au);     // 7.8
constexpr float threat = 78.0f;
// Just above the most one opponent can add in carrier_cost: at distance 0 that is 62.4² + 78² =
// 9977.76. Two close opponents can still outweigh it.
constexpr float side_line_cost = 10000.0f;
constexpr float passer_side_line_cost = 1000.0f;

// `player` is a record address, while the carrier, chaser and partner words hold indices that must
// go through player_at first.
struct Candidate {
    uint32_t player;
    float x;
    float z;
};

// The coordinates arrive as float bit patterns in integer registers, so they are reinterpreted,
// not converted.
Candidate candidate(dideve_context* ctx) { return {low(ctx->r4), bits_float(low(ctx->r5)), bits_float(low(ctx->r6))}; }

float coordinate(uint8_t* rdram, uint32_t record, uint32_t field) { return read_float(rdram, record + field); }

float distance_to(uint8_t* rdram, const Candidate& at, uint32_t record) {
    const float dx = at.x - coordinate(rdram, record, player::pos_x);
    const float dz = at.z - coordinate(rdram, record, player::pos_z);
    return std::sqrt(dx * dx + dz * dz);
}

float square(float value) { return value * value; }

uint32_t team_of(uint8_t* rdram, uint32_t record) { return word(rdram, record + player::team); }
float side_sign(uint8_t* rdram, uint32_t record) { return team_of(rdram, record) == 0 ? 1.0f : -1.0f; }

// Calls `add` with each other player of the own side, or with each player of
// the other side.
template <typename Add>
void for_teammates(uint8_t* rdram, uint32_t own, Add add) {
    // Each side's indices are contiguous, so the team word must be 0 or 1; for_opponents relies on
    // this too when it takes 1 - team.
    const uint32_t first = players_per_team * team_of(rdram, own);
    for (uint32_t index = first; index < first + players_per_team; ++index)
        if (index != word(rdram, own + player::index))
            add(player_at(index));
}
template <typename Add>
void for_opponents(uint8_t* rdram, uint32_t own, Add add) {
    const uint32_t first = players_per_team * (1 - team_of(rdram, own));
    for (uint32_t index = first; index < first + players_per_team; ++index)
        add(player_at(index));
}

// A step out toward the side line past `limit`.
bool toward_side_line(uint8_t* rdram, const Candidate& at, uint32_t limit) {
    const double z = std::fabs(static_cast<double>(at.z));
    // Standing still never counts, since the distance must grow, so a player already past the
    // limit can stay or come back in without this cost.
    return z >= read_double(rdram, limit) && std::fabs(at.z) > std::fabs(coordinate(rdram, at.player, player::pos_z));
}

float pursuit_cost(uint8_t* rdram, const Candidate& at) {
    float cost = 0.0f;
    for_teammates(rdram, at.player, [&](uint32_t mate) {
        const float d = distance_to(rdram, at, mate);
        if (d < crowding)
            cost += square(crowding - d);
    });
    uint32_t target = word(rdram, ball_carrier);
    const bool carrier = target != no_player;
    // With no carrier the ball's target player is chased instead; if there is neither, only
    // crowding and the side line shape the cost.
    if (!carrier)
        target = word(rdram, ball_target);
    if (target != no_player) {
        const uint32_t record = player_at(target);
        const float dx = at.x - coordinate(rdram, record, player::pos_x);
        const float dz = at.z - coordinate(rdram, record, player::pos_z);
        // A carrier in the open is cut off across the field first.
        if (carrier && signed_word(rdram, record + player::mode) == carrier_in_the_open)
            cost += dx * dx + 6.0f * (dz * dz);
        else
            cost += dx * dx + dz * dz;
    }
    if (toward_side_line(rdram, at, pursuit_side_line))
        cost += side_line_cost;
    return cost;
}

float passer_cost(uint8_t* rdram, const Candidate& at) {
    float cost = 0.0f;
    const int32_t chasers = signed_word(rdram, chaser_count);
    for (int32_t k = 0; k < chasers; ++k) {
        const float d = distance_to(rdram, at, player_at(word(rdram, chaser_list + 4 * static_cast<uint32_t>(k))));
        if (d < contact)
            cost += square(contact - d);
        if (word(rdram, chaser_flags + 4 * static_cast<uint32_t>(k)) == 0 && d < pressure)
            cost += square(pressure - d);
    }
    const int32_t scrimmage = signed_word(rdram, scrimmage_yard);
    // Side 1's yards are mirrored to count from side 0's end: scrimmage 30 becomes 70, so the line
    // lies at 7.8 * 70 - half_field.
    const int32_t from_side_0 = word(rdram, offense_team) == 0 ? scrimmage : 100 - scrimmage;
    const float line = yard * static_cast<float>(from_side_0) - half_field;
    // An absolute distance, so a point past the line is charged like one equally far behind it.
    const float behind = std::fabs(line - at.x);
    const float depth = read_float(rdram, defense_plan + plan::cover_depth);
    if (behind > depth) {
        const float beyond = behind - depth;
        // Cubic growth keeps small overruns cheap: 1 unit past the plan's depth costs 10, 5 units
        // cost 1250.
        cost += 10.0f * (beyond * beyond * beyond);
    }
    if (toward_side_line(rdram, at, passer_side_line))
        cost += passer_side_line_cost;
    const float room =
        std::fabs(static_cast<float>(read_double(rdram, passer_room) - std::fabs(static_cast<double>(at.z))));
    // Applies once the point is nearer to the `passer_room` line than to scrimmage: room 20 and
    // behind 50 cost 30² = 900.
    if (room < behind)
        cost += square(behind - room);
    const int32_t selector = signed_word(rdram, defense_plan + plan::pursuit_word);
    if (signed_word(rdram, frame_counter) - signed_word(rdram, player_event_frame) <= event_ticks && selector != 0) {
        // The selector's sign picks the favoured half of the field and its size scales z. With -2,
        // which the defence's set-up writes, side 0 pays nothing from z = -39 outward, but 98² =
        // 9604 at z = 10.
        const float across = side_sign(rdram, at.player) * static_cast<float>(selector) * at.z;
        if (across < threat)
            cost += square(threat - across);
    }
    return cost;
}

float level_cost(uint8_t* rdram, const Candidate& at) {
    float cost = 0.0f;
    // Read from the current AI record, not from a0, so that record must belong to the player being
    // scored. A negative partner means none.
    const int32_t partner = signed_word(rdram, word(rdram, current_ai_record) + ai::partner);
    if (partner >= 0) {
        const float dz = std::fabs(at.z - coordinate(rdram, player_at(static_cast<uint32_t>(partner)), player::pos_z));
        // Quadratic near the partner's z and linear beyond; both forms give 1225 at 35, so the
        // cost has no jump.
        cost = dz > 35.0f ? dz * 35.0f : dz * dz;
    }
    for_teammates(rdram, at.player, [&](uint32_t mate) {
        // Depth counts half as much as x, so teammates must keep further apart in z: 20 units
        // clear the penalty there, 10 along x.
        const float m = 0.5f * std::fabs(at.z - coordinate(rdram, mate, player::pos_z)) +
                        std::fabs(at.x - coordinate(rdram, mate, player::pos_x));
        if (m < 10.0f)
            cost += (10.0f - m) * 1000.0f;
    });
    return cost;
}

float carrier_cost(uint8_t* rdram, const Candidate& at) {
    const float sign = side_sign(rdram, at.player);
    const float own_x = coordinate(rdram, at.player, player::pos_x);
    // Side 0 gains ground toward positive x, side 1 toward negative. Each unit gained takes off
    // 300, so 2 units cancel the 600 and longer steps go negative, which is fine because the
    // choice takes the lowest cost.
    float cost = (own_x - at.x) * 300.0f * sign + 600.0f;
    for_opponents(rdram, at.player, [&](uint32_t opponent) {
        const float d = distance_to(rdram, at, opponent);
        if (d < contact)
            cost += square(contact - d);
        if ((word(rdram, opponent + player::anim_flags) & out_of_the_play) == 0 && d < threat)
            cost += square(threat - d);
    });
    for_teammates(rdram, at.player, [&](uint32_t mate) {
        if (distance_to(rdram, at, mate) <= 12.0f)
            cost += 100.0f;
    });
    // Strict, so standing still or moving straight across the field is not charged as lost ground.
    if (sign * at.x < sign * own_x)
        cost += side_line_cost;
    if (toward_side_line(rdram, at, carrier_side_line))
        cost += side_line_cost;
    return cost;
}

} // namespace

// The scoring functions: a0 the player record, a1 and a2 the candidate's x
// and z (f32), a3 its stick code; f0 the cost.
extern "C" void ovl_a_func_803172F8(uint8_t* rdram, dideve_context* ctx) {
    // The stick choice calls these entries by address, once for standing still and once per
    // direction, and reads f0 right after. The stick code in a3 plays no part in the cost.
    ctx->f0.fl = pursuit_cost(rdram, candidate(ctx));
}
extern "C" void ovl_a_func_803174FC(uint8_t* rdram, dideve_context* ctx) {
    ctx->f0.fl = passer_cost(rdram, candidate(ctx));
}
extern "C" void ovl_a_func_80317860(uint8_t* rdram, dideve_context* ctx) {
    ctx->f0.fl = level_cost(rdram, candidate(ctx));
}
extern "C" void ovl_a_func_80317994(uint8_t* rdram, dideve_context* ctx) {
    ctx->f0.fl = carrier_cost(rdram, candidate(ctx));
}
