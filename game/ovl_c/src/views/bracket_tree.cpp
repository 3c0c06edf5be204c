// The bracket's tree as the bracket view draws it: every slot of the
// record's bracket at its place in the layout of the entrant count, with
// its entrant's name or a placeholder, and for a series tournament each
// slot's wins as two pips.
#include "../ovl_c_code.hpp"

#include <ovl_c/names.hpp>

using namespace ovl_c;

namespace {

constexpr int32_t no_position = -1;
constexpr uint32_t seated_image = 0x0A000105;
constexpr uint32_t undecided_image = 0x0A000104;
constexpr uint32_t won_pip = 0x0A0002F2;
constexpr uint32_t open_pip = 0x0A0002F3;
constexpr int32_t pip_offsets[2] = {42, 60};

// Frame: the calls' argument slots, then the node, its image, its place
// and the pip.
constexpr uint32_t frame_node = outgoing_area;
constexpr uint32_t frame_image = frame_node + 4;
constexpr uint32_t frame_x = frame_node + 8;
constexpr uint32_t frame_y = frame_node + 12;
constexpr uint32_t frame_pip = frame_node + 16;
constexpr uint32_t frame_size = frame_node + 24;

uint32_t node_of(uint8_t* rdram, dideve_context* ctx) {
    return tournament::node_address(frame_word(rdram, ctx, frame_node));
}

// The layout of the record's entrant count; a count without one (only a
// damaged record has it) has no place for any slot.
uint32_t layout(uint8_t* rdram) {
    const int32_t count = entrant_count(rdram);
    if (count < 2 || count > static_cast<int32_t>(tournament::participant_count))
        return 0;
    return word(rdram, layouts + 4 * static_cast<uint32_t>(count));
}

// The pip image of a slot's wins, or 0 for none.
uint32_t pip_image(uint32_t wins, uint32_t pip) {
    if (wins > 2)
        return 0;
    return pip < wins ? won_pip : open_pip;
}

float as_float(uint32_t value) { return static_cast<float>(as_signed(value)); }

} // namespace

// Draws the tree from the tournament record.
extern "C" void ovl_c_func_802F2C3C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_c_func_802F2C3C, 0x802F2C3C) {
        open_frame(ctx, frame_size);
        for (frame_word(rdram, ctx, frame_node) = 0; frame_word(rdram, ctx, frame_node) < tournament::node_count;
             ++frame_word(rdram, ctx, frame_node)) {
            {
                const uint32_t pairs = layout(rdram);
                if (pairs == 0)
                    break;
                frame_word(rdram, ctx, frame_x) = word(rdram, pairs + 8 * frame_word(rdram, ctx, frame_node));
                frame_word(rdram, ctx, frame_y) = word(rdram, pairs + 8 * frame_word(rdram, ctx, frame_node) + 4);
                if (as_signed(frame_word(rdram, ctx, frame_x)) == no_position ||
                    as_signed(frame_word(rdram, ctx, frame_y)) == no_position)
                    continue;
                main_segment::set_sprite_arguments(rdram, ctx, seated_image, as_float(frame_word(rdram, ctx, frame_x)),
                                                   as_float(frame_word(rdram, ctx, frame_y)), 95.0f,
                                                   screen::screen_images);
            }
            QUARN_CALL(slot_image, func_8027785C);
            frame_word(rdram, ctx, frame_image) = low(ctx->r2);
            main_segment::set_text(rdram, ctx, screen::small_font, screen::titles,
                                   as_signed(frame_word(rdram, ctx, frame_x)),
                                   as_signed(frame_word(rdram, ctx, frame_y)) + 1, 94.0f);
            // An entrant byte that names no entrant record (a damaged pak's)
            // shows as undecided.
            if (tournament::occupant_of(rdram, node_of(rdram, ctx)) == tournament::none) {
                set_arguments(ctx, frame_word(rdram, ctx, frame_image), undecided_image, screen::screen_images);
                QUARN_CALL(undecided_image, func_8024D6B0);
                set_arguments(ctx, undecided_format, screen::centred, screen::yellow);
                QUARN_CALL(undecided_name, func_8027A374);
            } else {
                set_arguments(ctx, bracket_text_format, screen::centred, screen::yellow,
                              tournament::participant(
                                  static_cast<uint32_t>(tournament::occupant_of(rdram, node_of(rdram, ctx)))));
                QUARN_CALL(name, func_8027A374);
            }
            if (byte(rdram, tournament::series_flag) == 0)
                continue;
            for (frame_word(rdram, ctx, frame_pip) = 0; frame_word(rdram, ctx, frame_pip) < 2;
                 ++frame_word(rdram, ctx, frame_pip)) {
                {
                    const uint32_t wins = byte(rdram, node_of(rdram, ctx) + tournament::series_count);
                    const uint32_t image = pip_image(wins, frame_word(rdram, ctx, frame_pip));
                    if (image == 0)
                        break;
                    main_segment::set_sprite_arguments(
                        rdram, ctx, image,
                        as_float(frame_word(rdram, ctx, frame_x)) +
                            static_cast<float>(pip_offsets[frame_word(rdram, ctx, frame_pip)]),
                        as_float(frame_word(rdram, ctx, frame_y)) - 1.0f, 5.0f, screen::screen_images);
                }
                QUARN_CALL(pip, func_8027785C);
            }
        }
        close_frame(ctx, frame_size);
    }
}
