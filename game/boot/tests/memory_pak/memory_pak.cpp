// The pak hooks over an in-memory image: one bank, bank selects accepted
// without effect, blocks from 1024 up read as zeros. Only channel 0 has a
// pak. Nothing is written to a file.
#include "memory_pak.hpp"

#include <boot/console_library_names.hpp>
#include <boot/pak_hooks.hpp>

#include <algorithm>
#include <array>
#include <mutex>

namespace {

// Answers the console's pak reads, writes and status queries from one array in memory. Tests
// insert, remove and copy out the image through the memory_pak functions, while the quarn_ hooks
// take their arguments from the console registers and move 32-byte blocks to or from console RAM.
// Both sides share a single Pak and hold its mutex for the whole of each access.
constexpr uint32_t block_bytes = 32;
constexpr uint32_t blocks = memory_pak::image_bytes / block_bytes;
constexpr uint32_t no_pak = 1;
constexpr uint32_t write_failed = 4;

struct Pak {
    std::mutex mutex;
    bool present = false;
    bool failing_writes = false;
    // Removing the pak leaves these bytes in place; the present flag alone hides them.
    std::array<uint8_t, memory_pak::image_bytes> image{};
};

Pak& pak() {
    // One instance lives for the whole process, so a pak left in by one test would still be there
    // for the next.
    static Pak instance;
    return instance;
}

uint32_t channel(const dideve_context* ctx) { return static_cast<uint32_t>(ctx->r5); }
uint32_t block(const dideve_context* ctx) { return static_cast<uint32_t>(ctx->r6) & 0xFFFF; }
uint32_t buffer(const dideve_context* ctx) { return static_cast<uint32_t>(ctx->r7); }
void set_result(dideve_context* ctx, uint32_t value) { ctx->r2 = dideve::sign_extend(value); }

} // namespace

void memory_pak::insert_image(std::span<const uint8_t> image) {
    Pak& state = pak();
    std::lock_guard lock(state.mutex);
    // Clearing first keeps a short image from showing the tail of the one before it.
    state.image.fill(0);
    std::copy_n(image.begin(), std::min(image.size(), image_bytes), state.image.begin());
    state.present = true;
}

void memory_pak::remove_image() {
    Pak& state = pak();
    std::lock_guard lock(state.mutex);
    state.present = false;
    // Inserting an image does not reset this flag, but removing one does.
    state.failing_writes = false;
}

void memory_pak::fail_writes(bool fail) {
    Pak& state = pak();
    std::lock_guard lock(state.mutex);
    state.failing_writes = fail;
}

std::vector<uint8_t> memory_pak::image() {
    Pak& state = pak();
    std::lock_guard lock(state.mutex);
    if (!state.present)
        return {};
    return {state.image.begin(), state.image.end()};
}

extern "C" void quarn_ContRamRead(uint8_t* rdram, dideve_context* ctx) {
    Pak& state = pak();
    std::lock_guard lock(state.mutex);
    if (channel(ctx) != 0 || !state.present)
        return set_result(ctx, no_pak);
    for (uint32_t i = 0; i < block_bytes; ++i)
        dideve::memory::byte(rdram, buffer(ctx) + i) =
            block(ctx) < blocks ? state.image[block(ctx) * block_bytes + i] : 0;
    set_result(ctx, 0);
}

extern "C" void quarn_ContRamWrite(uint8_t* rdram, dideve_context* ctx) {
    Pak& state = pak();
    std::lock_guard lock(state.mutex);
    if (channel(ctx) != 0 || !state.present)
        return set_result(ctx, no_pak);
    // Checked after presence, so a missing pak still reports 1 while writes are set to fail.
    if (state.failing_writes)
        return set_result(ctx, write_failed);
    // Writes from block 1024 up are dropped and still report success.
    if (block(ctx) < blocks) {
        for (uint32_t i = 0; i < block_bytes; ++i)
            state.image[block(ctx) * block_bytes + i] = dideve::memory::byte(rdram, buffer(ctx) + i);
    }
    set_result(ctx, 0);
}

extern "C" void quarn_PfsGetStatus(uint8_t* rdram, dideve_context* ctx) {
    // The cache is marked empty before the pak is looked at, even when none is in, so the next
    // inode read goes to the pak.
    dideve::memory::byte(rdram, boot::inode_cache_bank) = boot::inode_cache_empty;
    Pak& state = pak();
    std::lock_guard lock(state.mutex);
    set_result(ctx, channel(ctx) == 0 && state.present ? 0 : no_pak);
}
