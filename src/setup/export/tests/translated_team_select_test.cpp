// The cartridge's team select code translated with the live translator and
// run on crafted console RAM, the game's routines answered by the test:
// choosing the CPU's team (who may choose, the CPU list opening for the
// human's controller under its banner, its random start, the pick held and
// written over the game's own) and the uniform picker (C-left stepping a
// team through its sets, the game's uniforms back). The game's routines
// change the registers a call may change, so that code relying on one of
// them across a call fails here.
#include "translated_pieces.hpp"

#include <velmor_test/registers.hpp>

#include <boot/names.hpp>
#include <main_segment/flow_names.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/selection_names.hpp>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using export_test::reg;
using export_test::TranslatedPieces;

using boot::pad_records;
using boot::port_players;
using main_segment::font_value;
using main_segment::four_player_mode;
using main_segment::game_mode;
using main_segment::game_phase;
using main_segment::human_slots;
using main_segment::play_select_active;
using main_segment::select_ports;
using main_segment::team_b;
using main_segment::team_id;
using ovl_b::figure_draw_lock;

using boot::dma_read_routine;
using main_segment::codes_clear_routine;
using main_segment::held_buttons_routine;
using main_segment::held_direction_routine;
using main_segment::pressed_buttons_routine;
using main_segment::process_sleep_routine;
using main_segment::random_below_routine;
using main_segment::team_uniform_routine;
using main_segment::text_font_routine;
using main_segment::text_owner_routine;
using main_segment::text_place_routine;
using main_segment::text_print_routine;
using ovl_b::picker_panel_routine;

// The CPU opponent's five state words: the first not 0 while the humans
// choose for the CPU.
using boot::opponent_choice_state;
using boot::opponent_chooser_port;
using boot::opponent_list_passes;
using boot::opponent_side;
using boot::opponent_team;

// The uniform picker's data: a byte a side for the team shown and for its set.
using boot::uniform_shown_sets;
using boot::uniform_shown_teams;

// A call that reached the game: its address, its first three arguments and
// the figure lock as it stood.
struct Call {
    // Equality compares all five fields, so matching a recorded call against an expected one also
    // checks whether the figure lock was held when the call was made.
    uint32_t address;
    int32_t a0, a1, a2;
    uint32_t lock;
    bool operator==(const Call&) const = default;
};

// Prints the address in hex and returns to decimal before the arguments, so a failed comparison
// reads like a call in the source.
std::ostream& operator<<(std::ostream& out, const Call& call) {
    return out << std::hex << "0x" << call.address << std::dec << "(" << call.a0 << ", " << call.a1 << ", " << call.a2
               << ") lock " << call.lock;
}

// Takes the low 32 bits of a register as a signed argument: 0xFFFFFFFFFFFFFFFF comes out as -1 and
// 0x3F800000 as it stands.
int32_t arg(uint64_t value) { return static_cast<int32_t>(value); }

// What a callee may leave in the registers it need not keep.
void scribble(dideve_context* ctx) {
    // r16 to r23, r30, sp and the return address are left out because a callee must hand those
    // back. A stub that returns something has to write r2 after this runs, or its result is lost.
    for (uint64_t* r : {&ctx->r1, &ctx->r2, &ctx->r3, &ctx->r4, &ctx->r5, &ctx->r6, &ctx->r7, &ctx->r8, &ctx->r9,
                        &ctx->r10, &ctx->r11, &ctx->r12, &ctx->r13, &ctx->r14, &ctx->r15, &ctx->r24, &ctx->r25})
        *r = reg(0x5C5C5C5C);
}

// Registers given values of their own before a routine runs, to be found
// again after it. Not at, the assembler's temporary, in which compiled code
// keeps no value from one instruction to the next; nor hi and lo, which the
// translator keeps inside each function.
constexpr int kept_registers[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 24, 25, 30};
// Each register gets its own value, so one copied into another shows up as well as one
// overwritten: register 2 holds 0x71020202 and register 30 holds 0x711E1E1E.
uint64_t sentinel(int r) { return reg(0x71000000 + 0x10101 * r); }
void set_sentinels(dideve_context& ctx) {
    // Indexing from r0 relies on the context holding its general registers side by side in number
    // order. A test loads its inputs after this, or the sentinels would overwrite them.
    for (const int r : kept_registers)
        (&ctx.r0)[r] = sentinel(r);
}
// Every sentinel but those the routine gives.
void expect_kept(const dideve_context& ctx, std::initializer_list<int> given, const std::string& what) {
    // `given` names the registers to skip: the routine's results, and inputs from the list that
    // the test loaded over their sentinels. r21, r22 and r23 aren't in the list at all, so a test
    // that cares about them checks them itself.
    for (const int r : kept_registers) {
        if (std::find(given.begin(), given.end(), r) == given.end()) {
            EXPECT_EQ((&ctx.r0)[r], sentinel(r)) << what << ": register " << r;
        }
    }
}

// Shared ground for both groups of tests. The constructor only names the pieces; SetUp translates
// them and then installs a recording stub for each game routine they may call. Tests set RAM, run
// a label and read back registers, RAM and `calls_`.
class TeamSelectCode : public testing::Test {
protected:
    // Handing the piece names up to the base lets each derived fixture load just the code it
    // tests.
    explicit TeamSelectCode(const std::vector<std::string>& pieces) : code_(pieces) {}

