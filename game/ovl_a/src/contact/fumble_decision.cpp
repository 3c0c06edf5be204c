// Whether a tackle knocks the ball out of the holder's hands: a fumble (out
// of 10000) or a deflection (in percent), each chance built from the two
// values the tackle gives and moved by the weather, the score, the clock,
// the teams' skill and streaks and the match's options.
#include "contact_rules.hpp"

#include <ovl_a/contact_names.hpp>

#include <resumable/resumable.hpp>

#include <algorithm>

using namespace ovl_a;
using namespace ovl_a::contact;

namespace {

constexpr uint32_t onside_kickoff = 0x10000;
constexpr uint32_t deferred_fumble = 0x2000;
constexpr uint32_t kickoff_kinds = 0x50000;

// The ball modes in which a deflection can happen, and those in which a
// fumble below the deflection's weight is turned into one.
constexpr uint32_t deflecting_modes = 0x6B;
constexpr uint32_t loose_modes =
    (1u << ball_pop_up) | (1u << ball_punt) | (1u << ball_kickoff) | (1u << ball_snap_or_pitch);

constexpr int32_t fading_ticks = 18;
constexpr uint32_t notice_id = 0xF11;
constexpr float rainy = std::bit_cast<float>(0x3F8CCCCDu);
constexpr float snowy = std::bit_cast<float>(0x3F99999Au);
constexpr float two_thirds = std::bit_cast<float>(0x3F2AAAABu);

constexpr uint32_t frame_holder = outgoing_area;
constexpr uint32_t frame_fumbled = frame_holder + 4;
constexpr uint32_t frame_size = frame_fumbled + 4;

int32_t table_row(uint8_t* rdram, uint32_t table, uint32_t team) {
    return signed_word(rdram, table + 4 * team_word(rdram, team_skill, team));
}

// Bit n of the mask admits mode n: 0x6B admits 0, 1, 3, 5 and 6. The bound comes first because
// shifting by 32 or more is undefined.
bool mode_in(uint8_t* rdram, uint32_t modes) {
    const uint32_t mode = word(rdram, ball_mode);
    return mode < 32 && ((modes >> mode) & 1) != 0;
}

int32_t ticks_since_snap(uint8_t* rdram) { return signed_word(rdram, frame_counter) - signed_word(rdram, snap_tick); }

int32_t stat(uint8_t* rdram, uint32_t team, uint32_t offset) { return as_signed(team_stat(rdram, team, offset)); }

struct Chances {
    int32_t fumble;     // out of 10000
    int32_t deflection; // percent
    int32_t downward;   // out of 10000: a deflection draw above it goes down
};

// The factors are about 1.1 and 1.2, so a value of 100 becomes 110 in kind 2 and 120 in kind 1.
int32_t weathered(uint8_t* rdram, int32_t value) {
    switch (word(rdram, weather_kind)) {
    case 2:
        return truncate_to_word(static_cast<float>(value) * rainy);
    case 1:
        return truncate_to_word(static_cast<float>(value) * snowy);
    default:
        return value;
    }
}

int32_t deflection_chance(uint8_t* rdram, uint32_t holder, uint32_t tackler, int32_t given) {
    if (!mode_in(rdram, deflecting_modes))
        return 0;
    const uint32_t tackler_team = field(rdram, tackler, player::team);
    const uint32_t table = human_controlled(rdram, tackler)      ? deflection_human_tackler
                           : team_has_human(rdram, tackler_team) ? deflection_team_with_human
                                                                 : deflection_cpu_team;
    int32_t k = std::max(given, table_row(rdram, table, tackler_team));
    if ((word(rdram, play_flags) & onside_kickoff) != 0)
        k += 30;
    // The chance loses a point for each tick since the snap: 40 at tick 10 leaves 30, and from
    // tick 18 on nothing is left.
    const int32_t t = ticks_since_snap(rdram);
    k = t < fading_ticks ? k - t : 0;
    const uint32_t holder_team = field(rdram, holder, player::team);
    // The chance doubles, or moves halfway to 100 if that is less: 30 gives 60, 40 gives 70. The
    // cap comes last so that it bounds the raised value too.
    if (team_word(rdram, team_hot, other_team(word(rdram, offense_team))) != 0 &&
        holder_team == word(rdram, offense_team))
        k = std::min(2 * k, k + (100 - k) / 2);
    return std::min(k, table_row(rdram, deflection_cap, holder_team));
}

// Multiplies before dividing, since 2 / 3 alone is 0 in integers: 500 becomes 333. The deflection
// chance is left as it is.
void scale(Chances& chances, int32_t numerator, int32_t denominator) {
    chances.fumble = numerator * chances.fumble / denominator;
    chances.downward = numerator * chances.downward / denominator;
}

// The steps run in a fixed order and later ones overwrite earlier ones, so moving a step changes
// the odds. The call also uses up the force flags.
Chances chances_of(uint8_t* rdram, dideve_context* ctx, uint32_t holder, uint32_t tackler, int32_t c1, int32_t c2) {
    const uint32_t side = word(rdram, offense_team);
    const int32_t d = as_signed(call_with(rdram, ctx, func_8024D508, side)) -
                      as_signed(call_with(rdram, ctx, func_8024D508, other_team(side)));
    c1 = weathered(rdram, c1);
    c2 = weathered(rdram, c2);
    const uint32_t holder_team = field(rdram, holder, player::team);
    const uint32_t tackler_team = field(rdram, tackler, player::team);
    const uint32_t flags = word(rdram, play_flags);
    const bool even_levels = word(rdram, even_levels_code) != 0;
    const int32_t period = signed_word(rdram, period_index);
    Chances chances{c2, deflection_chance(rdram, holder, tackler, c1),
                    100 * table_row(rdram, downward_hundredths, holder_team)};
    int32_t& f = chances.fumble;
    int32_t& k = chances.deflection;
    int32_t& s = chances.downward;
    if (read_float(rdram, contact_victim_y) > 0.0f)
        f = 3 * c2 / 2;
    // The heavier fumble chance is folded into the deflection: f 3000 against k 10 gives k 30 and
    // f 0.
    if ((flags & deferred_fumble) != 0 && f > 100 * k) {
        k = f / 100;
        f = 0;
    }
    if ((flags & kickoff_kinds) == flag_full_clock_kickoff) {
        f /= 50;
        s /= 3;
    }
    // These cuts stack: an f of 900 drops to 600, then to 150 from period 2 on, and to 0 once d is
    // -11 or lower.
    if (d < 0 && !even_levels) {
        scale(chances, 2, 3);
        if (period >= 2)
            scale(chances, 1, 4);
        if (d <= -11) {
            f = 0;
            s /= 2;
        }
    }
    if (d > 3 && period >= 3 && !even_levels && yard_line_of(rdram, holder) >= 50)
        scale(chances, 5, 4);
    if (period >= 3 && d >= 8 && !even_levels && yard_line_of(rdram, holder) < 50)
        scale(chances, 5, 4);
    if (stat(rdram, holder_team, stats::team_stat_b) >= 2 ||
        stat(rdram, holder_team, stats::team_stat_b) > stat(rdram, tackler_team, stats::team_stat_b))
        f /= 2;
    if (stat(rdram, holder_team, stats::team_stat_b) + stat(rdram, other_team(holder_team), stats::team_stat_a) >= 4) {
        f /= 100;
        s /= 100;
    }
    if (word(rdram, weak_assist) != 0 && word(rdram, human_behind) != 0) {
        if (team_has_human(rdram, 0)) {
            f = std::max(f, 2000);
            // A k of 0 stays 0 and leaves the fumble to be drawn; any other becomes 100, which
            // outweighs an f of up to 10000.
            k = k != 0 ? 100 : 0;
            s = 10000;
        } else {
            f /= 20;
            k = std::min(k, 25);
            s = 0;
        }
    }
    // Not final: the onside floor and other later steps can raise f again.
    if (word(rdram, no_fumbles_option) != 0)
        f = 0;
    if ((flags & onside_kickoff) != 0) {
        // v holds at 5000 for the first 25 ticks, then falls by 200 a tick. At 5000 the floor
        // under f is 5000 with no fumble counted yet, 3333 with one and 2500 with two.
        const int32_t v = std::min(5000, 10000 - 200 * ticks_since_snap(rdram));
        f = std::max(f, 2 * v / (signed_word(rdram, fumble_count) + 2));
        s = 10000;
    }
    if (team_word(rdram, team_hot, holder_team) != 0) {
        // The deflection is ruled out only for the streak player on offense, the fumble for the
        // whole hot team, even after the onside floor.
        if (holder_team == side &&
            team_stat(rdram, holder_team, stats::streak_player) == field(rdram, holder, player::index))
            k = 0;
        f = 0;
    }
    // Added after the hot reset, so it counts for a hot team too; the two tests below can still
    // clear it.
    if (as_signed(team_word(rdram, team_count_a, holder_team)) >= 3 && word(rdram, hot_team_flag) != 0 &&
        team_has_human(rdram, holder_team))
        f += 5000;
    if (stat(rdram, holder_team, stats::possessions) < 4 && human_controlled(rdram, holder))
        f = 0;
    if (!team_has_human(rdram, holder_team) && word(rdram, strong_cpu_code) != 0)
        f = 0;
    // A k of 15 becomes an f of 1500, and 40 a flat 2000, or 4000 on an onside kickoff. Clearing k
    // lets the fumble win the caller's comparison.
    if (mode_in(rdram, loose_modes) && f < 100 * k) {
        f = (flags & onside_kickoff) != 0 || k <= 20 ? 100 * k : 2000;
        k = 0;
    }
    // Each force flag works once. With both set, f only equals 100 * k, and the tie goes to the
    // deflection.
    if (word(rdram, force_fumble) != 0) {
        f = 100000;
        word(rdram, force_fumble) = 0;
    }
    if (word(rdram, force_deflection) != 0) {
        k = 1000;
        s = 10000;
        word(rdram, force_deflection) = 0;
    }
    return chances;
}

} // namespace

