// The player draw callbacks of a match and of the front-end screens: each
// fills its player's draw record (model, skin, jersey digits, special head)
// and computes his skeleton matrices into the frame's half of the matrix
// pool; the last player's callbacks draw every player.
#include "display_list.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// Frame of the callbacks: the head scale passed on the stack to the
// skeleton matrices, then the head pre-transform (fixed point).
constexpr uint32_t frame_size = 0x58;
constexpr uint32_t skeleton_head_scale = 0x10;
constexpr uint32_t frame_head_transform = 0x18;

constexpr float model_scale = 0.012f;

struct Head {
    float scale;
    float offset; // height of the pre-transform's translation
};
constexpr Head normal_head{1.0f, 0.0f};
constexpr Head large_head{1.5f, -200.0f};
constexpr Head huge_head{2.0f, -275.0f};

constexpr uint32_t no_special = 0xFFFFFFFF;
constexpr uint32_t extra_acting = 1;
constexpr uint32_t extra_other = 2;

uint32_t& field(uint8_t* rdram, uint32_t record, uint32_t offset) { return word(rdram, record + offset); }

uint32_t draw_record_of(uint8_t* rdram, uint32_t player_record) {
    return draw_records + draw_record::size * word(rdram, player_record + player::index);
}

bool is_last_player(uint8_t* rdram, uint32_t player_record) {
    return word(rdram, player_record + player::index) == word(rdram, player_count) - 1;
}

// An option is on for a player when a controller slot of his team switched
// it on: team 0 owns slot 1 (slots 1-2 with four players), team 1 slot 2
// (slots 3-4).
bool option_on(uint8_t* rdram, uint32_t player_record, uint32_t option) {
    const bool four_players = word(rdram, four_player_mode) != 0;
    const bool team_0 = word(rdram, player_record + player::side) == 0;
    const uint32_t team_slots = team_0 ? (four_players ? 0x3 : 0x1) : (four_players ? 0xC : 0x2);
    return (word(rdram, human_slots) & word(rdram, option) & team_slots) != 0;
}

uint32_t extra_argument_of(uint8_t* rdram, uint32_t player_record) {
    const bool acting = word(rdram, player_record + player::state) == player::acting_state &&
                        (word(rdram, player_record + player::flags) & player::flag_acting) != 0;
    return acting ? extra_acting : extra_other;
}

// The fields both callbacks fill alike: model weight, skin, jersey digits,
// no special head yet, the body texture slot.
void fill_record(uint8_t* rdram, uint32_t player_record, uint32_t record, uint32_t body_slot) {
    const uint32_t flags = word(rdram, player_record + player::flags);
    const uint32_t entry = word(rdram, player_record + player::roster);
    field(rdram, record, draw_record::highlighted) = (flags & player::flag_highlighted) != 0 ? 1 : 0;
    field(rdram, record, draw_record::heavy) = word(rdram, entry + roster_entry::heavy) == 1 ? 1 : 0;
    const int32_t skin = quarn_skin_param(rdram, record, as_signed(word(rdram, entry + roster_entry::skin_tone)));
    field(rdram, record, draw_record::skin_bank_0) = skin == 1 ? 1 : 0;
    const uint32_t number = word(rdram, entry + roster_entry::jersey_number);
    const uint32_t tens = static_cast<uint32_t>(as_signed(number) >> 4);
    field(rdram, record, draw_record::tens) = tens;
    field(rdram, record, draw_record::ones) = number & 0xF;
    field(rdram, record, draw_record::digit_count) = tens != 0 ? 2 : 1;
    field(rdram, record, draw_record::special_head) = no_special;
    field(rdram, record, draw_record::face_slot) = 0;
    field(rdram, record, draw_record::has_special_face) =
        word(rdram, player_record + player::special_face) != no_special ? 1 : 0;
    field(rdram, record, draw_record::body_slot) = body_slot;
}

Head set_head(uint8_t* rdram, Head head) {
    write_float(rdram, head_scale, head.scale);
    return head;
}

// The head options in their order; a later one overrides the scale of an
// earlier one, and the special heads override the scales.
Head apply_head_options(uint8_t* rdram, uint32_t player_record, uint32_t record) {
    Head head = normal_head;
    if (option_on(rdram, player_record, head_option_large)) {
        head = large_head;
        if (field(rdram, record, draw_record::head_variant) == 1)
            field(rdram, record, draw_record::head_variant) = 0;
    }
    set_head(rdram, head);

    if (option_on(rdram, player_record, head_option_special))
        field(rdram, record, draw_record::special_head) = draw_record::forced_special_head;
    else
        field(rdram, record, draw_record::bare_head) =
            (word(rdram, player_record + player::flags) & player::flag_bare_head) != 0 ? 1 : 0;

    const uint32_t face = word(rdram, player_record + player::special_face);
    if (face == no_special)
        return head;
    if (option_on(rdram, player_record, face_option_special)) {
        field(rdram, record, draw_record::special_head) = draw_record::forced_special_head;
        return head;
    }
    if (option_on(rdram, player_record, face_option_huge))
        head = set_head(rdram, huge_head);
    else if (option_on(rdram, player_record, face_option_large))
        head = set_head(rdram, large_head);
    else
        return head;
    field(rdram, record, draw_record::head_variant) = 0;
    const uint32_t special = word(rdram, match_record_ports + 4 * face);
    if (special != no_special) {
        field(rdram, record, draw_record::special_head) = special;
        field(rdram, record, draw_record::face_slot) = face;
    }
    return head;
}