    void SetUp() override {
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs a
        // piece that the translator refused.
        ASSERT_TRUE(code_.translate());
        // These routines are only recorded. They return nothing of use: r2 holds the scribbled
        // 0x5C5C5C5C afterwards, as do the argument registers.
        for (const uint32_t address :
             {codes_clear_routine, held_direction_routine, pressed_buttons_routine, held_buttons_routine,
              team_uniform_routine, process_sleep_routine, text_place_routine, text_font_routine, text_owner_routine,
              picker_panel_routine}) {
            code_.at(address, [this, address](uint8_t*, dideve_context* ctx) { record(address, ctx); });
        }
        // The result goes into r2 after the recording, which scribbles over it. The stub ignores
        // the bound it is given; a test checks that through the recorded first argument.
        code_.at(random_below_routine, [this](uint8_t*, dideve_context* ctx) {
            record(random_below_routine, ctx);
            ctx->r2 = reg(random_);
        });
        // The string has to be read before the call is recorded, because recording overwrites r4,
        // which points at it.
        code_.at(text_print_routine, [this](uint8_t*, dideve_context* ctx) {
            printed_.push_back(ram().read_string(static_cast<uint32_t>(ctx->r4)));
            // The printer's state is the game's to change.
            for (uint32_t i = 0; i < 18; ++i)
                ram().write_word(font_value + 4 * i, 0xDEAD0000 + i);
            // Recording comes last here, so the printer's words are already spoiled when the piece
            // gets control back and it can only pass by restoring them itself.
            record(text_print_routine, ctx);
        });
    }

    velmor_test::ConsoleRam& ram() { return code_.ram(); }

    // The arguments and the lock are captured first and the registers spoiled second. In the other
    // order each call would be recorded with 0x5C5C5C5C as its arguments.
    void record(uint32_t address, dideve_context* ctx) {
        calls_.push_back({address, arg(ctx->r4), arg(ctx->r5), arg(ctx->r6), ram().read_word(figure_draw_lock)});
        scribble(ctx);
    }

    // An Arcade team select on the four-port layout with humans on the
    // left, who joined with port 0.
    void one_sided_game(uint32_t humans = 1, uint32_t ports = 1) {
        // Both masks hold a bit for each port: 1 is port 0 alone, 3 is ports 0 and 1, and 12 is
        // ports 2 and 3.
        ram().write_word(game_mode, 0);
        ram().write_word(game_phase, 3);
        ram().write_word(four_player_mode, 1);
        ram().write_word(human_slots, humans);
        ram().write_word(select_ports, ports);
    }
    // Writes all five words, so nothing from an earlier case is left in them. A team of -1 is
    // stored as 0xFFFFFFFF and stands for no team held.
    void opponent_state(uint32_t active, uint32_t chooser, int32_t team, uint32_t side, uint32_t steps) {
        ram().write_word(opponent_choice_state, active);
        ram().write_word(opponent_chooser_port, chooser);
        ram().write_word(opponent_team, static_cast<uint32_t>(team));
        ram().write_word(opponent_side, side);
        ram().write_word(opponent_list_passes, steps);
    }

    TranslatedPieces code_;
    // Calls pile up across runs until a test clears them. A test that loops over cases without
    // clearing is checking the whole loop at once.
    std::vector<Call> calls_;
    std::vector<std::string> printed_;
    // What the next random draw returns. It is set before the run, since the stub reads it when
    // the call arrives.
    uint32_t random_ = 0;
};

// Runs the three opponent pieces together, so that a jump from one into another goes through
// translated code and not through a stub.
class CpuOpponentCode : public TeamSelectCode {
protected:
    CpuOpponentCode() : TeamSelectCode({"opp_code", "opp_code2", "opp_code3"}) {}
};

TEST_F(CpuOpponentCode, ThePlayersMayChooseInAOneSidedArcadeGame) {
    // `cpu_side` is the side left to the CPU, or -1 when the humans may not choose. The chooser is
    // the lowest joined port on the humans' side: a mask of 12 gives port 2, while 8 gives port 3.
    // With no port joined it is 0, even for humans on the right.
    const struct {
        const char* what;
        uint32_t mode, phase, four, humans, ports;
        int32_t cpu_side;
        uint32_t chooser;
    } cases[] = {
        {"humans left, port 0", 0, 3, 1, 1, 1, 1, 0},
        {"humans left, port 1 only", 0, 3, 1, 2, 2, 1, 1},
        {"humans left, both ports", 0, 3, 1, 3, 3, 1, 0},
        {"humans left, no port joined", 0, 3, 1, 1, 0, 1, 0},
        {"humans right, port 2", 0, 3, 1, 4, 4, 0, 2},
        {"humans right, port 3 only", 0, 3, 1, 8, 8, 0, 3},
        {"humans right, both ports", 0, 3, 1, 12, 12, 0, 2},
        {"humans right, no port joined", 0, 3, 1, 4, 0, 0, 0},
        {"humans on both sides", 0, 3, 1, 5, 5, -1, 0},
        {"no humans", 0, 3, 1, 0, 0, -1, 0},
        {"Season", 2, 3, 1, 1, 1, -1, 0},
        {"the match-start screen", 0, 7, 1, 1, 1, -1, 0},
        {"the two-port layout", 0, 3, 0, 1, 1, -1, 0},
    };
    for (const auto& c : cases) {
        ram().write_word(game_mode, c.mode);
        ram().write_word(game_phase, c.phase);
        ram().write_word(four_player_mode, c.four);
        ram().write_word(human_slots, c.humans);
        ram().write_word(select_ports, c.ports);
        dideve_context ctx = velmor_test::make_context();
        set_sentinels(ctx);
        code_.run("opp_qualifies", ctx);
        EXPECT_EQ(ctx.r2, reg(c.cpu_side)) << c.what;
        // r3 carries the chooser's port only when a side was found. With -1 in r2 its content is
        // left open, so it isn't checked.
        if (c.cpu_side >= 0) {
            EXPECT_EQ(ctx.r3, c.chooser) << c.what;
        }
        // Stricter than the usual calling rules: even r4 to r15, which an ordinary call may lose,
        // have to come through unchanged.
        expect_kept(ctx, {2, 3}, c.what);
    }
}

