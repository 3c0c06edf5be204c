// A defender meeting the ball holder and a blocker meeting a defender, on
// crafted console RAM with the random draws steered by seeding the game's
// state: which meetings are taken, the tackle chance and its pairs,
// stumbles and knockdowns, and the blocker's grade with its modifiers.
#include "contact_fakes.hpp"
#include "contact_fixture.hpp"
#include "main_console.hpp"
#include "seeded_draws.hpp"

#include <ovl_a/contact_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <boot/console_library_names.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

using namespace ovl_a;
using contact_test::contact_fakes;
using dideve::memory::word;
using game_code::write_float;

using Setter = std::function<void(uint8_t*)>;
using Draws = std::function<bool(uint32_t, uint32_t)>;

const uint32_t own = player_at(0);   // the ball side: holder or blocker
const uint32_t other = player_at(7); // the defender

// Several tests call SetUp again for each case, because a meeting changes links, flags, scripts
// and counters that the next one would otherwise inherit. Anything a test adds on top therefore
// has to be written after that call.
class Meetings : public testing::Test {
protected:
    void SetUp() override {
        contact_test::reset_contact_fakes();
        console.console().load_section(ovl_a::section());
        word(rdram, player_count) = 14;
        // Each case starts from clean records and words.
        game_code::clear_bytes(rdram, player_records, player_records_size);
        // These words lie outside the player records, so clearing the records does not reach them.
        // The last one is team 1's tackle count, which the tests expect to go from 0 to 1.
        for (uint32_t address : {play_flags, team_hot, team_hot + 4, weak_assist, human_behind, 0x80282F1Cu,
                                 0x80368584u, 0x80282EE0u, 0x80335EA0u, team_stats_at(1) + 0x2C})
            word(rdram, address) = 0;
        // Seven words of grade modifiers indexed by blocks met; the last one also serves higher
        // counts.
        game_code::clear_bytes(rdram, 0x80335400, 7 * 4);
        contact_test::place(rdram, 0, {0.0f, 0.0f, 0.0f});
        contact_test::place(rdram, 7, {4.0f, 0.0f, 0.0f});
        contact_test::place(rdram, 8, {9.0f, 0.0f, 0.0f});
        // Besides the two who meet, player 8 is made ready as the partner an engaged holder is
        // linked to. A lift of 5 keeps all three off the ground, since a holder at 1 is declined.
        for (uint32_t record : {own, other, player_at(8)}) {
            word(rdram, record + player::controller) = 0xFFFFFFFF;
            write_float(rdram, record + player::draw_lift, 5.0f);
        }
        word(rdram, play_state) = phase_live;
        word(rdram, offense_team) = 0;
        word(rdram, ball_carrier) = 0;
        // In punt mode the deflection chance is 0, and the option below sets the fumble chance to
        // 0, so the tackle tests are not mixed up with a ball coming loose.
        word(rdram, ball_mode) = ball_punt;
        word(rdram, no_fumbles_option) = 1;
        word(rdram, human_slots) = 1;
        word(rdram, team_stats_at(0) + stats::possessions) = 5;
        word(rdram, team_stats_at(0) + stats::streak_player) = 0xFFFFFFFF;
        // Every script list of the data empty until a test fills one.
        for (uint32_t q = 0; q < 4; ++q)
            for (uint32_t lists : {0x803350E4u, 0x803350F4u, 0x80335104u})
                word(rdram, lists + 4 * q) = empty_list;
        // The lists end at a zero word, so a zero in first place makes an empty one.
        word(rdram, empty_list) = 0;
    }
    static constexpr uint32_t empty_list = 0x806A0000;
    // Steers the first two draws only; tests that depend on a later one use seed_for or step a
    // Generator themselves.
    void seed(const Draws& chosen) { word(rdram, boot::rand_state) = match_test::seed_where(chosen); }
    uint32_t script_of(uint32_t record) { return word(rdram, record + player::anim_script); }
    // q picks one of the four lists in each script table. The tests fill entry 1, to match the
    // default.
    uint32_t meet_holder(uint32_t q = 1) { return console.call(ovl_a_func_8032168C, {own, other, q}); }
    uint32_t meet_blocker() { return console.call(ovl_a_func_80322CE8, {own, other}); }

    main_test::MainConsole console{{}, {ovl_a::section()}};
    uint8_t* rdram = console.rdram();
};

