// The Rules tab's CPU options on crafted console RAM: the coach's calls,
// the fakes and the two-point chart of the smarter play calling, each as
// the game's play-calling code calls its hook, and the top-skill CPU at the
// versus screen.
#include <season/cpu_rules.hpp>

#include <boot/console_library_names.hpp>
#include <main_segment/names.hpp>
#include <ovl_a/contact_names.hpp>
#include <ovl_a/match_hooks.hpp>
#include <ovl_a/names.hpp>
#include <ovl_a/play_call_hooks.hpp>

#include <dideve/config/config.hpp>
#include <dideveui/config_modal.hpp>

#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

namespace {

using main_segment::human_slots;
using main_segment::period_index;
using main_segment::period_points;
using ovl_a::game_clock;
// The second team's points, seven words after the first's.
constexpr uint32_t points_1 = main_segment::period_points + 7 * 4;
using boot::rand_state;
using main_segment::four_player_mode;
using main_segment::offense_team;
using ovl_a::down;
using ovl_a::first_down_yard;
using ovl_a::play_kind;
using ovl_a::scrimmage_yard;
using ovl_a::strong_cpu_code;

enum Call : uint32_t { punt = 0, field_goal = 1, normal = 2, long_call = 3 };

// Config tabs outlive a single test, so the tab is looked up first and made with its options only
// if it isn't there; going through this function before each update makes sure the options exist.
dideve::config::Config& rules() {
    if (dideve::config::Config* found = dideveui::config::find_config("rules"))
        return *found;
    dideve::config::Config& made = dideveui::config::create_config_tab("Rules", "rules", false);
    quarn::add_cpu_rules(made);
    return made;
}

// Team 1 (the CPU) has the ball; team 0's score is `them`, team 1's `us`.
struct Situation {
    uint32_t quarter_index;
    uint32_t minutes, seconds;
    uint32_t line;
    uint32_t down_number;
    uint32_t to_go;
    int us, them;
};

class CpuRules : public ::testing::Test {
protected:
    CpuRules() {
        rules().update_option_value("smart_calls", true);
        rules().update_option_value("smart_cpu", false);
    }
    ~CpuRules() override {
        rules().update_option_value("smart_calls", false);
        rules().update_option_value("smart_cpu", false);
    }

    void set(const Situation& s) {
        ram.write_word(period_index, s.quarter_index);
        // Minutes sit in the upper half and seconds in the next byte, so 0:13 is 0x0D00 and 9:00
        // is 0x90000.
        ram.write_word(game_clock, s.minutes << 16 | s.seconds << 8);
        // Points are kept by period in seven words per team. The whole score goes in the first and
        // zeros in the rest, so the sum is right and nothing from an earlier case remains.
        for (uint32_t period = 0; period < 7; ++period) {
            ram.write_word(period_points + period * 4, period == 0 ? static_cast<uint32_t>(s.them) : 0);
            ram.write_word(points_1 + period * 4, period == 0 ? static_cast<uint32_t>(s.us) : 0);
        }
        ram.write_word(offense_team, 1);
        ram.write_word(scrimmage_yard, s.line);
        ram.write_word(down, s.down_number);
        ram.write_word(first_down_yard, s.line + s.to_go);
        ram.write_word(play_kind, 0);
        // Bit 0 alone: team 0 has a human and team 1 is the CPU, which the offense hook needs
        // before it changes a call.
        ram.write_word(human_slots, 1);
        ram.write_word(four_player_mode, 0);
    }
    // r17 carries the game's call in and the hook's answer out; r18 is 1, the number set() gives
    // the offense.
    uint32_t offense_call(uint32_t call) {
        dideve_context ctx{};
        ctx.r18 = 1;
        ctx.r17 = call;
        quarn_cpu_offense_call(ram.rdram(), &ctx);
        return static_cast<uint32_t>(ctx.r17);
    }

