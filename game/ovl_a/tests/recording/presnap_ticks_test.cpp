// The players' ticks around the snap on crafted console RAM, run from the
// scheduler's side of a headless dispatcher run: the side with the ball's
// kickoff countdown, steering and streak effects; the other side's pad
// switch, switch buttons, play change, place beyond the line, facing and
// hot bursts; and the movement before the snap that picks the steered
// movement or the steering.
#include "control_console.hpp"
#include "seeded_draws.hpp"

#include <boot/console_library_names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::single;
using dideve::memory::word;
using match_test::called;
using match_test::ControlConsole;

// Stands for "nobody" in several fields here: a pad slot without a player, a player without a pad,
// a team without a streak player, and the catch yard after a kick.
constexpr uint32_t none = 0xFFFFFFFF;
constexpr uint32_t blink_busy = 0x8033B998;
constexpr uint32_t burst_busy = 0x8033B9A4;
constexpr uint32_t hot_bursts = 0x8033B74C;
constexpr uint32_t clock_word = 0x8033B9CC;
constexpr uint32_t catch_reset = 0x802EA42C;
constexpr uint32_t stats = 0x802CA7D0;
// Distance between the two teams' records. In each, the word at 0x74 holds the streak's count and
// the word at 0x78 the player who has it.
constexpr uint32_t stats_size = 0x90;

// A process the tick started: its id, entry and argument words.
struct Started {
    uint32_t id;
    uint32_t entry;
    // The four words at the base of the process's stack. All four are compared, so a trailing zero
    // is part of the expectation.
    std::vector<uint32_t> words;
    // Lets a test compare whole vectors of started processes, in order. The printer below shows
    // the differing words in hex when they don't match.
    bool operator==(const Started&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Started& started) {
        out << std::hex << "{id " << started.id << " entry " << started.entry << " words";
        for (uint32_t value : started.words)
            out << " " << value;
        return out << "}";
    }
};

class PresnapTicks : public ControlConsole {
protected:
    // Covers tests with a single setup. The looping tests call arrange() and then ready() again
    // for each case, so that no case sees what the previous tick left behind.
    PresnapTicks() { ready(); }
    // A scrimmage play being set up, team 0 with the ball; port 0 plays
    // player 9 of the defence; no streaks.
    void ready() {
        word(rdram, play_state) = phase_set_up;
        word(rdram, play_kind) = kind_scrimmage;
        word(rdram, kickoff_wait_ticks) = 0;
        // Empties all four pad slots, so a test that needs a human player has to call human()
        // after ready(). The players' own controller fields are left alone here.
        for (uint32_t slot = 0; slot < 4; ++slot)
            word(rdram, controlled_player + 4 * slot) = none;
        for (uint32_t address : {blink_busy, burst_busy, hot_bursts})
            word(rdram, address) = 0;
        for (uint32_t team = 0; team < 2; ++team) {
            word(rdram, stats + stats_size * team + 0x74) = 0;
            word(rdram, stats + stats_size * team + 0x78) = none;
        }
        // The play change fake answers 1, which lets the defence's tick carry on. With 0 the tick
        // ends before the turn rates, the placement and the facing, as the last case of
        // TheDefenderWaitsBeyondTheLineFacingTheBall shows.
        control_fakes().play_change = 1;
    }
    static match_test::ControlFakes& control_fakes() { return match_test::control_fakes(); }
    // Writes both ends of the link: the port's slot names the player and the player's record names
    // the port. A switch has to move both, so both must agree at the start.
    void human(uint32_t i, uint32_t port) {
        word(rdram, controlled_player + 4 * port) = i;
        at(i, player::controller) = port;
    }
    void streak(uint32_t team, uint32_t player, uint32_t count) {
        word(rdram, stats + stats_size * team + 0x74) = count;
        word(rdram, stats + stats_size * team + 0x78) = player;
    }
    // One tick of `routine` for player i; the processes it started, which
    // end before they run.
    std::vector<Started> tick_of(dideve_func_t* routine, uint32_t i) {
        std::vector<Started> started;
        console.run([&](main_test::Scheduler& scheduler) {
            // Taken inside the run, so processes that already exist by then are not counted as the
            // tick's.
            const std::vector<uint32_t> before = main_test::process_records(rdram);
            EXPECT_EQ(scheduler.call(routine, {record(i)}), 0u);
            for (uint32_t process : main_test::process_records(rdram)) {
                if (std::find(before.begin(), before.end(), process) != before.end())
                    continue;
                // The argument words are read through the record's stack field, before the
                // processes are ended below.
                const uint32_t block = word(rdram, process + main_segment::process::stack);
                // Inserting at the front reverses the order in which the records are listed. The
                // streak cases rely on the result, with the blink ahead of the burst.
                started.insert(started.begin(), {word(rdram, process + main_segment::process::id),
                                                 word(rdram, process + main_segment::process::entry),
                                                 {word(rdram, block), word(rdram, block + 4), word(rdram, block + 8),
                                                  word(rdram, block + 12)}});
            }
            // These are the ids of the blink and the burst, the two effects these tests expect. A
            // tick that starts a process under a different id needs that id added here to have it
            // ended too.
            for (uint32_t id : {0x1300u, 0xF98u})
                scheduler.call(func_80275058, {id, 0xFFFFFFFF});
        });
        return started;
    }
    std::vector<Started> offence_tick(uint32_t i) { return tick_of(ovl_a_func_802F25E8, i); }
    std::vector<Started> defence_tick(uint32_t i) { return tick_of(ovl_a_func_802F3D04, i); }
    // Whether the steering moved him along his pushed stick.
    bool ran(uint32_t i) { return real_at(i, player::vel_x) != 0.0f || real_at(i, player::vel_z) != 0.0f; }
};

