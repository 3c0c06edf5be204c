// Maintenance that screens and overlay changes call: forget every image, or
// drop the unlocked or the locked ones to a count of 0.
#include "image_records.hpp"

using namespace main_segment;

namespace {

// Count 1 and one release: the next collections free the image.
void drop(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    half(rdram, record + image::count) = 1;
    set_arguments(ctx, record);
    func_80275F34(rdram, ctx);
}

} // namespace

extern "C" void func_80276308(uint8_t* rdram, dideve_context* ctx) {
    if (low(ctx->r4) == 0)
        func_80276810(rdram, ctx);
    else if (low(ctx->r4) == 2)
        func_80276970(rdram, ctx);
    else
        func_802768A4(rdram, ctx);
}

// Every loaded record joins the free list in front of the records already
// there, and the image heap starts empty.
extern "C" void func_80276810(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t loaded = word(rdram, image_loaded_list);
    if (loaded != 0) {
        uint32_t last = loaded;
        for (uint32_t at = loaded; at != 0; at = word(rdram, at + image::next)) {
            half(rdram, at + image::count) = 0;
            last = at;
        }
        const uint32_t free = word(rdram, image_free_list);
        word(rdram, last + image::next) = free;
        if (free != 0)
            word(rdram, free + image::prev) = last;
        word(rdram, image_free_list) = loaded;
        word(rdram, image_loaded_list) = 0;
    }
    func_80014714(rdram, ctx);
}

extern "C" void func_802768A4(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t at = word(rdram, image_loaded_list); at != 0; at = word(rdram, at + image::next)) {
        if (!image_locked(rdram, at))
            drop(rdram, ctx, at);
    }
}

extern "C" void func_80276970(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t at = word(rdram, image_loaded_list); at != 0; at = word(rdram, at + image::next)) {
        if (!image_locked(rdram, at))
            continue;
        half(rdram, at + image::flags) &= static_cast<uint16_t>(~image::locked);
        drop(rdram, ctx, at);
    }
}
