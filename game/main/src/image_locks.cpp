// Locks: a locked image survives any number of releases.
#include "image_records.hpp"

using namespace main_segment;

namespace {

// Record 0 (an image that could not be had) has no flags to change.
void set_lock(uint8_t* rdram, uint32_t record, bool locked) {
    // Without this return, the flag write would land at the bare offset image::flags, outside any
    // record.
    if (record == 0)
        return;
    uint16_t& flags = half(rdram, record + image::flags);
    // The other flag bits and the count stay as they are. func_80275F34 skips a locked record,
    // while the collection step func_80275FC0 looks at the count alone.
    flags = locked ? static_cast<uint16_t>(flags | image::locked) : static_cast<uint16_t>(flags & ~image::locked);
}

// Keys compare sign-extended from 16 bits.
bool key_selected(uint8_t* rdram, uint32_t record, uint32_t id, uint32_t mask) {
    // A key of 0xFFFF reads as 0xFFFFFFFF, so under a full mask it matches id 0xFFFFFFFF and not
    // 0x0000FFFF.
    return selected(static_cast<uint32_t>(signed_half(rdram, record + image::key)), id, mask);
}

} // namespace

extern "C" void func_8027635C(uint8_t* rdram, dideve_context* ctx) { set_lock(rdram, low(ctx->r4), true); }

extern "C" void func_8027641C(uint8_t* rdram, dideve_context* ctx) { set_lock(rdram, low(ctx->r4), false); }

// a0 is the id and a1 the mask; 0 for both selects every loaded record.
extern "C" void func_802763AC(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t at = word(rdram, image_loaded_list); at != 0; at = word(rdram, at + image::next)) {
        if (key_selected(rdram, at, low(ctx->r4), low(ctx->r5)))
            set_lock(rdram, at, true);
    }
}

extern "C" void func_80276478(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t at = word(rdram, image_loaded_list); at != 0; at = word(rdram, at + image::next)) {
        if (image_locked(rdram, at) && key_selected(rdram, at, low(ctx->r4), low(ctx->r5)))
            set_lock(rdram, at, false);
    }
}

// A nonzero a0 makes image_record_block_size answer the size of one record instead of
// records_per_block of them.
extern "C" void func_80275800(uint8_t* rdram, dideve_context* ctx) { word(rdram, image_single_records) = low(ctx->r4); }
