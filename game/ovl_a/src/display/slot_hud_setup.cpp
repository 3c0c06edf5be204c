// The controller slots' display set up once a match: a panel of three
// sprites a slot (frame, row label, state), hidden until the display is
// shown, and a pair of marker sprites a slot; then the two processes that
// keep them up to date.
#include "slot_hud.hpp"

#include <ovl_a/display_names.hpp>

#include <resumable/resumable.hpp>

#include <array>

using namespace ovl_a;
using namespace ovl_a::slot_hud;

namespace {

constexpr uint32_t frame_image = 0x0A0006B9;
constexpr uint32_t made_class = 0x520A;
constexpr uint32_t hud_class = 0x708;
constexpr float frame_depth = 11.0f;
constexpr float label_depth = 10.0f;
constexpr float state_depth = 11.5f;
constexpr float state_scale = 2.0f;
constexpr float alt_state_drop = 7.0f;
constexpr float full_turbo = 100.0f;
constexpr float never_drawn = -1.0f;
constexpr uint32_t first_state_countdown = 2;
constexpr float marker_x = 0.0f;
constexpr float marker_y = 50.0f;
constexpr uint32_t none = 0xFFFFFFFF;
constexpr uint32_t panels_process_id = 0xF80;
constexpr uint32_t markers_process_id = 0xF83;

// The markers in the order they are made: slot k's arrow, then its pointer.
struct MarkerSprite {
    uint32_t image;
    float depth;
};
constexpr MarkerSprite marker_sprites[] = {
    {0x0A000062, 2.12f}, {0x0A000071, 2.11f}, {0x0A000068, 2.16f}, {0x0A000072, 2.15f},
    {0x0A000075, 2.14f}, {0x0A000073, 2.13f}, {0x0A00007A, 2.18f}, {0x0A000074, 2.17f},
};
constexpr uint32_t marker_sprite_count = std::size(marker_sprites);

// The draw record's image width and anchor.
constexpr uint32_t draw_width = 0x10;
constexpr uint32_t draw_anchor_x = 0x14;
constexpr uint32_t draw_anchor_y = 0x16;

// The frame: the stack arguments of the sprite and process calls, the row
// or marker being made, and the layout flag found at entry.
constexpr uint32_t frame_size = outgoing_area + 0x08;
constexpr uint32_t frame_index = outgoing_area;
constexpr uint32_t frame_layout = outgoing_area + 0x04;

uint32_t row(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_index); }

uint32_t& panel(uint8_t* rdram, dideve_context* ctx, uint32_t field) {
    return panel_word(rdram, row(rdram, ctx), field);
}

float as_float(uint32_t value) { return static_cast<float>(as_signed(value)); }

float row_x(uint8_t* rdram, dideve_context* ctx) { return as_float(word(rdram, slot_row_x + 4 * row(rdram, ctx))); }

bool alt_layout(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_layout) != 0; }

float row_y(uint8_t* rdram, dideve_context* ctx) {
    return as_float(word(rdram, slot_row_y + (alt_layout(rdram, ctx) ? 4 : 0)));
}

void set_panel_sprite_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t image, float y, float depth) {
    main_segment::set_sprite_arguments(rdram, ctx, image, row_x(rdram, ctx), y, depth, made_class);
}

void set_label_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t labels = alt_layout(rdram, ctx) ? slot_alt_labels : slot_labels;
    set_panel_sprite_arguments(rdram, ctx, word(rdram, labels + 4 * row(rdram, ctx)), row_y(rdram, ctx), label_depth);
}

// The state sprite sits lower in the other layout.
void set_state_arguments(uint8_t* rdram, dideve_context* ctx) {
    const float y = alt_layout(rdram, ctx) ? as_float(word(rdram, slot_row_y + 4)) + alt_state_drop
                                           : as_float(word(rdram, slot_row_y));
    const uint32_t image = word(rdram, slot_state_images + 4 * panel(rdram, ctx, slot_panel::state_frame));
    set_panel_sprite_arguments(rdram, ctx, image, y, state_depth + static_cast<float>(row(rdram, ctx)));
}

void start_panel(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = slot_panels + slot_panel_size * row(rdram, ctx);
    panel(rdram, ctx, slot_panel::hint) = 0;
    write_float(rdram, record + slot_panel::turbo, full_turbo);
    write_float(rdram, record + slot_panel::turbo_drawn, never_drawn);
}

// A sprite the engine could not make is 0; nothing is written through it.
void class_sprite(uint8_t* rdram, uint32_t sprite) {
    if (sprite != 0)
        word(rdram, sprite + main_segment::sprite::tag) = hud_class;
}

uint32_t draw_record(uint8_t* rdram, uint32_t sprite) {
    return word(rdram, sprite + main_segment::sprite::extension_address);
}

