// A human's change-play entries at the line: the play an entry names, the
// computer defence's answer to one, and the reset of the stock learning.
#include "matchup_tables.hpp"

#include <resumable/resumable.hpp>

#include <algorithm>

using namespace ovl_a;

namespace {

// Ranges of a change-play entry byte.
constexpr int32_t first_defense_position = 27;
constexpr int32_t first_own_offense = 36;
constexpr int32_t first_own_defense = 45;
constexpr int32_t entry_end = 54;

constexpr int32_t level_weight = 2000;
constexpr int32_t score_weight = 1000;
constexpr uint16_t every_level_one = 0x0055;
constexpr uint32_t stock_score_bytes = offense_list_size * 8;

int32_t entry_at(uint8_t* rdram, uint32_t slot, uint32_t index) {
    return static_cast<int8_t>(byte(rdram, word(rdram, slot_profile + 4 * slot) + profile::change_plays + index));
}

// The frame of the change-play entry: the side of a custom play built.
constexpr uint32_t entry_frame_size = 0x30;
constexpr uint32_t frame_side = 0x28;

// The entry's play when it names a stock play; a custom play is built first.
uint32_t stock_entry_play(uint8_t* rdram, uint32_t p, int32_t x) {
    const uint32_t at = static_cast<uint32_t>(x);
    if (x < first_defense_position)
        return word(rdram, match_formation_table + 4 * byte(rdram, p + profile::offense_list + at));
    return word(rdram, match_play_table + 4 * byte(rdram, p + profile::defense_list + at - first_defense_position));
}

uint32_t answer(uint8_t* rdram, dideve_context* ctx, uint32_t slot, uint32_t index) {
    const int32_t x = entry_at(rdram, slot, index);
    const bool stock = x >= 0 && x < first_defense_position;
    const bool custom = x >= first_own_offense && x < first_own_defense;
    if (!stock && !custom)
        return 0;
    int32_t scores[defense_list_size] = {};
    int32_t total = 0;
    for (uint32_t d = 0; d < defense_list_size; ++d) {
        int32_t v = 0;
        int32_t c = 0;
        if (stock) {
            v = static_cast<int32_t>(read_level(rdram, stock_level(static_cast<uint32_t>(x), d)));
            c = score_at(rdram, stock_score(static_cast<uint32_t>(x), d));
        } else {
            const uint32_t cell = static_cast<uint32_t>(x - first_own_offense);
            v = static_cast<int32_t>(read_level(rdram, own_offense_level(rdram, slot, cell, d)));
            c = -score_at(rdram, own_offense_score(slot, cell, d));
        }
        scores[d] = std::max(scores[d] + level_weight * v + score_weight * c, 0);
        total += scores[d];
    }
    if (total == 0)
        return unscored_answer;
    int32_t t = static_cast<int32_t>(draw(rdram, ctx, static_cast<uint32_t>(total)));
    for (uint32_t d = 0; d < defense_list_size; ++d) {
        t -= scores[d];
        // The index is the defence play number itself, not a list position.
        if (t < 0)
            return word(rdram, match_play_table + 4 * d);
    }
    return 0;
}

} // namespace

// a0 slot, a1 group (0 offence, 1 defence), a2 entry 0-2; v0 the play
// record the entry names, or 0 when it names none.
extern "C" void ovl_a_func_803309DC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803309DC, 0x803309DC) {
        {
            const uint32_t slot = low(ctx->r4) & 3;
            const uint32_t p = word(rdram, slot_profile + 4 * slot);
            const int32_t x = entry_at(rdram, slot, 3 * low(ctx->r5) + low(ctx->r6));
            if (x < 0 || x >= entry_end) {
                set_result(ctx, 0);
                return;
            }
            if (x < first_own_offense) {
                set_result(ctx, stock_entry_play(rdram, p, x));
                return;
            }
            // The custom defence cells follow the nine offence cells in the
            // profile.
            const uint32_t side = x < first_own_defense ? 0 : 1;
            const uint32_t cell = static_cast<uint32_t>(x - (side == 0 ? first_own_offense : first_own_defense));
            open_frame(ctx, entry_frame_size);
            frame_word(rdram, ctx, frame_side) = side;
            set_arguments(ctx,
                          p + profile::own_play_size * cell +
                              (side == 0 ? profile::own_offense_source : profile::own_defense_source),
                          side);
        }
        QUARN_CALL(build_own_play, func_8025032C);
        // An offence play is lined up unmirrored; a defence keeps the
        // mirroring.
        const uint32_t side = frame_word(rdram, ctx, frame_side);
        if (side == 0)
            word(rdram, play_mirrored) = 0;
        close_frame(ctx, entry_frame_size);
        set_result(ctx, side == 0 ? own_play_records : own_defense_play);
    }
}

// a0 slot, a1 the entry's index among the slot's change-play bytes; v0 the
// computer defence's answer, the fixed answer when nothing scores, or 0 for
// an entry that is no offence play.
extern "C" void ovl_a_func_80330C38(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, answer(rdram, ctx, low(ctx->r4) & 3, low(ctx->r5)));
}

// Every stock pair back to level 1 with no score, and no play used yet. The
// custom tables of the slots stay.
extern "C" void ovl_a_func_80330BA8(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t at = 0; at < matchup_level_bytes; at += 2)
        half(rdram, matchup_levels + at) = every_level_one;
    for (uint32_t at = 0; at < 2 * further_matchup_level_row; at += 2)
        half(rdram, further_matchup_levels + at) = every_level_one;
    for (uint32_t o = 0; o < offense_list_size; ++o)
        half(rdram, offense_play_uses + 2 * o) = 0;
    for (uint32_t d = 0; d < defense_list_size; ++d)
        half(rdram, defense_play_uses + 2 * d) = 0;
    call_with(rdram, ctx, func_800268B0, matchup_scores, 0, stock_score_bytes);
}
