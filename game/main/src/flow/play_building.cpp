// One side's play built from a custom play: the formation record, the side
// play header and, for the offense, the receivers' compiled routes.
#include "route_compiler.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// Turns a custom play into the records of one side. func_8025032C clears the side's formation
// record and route buffer, lets place_players fill the record, and on offense compiles three
// routes one behind the other into that buffer. Then assign_receivers or assign_defenders writes
// the assignments into the play header, which is finally pointed at the formation record. The
// order matters: assign_defenders edits attribute words that place_players has written, and the
// place of each route list depends on the length of the one before.
constexpr float grid_scale = std::bit_cast<float>(0x40E2E148u); // 7.09
constexpr uint32_t role_blocker = 2;
constexpr uint32_t role_receiver = 6;
constexpr uint32_t receivers = 3;
constexpr uint32_t formation_flag = 0x40;
constexpr uint32_t cleared_attributes = 0x47;
constexpr uint32_t fourth_rusher_bit = 0x80;
// Left out of account when a receiver's flags are tested for being empty, so 0x800 alone counts as
// no route.
constexpr uint16_t assignment_mask = 0x800;
constexpr uint16_t short_route = 0x1000;
constexpr uint16_t long_route = 0x2000;
constexpr uint16_t rush = 0x100;
constexpr uint16_t zone = 0x200;
constexpr uint16_t spy = 0x400;
// The low eleven bits, so the lowest set one is bit 0 to 10.
constexpr uint32_t zone_bits = 0x7FF;
constexpr uint32_t refused = 0xFFFFFFFF;

// Frame: the copied assignment bits, the play, the side, the receiver base,
// the receiver at hand, where its list goes and whether a route was
// refused.
constexpr uint32_t build_frame_size = 0x40;
// Holds as many words as there are receivers, 0x10 to 0x18; build_play follows at 0x1C, so a
// larger count would overwrite it.
constexpr uint32_t build_bits = 0x10; // three words
constexpr uint32_t build_play = 0x1C;
constexpr uint32_t build_side = 0x20;
constexpr uint32_t build_base = 0x24;
constexpr uint32_t build_receiver = 0x28;
constexpr uint32_t build_list = 0x2C;
constexpr uint32_t build_refused = 0x30;

uint32_t waypoint(uint32_t play, uint32_t player, uint32_t index) {
    return play + custom_play::waypoints + custom_play::player_waypoints * player + custom_play::waypoint_size * index;
}
uint16_t waypoint_flags(uint8_t* rdram, uint32_t play, uint32_t player, uint32_t index) {
    return half(rdram, waypoint(play, player, index) + custom_play::waypoint_flags);
}
uint32_t role_of(uint8_t* rdram, uint32_t play, uint32_t player) {
    return byte(rdram, play + custom_play::roles + player);
}
uint32_t formation_record(uint32_t side) { return formation_records + formation_record_size * side; }
uint32_t entry_of(uint32_t side, uint32_t player) { return formation_record(side) + formation_entry::size * player; }
uint32_t header_of(uint32_t side) { return own_play_records + play_header_size * side; }

// The list of a receiver who runs no route.
void write_empty_route(uint8_t* rdram, uint32_t list) {
    // The list is two words long, the length the caller reports for it when it moves on to the
    // next list.
    word(rdram, list) = 1;
    word(rdram, list + 4) = 5;
}

// Loads the argument registers anew, so a caller must have read its own arguments before.
void clear(uint8_t* rdram, dideve_context* ctx, uint32_t address, uint32_t size) {
    set_arguments(ctx, address, 0, size);
    func_800268B0(rdram, ctx);
}