Started blink(uint32_t i) { return {0x1300, 0x802FCF3C, {i, 10, 3, 0}}; }
// The counts are parameters because the two sides differ: the streak player of the offence gets 5
// and 25, a hot defender 2 and 4.
Started burst(uint32_t i, uint32_t bursts, uint32_t ticks) { return {0xF98, 0x802F8460, {i, bursts, ticks, 0}}; }

TEST_F(PresnapTicks, TheKickoffCountdownStopsAtZeroAndAKickRequestWaitsForIt) {
    struct Case {
        const char* name;
        int32_t wait;
        int32_t step;
        uint32_t event_flags;
        int32_t wait_after;
        bool kicks;
    };
    // The step comes off first and the result is tested. 2 less 3 is held at 0, which kicks. With
    // either button flag, 240 less 1 gives 239 and kicks, while 241 less 1 gives 240 and the
    // request is ignored.
    const Case cases[] = {
        {"counting", 100, 1, 0, 99, false},
        {"runs out", 1, 1, 0, 0, true},
        {"never below zero", 2, 3, 0, 0, true},
        {"asked for at 239", 240, 1, 0x20, 239, true},
        {"asked for, the other button", 100, 1, 0x10, 99, true},
        {"asked for too early", 241, 1, 0x10, 240, false},
    };
    // The fourth place of team 0. Its counterpart in team 1 is 10, that is 7 + 3, which the next
    // test uses.
    constexpr uint32_t kicker = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrange();
        ready();
        word(rdram, play_kind) = kind_kickoff;
        word(rdram, play_flags) = flag_regular_kickoff;
        word(rdram, kickoff_wait_ticks) = static_cast<uint32_t>(c.wait);
        word(rdram, frame_step) = static_cast<uint32_t>(c.step);
        // Every field the kick changes starts at a value the kick does not write, so both a
        // missing reset and an unwanted one show up. For the ball flags, 0xFF must become 0x7F:
        // only bit 0x80 is cleared.
        word(rdram, ball_flags) = 0xFF;
        word(rdram, catch_yard) = 30;
        word(rdram, clock_word) = 7;
        word(rdram, catch_reset) = 7;
        at(kicker, player::mode) = 6;
        at(kicker, player::event_flags) = c.event_flags;
        // A facing to turn to and a pushed stick would turn and move an ordinary kickoff player.
        // They are set here to prove that the kicker's tick ignores both, even when he does not
        // kick.
        at(kicker, player::facing_target) = 0x100;
        steer(kicker, 0x200);
        EXPECT_TRUE(offence_tick(kicker).empty());
        EXPECT_EQ(static_cast<int32_t>(word(rdram, kickoff_wait_ticks)), c.wait_after);
        EXPECT_EQ(word(rdram, play_state), c.kicks ? phase_live : phase_set_up);
        EXPECT_EQ(at(kicker, player::mode), c.kicks ? 7u : 6u);
        EXPECT_EQ(word(rdram, catch_yard), c.kicks ? none : 30u);
        EXPECT_EQ(word(rdram, clock_word), c.kicks ? 1u : 7u);
        EXPECT_EQ(word(rdram, catch_reset), c.kicks ? 0u : 7u);
        EXPECT_EQ(word(rdram, ball_flags), c.kicks ? 0x7Fu : 0xFFu);
        // The turn rates are written whether or not he kicks, although his facing stays as it was.
        EXPECT_EQ(at(kicker, player::turn_rate), 0x40u);
        EXPECT_EQ(at(kicker, player::turn_rate2), 0x30u);
        EXPECT_EQ(at(kicker, player::facing), 0u) << "not turned";
        EXPECT_FALSE(ran(kicker)) << "not steered";
    }
}

