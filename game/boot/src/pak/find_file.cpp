// Finding a note by its codes, and optionally its name and extension.
#include "pak_routines.hpp"

#include "../clib/clib.hpp"

namespace boot::pak {

namespace {

constexpr uint32_t name_bytes = 16;
constexpr uint32_t extension_bytes = 4;

// The two codes must match in every case, while name and extension are console addresses of which
// 0 means any. A search with a name but extension 0 therefore accepts the first note with the
// right codes and name, whatever its extension.
bool matches(uint8_t* rdram, uint32_t note, uint16_t publisher, uint32_t game, uint32_t name, uint32_t extension) {
    if (word(rdram, note + note_game_code) != game || half(rdram, note + note_publisher) != publisher)
        return false;
    // All 16 bytes are compared, so the caller's name must be padded just as the stored one is.
    if (name != 0 && clib::blocks_differ(rdram, note + note_name, name, name_bytes))
        return false;
    return extension == 0 || !clib::blocks_differ(rdram, note + note_extension, extension, extension_bytes);
}

} // namespace

uint32_t find_file(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint16_t publisher, uint32_t game,
                   uint32_t name, uint32_t extension, uint32_t note_number) {
    if ((word(rdram, handle + handle_status) & status_initialised) == 0)
        return invalid;
    // Besides comparing the ID, this leaves bank 0 active, which the note reads below depend on.
    if (const uint32_t result = check_id(rdram, ctx, handle))
        return result;
    const FrameScope frame(ctx, scratch_records + block_bytes);
    const uint32_t note = low(ctx->r29) + scratch_records;
    for (uint32_t j = 0; j < note_count; ++j) {
        if (const uint32_t result = read_block(rdram, ctx, handle, note_block(rdram, handle, j), note))
            return result;
        // The status is asked for after each read and before the comparison, so a failure here
        // ends the search even when the note just read would match.
        if (const uint32_t result = query_status(rdram, ctx, handle))
            return result;
        if (matches(rdram, note, publisher, game, name, extension)) {
            word(rdram, note_number) = j;
            return ok;
        }
    }
    // A full scan without a match stores 0xFFFFFFFF, while an earlier error return leaves the word
    // untouched. The code is the same as for an uninitialised handle, so only this value tells the
    // two apart.
    word(rdram, note_number) = 0xFFFFFFFF;
    return invalid;
}

} // namespace boot::pak

using namespace boot;

// a0 handle, a1 publisher code, a2 game code, a3 name (0 = any); sp+16
// extension (0 = any), sp+20 where the note number goes.
extern "C" void pfs_osPfsFindFile(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, pak::find_file(rdram, ctx, low(ctx->r4), static_cast<uint16_t>(low(ctx->r5)), low(ctx->r6),
                                   low(ctx->r7), incoming_argument(rdram, ctx, fifth_argument),
                                   incoming_argument(rdram, ctx, sixth_argument)));
}
