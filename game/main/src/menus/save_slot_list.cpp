// The list of the four save slots on the load and save screen: a title,
// then a line per slot, naming the tournament or the season's team and week
// of a slot that holds one.
#include "pak_screen.hpp"
#include "save_slots.hpp"
#include "season_words.hpp"

#include <main_segment/product_words.hpp>
#include <main_segment/tournament.hpp>
#include <main_segment/menu_names.hpp>

using namespace main_segment;
using namespace main_segment::pak_screen;

namespace {

constexpr uint32_t frame_size = 0x48;
constexpr uint32_t frame_direction = 0x20;
constexpr uint32_t frame_slots = 0x24;
constexpr uint32_t frame_used = 0x28;
constexpr uint32_t frame_slot = 0x2C;
constexpr uint32_t frame_tournament = 0x30;
constexpr uint32_t frame_name = 0x34; // a slot's name, cut at its field: 12 bytes

constexpr int32_t first_line_y = 0x84;
constexpr int32_t line_spacing = 20;

uint32_t slot_address(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t size =
        frame_word(rdram, ctx, frame_tournament) != 0 ? save_slots::tournament_slot_size : save_slots::season_slot_size;
    return frame_word(rdram, ctx, frame_slots) + size * frame_word(rdram, ctx, frame_slot);
}

// A season slot read from a pak is data from outside. Its team, its week
// and the team bytes of its seeds, brackets and season highs index the
// season's tables; one outside them makes the slot damaged. The Advanced
// season keeps its own reading of the block past the week.
bool season_slot_damaged(uint8_t* rdram, uint32_t slot) {
    if (byte(rdram, slot + save_slots::season_team) >= season::team_count)
        return true;
    const uint32_t last_week = quarn_adv != 0 ? save_slots::advanced_last_week : save_slots::last_week;
    if (byte(rdram, slot + save_slots::season_week) > last_week)
        return true;
    if (quarn_adv != 0)
        return false;
    for (const auto& [first, count] : save_slots::season_team_bytes)
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t team = byte(rdram, slot + first + i);
            if (team != save_slots::empty_season && team >= season::team_count)
                return true;
        }
    return false;
}

// Whether the slot holds a tournament or a season. An empty or damaged
// season slot lists as empty, so it is never loaded.
bool slot_used(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t slot = slot_address(rdram, ctx);
    if (frame_word(rdram, ctx, frame_tournament) != 0)
        return byte(rdram, slot) != 0;
    return byte(rdram, slot + save_slots::season_team) != save_slots::empty_season && !season_slot_damaged(rdram, slot);
}

// The line's arguments; a tournament's name is copied into the frame first,
// cut at its field, so that the print never runs past it.
void set_line_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t slot = slot_address(rdram, ctx);
    if (!slot_used(rdram, ctx)) {
        set_arguments(ctx, empty_line, text_size, line_colour);
        return;
    }
    if (frame_word(rdram, ctx, frame_tournament) != 0) {
        const uint32_t name = low(ctx->r29) + frame_name;
        copy_bytes(rdram, name, slot, tournament::name_size);
        byte(rdram, name + tournament::name_size) = 0;
        set_arguments(ctx, pak_line_format, text_size, line_colour, name);
        return;
    }
    const uint32_t team = season::team_record(byte(rdram, slot + save_slots::season_team));
    set_arguments(ctx, season_line, text_size, line_colour, team + season::team_city);
    set_stack_arguments(rdram, ctx, {team + season::team_name, byte(rdram, slot + save_slots::season_week) + 1u});
}

} // namespace

// The two lists' common body: a0 direction, a1 slot buffer, a2 the four
// slot-used words; a3 nonzero for the tournament's slots.
extern "C" void save_slot_list(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(save_slot_list, 0xC1000010) {
        {
            const uint32_t direction = low(ctx->r4);
            const uint32_t slots = low(ctx->r5);
            const uint32_t used = low(ctx->r6);
            const uint32_t tournament = low(ctx->r7);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_direction) = direction;
            frame_word(rdram, ctx, frame_slots) = slots;
            frame_word(rdram, ctx, frame_used) = used;
            frame_word(rdram, ctx, frame_tournament) = tournament;
        }
        set_arguments(ctx, status_owner, 0xFFFFFFFF);
        QUARN_CALL(clear_texts, func_8027A010);
        set_text(rdram, ctx, message_font, status_owner, message_x, message_y, pak_text_z);
        set_arguments(ctx, frame_word(rdram, ctx, frame_direction) != 0 ? save_title : load_title, text_size,
                      line_colour);
        QUARN_CALL(title, func_8027A374);

        for (frame_word(rdram, ctx, frame_slot) = 0; frame_word(rdram, ctx, frame_slot) < save_slots::slot_count;
             ++frame_word(rdram, ctx, frame_slot)) {
            {
                const uint32_t slot = frame_word(rdram, ctx, frame_slot);
                set_text(rdram, ctx, line_font, status_owner, message_x,
                         first_line_y - line_spacing * static_cast<int32_t>(slot), pak_text_z);
                word(rdram, frame_word(rdram, ctx, frame_used) + 4 * slot) = slot_used(rdram, ctx) ? 1 : 0;
                set_line_arguments(rdram, ctx);
            }
            QUARN_CALL(line, func_8027A374);
            {
                call_with(rdram, ctx, func_8027A960, low(ctx->r2));
                const uint32_t sprite_record = low(ctx->r2);
                const int32_t x =
                    sprite_record != 0 ? truncate_to_word(read_float(rdram, sprite_record + sprite::x)) : 0;
                word(rdram, save_slots::line_x + 4 * frame_word(rdram, ctx, frame_slot)) = static_cast<uint32_t>(x);
            }
        }
        close_frame(ctx, frame_size);
    }
}

// a0 direction, a1 the tournament's slot buffer, a2 the slot-used words.
extern "C" void func_80268238(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80268238, 0x80268238) {
        ctx->r7 = 1;
        QUARN_CALL(list, save_slot_list);
    }
}

// a0 direction, a1 the season's slot buffer, a2 the slot-used words.
extern "C" void func_8026837C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8026837C, 0x8026837C) {
        ctx->r7 = 0;
        QUARN_CALL(list, save_slot_list);
    }
}