void place_players(uint8_t* rdram, uint32_t play, uint32_t side) {
    for (uint32_t player = 0; player < custom_play::players; ++player) {
        const uint32_t start = waypoint(play, player, 0);
        const uint32_t g0 = byte(rdram, start);
        const uint32_t g1 = byte(rdram, start + 1);
        // Column 10 is the middle: column 15 gives 5 * 7.09 = 35.45, and -35.45 for side 1, whose
        // x is mirrored. y is not mirrored.
        float x = (static_cast<float>(g1) - 10.0f) * grid_scale;
        if (side == 1)
            x = -x;
        float y = (static_cast<float>(g0) - 20.5f) * grid_scale;
        // Row 20 is moved closer to zero: -0.5 * 7.09 = -3.545 becomes -1.045, while row 21 stays
        // at 3.545.
        if (g0 == 20)
            y += 2.5f;
        const uint32_t entry = entry_of(side, player);
        write_float(rdram, entry + formation_entry::x, x);
        write_float(rdram, entry + formation_entry::y, y);
        word(rdram, entry + formation_entry::type_word) =
            word(rdram, player_type_words + 4 * byte(rdram, play + custom_play::types + player));
        word(rdram, entry + formation_entry::role) = role_of(rdram, play, player);
        // The play holds 16 bits, widened with their sign: 0x8000 is stored as 0xFFFF8000.
        word(rdram, entry + formation_entry::attributes) =
            static_cast<uint32_t>(signed_half(rdram, play + custom_play::attributes + 2 * player));
    }
    const uint32_t formation = byte(rdram, play + custom_play::formation);
    // Formations 16 and 32 give player 3 a fixed x. This has to follow the loop, which would write
    // the grid position over it, and the value is the same for both sides.
    const uint32_t moved = entry_of(side, 3) + formation_entry::x;
    if (formation == 16)
        write_float(rdram, moved, -65.6f);
    else if (formation == 32)
        write_float(rdram, moved, -99.0f);
}

// The first role-6 player after player 0, or 0.
uint32_t receiver_base(uint8_t* rdram, uint32_t play) {
    for (uint32_t player = 1; player < custom_play::players; ++player) {
        if (role_of(rdram, play, player) == role_receiver)
            return player;
    }
    // Without such a player the routes are taken from players 0, 1 and 2.
    return 0;
}

void assign_receivers(uint8_t* rdram, uint32_t play, uint32_t header) {
    // k is the player's own number here, 0 to 2, and not counted from receiver_base as the routes
    // are.
    for (uint32_t k = 0; k < receivers; ++k) {
        const uint16_t flags = waypoint_flags(rdram, play, k, 1);
        uint32_t& assignment = word(rdram, header + play_header::assignments + 4 * k);
        // Flags of 0 or 0x800 mean blocking. The other two cases need an exact match, and a value
        // that fits none leaves the header's word as it was.
        if ((flags & ~assignment_mask) == 0)
            assignment = blocking_assignment;
        else if (flags == short_route)
            assignment = short_route_assignment;
        else if (flags == long_route)
            assignment = long_route_assignment;
    }
    word(rdram, header + play_header::offense_routine) = offense_routine;
}

void assign_defenders(uint8_t* rdram, dideve_context* ctx, uint32_t play, uint32_t header) {
    // Counts in player order: the first three rushers get the three copied words in turn, the
    // fourth gets 0x80 and later ones no extra bit.
    uint32_t rushers = 0;
    for (uint32_t player = 0; player < custom_play::players; ++player) {
        uint32_t& assignment = word(rdram, header + play_header::assignments + 4 * player);
        if (role_of(rdram, play, player) == role_blocker) {
            assignment = blocking_assignment;
            // A player of role 2 keeps the attributes from the play untouched.
            continue;
        }
        uint32_t& attributes = word(rdram, entry_of(1, player) + formation_entry::attributes);
        // Drops the bits of 0x47 that came with the play before a rusher's bit is added; the
        // others stay.
        attributes &= ~cleared_attributes;
        const uint16_t flags = waypoint_flags(rdram, play, player, 1);
        if (flags == rush) {
            if (rushers < receivers)
                attributes |= frame_word(rdram, ctx, build_bits + 4 * rushers);
            else if (rushers == receivers)
                attributes |= fourth_rusher_bit;
            rushers += 1;
        }
        if (flags == zone) {
            const uint32_t bits = waypoint_flags(rdram, play, player, 2) & zone_bits;
            // Picks the table entry by the lowest set bit: 0x14 has bit 2 lowest, so n = 3. No bit
            // gives entry 0, and bit 10 gives 11, so the table needs twelve entries.
            const uint32_t n = bits == 0 ? 0 : static_cast<uint32_t>(std::countr_zero(bits)) + 1;
            assignment = word(rdram, zone_assignments + 4 * n);
        } else if (flags == rush) {
            assignment = rush_assignment;
        } else if (flags == spy) {
            assignment = spy_assignment;
        } else {
            // Also taken by combined flags, as the tests above ask for equality: 0x300 is neither
            // rush nor zone.
            assignment = blocking_assignment;
        }
    }
}

} // namespace