float draw_float(uint8_t* rdram, uint32_t sprite, uint32_t field) {
    return static_cast<float>(static_cast<int16_t>(half(rdram, draw_record(rdram, sprite) + field)));
}

void finish_panel(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t state = panel(rdram, ctx, slot_panel::state);
    const uint32_t label = panel(rdram, ctx, slot_panel::bar);
    if (state != 0) {
        write_float(rdram, state + main_segment::sprite::scale_x, state_scale);
        write_float(rdram, state + main_segment::sprite::scale_y, state_scale);
    }
    class_sprite(rdram, panel(rdram, ctx, slot_panel::frame));
    class_sprite(rdram, label);
    class_sprite(rdram, state);
    if (label != 0)
        write_float(rdram, slot_panels + slot_panel_size * row(rdram, ctx) + slot_panel::bar_width,
                    draw_float(rdram, label, draw_width));
    hide_if_made(rdram, ctx, panel(rdram, ctx, slot_panel::frame));
    hide_if_made(rdram, ctx, label);
    hide_if_made(rdram, ctx, state);
}

void set_marker_arguments(uint8_t* rdram, dideve_context* ctx) {
    const MarkerSprite& made = marker_sprites[frame_word(rdram, ctx, frame_index)];
    main_segment::set_sprite_arguments(rdram, ctx, made.image, marker_x, marker_y, made.depth, made_class);
}

// The marker just made goes into its slot's record with its image's
// anchor; the pointer, made second, also starts the slot's marker state.
void keep_marker(uint8_t* rdram, dideve_context* ctx, uint32_t sprite) {
    const uint32_t index = frame_word(rdram, ctx, frame_index);
    const uint32_t slot = index / 2;
    const bool arrow = index % 2 == 0;
    const uint32_t record = slot_markers + slot_marker_size * slot;
    marker_word(rdram, slot, arrow ? slot_marker::arrow : slot_marker::pointer) = sprite;
    if (sprite != 0) {
        write_float(rdram, record + (arrow ? slot_marker::arrow_anchor_x : slot_marker::pointer_anchor_x),
                    draw_float(rdram, sprite, draw_anchor_x));
        write_float(rdram, record + (arrow ? slot_marker::arrow_anchor_y : slot_marker::pointer_anchor_y),
                    draw_float(rdram, sprite, draw_anchor_y));
    }
    class_sprite(rdram, sprite);
    if (arrow)
        return;
    marker_word(rdram, slot, slot_marker::player_index) = none;
    marker_word(rdram, slot, slot_marker::seen_index) = none;
    marker_word(rdram, slot, slot_marker::visibility) = none;
    marker_word(rdram, slot, slot_marker::flags) = 0;
}

} // namespace

// No arguments, no result; runs in its caller's process.
extern "C" void ovl_a_func_8030A0AC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030A0AC, 0x8030A0AC) {
        open_frame(ctx, frame_size);
        // The panels are made in the first layout's sprite set whatever the
        // screen's layout; the flag says where they go.
        frame_word(rdram, ctx, frame_layout) = word(rdram, alt_layout_flag);
        word(rdram, alt_layout_flag) = 0;
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < slots;
             frame_word(rdram, ctx, frame_index) += 1) {
            start_panel(rdram, ctx);
            set_panel_sprite_arguments(rdram, ctx, frame_image, row_y(rdram, ctx), frame_depth);
            QUARN_CALL(frame, func_8027785C);
            panel(rdram, ctx, slot_panel::frame) = low(ctx->r2);
            set_label_arguments(rdram, ctx);
            QUARN_CALL(label, func_8027785C);
            panel(rdram, ctx, slot_panel::bar) = low(ctx->r2);
            panel(rdram, ctx, slot_panel::state_frame) = 0;
            panel(rdram, ctx, slot_panel::state_countdown) = first_state_countdown;
            set_state_arguments(rdram, ctx);
            QUARN_CALL(state, func_8027785C);
            panel(rdram, ctx, slot_panel::state) = low(ctx->r2);
            finish_panel(rdram, ctx);
        }
        word(rdram, alt_layout_flag) = frame_word(rdram, ctx, frame_layout);
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < marker_sprite_count;
             frame_word(rdram, ctx, frame_index) += 1) {
            set_marker_arguments(rdram, ctx);
            QUARN_CALL(marker, func_8027785C);
            keep_marker(rdram, ctx, low(ctx->r2));
        }
        word(rdram, slot_hud_enabled) = 1;
        main_segment::set_process_arguments(rdram, ctx, slot_panels_process_name, panels_process_id,
                                            panels_process_entry, {0, 0, 0, 0});
        QUARN_CALL(panels_process, func_802740D4);
        main_segment::set_process_arguments(rdram, ctx, slot_markers_process_name, markers_process_id,
                                            markers_process_entry, {0, 0, 0, 0});
        QUARN_CALL(markers_process, func_802740D4);
        close_frame(ctx, frame_size);
    }
}
