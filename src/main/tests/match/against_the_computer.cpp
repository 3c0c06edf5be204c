/*
 * Builds a controller hold that decides afresh at each read, from the match words in console RAM,
 * whether to chase a carrier, go for a loose ball or defer to the caller's hold. Chasing adds a
 * pull towards the carrier to pushes away from nearby players of his side, and steers at a point
 * along the sum. Only the stuck-detection state lasts between reads; it sits behind a shared
 * pointer, so copies of the returned hold share it.
 */
#include "against_the_computer.hpp"

#include "console_view.hpp"

#include <main_segment/names.hpp>
#include <ovl_a/ai_names.hpp>
#include <ovl_a/names.hpp>

#include <bit>
#include <cmath>
#include <memory>

namespace match_test {

namespace {

constexpr int32_t players_per_side = 7;
constexpr int32_t phase_live = 2;
// Team-mates of the carrier nearer than this bend the chaser's way.
constexpr float avoid_reach = 45.0f;
// A chaser held up this many reads turns off to a side for a while.
constexpr long held_up_reads = 30;
constexpr int turn_off_reads = 40;

// The player the human of side 0 runs, and the ball: where it is, its
// fall, where it comes down.
using main_segment::controlled_player;
constexpr uint32_t ball_x = main_segment::ball + ovl_a::ball_field::pos_x;
constexpr uint32_t ball_z = main_segment::ball + ovl_a::ball_field::pos_z;
constexpr uint32_t ball_velocity_y = main_segment::ball + ovl_a::ball_field::vel_y;
constexpr uint32_t ball_land_x = main_segment::ball + ovl_a::ball_field::land_x;
constexpr uint32_t ball_land_z = main_segment::ball + ovl_a::ball_field::land_z;

float real_at(uint8_t* rdram, uint32_t address) { return std::bit_cast<float>(word_at(rdram, address)); }

// Position and read number of the last progress sample, and the chase calls left in a turn aside.
struct Chase {
    Spot at{0.0f, 0.0f};
    long since = 0;
    int turning_off = 0;
};

Pads chase(uint8_t* rdram, Chase& chase, long reads, int32_t chaser, int32_t carrier) {
    const Spot from = player_spot(rdram, chaser);
    const Spot target = player_spot(rdram, carrier);
    float dx = target.x - from.x, dz = target.z - from.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    // Also keeps the division below away from a zero length.
    if (length < 1.0f)
        return Pads{};
    dx /= length;
    dz /= length;
    for (int32_t k = players_per_side; k < 2 * players_per_side; ++k) {
        if (k == carrier)
            continue;
        const Spot other = player_spot(rdram, k);
        const float ox = from.x - other.x, oz = from.z - other.z;
        const float distance = std::sqrt(ox * ox + oz * oz);
        if (distance < 1.0f || distance > avoid_reach)
            continue;
        // The push fades to nothing at the edge of the reach: at distance 15 it is 30 / 45 * 3 =
        // 2, twice the unit pull towards the carrier.
        const float push = (avoid_reach - distance) / avoid_reach * 3.0f;
        dx += push * ox / distance;
        dz += push * oz / distance;
    }
    if (reads - chase.since > held_up_reads) {
        const float moved = std::fabs(from.x - chase.at.x) + std::fabs(from.z - chase.at.z);
        // A sample can fall due inside a turn, since 30 is less than 40; the zero check keeps it
        // from restarting the count.
        if (moved < 2.0f && chase.turning_off == 0)
            chase.turning_off = turn_off_reads;
        chase.at = from;
        chase.since = reads;
    }
    if (chase.turning_off > 0) {
        --chase.turning_off;
        // This is the heading turned by 135 degrees: (1, 0) becomes (-1, 1), back and to one side.
        return steer(rdram, 0, from, {from.x + 10.0f * (-dz - dx), from.z + 10.0f * (dx - dz)});
    }
    return steer(rdram, 0, from, {from.x + 10.0f * dx, from.z + 10.0f * dz});
}

} // namespace

Hold against_the_computer(Hold otherwise) {
    auto chasing = std::make_shared<Chase>();
    return [otherwise, chasing](uint8_t* rdram, long reads) {
        const MatchState state = match_state(rdram);
        const int32_t chaser = signed_at(rdram, controlled_player);
        // A negative player number must not reach the position lookups below.
        if (state.phase != phase_live || chaser < 0)
            return otherwise(rdram, reads);
        if (state.holder >= players_per_side)
            return chase(rdram, *chasing, reads, chaser, state.holder);
        if (state.holder < 0) {
            // Zero vertical speed counts as lying on the ground; otherwise the landing spot is the
            // target.
            const bool landed = real_at(rdram, ball_velocity_y) == 0.0f;
            const Spot to = landed ? Spot{real_at(rdram, ball_x), real_at(rdram, ball_z)}
                                   : Spot{real_at(rdram, ball_land_x), real_at(rdram, ball_land_z)};
            return steer(rdram, 0, player_spot(rdram, chaser), to);
        }
        // Holders 0 to 6 are the human's own side.
        return otherwise(rdram, reads);
    };
}

} // namespace match_test
