// The two fixed glyph sprites of the front-end screens, created again: the
// old ones go by the first record's tag.
#include "../main_code.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t frame_size = 0x18;
constexpr uint32_t create_tag = 0x10;

constexpr uint32_t exact_tag = 0xFFFFFFFF;
constexpr uint32_t second_glyph = glyph_sprite_records + glyph_sprite::size;

// a0 image id, a1-a3 x, y, z and sp+0x10 the tag of the sprite creation.
void set_up_creation(uint8_t* rdram, dideve_context* ctx, uint32_t glyph) {
    set_arguments(ctx, word(rdram, glyph + glyph_sprite::image), word(rdram, glyph + glyph_sprite::x),
                  word(rdram, glyph + glyph_sprite::y), word(rdram, glyph + glyph_sprite::z));
    frame_word(rdram, ctx, create_tag) = word(rdram, glyph + glyph_sprite::tag);
}

} // namespace

extern "C" void func_80256A00(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80256A00, 0x80256A00) {
        open_frame(ctx, frame_size);
        set_arguments(ctx, word(rdram, glyph_sprite_records + glyph_sprite::tag), exact_tag);
        QUARN_CALL(delete_old, func_80278088);
        set_up_creation(rdram, ctx, glyph_sprite_records);
        QUARN_CALL(create_first, func_8027785C);
        set_up_creation(rdram, ctx, second_glyph);
        QUARN_CALL(create_second, func_8027785C);
        close_frame(ctx, frame_size);
    }
}