TEST_F(CpuOpponentCode, EnteringTeamSelectForgetsThePickThenSetsUp) {
    // Starts from an open choice with teams in place, so that each cleared word is seen to change:
    // the held team 12 and the picks 4 and 9 all become -1.
    opponent_state(1, 0, 12, 1, 3);
    ram().write_word(team_id, 4);
    ram().write_word(team_b, 9);
    dideve_context ctx = velmor_test::make_context();
    ctx.r31 = reg(0x802F85E8);
    code_.run("reset", ctx);
    EXPECT_EQ(ram().read_word(opponent_choice_state), 0u);
    EXPECT_EQ(ram().read_word(opponent_team), 0xFFFFFFFFu);
    EXPECT_EQ(ram().read_word(team_id), 0xFFFFFFFFu);
    EXPECT_EQ(ram().read_word(team_b), 0xFFFFFFFFu);
    // Exactly one game routine is reached, which shows that the piece goes on to the game's own
    // work after clearing.
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].address, codes_clear_routine);
}

TEST_F(CpuOpponentCode, TheCpuSideOpensOnceTheHumansHavePicked) {
    // A mask of 15 lets all four ports drive the list. A mask of 1 is the value `one_sided_game`
    // gives to both port words. `opens` is true just for the row in which the choice goes from
    // idle to open during the call.
    const struct {
        const char* what;
        uint32_t mode;
        int32_t human_team;
        uint16_t busy;
        uint32_t active_before, side_before;
        uint32_t side_handled;
        uint32_t mask;
        bool opens;
    } cases[] = {
        {"the CPU's side after the pick", 0, 7, 0, 0, 0, 1, 15, true},
        {"the humans' own side", 0, 7, 0, 0, 0, 0, 1, false},
        {"before the humans picked", 0, -1, 0, 0, 0, 1, 1, false},
        {"while the humans' chooser finishes", 0, 7, 1, 0, 0, 1, 1, false},
        {"not an Arcade game", 2, 7, 0, 0, 0, 1, 1, false},
        {"open: the CPU's side", 0, 7, 1, 1, 1, 1, 15, false},
        {"open: the other side", 0, 7, 0, 1, 1, 0, 1, false},
    };
    for (const auto& c : cases) {
        one_sided_game();
        ram().write_word(game_mode, c.mode);
        ram().write_word(team_id, static_cast<uint32_t>(c.human_team));
        ram().write_half(play_select_active, c.busy);
        // Port 9 and 5 passes are markers that opening has to replace. An opened choice shows
        // chooser 0 and 0 passes, while one left alone still has port 9, so an already open choice
        // can't be opened a second time unnoticed.
        opponent_state(c.active_before, 9, -1, c.side_before, 5);
        dideve_context ctx = velmor_test::make_context();
        set_sentinels(ctx);
        // The side being handled goes in after the sentinels. It is an input here, and r2 is the
        // one result.
        ctx.r21 = c.side_handled; // s5
        code_.run("controller_mask", ctx);
        EXPECT_EQ(ctx.r2, c.mask) << c.what;
        expect_kept(ctx, {2, 21}, c.what);
        if (c.opens) {
            EXPECT_EQ(ram().read_word(opponent_choice_state), 1u) << c.what;
            EXPECT_EQ(ram().read_word(opponent_side), 1u) << c.what;
            EXPECT_EQ(ram().read_word(opponent_chooser_port), 0u) << c.what;
            EXPECT_EQ(ram().read_word(opponent_list_passes), 0u) << c.what;
        } else {
            // Without an opening the state keeps its earlier value, whether that was 0 or 1: the
            // busy flag that holds back an opening doesn't close a choice already open.
            EXPECT_EQ(ram().read_word(opponent_choice_state), c.active_before) << c.what;
            EXPECT_EQ(ram().read_word(opponent_chooser_port), 9u) << c.what;
        }
    }
    // `calls_` is not cleared between the cases, so this covers all of them: working out the mask
    // never calls into the game.
    EXPECT_TRUE(calls_.empty());
}

