// A match's player textures: both sides' uniforms, the two skin banks, the
// shared block and the face images of the special heads; and the texture
// segments for display lists drawn outside the player passes.
#include "display_list.hpp"

#include <main_segment/image_loads.hpp>

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// Frame: s0 (the load, kept across each) and the second side's team and set.
constexpr uint32_t frame_size = 0x20;
constexpr uint32_t frame_saved_s0 = 0x10;
constexpr uint32_t frame_second_team = 0x14;
constexpr uint32_t frame_second_set = 0x18;

constexpr uint32_t bank_1 = skin_banks + skin_bank_size;

// Skin bank 0 serves skin tone 1, bank 1 every other tone.
constexpr ImageLoad match_loads[] = {
    {0x0A0001A5, skin_banks + skin_bank::second_part, skin_banks + skin_bank::second_palette},
    {0x0A00005C, skin_banks + skin_bank::first_part, skin_banks + skin_bank::first_palette},
    {0x0A000257, skin_banks + skin_bank::head, raw_image},
    {0x0A0001A6, bank_1 + skin_bank::second_part, bank_1 + skin_bank::second_palette},
    {0x0A00005D, bank_1 + skin_bank::first_part, bank_1 + skin_bank::first_palette},
    {0x0A000253, bank_1 + skin_bank::head, raw_image},
    {0x0A000230, shared_textures + shared_block::small, shared_textures + shared_block::small_palette},
    {0x0A00007F, shared_textures + shared_block::large, shared_textures + shared_block::large_palette},
};
constexpr uint32_t match_load_count = sizeof(match_loads) / sizeof(match_loads[0]);

} // namespace

// a0 team of side 0, a1 its uniform set, a2 team of side 1, a3 its set.
extern "C" void func_80256850(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80256850, 0x80256850) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_saved_s0) = low((ctx->r16));
        frame_word(rdram, ctx, frame_second_team) = low(ctx->r6);
        frame_word(rdram, ctx, frame_second_set) = low(ctx->r7);
        set_arguments(ctx, 0, low(ctx->r4), low(ctx->r5));
        QUARN_CALL(side_0, func_80256580);
        set_arguments(ctx, 1, frame_word(rdram, ctx, frame_second_team), frame_word(rdram, ctx, frame_second_set));
        QUARN_CALL(side_1, func_80256580);

        for (ctx->r16 = 0; s0(ctx) < match_load_count; ctx->r16 += 1) {
            if (set_up_image_load(ctx, match_loads[s0(ctx)], match_loads[s0(ctx)].image, 0)) {
                QUARN_CALL(texture_raw, func_80014AB4);
            } else {
                QUARN_CALL(texture_split, func_80014B54);
            }
        }

        // The special-head table's first four entries are the faces of this
        // match.
        set_arguments(ctx, word(rdram, match_record_ports + 0x0), word(rdram, match_record_ports + 0x4),
                      word(rdram, match_record_ports + 0x8), word(rdram, match_record_ports + 0xC));
        QUARN_CALL(faces, func_802710F8);

        ctx->r16 = sign_extend(frame_word(rdram, ctx, frame_saved_s0));
        close_frame(ctx, frame_size);
    }
}

// a0 side, a1 skin bank 0 or 1.
extern "C" void func_80256970(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t side = low(ctx->r4);
    const uint32_t bank = low(ctx->r5);
    set_arguments(ctx, segment_team_area, team_areas + team_area_size * side);
    func_8000F79C(rdram, ctx);
    set_arguments(ctx, segment_skin_bank, skin_banks + skin_bank_size * bank);
    func_8000F79C(rdram, ctx);
    set_arguments(ctx, segment_shared, shared_textures);
    func_8000F79C(rdram, ctx);
}
