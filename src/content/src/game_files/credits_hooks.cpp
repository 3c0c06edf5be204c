// The product's credits page, shown once a run among the game's own pages
// by the game's own screen-image routine. That routine waits on the screen
// while the page shows, so the hook records its call like game code does,
// and keeps what it must restore in a frame on the console stack: a save
// state made on the page resumes there.
#include <content/game_files.hpp>
#include <content/team_select_hooks.hpp>

#include <resumable/resumable.hpp>

#include <ovl_b/attract_names.hpp>

#include <atomic>
#include <cstddef>
#include <cstring>

namespace {

using dideve::sign_extend;
using dideve::memory::word;

// The front-end overlay's routine that draws a full-screen image for a
// while, and where on the screen it is asked to put this one.
using ovl_b::picture_page_routine;
constexpr uint64_t page_x = 30;
constexpr uint64_t page_y = 240;

// The frame: the callee's argument area, then every register as it was.
constexpr uint32_t frame_registers = 0x10;
constexpr uint32_t frame_floats = frame_registers + 32 * 8;
constexpr uint32_t frame_hi = frame_floats + 32 * 8;
constexpr uint32_t frame_lo = frame_hi + 8;
constexpr uint32_t frame_status = frame_lo + 8;
constexpr uint32_t frame_fr_mode = frame_status + 4;
constexpr uint32_t frame_size = (frame_fr_mode + 4 + 7) / 8 * 8;
// The register file holds the 32 general and then the 32 float registers.
constexpr std::size_t general_at = offsetof(dideve_context, r0);
constexpr std::size_t floats_at = offsetof(dideve_context, f0);

std::atomic<bool> credits_shown{false};
std::atomic<bool> credits_pass{false};

void put64(uint8_t* rdram, uint32_t address, uint64_t value) {
    word(rdram, address) = static_cast<uint32_t>(value >> 32);
    word(rdram, address + 4) = static_cast<uint32_t>(value);
}

uint64_t get64(uint8_t* rdram, uint32_t address) {
    return static_cast<uint64_t>(word(rdram, address)) << 32 | word(rdram, address + 4);
}

uint64_t register_at(const dideve_context* ctx, std::size_t offset) {
    uint64_t value = 0;
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(ctx) + offset, sizeof value);
    return value;
}

void set_register_at(dideve_context* ctx, std::size_t offset, uint64_t value) {
    std::memcpy(reinterpret_cast<uint8_t*>(ctx) + offset, &value, sizeof value);
}

// Lowers the stack by the frame and keeps every register in it; the stack
// pointer kept is the caller's.
void keep_registers(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t frame = static_cast<uint32_t>(ctx->r29) - frame_size;
    for (uint32_t i = 0; i < 32; ++i) {
        put64(rdram, frame + frame_registers + 8 * i, register_at(ctx, general_at + 8 * i));
        put64(rdram, frame + frame_floats + 8 * i, register_at(ctx, floats_at + 8 * i));
    }
    put64(rdram, frame + frame_hi, ctx->hi);
    put64(rdram, frame + frame_lo, ctx->lo);
    word(rdram, frame + frame_status) = ctx->status_reg;
    word(rdram, frame + frame_fr_mode) = ctx->fr_mode_flag;
    ctx->r29 = sign_extend(frame);
}

// Puts back every register from the frame the stack pointer leads to.
void restore_registers(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t frame = static_cast<uint32_t>(ctx->r29);
    for (uint32_t i = 0; i < 32; ++i) {
        set_register_at(ctx, general_at + 8 * i, get64(rdram, frame + frame_registers + 8 * i));
        set_register_at(ctx, floats_at + 8 * i, get64(rdram, frame + frame_floats + 8 * i));
    }
    ctx->hi = get64(rdram, frame + frame_hi);
    ctx->lo = get64(rdram, frame + frame_lo);
    ctx->status_reg = word(rdram, frame + frame_status);
    ctx->fr_mode_flag = static_cast<uint8_t>(word(rdram, frame + frame_fr_mode));
}

} // namespace

extern "C" uint32_t quarn_e32_screen_image(uint32_t image) {
    const int page = quarn::fs_file_index("credits.wms");
    return credits_pass && page >= 0 ? quarn::fs_asset_id(page) : image;
}

extern "C" void quarn_e32_credits(uint8_t* rdram, dideve_context* ctx) {
    // Product hooks that call game code have an address of their own outside
    // console memory, so that their call sites are told apart from the game's.
    QUARN_RESUMABLE(quarn_e32_credits, 0xE32C0000) {
        if (credits_shown || quarn::fs_file_index("credits.wms") < 0)
            return;
        credits_shown = true;
        credits_pass = true;
        keep_registers(rdram, ctx);
        ctx->r4 = page_x;
        ctx->r5 = page_y;
        QUARN_CALL_INDIRECT(page, picture_page_routine);
        // A run resumed on the page has shown it too.
        credits_shown = true;
        credits_pass = false;
        restore_registers(rdram, ctx);
    }
}