TEST_F(CpuOpponentCode, TheBannerGoesUpOverTheCpuSidesList) {
    // One row for each side the CPU can have, since both the banner's x and the port depend on it.
    // Flipping bit 1 of the chooser gives the matching port on the other side: 0 becomes 2, and 3
    // becomes 1.
    const struct {
        uint32_t side;
        uint32_t chooser;
        int32_t x;
    } sides[] = {{1, 0, 435}, {0, 3, 77}};
    for (const auto& s : sides) {
        calls_.clear();
        printed_.clear();
        opponent_state(1, s.chooser, -1, s.side, 0);
        // The top bit is set to tell a zero-extending load from a sign-extending one: r3 has to
        // come back as 0x8001 and not as a negative number.
        ram().write_half(play_select_active, 0x8001);
        // Known words in the printer's state before the run. The print stub replaces them with
        // 0xDEAD0000 and up, so finding them again at the end proves that the piece saved and
        // restored them.
        for (uint32_t i = 0; i < 18; ++i)
            ram().write_word(font_value + 4 * i, 0x0F000000 + i);
        dideve_context ctx = velmor_test::make_context();
        set_sentinels(ctx);
        ctx.r21 = s.side;
        ctx.r23 = 0;
        // The piece makes four calls of its own, so it has to save this return address and bring
        // it back.
        ctx.r31 = reg(0x802F9200);
        code_.run("banner", ctx);
        EXPECT_EQ(ctx.r23, s.chooser ^ 2) << "the CPU side's port where the human's controller is";
        EXPECT_EQ(ctx.r3, 0x8001u) << "the busy bits, as the replaced load gave them";
        EXPECT_EQ(ctx.r31, reg(0x802F9200));
        expect_kept(ctx, {3, 21, 23}, "the banner");
        // The calls in the order the game's printer needs them: font, owner, place, then print.
        // 0x3F800000 is the float 1.0 seen as an integer.
        const std::vector<Call> expected = {
            {text_font_routine, 20, 0, 0, 0},
            {text_owner_routine, 0x666, 0, 0, 0},
            {text_place_routine, s.x, 346, 0x3F800000, 0},
            {text_print_routine, static_cast<int32_t>(code_.address_of("banner_text")), 10, -256, 0}};
        ASSERT_EQ(calls_.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(calls_[i].address, expected[i].address);
            EXPECT_EQ(calls_[i].a0, expected[i].a0) << calls_[i];
            // The font and owner calls are compared by address and first argument only. Their
            // other argument registers hold leftovers, and the zeros in the table are just
            // fillers.
            if (i >= 2) {
                EXPECT_EQ(calls_[i].a1, expected[i].a1) << calls_[i];
                EXPECT_EQ(calls_[i].a2, expected[i].a2) << calls_[i];
            }
        }
        // The stub reads the string as it lies in RAM, so the two %d codes are still unfilled;
        // their values travel as the arguments 10 and -256.
        EXPECT_EQ(printed_, std::vector<std::string>{"\x1b%dj\x1b%dcCHOOSE OPPONENT"});
        for (uint32_t i = 0; i < 18; ++i)
            EXPECT_EQ(ram().read_word(font_value + 4 * i), 0x0F000000 + i) << "the text printer's word " << i;
    }

    // Any other chooser keeps its port and draws nothing.
    calls_.clear();
    // Two ways of not being the chooser for the CPU: the state is idle although the side matches,
    // or the state is open but the other side is being handled. The busy bits stay in RAM from the
    // loop above and must still reach r3.
    for (const uint32_t active : {0u, 1u}) {
        opponent_state(active, 0, -1, 1, 0);
        dideve_context ctx = velmor_test::make_context();
        ctx.r21 = active == 0 ? 1 : 0;
        ctx.r23 = 1;
        code_.run("banner", ctx);
        EXPECT_EQ(ctx.r23, 1u);
        EXPECT_EQ(ctx.r3, 0x8001u);
    }
    EXPECT_TRUE(calls_.empty());
}

TEST_F(CpuOpponentCode, TheHumansControllerDrivesTheCpuList) {
    // Two places in the chooser's loop that read a pad, each with the game routine it must still
    // end in.
    const struct {
        const char* entry;
        uint32_t called;
    } entries[] = {{"step_buttons", pressed_buttons_routine}, {"step_done", held_buttons_routine}};
    const struct {
        uint32_t active, side_handled;
        int32_t port;
    } cases[] = {{1, 1, 0}, {1, 0, 2}, {0, 1, 2}};
    // Each entry sees each case. Only an open choice on the CPU's side turns port 2 into the
    // chooser's port 0; an idle state or the other side leaves the 2 that came in.
    for (const auto& e : entries) {
        for (const auto& c : cases) {
            calls_.clear();
            opponent_state(c.active, 0, -1, 1, 0);
            dideve_context ctx = velmor_test::make_context();
            ctx.r4 = 2; // the CPU side's port, where the human's controller is
            ctx.r21 = c.side_handled;
            code_.run(e.entry, ctx);
            ASSERT_EQ(calls_.size(), 1u) << e.entry;
            EXPECT_EQ(calls_[0].address, e.called);
            EXPECT_EQ(calls_[0].a0, c.port) << e.entry << " side " << c.side_handled << " active " << c.active;
        }
    }
}