// The first seed whose draws below each modulus give the values asked
// (any value where none is asked).
struct Draw {
    uint32_t modulus;
    // An entry without a value still uses up one number, which keeps the entries after it in step
    // with the game's draws.
    std::optional<uint32_t> value;
};
// The search ends only on a match, so each value asked must be below its modulus and the
// combination has to occur for some seed.
uint32_t seed_for(const std::vector<Draw>& draws) {
    for (uint32_t candidate = 1;; ++candidate) {
        match_test::Generator generator{candidate};
        bool matches = true;
        for (const Draw& d : draws) {
            const uint32_t got = generator.draw(d.modulus);
            matches = matches && (!d.value || got == *d.value);
        }
        if (matches)
            return candidate;
    }
}

// Fixes the first draw and leaves the second to chance, for outcomes that a single draw decides.
Draws first_is(uint32_t modulus, uint32_t value) {
    return [=](uint32_t first, uint32_t) { return first % modulus == value; };
}

TEST_F(Meetings, TheHolderMeetingIsDeclinedOrTakenEarly) {
    struct Case {
        const char* name;
        Setter set;
        uint32_t taken;
    };
    const Case cases[] = {
        {"a defender in a special move", [](uint8_t* ram) { word(ram, other + player::anim_flags) = 0x2; }, 0},
        {"a busy holder", [](uint8_t* ram) { word(ram, own + player::anim_flags) = 0x800000; }, 0},
        {"a holder on the ground", [](uint8_t* ram) { write_float(ram, own + player::draw_lift, 1.0f); }, 0},
        {"a catchable holder on the ground",
         [](uint8_t* ram) {
             // The same lift of 1 declines the meeting in the case before; the 0x1000 flag is what
             // makes it count as taken.
             write_float(ram, own + player::draw_lift, 1.0f);
             word(ram, own + player::draw_flags) = 0x1000;
         },
         1},
        {"a defender not facing the holder", [](uint8_t* ram) { word(ram, other + player::facing) = 180; }, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetUp();
        test.set(rdram);
        EXPECT_EQ(meet_holder(), test.taken);
    }
}

TEST_F(Meetings, AnEngagedHolderBreaksFree) {
    const uint32_t partner = player_at(8);
    word(rdram, own + player::draw_flags) = draw_engaged;
    // These bits include 0x2 and 0x800000, and the latter alone makes a holder too busy to meet.
    // The meeting is still taken, so being engaged comes before that check.
    word(rdram, own + player::anim_flags) = 0x00C00282;
    // The link is set from both sides because breaking free has to clear both; one left behind
    // would tie a player to somebody no longer linked to him.
    word(rdram, own + player::linked) = partner;
    word(rdram, partner + player::linked) = own;
    word(rdram, partner + player::anim_flags) = 0x00400000;
    word(rdram, frame_counter) = 321;
    for (uint32_t n = 0; n < 4; ++n)
        word(rdram, 0x80334E44 + 4 * n) = 0x80640000 + 0x10 * n;
    // A draw of 2 out of 4 picks the third script of the table just filled, 0x80640000 + 0x20,
    // which the holder must end up with.
    seed(first_is(4, 2));
    EXPECT_EQ(meet_holder(), 1u);
    EXPECT_EQ(word(rdram, own + player::draw_flags) & draw_engaged, 0u);
    // The tick of the release is taken from the frame counter, set to 321 above.
    EXPECT_EQ(word(rdram, own + player::linked_tick), 321u);
    EXPECT_EQ(word(rdram, own + player::linked), 0u);
    EXPECT_EQ(word(rdram, partner + player::linked), 0u);
    EXPECT_EQ(script_of(partner), 0x8026BEEEu);
    EXPECT_EQ(script_of(own), 0x80640020u);
}

TEST_F(Meetings, TheTackleChanceByTheHoldersState) {
    struct Case {
        const char* name;
        Setter set;
        uint32_t chance;
        uint32_t draws_before; // a passer's reaction draws first
    };
    const Case cases[] = {
        {"a runner", [](uint8_t*) {}, 20, 0},
        {"a passer",
         [](uint8_t* ram) {
             word(ram, own + player::mode) = 5;
             // Even with the reaction used up its draw is made, so the tackle draw comes second
             // for a passer.
             word(ram, 0x80368584) = 1; // his reaction used up
         },
         55, 1},
        {"near the goal", [](uint8_t* ram) { write_float(ram, own + player::pos_x, 360.0f); }, 75, 0},
        {"juking", [](uint8_t* ram) { word(ram, own + player::draw_flags) = 0x4000; }, 90, 0},
    };
    // Two pairs follow each other here, each a script for the defender and then one for the
    // holder, and a pair of zeros ends the list.
    const uint32_t pairs = 0x80650000;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Tries both sides of the limit: for a runner's 20 the draw of 19 tackles and the draw of
        // 20 does not.
        for (const auto& [draw, paired] : {std::pair{test.chance - 1, true}, std::pair{test.chance, false}}) {
            SetUp();
            // Has to follow SetUp, which points this entry back at the empty list.
            word(rdram, 0x80335104 + 4 * 1) = pairs;
            console.ram().write_words(pairs,
                                      std::vector<uint32_t>{0x80651000, 0x80651010, 0x80651020, 0x80651030, 0, 0});
            test.set(rdram);
            // One unsteered entry for each draw made ahead of the tackle's, so a passer gets one
            // and the others none.
            std::vector<Draw> draws(test.draws_before, Draw{100, std::nullopt});
            draws.push_back({100, draw});
            // After a hit the next draw picks between the two pairs, and 1 selects the second,
            // with scripts 0x80651020 and 0x80651030. After a miss that number serves another
            // purpose, so it is left open.
            draws.push_back({2, paired ? std::optional<uint32_t>{1} : std::nullopt});
            word(rdram, boot::rand_state) = seed_for(draws);
            EXPECT_EQ(meet_holder(), 1u);
            EXPECT_EQ(word(rdram, own + player::linked), paired ? other : 0u) << draw;
            if (paired) {
                EXPECT_EQ(script_of(other), 0x80651020u);
                EXPECT_EQ(script_of(own), 0x80651030u);
                // A tackle ends the juke: the case that set this flag must find it cleared.
                EXPECT_EQ(word(rdram, own + player::draw_flags) & 0x4000, 0u);
                EXPECT_EQ(word(rdram, team_stats_at(1) + 0x2C), 1u) << "the tackle is booked";
            }
        }
    }
}

