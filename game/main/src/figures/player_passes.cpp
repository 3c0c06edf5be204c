// Every player of the frame, in passes sorted by texture set: the skin
// textures once and every skin part, each team's uniform textures once and
// its bodies and helmets, the special heads, the parts on the shared
// textures, the models' extra routines and the untextured parts. Between
// players only the matrix segment, the render-state callbacks, the body
// texture and the display-list calls change.
#include "player_passes.hpp"
#include "texture_loads.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;
using namespace main_segment::passes;

namespace {

constexpr Command prologue[] = {pipe_sync, {0xD9D0F9FA, 0x00000000}};
// Fog blended by shade alpha in the first cycle, an anti-aliased z-buffered
// opaque surface in the second; the fog parameters follow from the match.
constexpr Command fog_state[] = {
    {0xE3000A01, 0x00100000}, {0xE200001C, 0xC8112078}, {0xFCFFFFFF, 0xFFFCF838},
    {0xD9FFFFFF, 0x00010405}, {0xE3001A01, 0x00000020},
};
constexpr Command plain_state[] = {
    {0xE3000A01, 0x00000000}, {0xE200001C, 0x00552078}, {0xFCFFFFFF, 0xFFFCF87C}, {0xD9FFFFFF, 0x00000401}};
constexpr Command texture_state[] = {
    bilinear_filter,          {0xE3001402, 0x00000C00}, {0xE3000C00, 0x00080000},
    {0xE3000D01, 0x00000000}, {0xE3000F00, 0x00000000}, no_palette,
    {0xE3001801, 0x000000C0}, {0xFA000040, 0xC0C0C0C0},
};
constexpr Command head_state[] = {no_palette, bilinear_filter, {0xD7000002, 0x20001000}};
constexpr Command untextured_fog_state[] = {
    pipe_sync, {0xFCFFFFFF, 0xFFFE7838}, {0xD9FFFFFF, 0x00210405}, {0xD7000000, 0x10001000}};
constexpr Command untextured_plain_state[] = {
    pipe_sync, {0xFCFFFFFF, 0xFFFE793C}, {0xD9FFFFFF, 0x00200405}, {0xD7000000, 0x10001000}};

constexpr uint32_t texture_on = 0xD7000002;
constexpr uint32_t first_skin_scales = 0x08001000;
constexpr uint32_t second_skin_scales = 0x10002000;
constexpr uint32_t skin_bank_0_tile = 0;
constexpr uint32_t skin_bank_1_tile = 2;
constexpr uint32_t head_variant_open = 2;

bool fog(uint8_t* rdram) { return word(rdram, fog_option) != 0; }

uint32_t count(uint8_t* rdram) { return word(rdram, player_count); }
bool before_count(uint8_t* rdram, dideve_context* ctx) { return as_signed(s1(ctx)) < as_signed(count(rdram)); }

void append_prologue(uint8_t* rdram, dideve_context* ctx) {
    append_commands(rdram, pointer_word(rdram, ctx), prologue);
    if (fog(rdram)) {
        append_commands(rdram, pointer_word(rdram, ctx), fog_state);
        set_arguments(ctx, pointer_word(rdram, ctx));
        ovl_a_func_8032409C(rdram, ctx);
    } else {
        append_commands(rdram, pointer_word(rdram, ctx), plain_state);
    }
    append_commands(rdram, pointer_word(rdram, ctx), texture_state);
}

// The record pass: the model record by weight and head variant, the
// render-state callbacks by head variant and highlight; true when the
// player needs the special-head pass.
bool prepare_record(uint8_t* rdram, uint32_t record) {
    const uint32_t models = word(rdram, record + draw_record::heavy) == 1 ? heavy_models : normal_models;
    const uint32_t variant = word(rdram, record + draw_record::head_variant);
    word(rdram, record + draw_record::model) = word(rdram, models + 4 * variant);
    const bool highlighted = word(rdram, record + draw_record::highlighted) != 0;
    uint32_t begin = highlighted ? render_state_highlight_begin : render_state_none;
    uint32_t end = highlighted ? render_state_highlight_end : render_state_none;
    if (variant == head_variant_open) {
        begin = highlighted ? render_state_open_highlight_begin : render_state_culling_off;
        end = highlighted ? render_state_open_highlight_end : render_state_culling_on;
    }
    word(rdram, record + draw_record::begin) = begin;
    word(rdram, record + draw_record::end) = end;
    return word(rdram, record + draw_record::bare_head) != 0 ||
           word(rdram, record + draw_record::special_head) != no_special;
}

void append_skin_load(uint8_t* rdram, dideve_context* ctx) {
    append_command(rdram, pointer_word(rdram, ctx), palettes_rgba);
    for (uint32_t bank = 0; bank < 2; ++bank)
        append_commands(rdram, pointer_word(rdram, ctx), skin_bank_load(bank));
}

// The skin parts of the player in s0 on the bank his tone chose. The
// product's skin hook sees the position in a1 and the tile in v1 and may put
// its own palettes and tiles there first; the game writes after it with the
// tile it hands back.
void append_skin_parts(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t pointer = pointer_word(rdram, ctx);
    ctx->r5 = sign_extend(word(rdram, pointer));
    ctx->r3 = record_field(rdram, ctx, draw_record::skin_bank_0) == 1 ? skin_bank_0_tile : skin_bank_1_tile;
    quarn_skin_pass(rdram, ctx);
    uint32_t at = low(ctx->r5);
    const uint32_t tile = low(ctx->r3);
    const auto write = [&](uint32_t w0, uint32_t w1) {
        word(rdram, at) = w0;
        word(rdram, at + 4) = w1;
        at += command_size;
    };
    write(texture_on | tile << 8, first_skin_scales);
    write(call_list, model_field(rdram, ctx, model::skin_first));
    if (wears_helmet(rdram, ctx)) {
        write(texture_on | (tile + 1) << 8, second_skin_scales);
        write(call_list, model_field(rdram, ctx, model::skin_second));
    }
    word(rdram, pointer) = at;
}

// Team area of the team in s3, as the segment command takes it here: the
// physical address.
uint32_t team_area_physical(dideve_context* ctx) {
    return team_areas - dideve::memory::console_base + team_area_size * s3(ctx);
}

void append_team_load(uint8_t* rdram, dideve_context* ctx) {
    append(rdram, ctx, segment_command(segment_team_area), team_area_physical(ctx));
    append_commands(rdram, pointer_word(rdram, ctx), team_palette_load);
    for (const UniformTexture& texture : uniform_textures) {
        const Command commands[] = {texture.source, texture.load_tile,   load_sync,        texture.load_block,
                                    pipe_sync,      texture.render_tile, texture.tile_size};
        append_commands(rdram, pointer_word(rdram, ctx), commands);
    }
}

void append_body_texture(uint8_t* rdram, dideve_context* ctx) {
    quarn_player_tag(rdram, s0(ctx));
    quarn_mixed_body(rdram, s0(ctx));
    append(rdram, ctx, body_image,
           0x0C000000 + team_area::body_textures +
               team_area::body_texture_size * record_field(rdram, ctx, draw_record::body_slot));
    append_commands(rdram, pointer_word(rdram, ctx), body_texture_tiles);
    append(rdram, ctx, segment_command(segment_matrices), player_block(rdram, ctx));
}

void open_helmet(uint8_t* rdram, dideve_context* ctx) {
    quarn_player_tag(rdram, s0(ctx));
    quarn_mixed_helmet(rdram, s0(ctx));
    append(rdram, ctx, segment_command(segment_matrices), player_block(rdram, ctx));
}

void open_head(uint8_t* rdram, dideve_context* ctx) {
    open_player(rdram, ctx);
    append(rdram, ctx, load_model_view, player_block(rdram, ctx) + fixed_matrix_size * head_slot);
    append_commands(rdram, pointer_word(rdram, ctx), head_state);
}

// A bare head wears the head texture of his skin bank (the product may hand
// another bank back in t1); a special head its face buffer.
void append_head(uint8_t* rdram, dideve_context* ctx) {
    if (record_field(rdram, ctx, draw_record::bare_head) != 0) {
        ctx->r9 = sign_extend(record_field(rdram, ctx, draw_record::skin_bank_0) != 0 ? skin_banks
                                                                                      : skin_banks + skin_bank_size);
        quarn_skin_bare_head(rdram, ctx);
        append(rdram, ctx, segment_command(segment_skin_bank), low(ctx->r9));
        append(rdram, ctx, head_image, 0x0D000000 + skin_bank::head);
        append_commands(rdram, pointer_word(rdram, ctx), head_texture_tiles);
        append(rdram, ctx, call_list, word(rdram, bare_head_list));
        return;
    }
    append(rdram, ctx, head_image, face_buffers + face_buffer_size * record_field(rdram, ctx, draw_record::face_slot));
    append_commands(rdram, pointer_word(rdram, ctx), head_texture_tiles);
    append(rdram, ctx, call_list, word(rdram, head_lists + 4 * record_field(rdram, ctx, draw_record::special_head)));
}

bool needs_head(uint8_t* rdram, dideve_context* ctx) {
    return record_field(rdram, ctx, draw_record::special_head) != no_special ||
           record_field(rdram, ctx, draw_record::bare_head) != 0;
}

} // namespace