TEST_F(CpuOpponentCode, TheCpuListStartsOnARandomTeamOnItsThirdPass) {
    // The draw covers teams 0 to 30. A draw equal to the humans' team moves up by one, so 4
    // becomes 5, and 30 becomes 31, which wraps to 0.
    const struct {
        const char* what;
        uint32_t random;
        int32_t human_team;
        int32_t start;
    } cases[] = {
        {"a team of its own", 17, 4, 17},
        {"the humans' team moves on", 4, 4, 5},
        {"after the last team, the first", 30, 30, 0},
    };
    for (const auto& c : cases) {
        one_sided_game();
        ram().write_word(team_id, static_cast<uint32_t>(c.human_team));
        opponent_state(1, 0, -1, 1, 0);
        random_ = c.random;
        // The pass count in RAM is all that carries over from pass to pass, as each one gets fresh
        // registers. The fourth pass shows that the random start happens once and isn't repeated.
        for (int pass = 1; pass <= 4; ++pass) {
            calls_.clear();
            dideve_context ctx = velmor_test::make_context();
            ctx.r4 = 2;
            ctx.r21 = 1;
            ctx.r22 = 9; // the list's team
            ctx.r31 = reg(0x802F9A24);
            code_.run("step_direction", ctx);
            EXPECT_EQ(ram().read_word(opponent_list_passes), static_cast<uint32_t>(pass)) << c.what;
            EXPECT_EQ(ctx.r31, reg(0x802F9A24)) << c.what;
            // On the other passes the piece does nothing but count and hand the human's port to
            // the direction routine, so the list's team stays at 9.
            if (pass != 3) {
                ASSERT_EQ(calls_.size(), 1u) << c.what << " pass " << pass;
                EXPECT_EQ(calls_[0].address, held_direction_routine);
                EXPECT_EQ(calls_[0].a0, 0) << c.what;
                EXPECT_EQ(ctx.r22, 9u) << c.what << " pass " << pass;
                continue;
            }
            EXPECT_EQ(ctx.r22, static_cast<uint64_t>(c.start)) << c.what;
            ASSERT_EQ(calls_.size(), 4u) << c.what;
            // The order matters: the draw first, then the uniform with the figure lock at 1, then
            // the panel with the lock back at 0. The direction call comes last and needs its port
            // loaded again, because the earlier stubs have overwritten r4.
            EXPECT_EQ(calls_[0].address, random_below_routine);
            EXPECT_EQ(calls_[0].a0, 31);
            EXPECT_EQ(calls_[1], (Call{team_uniform_routine, 1, c.start, 0, 1})) << c.what;
            EXPECT_EQ(calls_[2], (Call{picker_panel_routine, c.start, 1, 1, 0})) << c.what;
            EXPECT_EQ(calls_[3].address, held_direction_routine);
            EXPECT_EQ(calls_[3].a0, 0) << c.what << ": the human's controller after all";
        }
    }
}

TEST_F(CpuOpponentCode, TheCpuSidesPanelsTakeNoJoiningPlayer) {
    // The port's bit is added to the humans' mask of 1 only for the CPU side's ports: port 2 gives
    // 5 and port 3 gives 9. Ports 0 and 1 belong to the humans' side, 7 is beyond the four ports,
    // and an idle state adds nothing.
    const struct {
        uint32_t active;
        uint32_t port;
        uint32_t word;
    } cases[] = {{1, 2, 1 | 4}, {1, 3, 1 | 8}, {1, 0, 1}, {1, 1, 1}, {1, 7, 1}, {0, 2, 1}};
    for (const auto& c : cases) {
        opponent_state(c.active, 0, -1, 1, 0);
        ram().write_word(human_slots, 1);
        dideve_context ctx = velmor_test::make_context();
        set_sentinels(ctx);
        ctx.r17 = c.port; // s1
        code_.run("panel_ports", ctx);
        EXPECT_EQ(ctx.r2, c.word) << "port " << c.port << " active " << c.active;
        expect_kept(ctx, {2, 17}, "the panel's ports");
    }
}

TEST_F(CpuOpponentCode, TeamSelectWaitsForTheCpusTeamAndHoldsIt) {
    // `loaded` is what the game's test of the busy word sees. A 1 keeps it waiting. Otherwise it
    // is the word itself, loaded with its sign: 0x8001 as a signed half is -32767.
    const struct {
        const char* what;
        uint32_t mode;
        int32_t cpu_team;
        uint64_t loaded;
        int32_t held;
    } cases[] = {
        {"the humans still choose for the CPU", 0, -1, 1, -1},
        {"the CPU's team is chosen", 0, 12, reg(-32767), 12},
        {"no choosing in Season", 2, -1, reg(-32767), -1},
    };
    for (const auto& c : cases) {
        one_sided_game();
        ram().write_word(game_mode, c.mode);
        ram().write_word(team_id, 3);
        ram().write_word(team_b, static_cast<uint32_t>(c.cpu_team));
        ram().write_half(play_select_active, 0x8001);
        // No team is held at the start, so a 12 found afterwards was copied from `team_b` by this
        // run. In the Season case the state is open too, and only the game mode keeps the piece
        // from acting.
        opponent_state(1, 0, -1, 1, 4);
        dideve_context ctx = velmor_test::make_context();
        set_sentinels(ctx);
        code_.run("pick_done", ctx);
        EXPECT_EQ(ctx.r2, c.loaded) << c.what;
        EXPECT_EQ(ram().read_word(opponent_team), static_cast<uint32_t>(c.held)) << c.what;
        expect_kept(ctx, {2}, c.what);
    }
}