TEST_F(PresnapTicks, OnlyTheKickersSlotOfARegularKickoffCountsDown) {
    struct Case {
        const char* name;
        uint32_t player;
        uint32_t flags;
    };
    const Case cases[] = {
        {"another slot", 2, flag_regular_kickoff},
        {"the kicker's slot of team 1", 10, flag_regular_kickoff},
        {"an onside kickoff", 3, flag_onside_kickoff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrange();
        ready();
        word(rdram, play_kind) = kind_kickoff;
        word(rdram, play_flags) = c.flags;
        // One tick is left, so a single countdown reaches 0 for any step of at least 1, and an
        // untouched counter still reads 1.
        word(rdram, kickoff_wait_ticks) = 1;
        at(c.player, player::mode) = 6;
        at(c.player, player::facing_target) = 0x100;
        steer(c.player, 0x200);
        offence_tick(c.player);
        // Of these cases only player 10 is in the kicker's place of a regular kickoff. The other
        // two keep the counter at 1 and are steered and turned like the rest of the team.
        const bool counts = c.player == 10;
        EXPECT_EQ(word(rdram, kickoff_wait_ticks), counts ? 0u : 1u);
        EXPECT_EQ(ran(c.player), !counts) << "a kickoff's player is steered";
        EXPECT_EQ(at(c.player, player::facing) != 0, !counts) << "and turned";
    }
}

TEST_F(PresnapTicks, WhoOfTheSideWithTheBallIsSteered) {
    struct Case {
        const char* name;
        uint32_t kind;
        uint32_t entry_flags;
        uint32_t anim_flags;
        uint32_t phase;
        bool steered;
        uint32_t mode_after;
    };
    // Bit 0x100 of the play entry allows steering in a scrimmage; 0xFEFF sets the other low
    // sixteen bits to show that none of them does. A kickoff steers without the bit, but the
    // special move flag 0x2 stops it even with the bit set.
    const Case cases[] = {
        {"his entry of the play says so", kind_scrimmage, 0x100, 0, phase_set_up, true, 6},
        {"his entry does not", kind_scrimmage, 0xFEFF, 0, phase_set_up, false, 6},
        {"a kickoff's players are", kind_kickoff, 0, 0, phase_set_up, true, 6},
        {"not in a special move", kind_kickoff, 0x100, 0x2, phase_set_up, false, 6},
        {"the play went live", kind_scrimmage, 0x100, 0, phase_live, true, 7},
    };
    constexpr uint32_t receiver = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrange();
        ready();
        word(rdram, play_kind) = c.kind;
        word(rdram, play_state) = c.phase;
        // Two pointers are followed: the side's play record, then its table of entries. The index
        // 5 in the next line has to stay equal to `receiver`, or the flags land in another
        // player's entry.
        const uint32_t entries = word(rdram, word(rdram, side_play) + play_record::entries);
        word(rdram, entries + play_record::entry_size * 5 + play_record::entry_flags) = c.entry_flags;
        at(receiver, player::mode) = 6;
        at(receiver, player::anim_flags) = c.anim_flags;
        // Backward, the one way a player before the snap may shuffle here.
        steer(receiver, 0x200);
        EXPECT_TRUE(offence_tick(receiver).empty());
        EXPECT_EQ(ran(receiver), c.steered);
        // Once the play is live the tick moves him from mode 6 to 7, and he is still steered in
        // that same tick.
        EXPECT_EQ(at(receiver, player::mode), c.mode_after);
    }
}