// a0 custom play, a1 side (0 offense, 1 defense); v0 = 0, or -1 when a
// receiver's route was refused (it stands still instead).
extern "C" void func_8025032C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025032C, 0x8025032C) {
        {
            // Both are read first, since clear below overwrites the registers they came in.
            const uint32_t play = low(ctx->r4);
            const uint32_t side = low(ctx->r5);
            open_frame(ctx, build_frame_size);
            for (uint32_t i = 0; i < receivers; ++i)
                frame_word(rdram, ctx, build_bits + 4 * i) = word(rdram, assignment_bits + 4 * i);
            frame_word(rdram, ctx, build_play) = play;
            frame_word(rdram, ctx, build_side) = side;
            frame_word(rdram, ctx, build_base) = receiver_base(rdram, play);
            frame_word(rdram, ctx, build_receiver) = 0;
            frame_word(rdram, ctx, build_list) = route_buffers + route_buffer_size * side;
            frame_word(rdram, ctx, build_refused) = 0;
            clear(rdram, ctx, formation_record(side), formation_record_size);
            clear(rdram, ctx, route_buffers + route_buffer_size * side, route_buffer_size);
            place_players(rdram, play, side);
        }
        // The side is part of the test, so the defense compiles no routes and goes straight on to
        // the assignments.
        while (frame_word(rdram, ctx, build_side) == 0 && frame_word(rdram, ctx, build_receiver) < receivers) {
            {
                const uint32_t player = frame_word(rdram, ctx, build_base) + frame_word(rdram, ctx, build_receiver);
                const uint32_t list = frame_word(rdram, ctx, build_list);
                // The header gets the list's address before the list is written; all three
                // pointers are set even when a route is refused.
                word(rdram, header_of(0) + play_header::routes + 4 * frame_word(rdram, ctx, build_receiver)) = list;
                // A receiver past the seventh player, or a route that never
                // ends, would be read from data that is no route of this play.
                if (player >= custom_play::players ||
                    !route_ends_in_bounds(rdram, waypoint(frame_word(rdram, ctx, build_play), player, 0)))
                    frame_word(rdram, ctx, build_refused) = 1;
                set_arguments(ctx, waypoint(frame_word(rdram, ctx, build_play), player, 0), list);
            }
            // Only a number past the last player takes the empty list here: with the first
            // receiver at 5, the third would be player 7. A route that fails the bounds test still
            // goes to func_80250884.
            if (frame_word(rdram, ctx, build_base) + frame_word(rdram, ctx, build_receiver) < custom_play::players) {
                QUARN_CALL(route, func_80250884);
            } else {
                write_empty_route(rdram, low(ctx->r5));
                set_result(ctx, 2);
            }
            // The result is a length in words, so the next list starts right behind this one: 2
            // words move it on by 8 bytes.
            frame_word(rdram, ctx, build_list) += 4 * low(ctx->r2);
            frame_word(rdram, ctx, build_receiver) += 1;
        }
        {
            const uint32_t play = frame_word(rdram, ctx, build_play);
            const uint32_t side = frame_word(rdram, ctx, build_side);
            const uint32_t header = header_of(side);
            if (side == 0)
                assign_receivers(rdram, play, header);
            else
                assign_defenders(rdram, ctx, play, header);
            word(rdram, header + play_header::formation) = formation_record(side);
            // Formation 16 is stored as 0x10 | 0x40 = 0x50.
            word(rdram, header + play_header::formation_byte) =
                byte(rdram, play + custom_play::formation) | formation_flag;
            // Read from the frame before it is closed. A refusal changes only this result: the
            // formation record and header have been filled all the same.
            set_result(ctx, frame_word(rdram, ctx, build_refused) != 0 ? refused : 0);
            close_frame(ctx, build_frame_size);
        }
    }
}
