// The tournament record's bracket: a fresh tournament with default entrant
// names and the full eight-entrant bracket, the bracket cut down to an
// entrant count, and the entrants seeded into its slots, all from the
// overlay's data image.
#include "../ovl_c_code.hpp"

using namespace ovl_c;
using main_segment::tournament::child;
using main_segment::tournament::first_child;
using main_segment::tournament::node_count;
using main_segment::tournament::node_size;
using main_segment::tournament::none;
using main_segment::tournament::parent;
using main_segment::tournament::second_child;

namespace {

// Nodes 1..6 are the games a smaller bracket turns into leaf slots.
constexpr uint32_t last_detachable = 6;

// Node k of the bracket at `nodes` stops being a game: its children lose
// their parent and it loses its children. A child byte that names no node
// (the template comes from the user's ROM) is left alone.
void detach(uint8_t* rdram, uint32_t nodes, uint32_t k) {
    const uint32_t node = nodes + node_size * k;
    for (uint32_t field : {first_child, second_child}) {
        const int32_t index = child(rdram, node, field);
        if (index != none)
            byte(rdram, nodes + node_size * static_cast<uint32_t>(index) + parent) = 0xFF;
    }
    byte(rdram, node + second_child) = 0xFF;
    byte(rdram, node + first_child) = 0xFF;
}

} // namespace

// Resets the tournament: a cleared record, no tournament in progress,
// default entrant names and the full bracket.
extern "C" void ovl_c_func_802F2490(uint8_t* rdram, dideve_context* ctx) {
    open_frame(ctx, outgoing_area);
    call_with(rdram, ctx, func_800268B0, tournament::record, 0, tournament::record_size);
    half(rdram, tournament_side_half) = 0;
    word(rdram, tournament::state) = 0;
    for (uint32_t i = 0; i < tournament::participant_count; ++i)
        call_with(rdram, ctx, sprintf_dideve, tournament::participant(i), entrant_name_format, i + 1);
    call_with(rdram, ctx, ovl_c_func_802F2524, tournament::nodes);
    close_frame(ctx, outgoing_area);
}

// a0 = the node array: the template's bytes, byte by byte, as the
// destination need not be word aligned.
extern "C" void ovl_c_func_802F2524(uint8_t* rdram, dideve_context* ctx) {
    copy_bytes(rdram, low(ctx->r4), bracket_template, bracket_template_size);
}

// Seeds the entrants: a0 = the record; each node takes its entrant byte
// from the seeding row of the record's entrant count.
extern "C" void ovl_c_func_802F25FC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    const int32_t count = signed_half(rdram, record + 0x06);
    const uint32_t row = seeding_table + static_cast<uint32_t>(node_count * count);
    for (uint32_t k = 0; k < node_count; ++k)
        byte(rdram, record + 0x1EC + node_size * k) = byte(rdram, row + k);
}

// a0 = the node array, a1 = the entrant count: the template with the games
// a smaller count does not play turned into leaf slots, from node 6 down.
extern "C" void ovl_c_func_802F263C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t nodes = low(ctx->r4);
    const int32_t count = as_signed(low(ctx->r5));
    call_with(rdram, ctx, ovl_c_func_802F2524, nodes);
    for (uint32_t k = last_detachable; k >= 1 && count < static_cast<int32_t>(k) + 2; --k)
        detach(rdram, nodes, k);
}
