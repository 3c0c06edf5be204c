// Sprite list nodes, their pool and the filling of a new sprite record, which
// the draw-list, background and blank-image creations share.
#pragma once

#include "console_lists.hpp"

#include <span>

namespace main_segment {

// The render-mode bytes +0xBC .. +0xC0 and +0xC8 .. +0xCD at creation.
struct RenderBytes {
    uint8_t first[5];
    uint8_t second[6];
};
inline constexpr RenderBytes draw_list_render = {{9, 1, 0, 1, 0}, {4, 1, 5, 1, 5, 0}};
inline constexpr RenderBytes background_render = {{4, 1, 1, 0, 1}, {0, 4, 0, 4, 0, 0}};

struct NewSprite {
    uint32_t data;
    uint32_t image;
    uint32_t x, y, z; // float bits
    uint32_t tag;
};

inline constexpr uint32_t sprite_lists[] = {boot::foreground_list_1, boot::foreground_list_2};

inline uint32_t node_record(uint8_t* rdram, uint32_t node) { return word(rdram, node + sprite_node::record); }

inline uint32_t list_of(uint8_t* rdram, uint32_t record) {
    return (word(rdram, record + sprite::flags) & sprite::in_depth_list) != 0 ? boot::foreground_list_2
                                                                              : boot::foreground_list_1;
}

// Takes the first node of the pool, which func_802776EC has made sure of:
// its record address is set, its flags are cleared.
inline uint32_t take_pool_node(uint8_t* rdram) {
    const uint32_t node = word(rdram, sprite_free_nodes);
    list_unlink(rdram, sprite_free_nodes, node);
    word(rdram, node + sprite_node::flags) = 0;
    return node;
}

// The node goes to the front of the pool and keeps its record address.
inline void return_pool_node(uint8_t* rdram, uint32_t node) { list_push_front(rdram, sprite_free_nodes, node); }

// Largest z first; a new sprite goes after every sprite of equal z.
inline void insert_by_depth(uint8_t* rdram, uint32_t list, uint32_t node, float z) {
    const uint32_t before =
        list_place(rdram, list, [&](uint32_t at) { return z <= single(rdram, node_record(rdram, at) + sprite::z); });
    list_insert(rdram, list, node, before, list_next_of(rdram, list, before));
}

// The values of a new record; it is zero and its extension block clear.
inline void fill_sprite(uint8_t* rdram, uint32_t record, const NewSprite& sprite_values, const RenderBytes& render) {
    const uint32_t descriptor_image = sprite_values.image;
    half(rdram, record + sprite::image_width) = static_cast<uint16_t>(word(rdram, descriptor_image + image::width));
    half(rdram, record + sprite::image_height) = static_cast<uint16_t>(word(rdram, descriptor_image + image::height));
    half(rdram, record + sprite::anchor_x) = static_cast<uint16_t>(word(rdram, descriptor_image + image::anchor_x));
    half(rdram, record + sprite::anchor_y) = static_cast<uint16_t>(word(rdram, descriptor_image + image::anchor_y));
    for (uint32_t i = 0; i < 4; ++i)
        half(rdram, record + sprite::crop + 2 * i) = 0xFFFF;
    word(rdram, record + sprite::extension_address) = record + sprite::extension;
    word(rdram, record + sprite::x) = sprite_values.x;
    word(rdram, record + sprite::y) = sprite_values.y;
    word(rdram, record + sprite::z) = sprite_values.z;
    for (uint32_t unit : {sprite::unit_a, sprite::unit_b, sprite::scale_x, sprite::scale_y})
        single(rdram, record + unit) = 1.0f;
    word(rdram, record + sprite::image) = sprite_values.image;
    word(rdram, record + sprite::tag) = sprite_values.tag;
    word(rdram, record + sprite::data) = sprite_values.data;
    word(rdram, record + sprite::colour) = 0xFFFFFFFF;
    for (uint32_t i = 0; i < 5; ++i)
        byte(rdram, record + sprite::render_bytes + i) = render.first[i];
    for (uint32_t i = 0; i < 6; ++i)
        byte(rdram, record + sprite::render_bytes + 0xC + i) = render.second[i];
}

// The record of a node taken for a new sprite: zeros, the extension block
// cleared with the C library's memset, then the sprite's values.
inline uint32_t new_sprite_record(uint8_t* rdram, dideve_context* ctx, uint32_t node, const NewSprite& values,
                                  const RenderBytes& render) {
    const uint32_t record = node_record(rdram, node);
    for (uint32_t i = 0; i < sprite::size / 4; ++i)
        word(rdram, record + 4 * i) = 0;
    set_arguments(ctx, record + sprite::extension, 0, sprite::extension_size);
    func_800268B0(rdram, ctx);
    fill_sprite(rdram, record, values, render);
    return record;
}

// The extension block of an image sprite: a crop rectangle of the whole
// image.
inline void mark_crop_rectangle(uint8_t* rdram, uint32_t record) {
    word(rdram, record + sprite::extension) = sprite::extension_marker;
    word(rdram, record + sprite::source_kind) = 1;
    word(rdram, record + sprite::source_word) = 0;
}

inline void set_node_hidden(uint8_t* rdram, uint32_t node, bool hidden) {
    uint32_t& flags = word(rdram, node + sprite_node::flags);
    flags = hidden ? flags | sprite_node::hidden : flags & ~sprite_node::hidden;
}

// Hides or shows every node of the given lists whose record `chosen` picks.
template <typename Choose>
void set_hidden_where(uint8_t* rdram, std::span<const uint32_t> lists, bool hidden, Choose chosen) {
    for (uint32_t list : lists) {
        for (uint32_t at = word(rdram, list); at != 0; at = word(rdram, at + sprite_node::next)) {
            if (chosen(node_record(rdram, at)))
                set_node_hidden(rdram, at, hidden);
        }
    }
}

} // namespace main_segment
