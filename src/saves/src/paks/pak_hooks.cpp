// The game's pak calls. Only these live here, so that a program may link
// other bodies for them in their place.
#include "pak_store.hpp"

#include <saves/paks.hpp>
#include <saves/services.hpp>

#include <boot/console_library_names.hpp>

namespace {

constexpr uint32_t no_pak = 1;
// The console library's cached index page: its bank byte, 0xFA for none.
using boot::inode_cache_bank;
using boot::inode_cache_empty;

uint32_t low(uint64_t reg) { return static_cast<uint32_t>(reg); }
void answer(dideve_context* ctx, uint32_t value) { ctx->r2 = dideve::sign_extend(value); }

uint32_t pak_present(uint32_t channel) {
    if (channel != 0)
        return no_pak;
    quarn::pak::Module& state = quarn::pak::module();
    std::lock_guard lock(state.paks_mutex);
    const bool usable = quarn::pak::load(0).usable;
    quarn::pak::settle_save_marker();
    return usable ? 0 : no_pak;
}

} // namespace

extern "C" void quarn_ContRamRead(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t channel = low(ctx->r5);
    const uint32_t block = low(ctx->r6) & 0xFFFF;
    const uint32_t buffer = low(ctx->r7);
    if (channel != 0)
        return answer(ctx, no_pak);
    quarn::pak::Module& state = quarn::pak::module();
    std::lock_guard lock(state.paks_mutex);
    const quarn::pak::Pak& record = quarn::pak::load(0);
    if (!record.usable)
        return answer(ctx, no_pak);
    quarn::pak::settle_save_marker();
    for (uint32_t i = 0; i < 32; ++i)
        dideve::memory::byte(rdram, buffer + i) = block < 1024 ? record.image[block * 32 + i] : 0;
    answer(ctx, 0);
}

extern "C" void quarn_ContRamWrite(uint8_t* rdram, dideve_context* ctx) {
    answer(ctx, quarn::pak::write_block(rdram, low(ctx->r5), low(ctx->r6) & 0xFFFF, low(ctx->r7)));
}

// The game's cached index page is dropped on every query, so that its next
// access reads the page from the pak again.
extern "C" void quarn_PfsGetStatus(uint8_t* rdram, dideve_context* ctx) {
    if (!quarn::pak::pak_view_kept())
        dideve::memory::byte(rdram, inode_cache_bank) = inode_cache_empty;
    answer(ctx, pak_present(low(ctx->r5)));
}