TEST_F(CpuOpponentCode, TheChosenTeamReplacesTheGamesPick) {
    // The held team wins only while the choice is open. A held 12 turns the game's 20 into 12;
    // with nothing held, or with the state idle, the 20 stays.
    const struct {
        const char* what;
        uint32_t active;
        int32_t held;
        uint32_t cpu_team;
    } cases[] = {{"held", 1, 12, 12}, {"nothing held", 1, -1, 20}, {"not choosing", 0, 12, 20}};
    for (const auto& c : cases) {
        calls_.clear();
        opponent_state(c.active, 0, c.held, 1, 4);
        ram().write_word(team_id, 3);
        ram().write_word(team_b, 20); // the game's own pick
        dideve_context ctx = velmor_test::make_context();
        ctx.r4 = 2;
        code_.run("commit", ctx);
        EXPECT_EQ(ram().read_word(team_b), c.cpu_team) << c.what;
        EXPECT_EQ(ram().read_word(team_id), 3u) << c.what;
        // Writing the held team also closes the choice, so it is used once. An open choice with
        // nothing held stays open.
        EXPECT_EQ(ram().read_word(opponent_choice_state), c.active == 1 && c.held >= 0 ? 0u : c.active) << c.what;
        ASSERT_EQ(calls_.size(), 1u);
        EXPECT_EQ(calls_[0].address, random_below_routine) << "then the draw it replaced";
        // The piece must bring the 2 in r4 through to the draw, since it is the bound that the
        // draw is asked for.
        EXPECT_EQ(calls_[0].a0, 2);
    }
}

// The uniform picker over a ROM whose set table gives team 5 two sets and
// team 6 none; the uniform tables in RAM start as the ROM holds them.
class UniformPickerCode : public TeamSelectCode {
protected:
    UniformPickerCode() : TeamSelectCode({"picker_code", "picker_code2", "picker_code3"}) {}

    // Where the sets lie in the test's ROM: 256 bytes for each team, 24 for each set, and in it
    // ten two-byte parts.
    static constexpr std::size_t sets_rom = 0x180000;
    static constexpr std::size_t home_table_rom = 0x717D0;
    // 31 teams of ten four-byte words make 1240 bytes, which is 0x4D8. The away table starts right
    // where the home table ends, so this is both the table's size and the distance between the
    // two.
    static constexpr uint32_t table_length = 0x4D8;

    void SetUp() override {
        // The base has to run first: it translates the pieces and installs the common stubs, to
        // which this fixture then adds the ROM and the copy routine.
        TeamSelectCode::SetUp();
        rom_.assign(0x190000, 0);
        for (uint32_t t = 0; t < 31; ++t) {
            for (uint32_t p = 0; p < 10; ++p) {
                // The same words go to ROM and RAM. The picker changes the RAM copy, and the ROM
                // copy is what it can read the game's uniforms back from.
                put_rom_word(home_table_rom + 40 * t + 4 * p, game_home(t, p));
                put_rom_word(home_table_rom + table_length + 40 * t + 4 * p, game_away(t, p));
                ram().write_word(main_segment::rom_home_uniforms + 40 * t + 4 * p, game_home(t, p));
                ram().write_word(main_segment::rom_home_uniforms + table_length + 40 * t + 4 * p, game_away(t, p));
            }
        }
        for (uint32_t k = 1; k <= 2; ++k) {
            for (uint32_t p = 0; p < 10; ++p) {
                // Sets are counted from 1 but stored from 0. The second set of team 5 is therefore
                // at 0x180000 + 0x500 + 0x18, which is 0x180518. Its parts are written high byte
                // first, as the console reads them.
                const std::size_t at = sets_rom + 256 * 5 + 24 * (k - 1) + 2 * p;
                rom_[at] = static_cast<uint8_t>(set_part(k, p) >> 8);
                rom_[at + 1] = static_cast<uint8_t>(set_part(k, p));
            }
        }
        ram().write_byte(boot::uniform_set_counts + 5, 2);
        ram().write_word(boot::uniform_sets_rom, sets_rom);
        // The routine that `picker_reset` has to end in; the last test looks for it as the final
        // call.
        ram().write_word(boot::uniform_picker_saved_call, codes_clear_routine);
        ram().write_word(boot::home_uniform_table, main_segment::rom_home_uniforms);
        ram().write_word(boot::home_uniform_table_rom, home_table_rom);
        ram().write_half(boot::away_uniform_distance, table_length);
        // Each port starts out reading the pad of the same number. The test of the CPU's list
        // changes the first entry to show that the picker goes through this table.
        for (uint32_t k = 0; k < 4; ++k)
            ram().write_word(port_players + 4 * k, k);
        // Neither side has picked yet, which the picker needs before it listens to a pad.
        ram().write_word(team_id, 0xFFFFFFFF);
        ram().write_word(team_b, 0xFFFFFFFF);
        // Unlike the plain stubs this one does the work: it copies from the test's ROM, so the
        // uniform tables hold real results. The arguments are read before recording spoils them.
        code_.at(dma_read_routine, [this](uint8_t*, dideve_context* ctx) {
            const auto from = static_cast<uint32_t>(ctx->r4);
            const auto to = static_cast<uint32_t>(ctx->r5);
            const auto length = static_cast<uint32_t>(ctx->r6);
            // What the cartridge's DMA takes: an even ROM offset and length,
            // RAM on an 8-byte boundary.
            EXPECT_EQ(from % 2, 0u);
            EXPECT_EQ(length % 2, 0u);
            EXPECT_EQ(to % 8, 0u) << std::hex << to;
            // A fatal check, so that a wrong length leaves the stub before the copy reads past the
            // end of the ROM.
            ASSERT_LE(from + length, rom_.size());
            for (uint32_t i = 0; i < length; ++i)
                ram().write_byte(to + i, rom_[from + i]);
            record(dma_read_routine, ctx);
        });
    }

