// The decal pass: after every player's other parts, the decal part of each
// player with a normal helmet, on his team's decal texture.
#include "player_passes.hpp"
#include "texture_loads.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;
using namespace main_segment::passes;

namespace {

constexpr Command prologue[] = {pipe_sync, {0xD9D0F9FA, 0x00000000}};
constexpr Command fog_state[] = {{0xE200001C, 0xC8113078}, {0xFCFFFFFF, 0xFFFCF238}, {0xD9FFFFFF, 0x00010405}};
// z-compared without z-update, translucent, not anti-aliased.
constexpr Command plain_state[] = {{0xE200001C, 0x00504A50}, {0xFCFFFFFF, 0xFFFCF279}, {0xD9FFFFFF, 0x00000401}};

bool has_decal(uint8_t* rdram, dideve_context* ctx) {
    return wears_helmet(rdram, ctx) && model_field(rdram, ctx, model::decal) != 0;
}

void append_state(uint8_t* rdram, dideve_context* ctx) {
    append_commands(rdram, pointer_word(rdram, ctx), prologue);
    if (word(rdram, fog_option) != 0)
        append_commands(rdram, pointer_word(rdram, ctx), fog_state);
    else
        append_commands(rdram, pointer_word(rdram, ctx), plain_state);
    append_command(rdram, pointer_word(rdram, ctx), segment_command(segment_shared), shared_textures);
}

// Here the segment takes the team area's console address.
void append_decal_load(uint8_t* rdram, dideve_context* ctx) {
    append(rdram, ctx, segment_command(segment_team_area), team_areas + team_area_size * s3(ctx));
    append_commands(rdram, pointer_word(rdram, ctx), decal_load);
}

} // namespace

extern "C" void func_80273084(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80273084, 0x80273084) {
        open_pass_frame(rdram, ctx);
        append_state(rdram, ctx);
        // s3 the team; s2 the index after its last player.
        for (ctx->r19 = 0; s3(ctx) < team_count; ctx->r19 += 1) {
            append_decal_load(rdram, ctx);
            ctx->r18 = sign_extend(players_per_team * (s3(ctx) + 1));
            for (ctx->r17 = sign_extend(players_per_team * s3(ctx)); s1(ctx) < s2(ctx); ctx->r17 += 1) {
                if (!take_player(rdram, ctx) || !has_decal(rdram, ctx))
                    continue;
                open_player(rdram, ctx);
                QUARN_CALL_INDIRECT(decal_begin, begin_callback(rdram, ctx));
                call_model_list(rdram, ctx, model::decal);
                QUARN_CALL_INDIRECT(decal_end, end_callback(rdram, ctx));
            }
        }
        quarn_player_tags_end(rdram);
        close_pass_frame(rdram, ctx);
    }
}
