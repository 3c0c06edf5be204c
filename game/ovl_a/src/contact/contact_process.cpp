// The player contact process: every tick it refreshes the distance and
// bearing of every pair of players, tests each close pair for a hit (an
// attack's hit segment reaching the other's body axis) and for bodies
// touching, and hands each contact to the handler its hit kind names.
#include "geometry.hpp"

#include <ovl_a/contact_names.hpp>

#include <resumable/resumable.hpp>

#include <cmath>

using namespace ovl_a;
using namespace ovl_a::contact;

namespace {

constexpr uint32_t max_players = 14;
constexpr uint32_t centre_size = 12;
// The body centre is the mean of these bones: the root and the two hips.
constexpr uint32_t centre_bones[] = {0, 10, 13};
constexpr float third = std::bit_cast<float>(0x3EAAAAABu);
constexpr uint32_t axis_bone = 0;

constexpr float hit_range = 24.0f;
constexpr float body_range = 10.0f;
constexpr float reach_margin = 5.0f;
constexpr uint32_t half_turn = 0x200;
constexpr uint32_t angle_mask = 0x3FF;
constexpr uint32_t body_contact = 0;

// The process's frame: the pair's indices and the tick's body centres.
constexpr uint32_t frame_first = outgoing_area;
constexpr uint32_t frame_second = frame_first + 4;
constexpr uint32_t frame_centres = frame_second + 4;
constexpr uint32_t frame_size = frame_centres + centre_size * max_players;

uint32_t centre_at(dideve_context* ctx, uint32_t index) { return low(ctx->r29) + frame_centres + centre_size * index; }

uint32_t count_of(uint8_t* rdram) { return std::min(word(rdram, player_count), max_players); }

bool flagged(uint8_t* rdram, uint32_t record, uint32_t field, uint32_t bits) {
    return (word(rdram, record + field) & bits) != 0;
}

// A player's own cells of the matrices.
void clear_own_cells(uint8_t* rdram, uint32_t i) {
    write_float(rdram, matrix_cell(player_distance, i, i), 0.0f);
    word(rdram, matrix_cell(player_bearing, i, i)) = 0;
}

// The pair's distance both ways, and the arguments of the bearing from the
// first to the second, which the process asks for next.
void measure_pair(uint8_t* rdram, dideve_context* ctx, uint32_t i, uint32_t j) {
    const Point between = read_point(rdram, player_at(i)) - read_point(rdram, player_at(j));
    const float distance = std::sqrt(dot(between, between));
    write_float(rdram, matrix_cell(player_distance, i, j), distance);
    write_float(rdram, matrix_cell(player_distance, j, i), distance);
    set_arguments(ctx, player_at(i), player_at(j));
}

void store_bearing(uint8_t* rdram, uint32_t i, uint32_t j, uint32_t bearing) {
    word(rdram, matrix_cell(player_bearing, i, j)) = bearing;
    word(rdram, matrix_cell(player_bearing, j, i)) = (bearing + half_turn) & angle_mask;
}

void compute_centres(uint8_t* rdram, dideve_context* ctx, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        Point sum{0.0f, 0.0f, 0.0f};
        for (uint32_t bone : centre_bones)
            sum = sum + read_point(rdram, bone_at(player_at(i), bone));
        write_point(rdram, centre_at(ctx, i), third * sum);
    }
}

// Whether the attacker's hit segment reaches the victim's body axis, from
// the root bone to the body centre. A segment whose bones are not two
// different bones of the skeleton has no direction and reaches no one.
bool hit_reaches(uint8_t* rdram, dideve_context* ctx, uint32_t attacker_index, uint32_t victim_index) {
    const uint32_t attacker = player_at(attacker_index);
    const uint32_t bone_a = word(rdram, attacker + player::hit_bone_a);
    const uint32_t bone_b = word(rdram, attacker + player::hit_bone_b);
    if (bone_a >= bones || bone_b >= bones || bone_a == bone_b)
        return false;
    const Segment hit =
        lengthened(read_point(rdram, bone_at(attacker, bone_a)), read_point(rdram, bone_at(attacker, bone_b)),
                   read_float(rdram, attacker + player::hit_ext_a), read_float(rdram, attacker + player::hit_ext_b));
    const Segment axis{read_point(rdram, bone_at(player_at(victim_index), axis_bone)),
                       read_point(rdram, centre_at(ctx, victim_index))};
    return segments_meet(hit, axis, read_float(rdram, attacker + player::hit_radius) + reach_margin);
}

// Hits are tested while neither player is busy, or while either is engaged
// with a partner.
bool hits_tested(uint8_t* rdram, uint32_t first, uint32_t second) {
    const bool busy =
        flagged(rdram, first, player::anim_flags, anim_busy) || flagged(rdram, second, player::anim_flags, anim_busy);
    return !busy || flagged(rdram, first, player::draw_flags, draw_engaged) ||
           flagged(rdram, second, player::draw_flags, draw_engaged);
}