TEST_F(PresnapTicks, TheStreakPlayerShowsHisStreakOnceAPlay) {
    struct Case {
        const char* name;
        uint32_t streak_player;
        uint32_t count;
        uint32_t hot;
        uint32_t blink_started;
        uint32_t burst_started;
        uint32_t kind;
        uint32_t flags;
        std::vector<Started> started;
    };
    constexpr uint32_t p = 4;
    // A count of two starts the blink, three or more the burst. A hot team adds the burst whatever
    // the count, so two on a hot team gives both. Being hot does nothing for a player who does not
    // hold the streak, and a kickoff or the onside flag suppresses everything.
    const Case cases[] = {
        {"two in a row: the blink", p, 2, 0, 0, 0, kind_scrimmage, 0, {blink(p)}},
        {"two, blinked already", p, 2, 0, 1, 0, kind_scrimmage, 0, {}},
        {"three: the burst", p, 3, 0, 0, 0, kind_scrimmage, 0, {burst(p, 5, 25)}},
        {"five: the burst", p, 5, 0, 0, 0, kind_scrimmage, 0, {burst(p, 5, 25)}},
        {"three, burst already", p, 3, 1, 0, 1, kind_scrimmage, 0, {}},
        {"one, the team hot: the burst", p, 1, 1, 0, 0, kind_scrimmage, 0, {burst(p, 5, 25)}},
        {"two, the team hot: both", p, 2, 1, 0, 0, kind_scrimmage, 0, {blink(p), burst(p, 5, 25)}},
        {"someone else's streak", 2, 3, 1, 0, 0, kind_scrimmage, 0, {}},
        {"on a kickoff", p, 3, 1, 0, 0, kind_kickoff, 0, {}},
        {"on an onside kickoff's play", p, 3, 1, 0, 0, kind_scrimmage, flag_onside_kickoff, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrange();
        ready();
        word(rdram, play_kind) = c.kind;
        word(rdram, play_flags) = c.flags;
        word(rdram, team_hot) = c.hot;
        // The two busy words are what limits each effect to once: a word already at 1 keeps its
        // effect from starting again.
        word(rdram, blink_busy) = c.blink_started;
        word(rdram, burst_busy) = c.burst_started;
        streak(0, c.streak_player, c.count);
        at(p, player::mode) = 6;
        EXPECT_EQ(offence_tick(p), c.started);
        // The blink comes first when both start, so it is looked for at the front and the burst at
        // the back. With a single process both ends are the same entry and the id tells which it
        // is.
        const bool blinked = !c.started.empty() && c.started.front().id == 0x1300;
        const bool burst_now = !c.started.empty() && c.started.back().id == 0xF98;
        // The tick that starts an effect also sets its busy word to 1. Otherwise the word keeps
        // the value the case gave it.
        EXPECT_EQ(word(rdram, blink_busy), blinked ? 1u : c.blink_started);
        EXPECT_EQ(word(rdram, burst_busy), burst_now ? 1u : c.burst_started);
    }
}

TEST_F(PresnapTicks, TheSwitchHandsThePadToTheNextFreeTeamMate) {
    struct Case {
        const char* name;
        uint32_t player;
        std::vector<uint32_t> busy;   // team-mates neither waiting nor defending
        std::vector<uint32_t> humans; // team-mates another port plays
        uint32_t switched;
    };
    // The search counts upwards and wraps within the seven of the team: 13 goes to 7, and 6 to 0.
    // It gives up at the tenth step even if nobody is free: from 9, place 2 of his team, 2 + 10 =
    // 12, and 12 modulo 7 is 5, so it ends on 7 + 5 = 12, though he is busy.
    const Case cases[] = {
        {"the next one", 9, {}, {}, 10},
        {"past a busy and a human one", 9, {10}, {11}, 12},
        {"wrapping within his team", 13, {}, {}, 7},
        {"wrapping in team 0", 6, {}, {}, 0},
        {"none free: the tenth place", 9, {7, 8, 10, 11, 12, 13}, {}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrange();
        ready();
        // Players 0 to 6 are team 0 and 7 to 13 team 1. The ball goes to the other team, so that
        // the player under test defends.
        word(rdram, offense_team) = c.player < 7 ? 1 : 0;
        const uint32_t first = c.player < 7 ? 0 : 7;
        // Both modes that count as free, 8 and 9, are spread over the team, so the cases show that
        // either one will do. Mode 7 then marks the busy ones.
        for (uint32_t i = first; i < first + 7; ++i)
            at(i, player::mode) = i % 2 == 0 ? 8 : 9;
        for (uint32_t i : c.busy)
            at(i, player::mode) = 7;
        for (uint32_t i : c.humans)
            human(i, 1);
        human(c.player, 0);
        at(c.player, player::event_flags) = 0x20;
        constexpr uint32_t seed = 0x13579;
        word(rdram, boot::rand_state) = seed;
        // A generator with the same seed, advanced once, gives the state the console must end in.
        // A second draw during the switch, or none, would leave a different state.
        match_test::Generator draws{seed};
        draws.next();
        defence_tick(c.player);
        EXPECT_EQ(word(rdram, controlled_player), c.switched);
        EXPECT_EQ(at(c.switched, player::controller), 0u);
        EXPECT_EQ(at(c.player, player::controller), c.switched == c.player ? 0u : none);
        EXPECT_EQ(at(c.switched, player::ctl_flags) & 0x20, 0x20u);
        EXPECT_EQ(script_a(c.switched), 0x8026BB0Bu);
        EXPECT_EQ(word(rdram, boot::rand_state), draws.state) << "one draw";
        // The switch runs before the switch buttons are considered, and by then the player no
        // longer has a pad. Swapping the two steps would break this.
        EXPECT_FALSE(called("switch buttons " + std::to_string(record(c.player))))
            << "the pad has gone: no switch buttons";
    }
}

TEST_F(PresnapTicks, WhenTheDefencesPadActs) {
    struct Case {
        const char* name;
        uint32_t controller;
        uint32_t flags;
        int32_t wait;
        bool acts;
    };
    // The pad acts while the kickoff countdown stands at 284 or less; at 285 it is still ignored.
    // The onside flag blocks it even with no countdown left.
    const Case cases[] = {
        {"a human's", 0, 0, 0, true},
        {"at the longest kickoff wait", 0, 0, 284, true},
        {"before it", 0, 0, 285, false},
        {"an onside kickoff", 0, flag_onside_kickoff, 0, false},
        {"the computer's player", none, 0, 0, false},
    };
    constexpr uint32_t p = 9;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrange();
        ready();
        // Gives the switch a free team-mate right after player 9, so a switch that happens must
        // end on 10.
        at(10, player::mode) = 9;
        if (c.controller != none)
            human(p, c.controller);
        word(rdram, play_flags) = c.flags;
        word(rdram, kickoff_wait_ticks) = static_cast<uint32_t>(c.wait);
        at(p, player::event_flags) = 0x20;
        defence_tick(p);
        EXPECT_EQ(word(rdram, controlled_player) == 10, c.acts) << "switched";
        // The second half needs a fresh setup, because a successful switch has taken the pad from
        // him. This time no button flag is set, so he keeps the pad and the switch buttons can be
        // reached.
        arrange();
        ready();
        if (c.controller != none)
            human(p, c.controller);
        word(rdram, play_flags) = c.flags;
        word(rdram, kickoff_wait_ticks) = static_cast<uint32_t>(c.wait);
        defence_tick(p);
        EXPECT_EQ(called("switch buttons " + std::to_string(record(p))), c.acts);
        // The play change is asked for in every case, including the computer's player and a
        // countdown that is still too long.
        EXPECT_TRUE(called("play change " + std::to_string(record(p)) + " 1")) << "asked always";
    }
}

TEST_F(PresnapTicks, TheDefenderWaitsBeyondTheLineFacingTheBall) {
    struct Case {
        const char* name;
        uint32_t possession;
        uint32_t player;
        float x;
        uint32_t zone;
        uint32_t phase;
        uint32_t play_change;
        float x_after;
        uint32_t facing_target;
        uint32_t mode_after;
    };
    // The line at yard 50: a yard beyond it lies at yard 51 of team 0's
    // attack, at yard 49 of the field for team 1's.
    const float beyond_0 = 51.0f * 7.8f - 390.0f;
    const float beyond_1 = 49.0f * 7.8f - 390.0f;
    // A defender at x = 0 is moved out to the yard mark, while one at 40 is already past it and
    // stays. Stick zone 24 is the unpushed stick, which turns him to face the ball; with zone 10
    // his own target 0x123 survives.
    const Case cases[] = {
        {"on the line: a yard beyond", 0, 9, 0.0f, 24, phase_set_up, 1, beyond_0, 768, 8},
        {"well beyond it", 0, 9, 40.0f, 24, phase_set_up, 1, 40.0f, 768, 8},
        {"team 1's attack", 1, 2, 0.0f, 24, phase_set_up, 1, beyond_1, 256, 8},
        {"stick pushed: his own facing", 0, 9, 40.0f, 10, phase_set_up, 1, 40.0f, 0x123, 8},
        {"the play went live", 0, 9, 40.0f, 24, phase_live, 1, 40.0f, 768, 9},
        {"the play was changed", 0, 9, 0.0f, 24, phase_live, 0, 0.0f, 0x123, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrange();
        ready();
        word(rdram, offense_team) = c.possession;
        word(rdram, play_state) = c.phase;
        control_fakes().play_change = c.play_change;
        at(c.player, player::mode) = 8;
        real_at(c.player, player::pos_x) = c.x;
        at(c.player, player::stick_zone) = c.zone;
        at(c.player, player::facing_target) = 0x123;
        at(c.player, player::anim_flags) = 0x2; // in a special move: not steered
        defence_tick(c.player);
        EXPECT_FLOAT_EQ(real_at(c.player, player::pos_x), c.x_after);
        EXPECT_EQ(at(c.player, player::facing_target), c.facing_target);
        EXPECT_EQ(at(c.player, player::mode), c.mode_after);
        // Zero rates in the changed play show that the tick stopped early. Otherwise they are the
        // same 0x40 and 0x30 the kicker gets.
        EXPECT_EQ(at(c.player, player::turn_rate), c.play_change == 0 ? 0u : 64u);
        EXPECT_EQ(at(c.player, player::turn_rate2), c.play_change == 0 ? 0u : 48u);
    }
}

TEST_F(PresnapTicks, TheDefenderIsSteeredUnlessInASpecialMove) {
    for (uint32_t anim_flags : {0u, 0x2u}) {
        SCOPED_TRACE(anim_flags);
        arrange();
        ready();
        at(9, player::mode) = 8;
        // Already well beyond the line, so the placement leaves him where he is and the steering
        // is tested alone.
        real_at(9, player::pos_x) = 40.0f;
        at(9, player::anim_flags) = anim_flags;
        at(9, player::facing_target) = 0x100;
        steer(9, 0x100);
        defence_tick(9);
        EXPECT_EQ(ran(9), anim_flags == 0);
        // The special move holds back the steering but not the turning, unlike the kicker, who
        // gets neither.
        EXPECT_NE(at(9, player::facing), 0u) << "turned either way";
    }
}

TEST_F(PresnapTicks, AHotDefenceShowsAFewBursts) {
    struct Case {
        const char* name;
        uint32_t hot;
        uint32_t started_before;
        bool bursts;
    };
    // The counter is tested before it is raised: at 3 one more burst starts and leaves it at 4,
    // and at 4 nothing starts and it stays.
    const Case cases[] = {
        {"hot", 1, 0, true},
        {"hot, the fourth", 1, 3, true},
        {"hot, four shown", 1, 4, false},
        {"not hot", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrange();
        ready();
        // The second word belongs to team 1, the team of player 9, who is defending here.
        word(rdram, team_hot + 4) = c.hot;
        word(rdram, hot_bursts) = c.started_before;
        at(9, player::mode) = 8;
        real_at(9, player::pos_x) = 40.0f;
        const std::vector<Started> started = defence_tick(9);
        EXPECT_EQ(started, c.bursts ? std::vector<Started>{burst(9, 2, 4)} : std::vector<Started>{});
        EXPECT_EQ(word(rdram, hot_bursts), c.started_before + (c.bursts ? 1 : 0));
    }
}

TEST_F(PresnapTicks, ThePasserIsMovedByTheStickUntilThePlayIsOver) {
    struct Case {
        const char* name;
        uint32_t mode;
        uint32_t phase;
        bool steered_movement;
    };
    // It takes both mode 5 and a play that is not over to pick the steered movement. Failing
    // either one, the ordinary steering runs.
    const Case cases[] = {
        {"the passer before the snap", 5, phase_set_up, true},
        {"the passer in the play", 5, phase_live, true},
        {"the passer once it is over", 5, phase_over, false},
        {"anyone else", 6, phase_set_up, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrange();
        ready();
        word(rdram, play_state) = c.phase;
        at(3, player::mode) = c.mode;
        steer(3, 0x200);
        // Called directly and not through a tick, so the choice is tested without the tick's own
        // conditions for steering.
        console.call(ovl_a_func_802F6774, {record(3)});
        EXPECT_EQ(called("steered " + std::to_string(record(3))), c.steered_movement);
        // Exactly one of the two must happen. The steered movement shows up as a recorded call
        // with no velocity, the steering as a velocity with no such call.
        EXPECT_EQ(ran(3), !c.steered_movement) << "the steering ran instead";
    }
}

} // namespace
