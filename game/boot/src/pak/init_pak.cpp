// Identifying the pak on a channel and filling its handle: presence under
// the SI lock, a RAM test on the scratch block, the ID, then the checker.
#include "pak_routines.hpp"

#include "../clib/clib.hpp"

#include <boot/pak_hooks.hpp>

#include <resumable/resumable.hpp>

namespace boot::pak {

// Three blocks lie side by side in the frame: the pak's own content, the pattern, and what comes
// back. The scratch block is saved first and put back last, so a pak that passes keeps its
// content.
uint32_t check_ram_area(uint8_t* rdram, dideve_context* ctx, uint32_t handle) {
    const FrameScope frame(ctx, scratch_records + 3 * block_bytes);
    const uint32_t saved = low(ctx->r29) + scratch_records;
    const uint32_t pattern = saved + block_bytes;
    const uint32_t read_back = pattern + block_bytes;
    // The select is unconditional because pfs_osPfsInitPak does not set the handle's active bank
    // byte, so select_bank_zero_if_needed could act on a stale value.
    if (const uint32_t result = select_bank(rdram, ctx, handle, 0))
        return result;
    if (const uint32_t result = read_block(rdram, ctx, handle, scratch_block, saved))
        return result;
    // The bytes run from 0 to 31, so no two bytes of the block share a value and a shifted or
    // repeated byte shows up in the comparison.
    for (uint32_t i = 0; i < block_bytes; ++i)
        byte(rdram, pattern + i) = static_cast<uint8_t>(i);
    if (const uint32_t result = write_block(rdram, ctx, handle, scratch_block, pattern))
        return result;
    if (const uint32_t result = read_block(rdram, ctx, handle, scratch_block, read_back))
        return result;
    if (clib::blocks_differ(rdram, read_back, pattern, block_bytes))
        return unusable;
    // The code of the restoring write is the result of the whole test, so a failed restore is
    // reported too.
    return write_block(rdram, ctx, handle, scratch_block, saved);
}

namespace {

uint32_t identify_pak(uint8_t* rdram, dideve_context* ctx, uint32_t handle) {
    if (const uint32_t result = check_ram_area(rdram, ctx, handle))
        return result;
    // With IdSteps::init_pak, take_id reads the ID block without selecting a bank itself, so bank
    // 0 has to be active before the call.
    if (const uint32_t result = select_bank(rdram, ctx, handle, 0))
        return result;
    if (const uint32_t result = take_id(rdram, ctx, handle, IdSteps::init_pak))
        return result;
    // The initialised flag is set whatever the checker returns, and its code is handed on
    // afterwards. A handle can thus be open to the other routines although this call reported an
    // error; a failure in an earlier step leaves the flag clear.
    const uint32_t checked = checker(rdram, ctx, handle);
    word(rdram, handle + handle_status) |= status_initialised;
    return checked;
}

// Frame of pfs_osPfsInitPak: its arguments, and the status read under the
// lock, kept across the lock's release.
constexpr uint32_t frame_size = 0x20;
// The slots start at 0x10, above the 16 bytes a called routine may use for its four register
// arguments, and the last one ends at 0x20, the frame size.
constexpr uint32_t frame_queue = 0x10;
constexpr uint32_t frame_handle = 0x14;
constexpr uint32_t frame_channel = 0x18;
constexpr uint32_t frame_status = 0x1C;

} // namespace

} // namespace boot::pak

using namespace boot;

// a0 message queue, a1 handle, a2 channel.
extern "C" void pfs_osPfsInitPak(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(pfs_osPfsInitPak, 0x800213C0) {
        open_frame(ctx, pak::frame_size);
        // The arguments go into the frame at once, since the lock routines may overwrite a0 to a2;
        // whatever is needed after a call is read back from there.
        frame_word(rdram, ctx, pak::frame_queue) = low(ctx->r4);
        frame_word(rdram, ctx, pak::frame_handle) = low(ctx->r5);
        frame_word(rdram, ctx, pak::frame_channel) = low(ctx->r6);
        QUARN_CALL(get_access, pfs__osSiGetAccess);
        set_arguments(ctx, frame_word(rdram, ctx, pak::frame_queue), frame_word(rdram, ctx, pak::frame_channel));
        quarn_PfsGetStatus(rdram, ctx);
        // v0 has to be saved before the release call, which may overwrite it.
        frame_word(rdram, ctx, pak::frame_status) = low(ctx->r2);
        QUARN_CALL(release_access, pfs__osSiRelAccess);
        {
            const uint32_t status = frame_word(rdram, ctx, pak::frame_status);
            const uint32_t handle = frame_word(rdram, ctx, pak::frame_handle);
            uint32_t result = status;
            // Any other status is returned as it is and the handle is left untouched.
            if (status == pak::ok) {
                // Queue and channel come first because every block transfer takes them from the
                // handle. The status is cleared so that flags from an earlier pak do not survive
                // into this one.
                word(rdram, handle + pak::handle_queue) = frame_word(rdram, ctx, pak::frame_queue);
                word(rdram, handle + pak::handle_channel) = frame_word(rdram, ctx, pak::frame_channel);
                word(rdram, handle + pak::handle_status) = 0;
                result = pak::identify_pak(rdram, ctx, handle);
            }
            set_result(ctx, result);
        }
        close_frame(ctx, pak::frame_size);
    }
}

// a0 handle: 11 when the scratch block does not hold a test pattern.
extern "C" void pfs__osPfsCheckRamArea(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, pak::check_ram_area(rdram, ctx, low(ctx->r4)));
}
