// The computer's call of a side's play when no human picked it: the offence
// first decides between a kick, an ordinary and a long play from the down,
// the ball, the score and the clock; the defence answers the offence's play.
#include <ovl_a/play_call_hooks.hpp>

#include "matchup_tables.hpp"

#include <algorithm>

using namespace ovl_a;

namespace {

// s1 and s2 are the hooks' registers; the function keeps the caller's.
constexpr uint32_t frame_size = 0x30;
constexpr uint32_t frame_saved_s1 = 0x20;
constexpr uint32_t frame_saved_s2 = 0x24;

// The value passes through s1, where a hook may replace it. category() itself never answers
// try_kick, so that case is reached only when the hook puts it there.
enum Category : uint32_t { punt = 0, field_goal = 1, ordinary = 2, long_play = 3, try_kick = 4 };

constexpr int32_t mirrored_odds = 40;
constexpr int32_t midfield = 50;
constexpr int32_t own_forty = 41;
constexpr int32_t deep_in_their_half = 93;
constexpr uint32_t minute_left = 0x10000; // 1:00 on the packed clock
constexpr uint32_t seconds_left = 0x800;  // 0:08
constexpr int32_t fourth_down = 4;

// The values are read once, before the category hook runs, so the later choices in call_offence
// still use them even if the hook changes the words in memory.
struct Situation {
    int32_t yard;
    bool far;
    int32_t to_go;
    int32_t trailing;
    int32_t periods_left;
    bool late;
    int32_t down;
    int32_t period;
};

int32_t score_of(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    return as_signed(call_with(rdram, ctx, func_8024D508, side));
}

Situation situation(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    const int32_t yard = signed_word(rdram, scrimmage_yard);
    const int32_t period = signed_word(rdram, period_index);
    const uint32_t clock = word(rdram, game_clock);
    // Positive when the side is behind: 14 against 17 gives 3, and a lead gives a negative number.
    const int32_t trailing = score_of(rdram, ctx, other_team(side)) - score_of(rdram, ctx, side);
    return {yard,
            yard >= midfield,
            signed_word(rdram, first_down_yard) - yard,
            trailing,
            std::max(3 - period, 0) + (clock >= minute_left ? 1 : 0),
            clock < seconds_left,
            signed_word(rdram, down),
            period};
}

// A kick on fourth down unless the side must go for it. `kept` is set for a
// call that no smarter calling may change.
uint32_t category(uint8_t* rdram, const Situation& s, bool& kept) {
    kept = false;
    const uint32_t kick = s.far ? field_goal : punt;
    const uint32_t go_for_it = s.to_go > 10 || s.late ? long_play : ordinary;
    if (word(rdram, play_kind) == kind_try)
        return ordinary;
    // In the second period a fourth down is kicked whatever the score, distance or clock, because
    // this test stands ahead of the late-clock one.
    if (s.down == fourth_down && s.period == 1)
        return kick;
    if (s.down == fourth_down && (s.period == 0 || s.period == 2)) {
        if (s.to_go < 5 && s.trailing > 3)
            return ordinary;
        // The side is allowed seven points for each period left. In period 2 with 5:00 left the
        // limit is 14, so on fourth and 8, 17 points behind, yard 45 gives a long play and yard 35
        // the kept punt.
        if (s.trailing > 7 * s.periods_left) {
            // Too far behind to kick from deep in its own half: a punt that
            // no smarter call may change.
            kept = s.yard < own_forty;
            return kept ? punt : long_play;
        }
        return kick;
    }
    if (s.down == fourth_down && s.period >= 3) {
        // Up to three points behind, a field goal still ties or wins, so the side kicks. From its
        // own half it punts only when level or ahead.
        if (s.far)
            return s.trailing < 4 ? field_goal : go_for_it;
        return s.trailing <= 0 ? punt : go_for_it;
    }
    if ((s.period == 1 || s.period >= 3) && s.late) {
        if (s.far && s.trailing < 4)
            return field_goal;
        return s.yard < deep_in_their_half ? long_play : ordinary;
    }
    // Fourth downs have already returned above for every period from 0 up, so the long play here
    // is left for a down outside the usual count.
    return s.down < 1 || s.down > 3 ? long_play : ordinary;
}

// A draw that a fake hook may rewrite, in v0.
template <typename Hook>
int32_t hooked_draw(uint8_t* rdram, dideve_context* ctx, uint32_t n, Hook hook) {
    // The hook finds the draw in v0 and may overwrite it there; a hook that leaves v0 alone leaves
    // the draw standing.
    set_result(ctx, draw(rdram, ctx, n));
    hook();
    return as_signed(low(ctx->r2));
}

uint32_t choose_from(uint8_t* rdram, dideve_context* ctx, PlayTable table, uint32_t m) {
    return call_with(rdram, ctx, ovl_a_func_80330E98, table.address, table.count, m);
}

void call_offence(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    const bool mirrored = as_signed(draw(rdram, ctx, 100)) < mirrored_odds;
    word(rdram, play_mirrored) = mirrored ? 1 : 0;
    const Situation s = situation(rdram, ctx, side);
    bool kept = false;
    // s1 carries the category and s2 the side to the hook, and only s1 is read back. The caller's
    // values are lost here, so ovl_a_func_803300E8 must save both first.
    ctx->r17 = category(rdram, s, kept);
    ctx->r18 = side;
    if (!kept)
        quarn_cpu_offense_call(rdram, ctx);
    const uint32_t c = low(ctx->r17);
    uint32_t& play = team_word(rdram, side_play, side);
    switch (c) {
    case punt: {
        // Without a hook's change, up to 15 yards to go gives a fake one time in five here and one
        // in ten of the rest below, 28 in 100 together. From 16 to 25 yards only the second draw
        // is made, and beyond 25 none. A kept punt can still become a fake.
        if (s.to_go <= 15 && hooked_draw(rdram, ctx, 5, [&] { quarn_cpu_punt_fake(rdram, ctx, 0); }) == 0) {
            play = fake_punt_play;
            break;
        }
        if (s.to_go > 25) {
            play = punt_play;
            break;
        }
        const bool fake = hooked_draw(rdram, ctx, 10, [&] { quarn_cpu_punt_fake(rdram, ctx, 1); }) == 0;
        play = fake ? fake_punt_play : punt_play;
        break;
    }
    case field_goal: {
        if (s.to_go > 15) {
            play = field_goal_play;
            break;
        }
        // The draw comes first in the condition, so it is made and the hook runs even when the
        // side isn't four points behind. When it is, draws of 16 to 99 fake, 84 in 100.
        const bool fake = hooked_draw(rdram, ctx, 100, [&] { quarn_cpu_fg_fake(rdram, ctx); }) >= 16 && s.trailing >= 4;
        play = fake ? fake_field_goal_play : field_goal_play;
        break;
    }
    case ordinary:
        play = choose_from(rdram, ctx, ordinary_offense, 0);
        // Going for it on fourth down turns into a fake punt half the time, replacing the play
        // just chosen.
        if (s.down == fourth_down && hooked_draw(rdram, ctx, 2, [&] { quarn_cpu_fourth_down_fake(rdram, ctx); }) != 0)
            play = fake_punt_play;
        break;
    case long_play:
        play = choose_from(rdram, ctx, long_offense, 0);
        break;
    case try_kick:
        play = try_kick_play;
        word(rdram, pat_kick_chosen) = 1;
        half(rdram, play_select_active) = 0;
        break;
    default:
        break;
    }
    // This tests the category after the hook, so a fake field goal is unmirrored too, while punts
    // keep the mirroring drawn at the top.
    if (c == field_goal)
        word(rdram, play_mirrored) = 0;
}

// The offence's side_play entry must already be written, since the answer depends on it. A fake
// kick doesn't match the kick's own play number, so it gets an ordinary defence.
void call_defence(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    const uint32_t offence_play = team_word(rdram, side_play, other_team(side));
    const bool against_own = offence_play == own_play_records;
    uint32_t& play = team_word(rdram, side_play, side);
    if (offence_play == punt_play) {
        play = punt_answer;
        return;
    }
    if (offence_play == field_goal_play) {
        play = field_goal_answer;
        return;
    }
    const int32_t yard = signed_word(rdram, scrimmage_yard);
    const int32_t to_go = signed_word(rdram, first_down_yard) - yard;
    bool near_goal = false;
    bool short_yardage = true;
    if (yard > 89) {
        // Past yard 89 the near-goal table is used 20 times in 100, and the rest splits evenly
        // between the goal-line play and the short table.
        near_goal = as_signed(draw(rdram, ctx, 100)) > 79;
        if (!near_goal && draw(rdram, ctx, 2) != 0) {
            play = goal_line_defense;
            return;
        }
    } else if (yard >= 80) {
        near_goal = as_signed(draw(rdram, ctx, 100)) > 74;
    } else {
        // The limit shrinks by ten yards a down: 40 on first, 10 on fourth. First and 10 therefore
        // counts as short, fourth and 10 as long.
        short_yardage = to_go < 50 - 10 * signed_word(rdram, down);
    }
    if (near_goal)
        play = choose_from(rdram, ctx, near_goal_defense, 1);
    else if (short_yardage)
        play = choose_from(rdram, ctx, against_own ? short_defense_own : short_defense, 1);
    else
        play = choose_from(rdram, ctx, against_own ? long_defense_own : long_defense, 1);
}

} // namespace

// a0 the side whose play no human picked; writes its side_play entry.
extern "C" void ovl_a_func_803300E8(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t side = low(ctx->r4) & 1;
    open_frame(ctx, frame_size);
    frame_word(rdram, ctx, frame_saved_s1) = low(ctx->r17);
    frame_word(rdram, ctx, frame_saved_s2) = low(ctx->r18);
    if (word(rdram, offense_team) == side)
        call_offence(rdram, ctx, side);
    else
        call_defence(rdram, ctx, side);
    // The frame keeps only the low 32 bits, so the registers are refilled sign-extended, the form
    // a 64-bit MIPS register has after a word load.
    ctx->r17 = sign_extend(frame_word(rdram, ctx, frame_saved_s1));
    ctx->r18 = sign_extend(frame_word(rdram, ctx, frame_saved_s2));
    close_frame(ctx, frame_size);
}