    // Made-up words that tell team, part and table apart: part 3 of team 5 is 0x0A000053 at home
    // and 0x0A008053 away. The same part of set 1 is 0x0104, where the added 1 keeps part 0 from
    // having an empty low byte.
    static uint32_t game_home(uint32_t team, uint32_t part) { return 0x0A000000 | (team << 4 | part); }
    static uint32_t game_away(uint32_t team, uint32_t part) { return 0x0A008000 | (team << 4 | part); }
    static uint16_t set_part(uint32_t set, uint32_t part) { return static_cast<uint16_t>(set << 8 | (part + 1)); }

    void put_rom_word(std::size_t at, uint32_t value) {
        // Stores the highest byte first, the order in which the console keeps a word.
        for (int b = 0; b < 4; ++b)
            rom_[at + static_cast<std::size_t>(b)] = static_cast<uint8_t>(value >> (24 - 8 * b));
    }

    // The team's home and away entries: its game uniforms (set 0) or set k.
    void expect_wearing(uint32_t team, uint32_t set, const std::string& what) {
        // A set has one row of halves for both tables, so home and away hold the same words while
        // it is worn: part 3 of set 1 is 0x0A000104 in each. The game's own uniforms differ
        // between the two.
        for (uint32_t p = 0; p < 10; ++p) {
            const uint32_t home = set == 0 ? game_home(team, p) : 0x0A000000u | set_part(set, p);
            const uint32_t away = set == 0 ? game_away(team, p) : 0x0A000000u | set_part(set, p);
            EXPECT_EQ(ram().read_word(main_segment::rom_home_uniforms + 40 * team + 4 * p), home)
                << what << " part " << p;
            EXPECT_EQ(ram().read_word(main_segment::rom_home_uniforms + table_length + 40 * team + 4 * p), away)
                << what << " part " << p;
        }
    }

    // One pass of a side's chooser loop with the pad's buttons.
    void step(uint32_t side, int32_t team, uint32_t port, uint16_t buttons) {
        // Clearing here means that `calls_` describes only the latest pass once this returns. The
        // pad of `port` is written every time, so a test that presses another pad sets it by hand.
        calls_.clear();
        ram().write_half(pad_records + 6 * port, buttons);
        dideve_context ctx = velmor_test::make_context();
        ctx.r21 = side;
        ctx.r22 = reg(team);
        ctx.r23 = port;
        // Saved registers and the stack pointer are checked because the piece runs in the middle
        // of the chooser's loop, which goes on using them.
        ctx.r16 = reg(0x51515151);
        ctx.r31 = reg(0x802F9C98);
        code_.run("picker_step", ctx);
        ASSERT_FALSE(calls_.empty());
        // The last call's own second and third arguments are put into the expected value, so they
        // always match. What is really checked is the routine, its argument 1, and the lock being
        // 0.
        EXPECT_EQ(calls_.back(), (Call{process_sleep_routine, 1, calls_.back().a1, calls_.back().a2, 0}))
            << "the chooser's sleep it replaced";
        EXPECT_EQ(ctx.r31, reg(0x802F9C98));
        EXPECT_EQ(ctx.r16, reg(0x51515151));
        EXPECT_EQ(ctx.r29, reg(export_test::stack_top));
    }

    bool redrawn(uint32_t side, uint32_t team) const {
        // A redraw means both calls, with the same lock values as the CPU list's random start: 1
        // while dressing the figure, 0 while drawing the panel. Either one alone doesn't count.
        const Call dress{team_uniform_routine, static_cast<int32_t>(side), static_cast<int32_t>(team), 0, 1};
        const Call panel{picker_panel_routine, static_cast<int32_t>(team), static_cast<int32_t>(side), 1, 0};
        return std::find(calls_.begin(), calls_.end(), dress) != calls_.end() &&
               std::find(calls_.begin(), calls_.end(), panel) != calls_.end();
    }

    std::vector<uint8_t> rom_;
};

TEST_F(UniformPickerCode, CLeftStepsTheTeamThroughItsSets) {
    // Only C-left going from up to down steps the set. With two sets the worn one runs 0, 1, 2, 0,
    // 1. Other buttons don't matter: 0x8002 after 0x0002 is still held, while 0x0012 after 0x0000
    // is a new press.
    const struct {
        uint16_t buttons;
        uint32_t wearing;
        bool redraw;
    } presses[] = {
        {0x0000, 0, false},                    // the team comes up
        {0x0002, 1, true},                     // C-left: its first set
        {0x0002, 1, false},                    // held: no new press
        {0x8002, 1, false},                    // A with it: still held
        {0x0000, 1, false}, {0x0002, 2, true}, // its second set
        {0x0000, 2, false}, {0x0012, 0, true}, // after the last, the game's uniforms
        {0x0000, 0, false}, {0x0002, 1, true},
    };
    int pass = 0;
    for (const auto& press : presses) {
        step(0, 5, 0, press.buttons);
        const std::string what = "pass " + std::to_string(++pass);
        expect_wearing(5, press.wearing, what);
        EXPECT_EQ(ram().read_byte(uniform_shown_sets), press.wearing) << what;
        EXPECT_EQ(redrawn(0, 5), press.redraw) << what;
    }
    // The rows on either side of team 5 still hold their own words, so the copies stayed within
    // one team's 40 bytes.
    expect_wearing(4, 0, "another team");
    expect_wearing(6, 0, "another team");
}