TEST_F(Meetings, AMissedTackleStumblesOrKnocksTheHolderDown) {
    for (uint32_t n = 0; n < 2; ++n)
        word(rdram, 0x80334D68 + 4 * n) = 0x80660000 + 0x10 * n;
    // A list of a single script, so the knockdown is known without steering the draw that picks
    // it.
    const uint32_t knockdowns = 0x80661000;
    console.ram().write_words(knockdowns, std::vector<uint32_t>{0x80662000, 0});
    // The list itself stays in RAM, but SetUp redirects the table entry to the empty list, so the
    // entry is written again each time.
    auto prepare = [&] {
        SetUp();
        word(rdram, 0x803350E4 + 4 * 1) = knockdowns;
    };
    prepare();
    // The first draw of 20 just misses a runner's chance of 20. The second then decides: 9 is
    // below 10 and gives a stumble, while 10 gives a knockdown.
    seed([](uint32_t first, uint32_t second) { return first % 100 == 20 && second % 100 == 9; });
    EXPECT_EQ(meet_holder(), 1u);
    // The draw that picks between the two stumble scripts is not steered, so either one is right.
    EXPECT_TRUE(script_of(own) == 0x80660000u || script_of(own) == 0x80660010u);
    EXPECT_EQ(word(rdram, team_stats_at(1) + 0x2C), 0u) << "a stumble is no tackle";
    prepare();
    seed([](uint32_t first, uint32_t second) { return first % 100 == 20 && second % 100 == 10; });
    EXPECT_EQ(meet_holder(), 1u);
    EXPECT_EQ(script_of(other), 0x8026B6AFu);
    EXPECT_EQ(script_of(own), 0x80662000u);
    EXPECT_EQ(word(rdram, team_stats_at(1) + 0x2C), 1u);
    // After the whistle the knockdown plays but counts nothing.
    prepare();
    // Same draws as for the knockdown before, so the ended play alone accounts for the missing
    // tackle.
    word(rdram, play_state) = phase_over;
    seed([](uint32_t first, uint32_t second) { return first % 100 == 20 && second % 100 == 10; });
    EXPECT_EQ(meet_holder(), 1u);
    EXPECT_EQ(script_of(own), 0x80662000u);
    EXPECT_EQ(word(rdram, team_stats_at(1) + 0x2C), 0u);
    EXPECT_EQ(word(rdram, play_flags) & 0x400, 0u);
}