// Every player pass; a0 is not read.
extern "C" void func_8027139C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027139C, 0x8027139C) {
        open_pass_frame(rdram, ctx);
        frame_word(rdram, ctx, frame_special) = 0;
        append_prologue(rdram, ctx);

        for (ctx->r17 = 0; before_count(rdram, ctx); ctx->r17 += 1) {
            if (take_player(rdram, ctx) && prepare_record(rdram, s0(ctx)))
                frame_word(rdram, ctx, frame_special) = 1;
        }

        append_skin_load(rdram, ctx);
        for (ctx->r17 = 0; before_count(rdram, ctx); ctx->r17 += 1) {
            if (!take_player(rdram, ctx))
                continue;
            open_player(rdram, ctx);
            QUARN_CALL_INDIRECT(skin_begin, begin_callback(rdram, ctx));
            append_skin_parts(rdram, ctx);
            QUARN_CALL_INDIRECT(skin_end, end_callback(rdram, ctx));
        }

        // s3 the team; s2 the index after its last player.
        for (ctx->r19 = 0; s3(ctx) < team_count; ctx->r19 += 1) {
            append_team_load(rdram, ctx);
            ctx->r18 = sign_extend(players_per_team * (s3(ctx) + 1));
            for (ctx->r17 = sign_extend(players_per_team * s3(ctx)); s1(ctx) < s2(ctx); ctx->r17 += 1) {
                if (!take_player(rdram, ctx))
                    continue;
                append_body_texture(rdram, ctx);
                QUARN_CALL_INDIRECT(body_begin, begin_callback(rdram, ctx));
                call_model_list(rdram, ctx, model::body);
                QUARN_CALL_INDIRECT(body_end, end_callback(rdram, ctx));
            }
            append_commands(rdram, pointer_word(rdram, ctx), helmet_load);
            for (ctx->r17 = sign_extend(players_per_team * s3(ctx)); s1(ctx) < s2(ctx); ctx->r17 += 1) {
                if (!take_player(rdram, ctx) || !wears_helmet(rdram, ctx))
                    continue;
                open_helmet(rdram, ctx);
                QUARN_CALL_INDIRECT(helmet_begin, begin_callback(rdram, ctx));
                call_model_list(rdram, ctx, model::helmet);
                QUARN_CALL_INDIRECT(helmet_end, end_callback(rdram, ctx));
            }
        }

        // The head texture state is written only when a head needs it.
        for (ctx->r17 = 0; frame_word(rdram, ctx, frame_special) != 0 && before_count(rdram, ctx); ctx->r17 += 1) {
            if (!take_player(rdram, ctx) || !needs_head(rdram, ctx))
                continue;
            open_head(rdram, ctx);
            QUARN_CALL_INDIRECT(head_begin, begin_callback(rdram, ctx));
            append_head(rdram, ctx);
            QUARN_CALL_INDIRECT(head_end, end_callback(rdram, ctx));
        }

        append_commands(rdram, pointer_word(rdram, ctx), shared_load);
        for (ctx->r17 = 0; before_count(rdram, ctx); ctx->r17 += 1) {
            if (!take_player(rdram, ctx))
                continue;
            open_player(rdram, ctx);
            QUARN_CALL_INDIRECT(extra_begin, begin_callback(rdram, ctx));
            set_arguments(ctx, record_field(rdram, ctx, draw_record::extra_argument));
            QUARN_CALL_INDIRECT(extra, model_field(rdram, ctx, model::extra_routine));
            QUARN_CALL_INDIRECT(extra_end, end_callback(rdram, ctx));
        }

        append_commands(rdram, pointer_word(rdram, ctx),
                        fog(rdram) ? std::span<const Command>(untextured_fog_state)
                                   : std::span<const Command>(untextured_plain_state));
        for (ctx->r17 = 0; before_count(rdram, ctx); ctx->r17 += 1) {
            if (!take_player(rdram, ctx))
                continue;
            open_player(rdram, ctx);
            QUARN_CALL_INDIRECT(untextured_begin, begin_callback(rdram, ctx));
            call_model_list(rdram, ctx, model::untextured);
            QUARN_CALL_INDIRECT(untextured_end, end_callback(rdram, ctx));
        }

        quarn_player_tags_end(rdram);
        close_pass_frame(rdram, ctx);
    }
}
