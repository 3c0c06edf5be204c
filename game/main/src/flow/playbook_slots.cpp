// The four custom playbook slots: a slot's address, a playbook copied into
// a slot, and the slot that holds a player's key.
#include "../main_code.hpp"

using namespace main_segment;

namespace {

constexpr uint32_t slot_count = 4;
constexpr uint32_t name_length = 6;
constexpr uint32_t pin_length = 4;

// Frame of the search: the key built from the name and the PIN.
constexpr uint32_t search_frame_size = 0x28;
constexpr uint32_t search_key = 0x10; // 12 bytes

uint32_t slot_address(uint32_t slot) { return playbook_slots + playbook_size * slot; }

} // namespace

// a0 slot; v0 its address, v1 the first slot's.
extern "C" void func_80250ED0(uint8_t*, dideve_context* ctx) {
    set_result(ctx, slot_address(low(ctx->r4)));
    ctx->r3 = sign_extend(playbook_slots);
}

// a0 slot, a1 the playbook; v0 = 0.
extern "C" void func_80250DEC(uint8_t* rdram, dideve_context* ctx) {
    copy_bytes(rdram, slot_address(low(ctx->r4)), low(ctx->r5), playbook_size);
    set_result(ctx, 0);
}

// a0 name, a1 four PIN characters; v0 the first slot whose key is the
// name's six characters (zero bytes as spaces) and the PIN, or -1.
extern "C" void func_80250EFC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t name = low(ctx->r4);
    const uint32_t pin = low(ctx->r5);
    open_frame(ctx, search_frame_size);
    const uint32_t key = low(ctx->r29) + search_key;
    for (uint32_t i = 0; i < name_length; ++i) {
        const uint8_t character = byte(rdram, name + i);
        byte(rdram, key + i) = character == 0 ? ' ' : character;
    }
    copy_bytes(rdram, key + name_length, pin, pin_length);
    uint32_t found = 0xFFFFFFFF;
    for (uint32_t slot = 0; slot < slot_count && found == 0xFFFFFFFF; ++slot) {
        set_arguments(ctx, key, slot_address(slot), playbook::plays);
        func_800270F0(rdram, ctx);
        if (low(ctx->r2) == 0)
            found = slot;
    }
    close_frame(ctx, search_frame_size);
    set_result(ctx, found);
}