// The blocker's meeting: six grade weights where only grade 2 weighs, and
// outcome lists whose blocker script names the grade drawn.
class BlockerMeetings : public Meetings {
protected:
    // Being virtual, this version also runs when a test of this class calls SetUp again. The base
    // part must come first, because it makes player 0 the ball carrier, which is undone here.
    void SetUp() override {
        Meetings::SetUp();
        word(rdram, ball_carrier) = 0xFFFFFFFF;
        // Five weight tables of six words each lie back to back. All get the same weights, so
        // grade 2 is drawn whichever table a meeting uses.
        for (uint32_t table : {0x80335388u, 0x803353A0u, 0x803353B8u, 0x803353D0u, 0x803353E8u})
            for (uint32_t g = 0; g < 6; ++g)
                word(rdram, table + 4 * g) = g == 2 ? 1 : 0;
        // An outcome is four words: its weight, whether it links the two, the defender's script
        // and the blocker's script. A zero weight ends the list. At 0x40 bytes apart the lists
        // have room for the longer one a later test writes.
        for (uint32_t g = 0; g < 6; ++g) {
            const uint32_t list = 0x80670000 + 0x40 * g;
            word(rdram, 0x80335370 + 4 * g) = list;
            console.ram().write_words(list, std::vector<uint32_t>{1, 0, 0, grade_script(g), 0});
        }
    }
    static uint32_t grade_script(uint32_t g) { return 0x80680000 + 0x10 * g; }
};