// The pair (i, j) is tested at all: both take part in contact and they are
// close enough.
bool pair_close(uint8_t* rdram, uint32_t i, uint32_t j) {
    return read_float(rdram, matrix_cell(player_distance, i, j)) <= hit_range &&
           !flagged(rdram, player_at(j), player::draw_flags, draw_no_contact);
}

bool attacks(uint8_t* rdram, uint32_t index) { return word(rdram, player_at(index) + player::hit_kind) != 0; }

void set_dispatch(dideve_context* ctx, uint32_t attacker, uint32_t victim, uint32_t kind) {
    set_arguments(ctx, player_at(attacker), player_at(victim), kind);
}

bool bodies_touch(uint8_t* rdram, uint32_t i, uint32_t j) {
    return !flagged(rdram, player_at(i), player::anim_flags, anim_no_body_contact) &&
           !flagged(rdram, player_at(j), player::anim_flags, anim_no_body_contact) &&
           read_float(rdram, matrix_cell(player_distance, i, j)) < body_range;
}

} // namespace

extern "C" void ovl_a_func_8031DFD0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8031DFD0, 0x8031DFD0) {
        open_frame(ctx, frame_size);
        while (true) {
            do {
                set_arguments(ctx, 1);
                QUARN_CALL(tick, process_sleep);
            } while (word(rdram, play_state) == phase_match_start);
            if (as_signed(word(rdram, player_count)) < 1)
                continue;
            // The distance and bearing of every pair; the bearing can stop
            // the thread for good, so the pair's indices stay in the frame.
            for (frame_word(rdram, ctx, frame_first) = 0; frame_word(rdram, ctx, frame_first) < count_of(rdram);
                 frame_word(rdram, ctx, frame_first) += 1) {
                clear_own_cells(rdram, frame_word(rdram, ctx, frame_first));
                for (frame_word(rdram, ctx, frame_second) = frame_word(rdram, ctx, frame_first) + 1;
                     frame_word(rdram, ctx, frame_second) < count_of(rdram);
                     frame_word(rdram, ctx, frame_second) += 1) {
                    measure_pair(rdram, ctx, frame_word(rdram, ctx, frame_first), frame_word(rdram, ctx, frame_second));
                    QUARN_CALL(bearing, func_8028092C);
                    store_bearing(rdram, frame_word(rdram, ctx, frame_first), frame_word(rdram, ctx, frame_second),
                                  low(ctx->r2));
                }
            }
            compute_centres(rdram, ctx, count_of(rdram));
            for (frame_word(rdram, ctx, frame_first) = 0; frame_word(rdram, ctx, frame_first) < count_of(rdram);
                 frame_word(rdram, ctx, frame_first) += 1) {
                if (flagged(rdram, player_at(frame_word(rdram, ctx, frame_first)), player::draw_flags, draw_no_contact))
                    continue;
                for (frame_word(rdram, ctx, frame_second) = frame_word(rdram, ctx, frame_first) + 1;
                     frame_word(rdram, ctx, frame_second) < count_of(rdram);
                     frame_word(rdram, ctx, frame_second) += 1) {
                    if (!pair_close(rdram, frame_word(rdram, ctx, frame_first), frame_word(rdram, ctx, frame_second)))
                        continue;
                    if (hits_tested(rdram, player_at(frame_word(rdram, ctx, frame_first)),
                                    player_at(frame_word(rdram, ctx, frame_second)))) {
                        if (attacks(rdram, frame_word(rdram, ctx, frame_first)) &&
                            hit_reaches(rdram, ctx, frame_word(rdram, ctx, frame_first),
                                        frame_word(rdram, ctx, frame_second))) {
                            set_dispatch(
                                ctx, frame_word(rdram, ctx, frame_first), frame_word(rdram, ctx, frame_second),
                                word(rdram, player_at(frame_word(rdram, ctx, frame_first)) + player::hit_kind));
                            QUARN_CALL(first_hits, ovl_a_func_8031EE20);
                        }
                        // The kind is read again: a handler that cleared it
                        // has answered this pair already.
                        if (attacks(rdram, frame_word(rdram, ctx, frame_second)) &&
                            hit_reaches(rdram, ctx, frame_word(rdram, ctx, frame_second),
                                        frame_word(rdram, ctx, frame_first))) {
                            set_dispatch(
                                ctx, frame_word(rdram, ctx, frame_second), frame_word(rdram, ctx, frame_first),
                                word(rdram, player_at(frame_word(rdram, ctx, frame_second)) + player::hit_kind));
                            QUARN_CALL(second_hits, ovl_a_func_8031EE20);
                        }
                    }
                    if (bodies_touch(rdram, frame_word(rdram, ctx, frame_first),
                                     frame_word(rdram, ctx, frame_second))) {
                        set_dispatch(ctx, frame_word(rdram, ctx, frame_first), frame_word(rdram, ctx, frame_second),
                                     body_contact);
                        QUARN_CALL(bodies, ovl_a_func_8031EE20);
                    }
                }
            }
        }
    }
}
