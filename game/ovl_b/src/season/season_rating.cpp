// The champion's season rating: the player's club's losses, average winning
// margin and weighted points allowed over all 21 weeks, and the ratio of two
// of its season averages, rated from 500 to 980; a fanfare and the closing
// screen of the rating's class follow.
#include "season_code.hpp"

#include <ovl_b/season_names.hpp>

#include <resumable/resumable.hpp>

#include <algorithm>

using namespace ovl_b;

namespace {

constexpr uint32_t fanfare_volume = 255;
constexpr uint32_t centre_pan = 127;
constexpr uint32_t music_player = 0x8000;
constexpr int32_t high_rating = 900;
constexpr int32_t season_weeks_counted = 21;

// Frame: the calls' argument slots, then the rating.
constexpr uint32_t frame_size = outgoing_area + 8;
constexpr uint32_t frame_rating = outgoing_area;

int32_t score(uint8_t* rdram, uint32_t row, uint32_t offset) { return static_cast<int8_t>(byte(rdram, row + offset)); }

// A week's weight: the margin of its designated close game (game week mod
// 10, or the next one when the player's club plays in it) tells the game
// length the season is played at.
int32_t week_weight(uint8_t* rdram, uint32_t club, uint32_t week) {
    uint32_t row = rating_week_table + schedule_entry::size * (week % 10);
    if (byte(rdram, row + schedule_entry::home) == club || byte(rdram, row + schedule_entry::away) == club)
        row += schedule_entry::size;
    const int32_t margin =
        score(rdram, row, schedule_entry::home_score) - score(rdram, row, schedule_entry::away_score);
    switch (margin < 0 ? -margin : margin) {
    case 3:
        return 1;
    case 10:
        return 4;
    case 14:
        return 6;
    default:
        return 2;
    }
}

int32_t season_rating(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t club = byte(rdram, running_season);
    int32_t weights[season_weeks] = {};
    for (uint32_t week = 0; week <= regular_weeks; ++week) {
        call_with(rdram, ctx, ovl_b_func_802FDEF4, week, rating_week_table);
        weights[week] = week_weight(rdram, club, week);
    }
    for (uint32_t week = regular_weeks; week < season_weeks; ++week)
        weights[week] = weights[regular_weeks - 1];
    int32_t losses = 0;
    int32_t margins = 0;
    int32_t allowed = 0;
    for (uint32_t week = 0; week < season_weeks; ++week) {
        call_with(rdram, ctx, ovl_b_func_802FDEF4, week, rating_week_table);
        for (uint32_t game = 0; game < week_games(); ++game) {
            const uint32_t row = rating_week_table + schedule_entry::size * game;
            int32_t own = 0;
            int32_t opponent = 0;
            if (byte(rdram, row + schedule_entry::home) == club) {
                own = score(rdram, row, schedule_entry::home_score);
                opponent = score(rdram, row, schedule_entry::away_score);
            } else if (byte(rdram, row + schedule_entry::away) == club) {
                own = score(rdram, row, schedule_entry::away_score);
                opponent = score(rdram, row, schedule_entry::home_score);
            } else {
                continue;
            }
            allowed = truncate_to_word(static_cast<float>(opponent) / (0.5f * static_cast<float>(weights[week])) +
                                       static_cast<float>(allowed));
            if (opponent > own)
                ++losses;
            else
                margins += own - opponent;
        }
    }
    const uint32_t averages = team_averages(club);
    const float third = read_float(rdram, averages + 8);
    const float fourth = read_float(rdram, averages + 12);
    const int32_t figure = fourth == 0.0f ? 0 : truncate_to_word(third / fourth * 100.0f);
    return as_signed(call_with(rdram, ctx, ovl_b_func_80300FA0, static_cast<uint32_t>(losses),
                               static_cast<uint32_t>(margins / season_weeks_counted),
                               static_cast<uint32_t>(allowed / season_weeks_counted), static_cast<uint32_t>(figure)));
}

int32_t clamp(int32_t value, int32_t lowest, int32_t highest) {
    return value < lowest ? lowest : value > highest ? highest : value;
}

} // namespace

extern "C" {

// a0 = losses, a1 = average winning margin, a2 = average points allowed,
// a3 = the percentage figure; v0 = the rating, 500 to 980.
void ovl_b_func_80300FA0(uint8_t*, dideve_context* ctx) {
    const int32_t losses = clamp(as_signed(low(ctx->r4)), 0, 4);
    const int32_t margin = std::min(as_signed(low(ctx->r5)), 14);
    const int32_t allowed = clamp(as_signed(low(ctx->r6)) - 21, 0, 15);
    const int32_t figure = clamp(as_signed(low(ctx->r7)), 40, 80);
    // A margin from another caller may be far below zero: the console's
    // products wrap.
    const int32_t points = wrapping_add(wrapping_multiply(20, margin), 720 - 100 * losses - 20 * allowed);
    const int32_t rating = wrapping_multiply(points, figure + 900) / 1000;
    set_result(ctx, static_cast<uint32_t>(rating < 501 ? 500 : rating));
}

void ovl_b_func_80300BA4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_80300BA4, 0x80300BA4) {
        {
            const int32_t rating = season_rating(rdram, ctx);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_rating) = static_cast<uint32_t>(rating);
        }
        set_arguments(ctx, fanfare_bank);
        QUARN_CALL(fanfare_bank, func_8027BF50);
        main_segment::set_cue_arguments(rdram, ctx, fanfare_bank, 0, fanfare_volume, centre_pan, music_player);
        QUARN_CALL(fanfare, func_8027BF6C);
        set_arguments(ctx, frame_word(rdram, ctx, frame_rating));
        if (as_signed(frame_word(rdram, ctx, frame_rating)) >= high_rating) {
            QUARN_CALL(high_screen, ovl_b_func_8030052C);
        } else {
            QUARN_CALL(closing_screen, ovl_b_func_80300858);
        }
        QUARN_CALL(sound_done, func_80005718);
        set_arguments(ctx, fanfare_bank);
        QUARN_CALL(release_bank, func_8027BCF4);
        close_frame(ctx, frame_size);
    }
}
}