// The result is 1 when the ball comes out and 0 otherwise. Only one outcome is tried: a failed
// fumble draw does not fall back to a deflection.
extern "C" void ovl_a_func_80322028(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80322028, 0x80322028) {
        {
            const uint32_t holder = low(ctx->r4);
            const uint32_t tackler = low(ctx->r5);
            const int32_t c1 = as_signed(low(ctx->r6));
            const int32_t c2 = as_signed(low(ctx->r7));
            // This exit comes before the frame is opened, so it closes none; each later exit must.
            if (field(rdram, holder, player::index) != word(rdram, ball_carrier) ||
                word(rdram, play_state) != phase_live) {
                set_result(ctx, 0);
                return;
            }
            open_frame(ctx, frame_size);
            // The holder and the choice go to the frame because locals do not last across the
            // resumable calls below.
            frame_word(rdram, ctx, frame_holder) = holder;
            const Chances chances = chances_of(rdram, ctx, holder, tackler, c1, c2);
            // Brings the percentage to the fumble's scale: f 600 beats k 5, while f 500 ties and
            // goes to the deflection.
            const bool fumble = chances.fumble > 100 * chances.deflection;
            frame_word(rdram, ctx, frame_fumbled) = fumble ? 1 : 0;
            if (fumble) {
                const int32_t fumble_draw = as_signed(draw(rdram, ctx, 10000));
                if (fumble_draw >= chances.fumble) {
                    close_frame(ctx, frame_size);
                    set_result(ctx, 0);
                    return;
                }
                set_process_arguments(rdram, ctx, notice_name, notice_id, notice_entry, {0, 0, 0, 0});
            } else {
                const int32_t deflection_draw = as_signed(draw(rdram, ctx, 100));
                if (deflection_draw >= chances.deflection) {
                    close_frame(ctx, frame_size);
                    set_result(ctx, 0);
                    return;
                }
                const int32_t downward_draw = as_signed(draw(rdram, ctx, 10000));
                // At a downward value of 10000 a draw must exceed 10000 to send the ball down; at
                // 0, anything above 0 does.
                const float vertical = downward_draw > chances.downward ? -1.0f : 0.0f;
                set_arguments(ctx, holder, float_bits(two_thirds * read_float(rdram, contact_vel_x)),
                              float_bits(vertical), float_bits(two_thirds * read_float(rdram, contact_vel_z)));
            }
        }
        if (frame_word(rdram, ctx, frame_fumbled) != 0) {
            QUARN_CALL(notice, func_802740D4);
            // Set only now, because the notice call takes the arguments prepared before it.
            set_arguments(ctx, frame_word(rdram, ctx, frame_holder),
                          float_bits(0.5f * read_float(rdram, contact_vel_x)),
                          float_bits(0.5f * read_float(rdram, contact_vel_z)));
            QUARN_CALL(knock_out, ovl_a_func_802FD6C0);
            // A higher count lowers the onside floor for the next decision.
            word(rdram, fumble_count) += 1;
        } else {
            QUARN_CALL(deflection, ovl_a_func_802FD494);
        }
        close_frame(ctx, frame_size);
        set_result(ctx, 1);
    }
}