// The skeleton into the frame's half of the pool, with the head moved by
// the pre-transform (built in this frame).
void build_skeleton(uint8_t* rdram, dideve_context* ctx, uint32_t player_record, Head head) {
    const uint32_t head_transform = low(ctx->r29) + frame_head_transform;
    set_arguments(ctx, head_transform, float_bits(0.0f), float_bits(head.offset), float_bits(0.0f));
    guTranslate(rdram, ctx);
    func_80273CC0(rdram, ctx);
    const uint32_t buffer = low(ctx->r2);
    const uint32_t block = player_matrices + player_matrix_block * word(rdram, player_record + player::index) +
                           player_matrix_buffer * buffer;
    set_arguments(ctx, player_record, block, float_bits(model_scale), head_transform);
    frame_word(rdram, ctx, skeleton_head_scale) = float_bits(head.scale);
    func_8025484C(rdram, ctx);
}

void draw_player(uint8_t* rdram, dideve_context* ctx, uint32_t player_record) {
    const uint32_t record = draw_record_of(rdram, player_record);
    const uint32_t flags = quarn_ws_draw_flags(rdram, player_record, word(rdram, player_record + player::flags));
    if ((flags & player::flag_in_view) == 0) {
        field(rdram, record, draw_record::drawn) = 0;
        return;
    }
    field(rdram, record, draw_record::drawn) = 1;
    fill_record(rdram, player_record, record, word(rdram, player_record + player::texture_slot));
    field(rdram, record, draw_record::extra_argument) = 0;
    if (word(rdram, player_record + player::index) == word(rdram, ball_carrier) &&
        (word(rdram, ball_flags) & extra_routine_off) == 0)
        field(rdram, record, draw_record::extra_argument) = extra_argument_of(rdram, player_record);

    const Head head = apply_head_options(rdram, player_record, record);
    if ((word(rdram, player_record + player::flags) & player::flag_bare_head) != 0)
        write_float(rdram, bare_head_scale, head.scale * read_float(rdram, player_record + player::body_scale));
    build_skeleton(rdram, ctx, player_record, head);
}

} // namespace

// a0 player record: the draw callback of one player of a match.
extern "C" void func_80255180(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80255180, 0x80255180) {
        {
            const uint32_t player_record = low(ctx->r4);
            open_frame(ctx, frame_size);
            draw_player(rdram, ctx, player_record);
            if (!is_last_player(rdram, player_record)) {
                close_frame(ctx, frame_size);
                return;
            }
        }
        QUARN_CALL(models, func_8027139C);
        close_frame(ctx, frame_size);
    }
}

// a0 player record: a front-end screen's one player, drawn at once with
// every other draw record switched off and no head options.
extern "C" void func_80255718(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80255718, 0x80255718) {
        {
            const uint32_t player_record = low(ctx->r4);
            open_frame(ctx, frame_size);
            const uint32_t count = word(rdram, player_count);
            for (uint32_t k = 0; as_signed(k) < as_signed(count); ++k)
                word(rdram, draw_records + draw_record::size * k + draw_record::drawn) = 0;
            const uint32_t record = draw_record_of(rdram, player_record);
            field(rdram, record, draw_record::drawn) = 1;
            fill_record(rdram, player_record, record, word(rdram, player_record + player::menu_texture_slot));
            field(rdram, record, draw_record::head_variant) = 0;
            field(rdram, record, draw_record::bare_head) = 0;
            field(rdram, record, draw_record::extra_argument) = extra_argument_of(rdram, player_record);
            build_skeleton(rdram, ctx, player_record, set_head(rdram, normal_head));
        }
        QUARN_CALL(models, func_8027139C);
        func_8027307C(rdram, ctx);
        QUARN_CALL(decals, func_80273084);
        close_frame(ctx, frame_size);
    }
}

// a0 player record: the last player's decal callback draws every player's
// decals, once all records are filled.
extern "C" void func_802556E4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802556E4, 0x802556E4) {
        if (!is_last_player(rdram, low(ctx->r4)))
            return;
        QUARN_CALL(decals, func_80273084);
    }
}

extern "C" void func_802556DC(uint8_t*, dideve_context*) {}
extern "C" void func_80256358(uint8_t*, dideve_context*) {}
extern "C" void func_8027307C(uint8_t*, dideve_context*) {}
