// The play editor's menus built from their records: a column of buttons
// with their labels, greyed where an item is disabled, every item's
// disabled word set at once, and the title banner over the menu.
#include "editor_sprites.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

#include <algorithm>

using namespace ovl_b;

namespace {

constexpr uint32_t label_font = 20;
constexpr uint32_t grey_label = 0xFF505050;
constexpr uint32_t white_label = 0xFFFFFFFF;
constexpr float label_z = 3.4f;
constexpr float label_lift = 3.0f;
constexpr float button_z = 10.0f;
constexpr float button_z_step = 0.1f;

constexpr uint32_t banner_owner = 0x1070;
constexpr float banner_x = 113.0f;
constexpr float banner_y = 337.0f;
constexpr float banner_z = 5.0f;

// Frame: the calls' argument slots, the owner and the item.
constexpr uint32_t frame_size = outgoing_area + 8;
constexpr uint32_t frame_owner = outgoing_area;
constexpr uint32_t frame_item = outgoing_area + 4;

uint32_t record(uint8_t* rdram) { return current_menu_record(word(rdram, current_menu)); }

// The items of the current menu; a record that claims more than a menu
// holds keeps to the words it has.
uint32_t item_count(uint8_t* rdram) {
    return std::min(word(rdram, record(rdram) + menu_record::count), menu_record::most_items);
}

float item_x(uint8_t* rdram, uint32_t item) { return read_float(rdram, menu_item_positions + 8 * item); }
float item_y(uint8_t* rdram, uint32_t item) { return read_float(rdram, menu_item_positions + 8 * item + 4); }

} // namespace

// a0 = the value every item's disabled word takes.
extern "C" void ovl_b_func_8030A814(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t value = low(ctx->r4);
    for (uint32_t item = 0; item < item_count(rdram); ++item)
        word(rdram, record(rdram) + menu_record::disabled + 4 * item) = value;
}

// a0 = the owner of the buttons and labels: from the last item up, each
// button a little nearer than the one below it, its label printed on it.
extern "C" void ovl_b_func_80309FBC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_80309FBC, 0x80309FBC) {
        {
            const uint32_t owner = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_owner) = owner;
            call_with(rdram, ctx, func_80279748, owner);
            call_with(rdram, ctx, func_802796A4, label_font);
            call_with(rdram, ctx, func_802796EC, grey_label);
        }
        for (frame_word(rdram, ctx, frame_item) = item_count(rdram); frame_word(rdram, ctx, frame_item) > 0;) {
            {
                const uint32_t item = --frame_word(rdram, ctx, frame_item);
                set_owned_sprite_arguments(rdram, ctx, menu_button, item_x(rdram, item), item_y(rdram, item),
                                           button_z - button_z_step * static_cast<float>(item), editor_sprite_flags,
                                           frame_word(rdram, ctx, frame_owner));
            }
            QUARN_CALL(button, func_8024D610);
            {
                const uint32_t item = frame_word(rdram, ctx, frame_item);
                word(rdram, menu_button_sprites + 4 * item) = low(ctx->r2);
                show_made_sprite(rdram, low(ctx->r2), main_segment::sprite::transparency_byte);
                main_segment::set_text_place(rdram, ctx, truncate_to_word(item_x(rdram, item)),
                                             truncate_to_word(item_y(rdram, item) + label_lift), label_z);
                set_arguments(ctx, label_format, line_mode,
                              word(rdram, word(rdram, record(rdram) + menu_record::labels) + 4 * item));
            }
            QUARN_CALL(label, func_8027A374);
            word(rdram, menu_label_texts + 4 * frame_word(rdram, ctx, frame_item)) = low(ctx->r2);
        }
        close_frame(ctx, frame_size);
    }
}

// No arguments: each label grey when its item's disabled word is 1, else
// white; a label whose text is gone is passed over.
extern "C" void ovl_b_func_80303F88(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t item = 0; item < item_count(rdram); ++item) {
        const uint32_t text = call_with(rdram, ctx, func_8027A960, word(rdram, menu_label_texts + 4 * item));
        if (text == 0)
            continue;
        const bool grey = word(rdram, record(rdram) + menu_record::disabled + 4 * item) == menu_record::greyed;
        word(rdram, text + main_segment::sprite::colour) = grey ? grey_label : white_label;
    }
}

// a0 = the banner: its picture over the menu.
extern "C" void ovl_b_func_8030A890(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030A890, 0x8030A890) {
        open_frame(ctx, outgoing_area);
        set_owned_sprite_arguments(rdram, ctx, word(rdram, menu_title_images + 4 * low(ctx->r4)), banner_x, banner_y,
                                   banner_z, editor_sprite_flags, banner_owner);
        QUARN_CALL(banner, func_8024D610);
        close_frame(ctx, outgoing_area);
    }
}

// No arguments: the banner gone.
extern "C" void ovl_b_func_8030A8DC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030A8DC, 0x8030A8DC) {
        set_arguments(ctx, banner_owner, 0xFFFFFFFF);
        QUARN_CALL(banner_gone, func_80278088);
    }
}
