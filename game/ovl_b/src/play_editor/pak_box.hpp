// The box over which the play editor's Controller Pak screens print their
// lines (the save, the reload and the sign-in's look-up), and the place of
// the pak error screen they open over it.
#pragma once

#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/names.hpp>

#include "../ovl_b_code.hpp"

#include <cstdint>

namespace ovl_b::pak_box {

inline constexpr uint32_t image = 0x0A0001F0;
inline constexpr float x = 364.0f;
inline constexpr float y = 182.0f;
inline constexpr float z = 4.5f;
inline constexpr uint32_t flags = 0x6000;
// The box is drawn 1.6 times its picture's width, and as high again when
// it carries four lines.
inline constexpr float widening = 1.6f;

inline constexpr uint32_t text_font = 4;
inline constexpr uint32_t text_owner = 0x1040;
inline constexpr int32_t text_x = 364;
inline constexpr float text_z = 3.5f;
inline constexpr int32_t first_line_y = 194;
inline constexpr int32_t second_line_y = 178;

inline constexpr uint32_t error_x = 364;
inline constexpr uint32_t error_y = 192;
inline constexpr uint32_t error_z = 0;

// The box sprite (func_8027785C).
inline void set_box_arguments(uint8_t* rdram, dideve_context* ctx) {
    main_segment::set_sprite_arguments(rdram, ctx, image, x, y, z, flags);
}

// Widens a box the engine made along one of its scale words.
inline void widen(uint8_t* rdram, uint32_t box, uint32_t scale) {
    if (box != 0)
        game_code::write_float(rdram, box + scale, widening);
}

// A line of the box in its font and owner (func_8027A374): a format that
// takes the line mode and colour, and one optional argument.
inline void set_line_arguments(uint8_t* rdram, dideve_context* ctx, int32_t line_y, uint32_t format,
                               uint32_t argument = 0) {
    main_segment::set_text(rdram, ctx, text_font, text_owner, text_x, line_y, text_z);
    game_code::set_arguments(ctx, format, line_mode, line_colour, argument);
}

// The pak error screen (func_80268F38) for a pak request's result: the
// user answers for the pak of `pak_choice`. v0 = 0 gives up.
inline void set_error_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t error, uint32_t error_at_y = error_y,
                                uint32_t error_at_z = error_z) {
    using game_code::word;
    game_code::set_arguments(ctx, word(rdram, user_port), word(rdram, pak_choice), error, error_x);
    game_code::set_stack_arguments(rdram, ctx, {error_at_y, error_at_z});
}

// A user record's place in the pak file's image.
inline constexpr uint32_t user_record(uint32_t index) { return pak_file_image + main_segment::playbook_size * index; }

} // namespace ovl_b::pak_box