    velmor_test::ConsoleRam ram;
};

TEST_F(CpuRules, TheCoachsCallAtTheEndOfAHalfAndOnLongKicks) {
    struct Case {
        const char* what;
        Situation situation;
        uint32_t game_call;
        uint32_t expected;
    };
    const Case cases[] = {
        {"2nd quarter, 0:13, line 62, whatever the score", {1, 0, 13, 62, 1, 10, 0, 21}, normal, field_goal},
        {"2nd quarter, 0:14 left: the game's call", {1, 0, 14, 62, 1, 10, 0, 21}, normal, normal},
        {"2nd quarter, 0:13, line 61: out of range", {1, 0, 13, 61, 1, 10, 0, 0}, normal, normal},
        {"4th quarter, 0:10, trailing by 4", {3, 0, 10, 70, 2, 5, 10, 14}, normal, normal},
        {"4th quarter, 0:10, trailing by 3", {3, 0, 10, 70, 2, 5, 10, 13}, normal, field_goal},
        {"overtime, 0:05, leading", {4, 0, 5, 65, 1, 10, 20, 17}, long_call, field_goal},
        {"3rd quarter, 0:10: no end of a half", {2, 0, 10, 70, 2, 5, 0, 0}, normal, normal},
        {"3rd quarter, 4th and 2 at 55, field goal called", {2, 6, 0, 55, 4, 2, 0, 0}, field_goal, normal},
        {"3rd quarter, 4th and 8 at 55", {2, 6, 0, 55, 4, 8, 0, 0}, field_goal, punt},
        {"3rd quarter, 4th and 6 at 55", {2, 6, 0, 55, 4, 6, 0, 0}, field_goal, punt},
        {"2nd quarter, 0:05 at 55", {1, 0, 5, 55, 4, 2, 0, 0}, field_goal, long_call},
        {"1st quarter, 2nd down, field goal at 40", {0, 9, 0, 40, 2, 3, 0, 0}, field_goal, normal},
        {"1st quarter, a 55-yard kick stays", {0, 9, 0, 62, 4, 3, 0, 0}, field_goal, field_goal},
        {"a call above 3 is still judged", {1, 0, 13, 62, 1, 10, 0, 0}, 7, field_goal},
    };
    for (const Case& c : cases) {
        set(c.situation);
        EXPECT_EQ(offense_call(c.game_call), c.expected) << c.what;
    }
}

TEST_F(CpuRules, HumansExtraPointsAndTheOptionOffLeaveTheGamesCall) {
    // With the CPU on offense this situation turns normal into field_goal, so a normal that comes
    // back shows that the hook stood aside for the changed word.
    const Situation end_of_half{1, 0, 13, 62, 1, 10, 0, 0};
    struct Case {
        const char* what;
        uint32_t address;
        uint32_t value;
    };
    const Case cases[] = {
        {"a human plays the offence", human_slots, 2},
        {"two humans per team, the second on team 1", human_slots, 8},
        {"an extra-point try", play_kind, 4},
        {"the other team has the ball", offense_team, 0},
    };
    for (const Case& c : cases) {
        set(end_of_half);
        // The meaning of human_slots depends on this mode: off, bit 1 is team 1; on, each team has
        // two bits, so 8 is team 1's second player.
        ram.write_word(four_player_mode, c.address == human_slots && c.value == 8 ? 1 : 0);
        ram.write_word(c.address, c.value);
        EXPECT_EQ(offense_call(normal), normal) << c.what;
    }
    set(end_of_half);
    ram.write_word(four_player_mode, 1);
    // 3 sets bits 0 and 1, both team 0's in this mode. Read with one bit per team, it would put a
    // human on team 1 and leave the call alone.
    ram.write_word(human_slots, 3);
    EXPECT_EQ(offense_call(normal), field_goal) << "with two bits per team, team 0's humans are not team 1's";
    rules().update_option_value("smart_calls", false);
    set(end_of_half);
    EXPECT_EQ(offense_call(normal), normal) << "option off";
}

TEST_F(CpuRules, FakesAreRarerAndNeverLateInAHalf) {
    struct Case {
        const char* what;
        Situation situation;
        uint32_t random;
        void (*hook)(uint8_t*, dideve_context*);
        uint64_t drawn;
        uint64_t expected;
    };
    const auto punt_first = [](uint8_t* rdram, dideve_context* ctx) { quarn_cpu_punt_fake(rdram, ctx, 0); };
    const auto punt_second = [](uint8_t* rdram, dideve_context* ctx) { quarn_cpu_punt_fake(rdram, ctx, 1); };
    // A fourth-down fake is kept when the random state shifted right by 20 divides by 5: 10 keeps
    // it, 11 drops it. State 0 passes that test, so the cases using it turn on distance and clock.
    // r2 reads differently by hook: nonzero is a fake for the fourth-down and field-goal hooks,
    // but 0 is a fake for the punt hook, which answers 1 to cancel it.
    const Case cases[] = {
        {"4th-down fake, short, early, state /2^20 divisible by 5",
         {0, 9, 0, 40, 4, 5, 0, 0},
         10u << 20,
         quarn_cpu_fourth_down_fake,
         1,
         1},
        {"4th-down fake, state not divisible by 5",
         {0, 9, 0, 40, 4, 5, 0, 0},
         11u << 20,
         quarn_cpu_fourth_down_fake,
         1,
         0},
        {"4th-down fake, 6 to go", {0, 9, 0, 40, 4, 6, 0, 0}, 0, quarn_cpu_fourth_down_fake, 1, 0},
        {"4th-down fake, 4th quarter", {3, 9, 0, 40, 4, 2, 0, 0}, 0, quarn_cpu_fourth_down_fake, 1, 0},
        {"4th-down, no fake drawn", {0, 9, 0, 40, 4, 2, 0, 0}, 7u << 20, quarn_cpu_fourth_down_fake, 0, 0},
        {"field-goal fake, 6 to go", {0, 9, 0, 70, 4, 6, 0, 0}, 0, quarn_cpu_fg_fake, 50, 0},
        {"field-goal fake, 0:13 before the half", {1, 0, 13, 70, 4, 2, 0, 0}, 0, quarn_cpu_fg_fake, 50, 0},
        {"field-goal fake, short and early: left", {0, 9, 0, 70, 4, 2, 0, 0}, 0, quarn_cpu_fg_fake, 50, 50},
        {"punt fake, first draw, short, 3rd quarter", {2, 9, 0, 30, 4, 3, 0, 0}, 0, punt_first, 0, 0},
        {"punt fake, first draw, long", {2, 9, 0, 30, 4, 9, 0, 0}, 0, punt_first, 0, 1},
        {"punt fake, first draw, 4th quarter", {3, 9, 0, 30, 4, 3, 0, 0}, 0, punt_first, 0, 1},
        {"punt fake, second draw", {0, 9, 0, 30, 4, 1, 0, 0}, 0, punt_second, 0, 1},
        {"punt, no fake drawn", {0, 9, 0, 30, 4, 9, 0, 0}, 0, punt_first, 3, 3},
    };
    for (const Case& c : cases) {
        set(c.situation);
        ram.write_word(rand_state, c.random);
        dideve_context ctx{};
        ctx.r18 = 1;
        ctx.r2 = c.drawn;
        c.hook(ram.rdram(), &ctx);
        EXPECT_EQ(ctx.r2, c.expected) << c.what;
        EXPECT_EQ(ram.read_word(rand_state), c.random) << "the game's random state is only read";
    }
}

TEST_F(CpuRules, TwoPointTriesFollowTheChartFromTheFourthQuarter) {
    struct Case {
        uint32_t quarter_index;
        int us, them;
        int32_t decided;
        uint64_t v0;
    };
    // The margin is us minus them before the try. Behind by 2, two points tie; ahead by 5 they
    // make it 7 and ahead by 12 they make it 14, so the answer is 1. The first row has the same
    // margin as the second but is in the 3rd quarter, and gets 0.
    const Case cases[] = {
        {2, 0, 2, 1, 0},  {3, 0, 2, 1, 1},  {3, 2, 0, 1, 0},  {3, 12, 0, 1, 1}, {3, 5, 0, 1, 1},
        {3, 1, 0, 1, 1},  {3, 0, 16, 1, 1}, {3, 0, 17, 1, 0}, {3, 13, 0, 1, 0}, {4, 0, 9, 1, 1},
        {3, 0, 10, 1, 1}, {3, 0, 11, 1, 0}, {3, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        set({c.quarter_index, 5, 0, 97, 1, 3, c.us, c.them});
        dideve_context ctx{};
        ctx.r4 = 1;
        // 7 is neither answer, so a 0 or 1 afterwards must come from the hook. The return value
        // says whether the hook decided, r2 what it decided; with the option off r2 has to stay 7.
        ctx.r2 = 7;
        EXPECT_EQ(quarn_cpu_go_for_two(ram.rdram(), &ctx), c.decided) << c.quarter_index << " " << c.us - c.them;
        EXPECT_EQ(ctx.r2, c.v0) << "quarter " << c.quarter_index + 1 << ", margin " << c.us - c.them;
    }
    rules().update_option_value("smart_calls", false);
    dideve_context ctx{};
    ctx.r4 = 1;
    ctx.r2 = 7;
    EXPECT_EQ(quarn_cpu_go_for_two(ram.rdram(), &ctx), 0);
    EXPECT_EQ(ctx.r2, 7u) << "the game decides";
}

TEST_F(CpuRules, TheTopSkillCpuOnlyOutsideSeason) {
    ram.write_word(strong_cpu_code, 3);
    EXPECT_FALSE(quarn::cpu_rules_vs_screen(ram.rdram(), false));
    EXPECT_EQ(ram.read_word(strong_cpu_code), 3u);
    rules().update_option_value("smart_cpu", true);
    // The result tells that the option is on, not that the skill was written: in Season it is true
    // while the code stays 3. The call outside Season is the one that changes it to 15.
    EXPECT_TRUE(quarn::cpu_rules_vs_screen(ram.rdram(), true));
    EXPECT_EQ(ram.read_word(strong_cpu_code), 3u) << "Season keeps the game's skill";
    EXPECT_TRUE(quarn::cpu_rules_vs_screen(ram.rdram(), false));
    EXPECT_EQ(ram.read_word(strong_cpu_code), 15u);
}

} // namespace
