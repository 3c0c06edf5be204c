// The button legend: a line of captions with the pictures of the buttons
// they name, drawn by a short process below the menus.
#include "menu_code.hpp"

using namespace main_segment;

namespace {

constexpr uint32_t frame_size = 0x30;
constexpr uint32_t frame_legend = 0x20;
constexpr uint32_t frame_group = 0x24;
constexpr uint32_t frame_caption = 0x28; // the caption's sprite

constexpr uint32_t legend_font = 20;
// The same height as legend_y, held as an integer because func_80279670 is given x and y as
// integers while the sprite takes floats.
constexpr uint32_t caption_y = 30;
constexpr float legend_y = 30.0f;
constexpr float legend_z = 99.0f;
constexpr float icon_gap = 5.0f;
constexpr uint32_t caption_size = 10;
constexpr uint32_t caption_colour = 0xFFFFFFFF;

// A caption with its button picture, before or after it.
struct Group {
    // The argument that caption_format prints.
    uint32_t caption;
    uint32_t x;
    uint32_t icon;
    // True puts the picture to the right of the caption, false to its left.
    bool icon_after;
};

// A single group uses x 256; the groups of a pair use 158 and 354, 98 to either side of it.
constexpr Group select_group{legend::select_caption, 256, legend::confirm_icon, false};
constexpr Group confirm_group{legend::confirm_caption, 158, legend::confirm_icon, true};
constexpr Group back_right_group{legend::back_caption, 354, legend::back_icon, false};
constexpr Group back_group{legend::back_caption, 256, legend::back_icon, false};
constexpr Group change_group{legend::change_caption, 158, legend::confirm_icon, true};

struct Legend {
    Group groups[2];
    // How many entries of groups are in use; the rest are empty and must not be drawn.
    uint32_t count;
};

// Legends 1 to 8; legend 6 draws nothing.
constexpr Legend legends[8] = {
    {{select_group, {}}, 1},
    {{confirm_group, back_right_group}, 2},
    {{confirm_group, back_right_group}, 2},
    {{confirm_group, back_right_group}, 2},
    {{back_group, {}}, 1},
    {{}, 0},
    {{confirm_group, back_right_group}, 2},
    {{change_group, back_right_group}, 2},
};

// Valid only once the legend number is known to be 1 to 8, since number 0 would index far outside
// the table.
const Group& group_of(uint8_t* rdram, dideve_context* ctx) {
    return legends[frame_word(rdram, ctx, frame_legend) - 1].groups[frame_word(rdram, ctx, frame_group)];
}

float sprite_x(uint8_t* rdram, uint32_t record) { return read_float(rdram, record + sprite::x); }
float sprite_width(uint8_t* rdram, uint32_t record) {
    return static_cast<float>(signed_half(rdram, record + sprite::image_width));
}

} // namespace

// Clears the legend: its texts and its button pictures.
extern "C" void func_80259CB4(uint8_t* rdram, dideve_context* ctx) {
    // Also the first step of func_80259CE0, so a new legend replaces the earlier one.
    QUARN_RESUMABLE(func_80259CB4, 0x80259CB4) {
        set_arguments(ctx, legend_owner, 0xFFFFFFFF);
        QUARN_CALL(texts, func_8027A010);
        set_arguments(ctx, legend_tag, 0xFFFFFFFF);
        QUARN_CALL(icons, func_80278088);
    }
}

// The legend process; argument word 0 is the legend number.
extern "C" void func_80259CE0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80259CE0, 0x80259CE0) {
        {
            const uint32_t number = word(rdram, low(ctx->r4));
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_legend) = number;
        }
        // Runs before the number is checked, so an unknown number or legend 6 simply removes the
        // legend on screen.
        QUARN_CALL(clear, func_80259CB4);
        {
            const uint32_t number = frame_word(rdram, ctx, frame_legend);
            // The subtraction is unsigned: 0 becomes 0xFFFFFFFF and fails the same test as 9. It
            // has to stand first, as it keeps the table lookup in range.
            if (number - 1 >= 8 || legends[number - 1].count == 0) {
                // This early way out needs its own close_frame, or the stack pointer would stay
                // lowered.
                close_frame(ctx, frame_size);
                return;
            }
        }
        // Font and owner are set once for the whole legend, the position again for each caption.
        set_arguments(ctx, legend_font);
        func_802796A4(rdram, ctx);
        set_arguments(ctx, legend_owner);
        func_80279748(rdram, ctx);
        for (frame_word(rdram, ctx, frame_group) = 0;
             frame_word(rdram, ctx, frame_group) < legends[frame_word(rdram, ctx, frame_legend) - 1].count;
             ++frame_word(rdram, ctx, frame_group)) {
            set_arguments(ctx, group_of(rdram, ctx).x, caption_y, float_bits(legend_z));
            func_80279670(rdram, ctx);
            set_arguments(ctx, caption_format, caption_size, caption_colour, group_of(rdram, ctx).caption);
            QUARN_CALL(caption, func_8027A374);
            // Turns the printed caption's result into the sprite whose x and width are read below.
            // It is kept in the frame, as the picture's call comes in between.
            set_arguments(ctx, low(ctx->r2));
            func_8027A960(rdram, ctx);
            frame_word(rdram, ctx, frame_caption) = low(ctx->r2);
            // Made at x 0 for now, because a picture on the left is placed by its own width, which
            // is read from the finished sprite.
            set_sprite_arguments(rdram, ctx, group_of(rdram, ctx).icon, 0.0f, legend_y, legend_z, legend_tag);
            QUARN_CALL(icon, func_8027785C);
            {
                const uint32_t icon = low(ctx->r2);
                const uint32_t caption = frame_word(rdram, ctx, frame_caption);
                // A caption or picture that could not be made leaves the
                // other where it was put.
                if (icon != 0 && caption != 0) {
                    // With a caption at x 100 and 60 wide, a picture after it goes to 100 + 60 + 5
                    // = 165; a picture 16 wide before it goes to 100 - 16 - 5 = 79.
                    const float x = group_of(rdram, ctx).icon_after
                                        ? sprite_x(rdram, caption) + sprite_width(rdram, caption) + icon_gap
                                        : sprite_x(rdram, caption) - sprite_width(rdram, icon) - icon_gap;
                    write_float(rdram, icon + sprite::x, x);
                }
            }
        }
        close_frame(ctx, frame_size);
    }
}
