// What a cell of a side's play menu holds: its play record, its name and
// picture, whether a page of custom plays has any play, and which slot
// leads the side's menu. The kicks of the situation take fixed cells of
// page 0; every other cell comes from the lists in the slot's profile.
#include "../ovl_a_code.hpp"

#include <ovl_a/play_menu_names.hpp>

#include <optional>

namespace ovl_a {

namespace {

constexpr uint32_t offence = 0;
constexpr uint32_t last_offense_page = 2;
constexpr uint32_t kick_cell = 6;
constexpr uint32_t fake_cell = 7;
constexpr uint32_t try_cell = 0;

// A fixed cell: its play record, picture (0 none) and name.
struct KickCell {
    uint32_t play;
    uint32_t picture;
    uint32_t name;
};

std::optional<KickCell> kick_cell_of(uint8_t* rdram, uint32_t page, uint32_t cell, uint32_t side) {
    if (page != 0)
        return std::nullopt;
    const uint32_t mode = word(rdram, kick_menu_mode);
    const bool offense = side == offence;
    if (mode == menu_try && offense && cell == try_cell)
        return KickCell{try_kick_play, 0, 0x8033A088};
    if (mode == menu_punt && cell == kick_cell)
        return offense ? KickCell{punt_play, 0x0A000510, 0x8033A0B4}
                       : KickCell{punt_cover_defense, 0x0A0000AC, 0x8033A0BC};
    if (mode == menu_punt && cell == fake_cell)
        return offense ? KickCell{fake_punt_play, 0x0A0001A8, 0x8033A0D0}
                       : KickCell{punt_answer, 0x0A00050A, 0x8033A0C8};
    if (mode == menu_field_goal && cell == kick_cell)
        return offense ? KickCell{field_goal_play, 0x0A0001E3, 0x8033A094}
                       : KickCell{field_goal_answer, 0x0A0000A9, 0x8033A0A0};
    if (mode == menu_field_goal && cell == fake_cell && offense)
        return KickCell{fake_field_goal_play, 0x0A0001A7, 0x8033A0AC};
    return std::nullopt;
}

// The list number of an ordinary cell; a defence page 1 reads on past the
// defence list into the bytes after it.
uint32_t list_number(uint8_t* rdram, uint32_t slot, uint32_t page, uint32_t cell, uint32_t side) {
    const uint32_t profile_record = word(rdram, slot_profile + 4 * slot);
    const uint32_t list = side == offence ? profile::offense_list : profile::defense_list;
    return byte(rdram, profile_record + list + menu_cells * page + cell);
}

uint32_t lead_of(uint8_t* rdram, dideve_context* ctx, uint32_t team) {
    return word(rdram, offense_team) == team ? call_with(rdram, ctx, ovl_a_func_803268EC)
                                             : word(rdram, default_lead_teammate);
}

} // namespace

} // namespace ovl_a

using namespace ovl_a;

// a0 slot, a1 page: v0 1 and a1 the first defined cell, or v0 0 and a1 9;
// v1 9 x page + that cell.
extern "C" void ovl_a_func_8032DABC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t profile_record = word(rdram, slot_profile + 4 * low(ctx->r4));
    const uint32_t page = low(ctx->r5);
    uint32_t cell = 0;
    while (cell < menu_cells &&
           (byte(rdram, profile_record + profile::own_play_size * (menu_cells * page + cell) + own_play::flags) &
            own_play::defined) == 0)
        cell += 1;
    set_result(ctx, cell < menu_cells ? 1 : 0);
    ctx->r5 = sign_extend(cell);
    ctx->r3 = sign_extend(menu_cells * page + cell);
}

// a0 side: v0 the slot that leads its menu, -1 with no human.
extern "C" void ovl_a_func_8032D9B4(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t team = low(ctx->r4);
    const uint32_t humans = word(rdram, human_slots) >> (2 * team) & 3;
    const uint32_t first_slot = 2 * team;
    uint32_t lead = 0xFFFFFFFF;
    if (humans == 3)
        lead = first_slot + lead_of(rdram, ctx, team);
    else if ((humans & 1) != 0)
        lead = first_slot;
    else if ((humans & 2) != 0)
        lead = first_slot + 1;
    set_result(ctx, lead);
}

// a0 slot, a1 page, a2 cell, a3 0 offence or 1 defence: v0 the cell's play
// record.
extern "C" void ovl_a_func_8032D590(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t slot = low(ctx->r4);
    const uint32_t side = low(ctx->r7);
    uint32_t page = low(ctx->r5);
    const uint32_t cell = low(ctx->r6);
    if (side == offence && page > last_offense_page)
        page = last_offense_page;
    if (const std::optional<KickCell> kick = kick_cell_of(rdram, page, cell, side)) {
        set_result(ctx, kick->play);
        return;
    }
    const uint32_t table = side == offence ? match_formation_table : match_play_table;
    set_result(ctx, word(rdram, table + 4 * list_number(rdram, slot, page, cell, side)));
}

// a0 slot, a1 page, a2 cell, a3 0 offence or 1 defence, the fifth argument
// the mirror flag, the sixth the address of the word that gets the cell's
// picture (0 none): v0 the cell's name.
extern "C" void ovl_a_func_8032D738(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t slot = low(ctx->r4);
    const uint32_t page = low(ctx->r5);
    const uint32_t cell = low(ctx->r6);
    const uint32_t side = low(ctx->r7);
    const bool mirrored = incoming_argument(rdram, ctx, fifth_argument) != 0;
    const uint32_t picture = incoming_argument(rdram, ctx, sixth_argument);
    word(rdram, picture) = 0;
    if (const std::optional<KickCell> kick = kick_cell_of(rdram, page, cell, side)) {
        word(rdram, picture) = kick->picture;
        set_result(ctx, kick->name);
        return;
    }
    const uint32_t number = list_number(rdram, slot, page, cell, side);
    if (side == offence) {
        word(rdram, picture) = word(rdram, offense_menu_pictures + 4 * number);
        set_result(ctx, word(rdram, (mirrored ? mirrored_offense_names : formation_choices) + 4 * number));
    } else {
        word(rdram, picture) = word(rdram, defense_menu_pictures + 4 * number);
        set_result(ctx, word(rdram, play_choices + 4 * number));
    }
}