TEST_F(UniformPickerCode, MovingOnPutsTheTeamLeftBackInItsUniforms) {
    // The first pass makes team 5 the shown team with no button down, so that the second one is a
    // new press.
    step(1, 5, 1, 0);
    step(1, 5, 1, 2);
    expect_wearing(5, 1, "picked");
    step(1, 6, 1, 0);
    expect_wearing(5, 0, "left");
    EXPECT_EQ(ram().read_byte(uniform_shown_teams + 1), 6u);
    EXPECT_EQ(ram().read_byte(uniform_shown_sets + 1), 0u);
    EXPECT_FALSE(redrawn(1, 5)) << "the game draws the team it moves to";

    step(1, 6, 1, 0);
    // A new press on a team with a set count of 0 must do nothing, or the picker would read a set
    // that doesn't exist.
    step(1, 6, 1, 2);
    EXPECT_FALSE(redrawn(1, 6)) << "a team without sets keeps its uniforms";
    // -1 is kept as 0xFF in the shown-team byte. The press that follows has to stop there and not
    // index a table with it; the sleep is the only call.
    step(1, -1, 1, 0);
    step(1, -1, 1, 2);
    EXPECT_EQ(ram().read_byte(uniform_shown_teams + 1), 0xFFu) << "no team under the cursor";
    EXPECT_EQ(calls_.size(), 1u);
}

TEST_F(UniformPickerCode, OnlyASideStillChoosingListens) {
    // Side 0 has its team, so the press is ignored and the pass makes no call but the sleep.
    // Clearing the pick below leaves the side number as the only reason for the second half to be
    // ignored.
    ram().write_word(team_id, 5);
    step(0, 5, 0, 0);
    step(0, 5, 0, 2);
    expect_wearing(5, 0, "its team is picked");
    EXPECT_EQ(calls_.size(), 1u);
    ram().write_word(team_id, 0xFFFFFFFF);
    step(2, 5, 0, 0);
    step(2, 5, 0, 2);
    expect_wearing(5, 0, "no side 2");
}

TEST_F(UniformPickerCode, TheCpuSidesListListensToTheHumansController) {
    // The humans on the left chose with port 0, their pad read as port 3.
    ram().write_word(port_players, 3);
    ram().write_word(team_id, 7);
    // The choice is open for side 1 with port 0 as chooser. Although the loop hands in port 2, the
    // picker has to go from port 0 through the table to pad 3.
    opponent_state(1, 0, -1, 1, 4);
    step(1, 5, 2, 0);
    // Pressed by hand, because the step below writes only pad 2. An unpressed pad 2 shows that the
    // set came from pad 3.
    ram().write_half(pad_records + 6 * 3, 2);
    step(1, 5, 2, 0);
    expect_wearing(5, 1, "C-left on the human's pad");
    EXPECT_TRUE(redrawn(1, 5));

    // Idle opponent state: the side's own port, which shows nothing.
    ram().write_half(pad_records + 6 * 3, 0);
    // With the state idle, port 2 counts again and reads its own pad. Team 5 still wears set 1, so
    // a fresh press takes it to set 2.
    opponent_state(0, 0, -1, 1, 4);
    step(1, 5, 2, 0);
    step(1, 5, 2, 2);
    expect_wearing(5, 2, "C-left on the side's own pad");
}

TEST_F(UniformPickerCode, TeamSelectPutsThePickedSetsBackThenGoesOn) {
    // Side 0 wears a set and side 1 only shows a team, so the reset has one side to undo and one
    // to leave alone.
    step(0, 5, 0, 0);
    step(0, 5, 0, 2);
    step(1, 6, 1, 0);
    calls_.clear();
    dideve_context ctx = velmor_test::make_context();
    ctx.r16 = reg(0x51515151);
    ctx.r31 = reg(0x802F85E8);
    code_.run("picker_reset", ctx);
    expect_wearing(5, 0, "back");
    // The two shown-team bytes and the two set bytes lie next to each other and are read here as
    // one word: 0xFF twice for no team, then 0 twice for no set.
    EXPECT_EQ(ram().read_word(uniform_shown_teams), 0xFFFF0000u) << "nothing shown, no set";
    ASSERT_FALSE(calls_.empty());
    EXPECT_EQ(calls_.back().address, codes_clear_routine) << "then the call it replaced";
    // Two copies put back team 5's home and away rows. A team without a set on needs none, and
    // more copies would mean that team 6 was restored as well.
    EXPECT_EQ(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.address == dma_read_routine; }),
              2)
        << "team 6 wore no set";
    EXPECT_EQ(ctx.r16, reg(0x51515151));
    EXPECT_EQ(ctx.r29, reg(export_test::stack_top));
}

} // namespace
