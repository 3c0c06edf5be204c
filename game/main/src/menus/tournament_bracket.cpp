// The tournament bracket: loading a record, the open matches (pairings
// whose two sides are known and that are not decided yet) ordered by stage,
// and the node lookups the tournament screens use.
#include "menu_code.hpp"

#include <main_segment/tournament.hpp>

using namespace main_segment;
using namespace main_segment::tournament;

namespace {

// A name without its terminating zero inside its field is cut at the
// field's end, so that nothing prints past it.
void terminate_name(uint8_t* rdram, uint32_t address, uint32_t size) {
    for (uint32_t i = 0; i < size; ++i)
        if (byte(rdram, address + i) == 0)
            return;
    byte(rdram, address + size - 1) = 0;
}

uint32_t node_index(uint32_t address) { return (address - nodes) / node_size; }

} // namespace

extern "C" void func_802608D0(uint8_t*, dideve_context* ctx) { set_result(ctx, record); }

// a0 a saved record: it becomes the tournament, which counts as loaded.
extern "C" void func_802608DC(uint8_t* rdram, dideve_context* ctx) {
    copy_bytes(rdram, record, low(ctx->r4), record_size);
    terminate_name(rdram, record, name_size);
    for (uint32_t i = 0; i < participant_count; ++i)
        terminate_name(rdram, participant(i), participant_name_size);
    word(rdram, state) = loaded;
}

extern "C" void func_80260938(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, word(rdram, state)); }

// a0 include flag: lists the open matches, and with the flag also those
// whose first side is still to be decided; v0 the number listed.
extern "C" void func_8026120C(uint8_t* rdram, dideve_context* ctx) {
    const bool include_waiting = low(ctx->r4) != 0;
    for (uint32_t slot = 0; slot < open_match_slots; ++slot)
        word(rdram, open_matches + 4 * slot) = 0;
    uint32_t count = 0;
    for (uint32_t i = 0; i < node_count && count < open_match_slots; ++i) {
        const uint32_t node = node_address(i);
        if (child(rdram, node, first_child) == none || child(rdram, node, second_child) == none)
            continue;
        const bool first_known = child_occupant(rdram, node, first_child) != none;
        const bool second_known = child_occupant(rdram, node, second_child) != none;
        const bool listed =
            first_known ? second_known && occupant_of(rdram, node) == none : second_known && include_waiting;
        if (listed)
            word(rdram, open_matches + 4 * count++) = node;
    }
    func_8026130C(rdram, ctx);
    set_result(ctx, count);
}

// Orders the open matches by stage: the first round's nodes (index 3 on),
// then the semi-finals (1 and 2), then the final, each in the order listed.
extern "C" void func_8026130C(uint8_t* rdram, dideve_context*) {
    uint32_t listed[open_match_slots] = {};
    for (uint32_t slot = 0; slot < open_match_slots; ++slot)
        listed[slot] = word(rdram, open_matches + 4 * slot);
    uint32_t next = 0;
    const auto pass = [&](auto belongs) {
        for (uint32_t address : listed)
            if (address != 0 && belongs(node_index(address)))
                word(rdram, open_matches + 4 * next++) = address;
    };
    pass([](uint32_t index) { return index >= 3; });
    pass([](uint32_t index) { return index == 1 || index == 2; });
    pass([](uint32_t index) { return index == 0; });
}

// a0 node: v0 = 1 while either side of its pairing is undecided.
extern "C" void func_802614CC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t node = low(ctx->r4);
    const bool waiting =
        child_occupant(rdram, node, first_child) == none || child_occupant(rdram, node, second_child) == none;
    set_result(ctx, waiting ? 1 : 0);
}

extern "C" void func_80260944(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, word(rdram, open_matches + 4 * word(rdram, chosen_match)));
}

// a0 participant: the first node it occupies, or the final's last node.
extern "C" void func_80261520(uint8_t* rdram, dideve_context* ctx) {
    const int32_t wanted = as_signed(low(ctx->r4));
    for (uint32_t i = 0; i < node_count; ++i) {
        if (node_byte(rdram, node_address(i), occupant) == wanted) {
            set_result(ctx, node_address(i));
            return;
        }
    }
    set_result(ctx, node_address(node_count - 1));
}