TEST_F(BlockerMeetings, OnlyDefendersHeadingAtACpuBlockerAreMet) {
    struct Case {
        const char* name;
        Setter set;
        uint32_t taken;
    };
    const Case cases[] = {
        {"a standing defender", [](uint8_t*) {}, 1},
        {"a defender running at him", [](uint8_t* ram) { write_float(ram, other + player::vel_x, -1.0f); }, 1},
        {"a defender running past at 60 degrees",
         [](uint8_t* ram) {
             // The blocker is on the defender's negative x side, so -1 along x is straight at him.
             // Adding 1.8 along z turns the run by about 61 degrees, and the meeting is declined.
             write_float(ram, other + player::vel_x, -1.0f);
             write_float(ram, other + player::vel_z, 1.8f);
         },
         0},
        {"a human blocker meets him all the same",
         [](uint8_t* ram) {
             // The defender moves straight away here, which shows that the heading is not held
             // against a human blocker.
             write_float(ram, other + player::vel_x, 1.0f);
             word(ram, own + player::controller) = 0;
         },
         1},
        {"a blocker in a special move", [](uint8_t* ram) { word(ram, own + player::anim_flags) = 0x2; }, 0},
        {"unless steady", [](uint8_t* ram) { word(ram, own + player::anim_flags) = 0x102; }, 1},
        {"a defender in the air", [](uint8_t* ram) { word(ram, other + player::anim_flags) = 0x80; }, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetUp();
        test.set(rdram);
        EXPECT_EQ(meet_blocker(), test.taken);
        // SetUp clears the count, so it must read 1 after a meeting taken and 0 after one
        // declined.
        EXPECT_EQ(word(rdram, other + player::block_count), test.taken);
    }
}

TEST_F(BlockerMeetings, TheGradeFollowsItsModifiersAndStaysInRange) {
    struct Case {
        const char* name;
        Setter set;
        Draws draws;
        uint32_t grade;
    };
    const Draws any = [](uint32_t, uint32_t) { return true; };
    const Case cases[] = {
        {"the weights alone", [](uint8_t*) {}, any, 2},
        {"a bonus by blocks met",
         [](uint8_t* ram) {
             // Nine blocks are more than the table covers, so the last entry, index 6, is used: 2
             // + 2 = 4.
             word(ram, other + player::block_count) = 9;
             word(ram, 0x80335400 + 4 * 6) = 2;
         },
         any, 4},
        {"a malus for a computer defender", [](uint8_t* ram) { word(ram, 0x80335400) = 0xFFFFFFFF; }, any, 1},
        {"not for a human one, who has his own malus",
         [](uint8_t* ram) {
             // The table's -1 is skipped for a human defender. The separate word is subtracted
             // instead, 2 - 1 = 1; with both in force the grade would be 0.
             word(ram, 0x80335400) = 0xFFFFFFFF;
             word(ram, other + player::controller) = 1;
             word(ram, 0x80335EA0) = 1;
         },
         any, 1},
        {"the catch-up assist for a human blocker's team",
         [](uint8_t* ram) {
             // The assist drives the grade to the end of the range: 0 with the human on the
             // blocker's side, 5 in the next case with the human on the defender's.
             word(ram, weak_assist) = 1;
             word(ram, human_behind) = 1;
         },
         any, 0},
        {"and for a computer blocker's team",
         [](uint8_t* ram) {
             word(ram, weak_assist) = 1;
             word(ram, human_behind) = 1;
             word(ram, human_slots) = 2;
         },
         any, 5},
        {"the blocker's side helped", [](uint8_t* ram) { word(ram, 0x80282F1C) = 1; },
         [](uint32_t, uint32_t second) { return second % 2 == 1; }, 0},
        {"the defender's side hot", [](uint8_t* ram) { word(ram, team_hot + 4) = 1; },
         [](uint32_t, uint32_t second) { return second % 2 == 0; }, 3},
        {"a defender deep in the blocker's half",
         [](uint8_t* ram) {
             // Both are moved together so that the 4 units between them stay and only the place on
             // the field changes: near 240 the grade rises by 2, near -240 it falls by 2.
             write_float(ram, own + player::pos_x, 240.0f);
             write_float(ram, other + player::pos_x, 236.0f);
         },
         any, 4},
        {"a blocker near his own goal",
         [](uint8_t* ram) {
             write_float(ram, own + player::pos_x, -240.0f);
             write_float(ram, other + player::pos_x, -236.0f);
         },
         any, 0},
        {"never above 5",
         [](uint8_t* ram) {
             // One block met reads entry 1, and 2 + 9 = 11 is held to 5. Without that limit the
             // grade would index past the six outcome lists.
             word(ram, other + player::block_count) = 1;
             word(ram, 0x80335400 + 4) = 9;
         },
         any, 5},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetUp();
        test.set(rdram);
        seed(test.draws);
        EXPECT_EQ(meet_blocker(), 1u);
        // Each list gives the blocker a script of its own, so the script he ends up with reveals
        // the final grade.
        EXPECT_EQ(script_of(own), grade_script(test.grade));
    }
}

// The grade is drawn, then whether to lift it and then to 5 or 4.
TEST_F(BlockerMeetings, APinnedDefenderEndsAtFourOrFive) {
    for (const auto& [last, grade] : {std::pair{0u, 5u}, std::pair{1u, 4u}}) {
        SetUp();
        word(rdram, other + player::draw_flags) = 0x20000;
        // The deciding draw is the third, beyond what seed offers, so the generator is stepped
        // over two numbers before the third is tested.
        uint32_t seed_value = 1;
        for (;; ++seed_value) {
            match_test::Generator generator{seed_value};
            generator.next();
            generator.next();
            if (generator.draw(2) == last)
                break;
        }
        word(rdram, boot::rand_state) = seed_value;
        EXPECT_EQ(meet_blocker(), 1u);
        EXPECT_EQ(script_of(own), grade_script(grade));
    }
}

TEST_F(BlockerMeetings, ALinkingOutcomeEngagesTheTwo) {
    const uint32_t list = 0x80670000 + 0x40 * 2;
    // This replaces the one-outcome list of grade 2 with two: weight 1 that does nothing and
    // weight 3 that links. Of the four values the draw can take, 0 picks the first and 1 to 3 the
    // second.
    console.ram().write_words(list, std::vector<uint32_t>{1, 0, 0, 0, 3, 1, 0x80690000, 0x80690010, 0});
    seed([](uint32_t, uint32_t second) { return second % 4 >= 1; });
    EXPECT_EQ(meet_blocker(), 1u);
    EXPECT_EQ(word(rdram, own + player::linked), other);
    EXPECT_EQ(word(rdram, other + player::linked), own);
    EXPECT_EQ(script_of(other), 0x80690000u);
    EXPECT_EQ(script_of(own), 0x80690010u);
    // A busy blocker is not engaged.
    SetUp();
    // SetUp has put the one-outcome list back, so the linking one is written again.
    console.ram().write_words(list, std::vector<uint32_t>{1, 0, 0, 0, 3, 1, 0x80690000, 0x80690010, 0});
    word(rdram, own + player::anim_flags) = 0x400000;
    seed([](uint32_t, uint32_t second) { return second % 4 >= 1; });
    EXPECT_EQ(meet_blocker(), 1u);
    // The meeting still counts as taken; only the link is left out for the busy blocker.
    EXPECT_EQ(word(rdram, own + player::linked), 0u);
}

} // namespace
