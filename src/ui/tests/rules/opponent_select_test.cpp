// The CPU opponent choice on crafted console RAM, driven by the calls team
// select and the uniform pickers make in their order: where it stays
// neutral, how the CPU side's list opens for the humans and starts on the
// suggested team, what goes in once the game made its own pick, and the
// chooser's record in a save-state file.
#include "../settings/settings_environment.hpp"

#include <ui/checkpoint.hpp>

#include <dideveui/config_modal.hpp>
#include <main_segment/opponent_hooks.hpp>
#include <dideveui/general_tab.hpp>
#include <saves/state_file.hpp>
#include <saves/state_modules.hpp>
#include <velmor_test/console_ram.hpp>
#include <velmor_test/synthetic_sections.hpp>

#include <main_segment/names.hpp>
#include <ovl_b/selection_names.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;

using main_segment::four_player_mode;
using main_segment::game_mode;
using main_segment::game_phase;
using main_segment::human_slots;
using main_segment::select_ports;
using main_segment::team_groups;
using main_segment::team_id;
using ovl_b::fallback_teams;
using ovl_b::figure_draw_lock;

// One entry per game routine that ran: its recorded name, the first three argument registers, and
// the state of the redraw lock at that moment.
struct Call {
    std::string name;
    uint64_t a0, a1, a2;
    // Read from figure_draw_lock while the routine runs. The lock is back at 0 once the hook
    // returns, so a check made afterwards couldn't show that it was held.
    uint32_t redraw;
};
std::vector<Call> calls;

template <const char* Name>
void game_call(uint8_t* rdram, dideve_context* ctx) {
    calls.push_back({Name, ctx->r4, ctx->r5, ctx->r6, dideve::memory::word(rdram, figure_draw_lock)});
    ctx->r2 = 0xBAD;
    ctx->r4 = ctx->r5 = ctx->r6 = ctx->r7 = 0xBAD;
}
// Named arrays, because a string literal can't be a template argument. The array called
// remove_texts records the name "delete", which is a C++ keyword and can't name an array.
constexpr char font[] = "font", owner[] = "owner", place[] = "place", print[] = "print", remove_texts[] = "delete",
               model[] = "model", row[] = "row";

// Fixture with fresh console RAM, two synthetic code sections and a register context. Its two
// helpers run the hooks in order: pick_own_team resets the chooser and wakes side 1, then
// open_list sets that side up and runs four frames. RAM that the suggestion depends on has to be
// written before these calls.
class OpponentChoice : public testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        // Start of the first section. Routines are registered by their offset from it, hence the
        // subtractions below.
        constexpr uint32_t main = dideve::memory::console_base + 0x256000;
        sections.add_section(0x100000, main, 0x25000,
                             {{main_segment::text_font_routine - main, game_call<font>},
                              {main_segment::text_owner_routine - main, game_call<owner>},
                              {main_segment::text_place_routine - main, game_call<place>},
                              {main_segment::text_print_routine - main, game_call<print>},
                              {main_segment::text_delete_routine - main, game_call<remove_texts>},
                              {main_segment::team_uniform_routine - main, game_call<model>}});
        // The row routine sits at offset 0x80 of the second section, which makes its address
        // 0x802FA080.
        sections.add_section(0x200000, 0x802FA000, 0x1000, {{0x80, game_call<row>}});
        sections.install();
        sections.load(0x100000, main, 0x25000);
        sections.load(0x200000, 0x802FA000, 0x1000);
        set_choice(true);
        // A one-player Arcade game: the human on port 0 of side 0.
        ram.write_word(game_mode, 0);
        ram.write_word(game_phase, 1);
        ram.write_word(four_player_mode, 1);
        // One bit per slot. Bits 0 and 1 belong to side 0 and bits 2 and 3 to side 1, so 0b0001 is
        // a human on side 0 alone and 0b0101 has one on each side.
        ram.write_word(human_slots, 0b0001);
        ram.write_word(select_ports, 0b0001);
        // No player signed in unless a test signs one in.
        for (uint32_t i = 0; i < 9 * 5; ++i)
            ram.write_word(team_groups + 4 * i, 0xFFFFFFFF);
        // Stays 1 for every uniform call, the same side that the helpers hand to wake and setup.
        ctx.r21 = 1;
    }
    // The setting, the environment variable and the chooser's record all outlive the fixture, so
    // each is put back for the next test.
    void TearDown() override {
        set_choice(true);
        ::unsetenv("QUARN_OPP_START");
        quarn_opp_reset(ram.rdram());
    }
    static void set_choice(bool on) {
        dideveui::config::get_config("rules").update_option_value("choose_opponent", on);
    }

    // Team select starts and the human picks team 7; the CPU side's picker
    // then waits for a human. The result of its wake call.
    int32_t pick_own_team() {
        // Must come before the team is written, because the reset sets both team words to
        // 0xFFFFFFFF, meaning no pick yet.
        quarn_opp_reset(ram.rdram());
        EXPECT_EQ(ram.read_word(team_id), 0xFFFFFFFFu);
        EXPECT_EQ(ram.read_word(team_id + 4), 0xFFFFFFFFu);
        // Sampled while neither side has a team, to show whether team select already waits before
        // the human has picked.
        hold_before = quarn_opp_hold(ram.rdram());
        ram.write_word(team_id, 7);
        return quarn_opp_wake(ram.rdram(), 1);
    }

    // The woken picker sets up and runs its first frames: the list it starts on.
    int32_t open_list() {
        // Arbitrary starting values. A port that still reads 0x55 after setup shows that setup
        // left it alone.
        uint64_t port = 0x55;
        uint64_t team = 0x66;
        quarn_opp_setup(ram.rdram(), 1, &port, &team);
        set_port = port;
        // The list position travels in r22. It starts on team 0, and a suggestion shows up as a
        // changed register.
        ctx.r22 = 0;
        // The label is drawn first and the list moves on the third frame. The fourth frame shows
        // that neither happens again.
        for (int frame = 0; frame < 4; ++frame)
            quarn_opp_uniform(ram.rdram(), &ctx);
        return static_cast<int32_t>(ctx.r22);
    }

    velmor_test::ConsoleRam ram;
    velmor_test::SyntheticSections sections;
    dideve_context ctx{};
    // Neither of the two answers hold gives, so a test that reads it before pick_own_team can't
    // pass by chance.
    int32_t hold_before = -1;
    uint64_t set_port = 0;
};

// Each case breaks one condition of the setup that SetUp builds and keeps the other three. Every
// hook then has to give its neutral answer and make no game call.
TEST_F(OpponentChoice, StaysNeutralWhereItDoesNotApply) {
    struct Case {
        const char* name;
        bool setting;
        uint32_t mode;
        uint32_t humans;
        uint32_t phase;
    };
    for (const Case& c : {Case{"setting off", false, 0, 0b0001, 1}, Case{"another mode", true, 1, 0b0001, 1},
                          Case{"humans on both sides", true, 0, 0b0101, 1}, Case{"no humans", true, 0, 0, 1},
                          Case{"phase 7", true, 0, 0b0001, 7}}) {
        set_choice(c.setting);
        ram.write_word(game_mode, c.mode);
        ram.write_word(human_slots, c.humans);
        ram.write_word(game_phase, c.phase);
        EXPECT_EQ(pick_own_team(), 0) << c.name;
        EXPECT_EQ(hold_before, 0) << c.name;
        EXPECT_EQ(quarn_opp_hold(ram.rdram()), 0) << c.name;
        uint64_t port = 0x55;
        uint64_t team = 0x66;
        quarn_opp_setup(ram.rdram(), 1, &port, &team);
        EXPECT_EQ(port, 0x55u) << c.name;
        calls.clear();
        quarn_opp_uniform(ram.rdram(), &ctx);
        EXPECT_TRUE(calls.empty()) << c.name;
        EXPECT_EQ(quarn_opp_panel_off(2), 0) << c.name;
        EXPECT_EQ(quarn_opp_choosing_side(), -1) << c.name;
        // Team 20 lies within 0 to 31. A number outside that range would be replaced by restore
        // even with the setting off.
        ram.write_word(team_id + 4, 20);
        quarn_opp_restore(ram.rdram());
        EXPECT_EQ(ram.read_word(team_id + 4), 20u) << c.name << ": the game's own pick stays";
    }
}

// Follows one whole choice in call order: wake, setup, frames, input, hold, label removal,
// restore. Later steps depend on the record left by earlier ones, so they can't be reordered.
TEST_F(OpponentChoice, HumansPickTheCpuTeamOnTheListThatOpensForThem) {
    ::setenv("QUARN_OPP_START", "12", 1);
    ASSERT_EQ(pick_own_team(), 1);
    // Three different values, so that a lost or swapped register shows after the label and redraw
    // calls have overwritten all three.
    ctx.r4 = 0x44;
    ctx.r5 = 0x45;
    ctx.r6 = 0x46;
    EXPECT_EQ(hold_before, 1) << "team select waits while the chooser is to come";
    EXPECT_EQ(quarn_opp_wake(ram.rdram(), 0), 0) << "only the CPU's side opens";
    EXPECT_EQ(quarn_opp_choosing_side(), 1);
    EXPECT_EQ(quarn_opp_choosing_port(), 0);
    EXPECT_EQ(open_list(), 12);
    EXPECT_EQ(set_port, 2u) << "port 0's place on the CPU's side";

    // The label once, with the printer's settings and the registers kept;
    // on the third frame the list moves to the suggestion.
    ASSERT_EQ(calls.size(), 6u);
    // The string in RAM still has its %d places unfilled. The check covers the stored text, not
    // what ends up on screen.
    EXPECT_EQ(velmor_test::ConsoleView(ram.rdram()).read_string(main_segment::chooser_label_text),
              "\x1B%dj\x1B%dcCHOOSE OPPONENT");
    EXPECT_EQ(calls[0].name, "font");
    EXPECT_EQ(calls[0].a0, 20u);
    EXPECT_EQ(calls[1].a0, 0x666u);
    EXPECT_EQ(calls[2].name, "place");
    EXPECT_EQ(calls[2].a0, 435u) << "over side 1's list";
    EXPECT_EQ(calls[2].a1, 346u);
    EXPECT_EQ(calls[3].name, "print");
    EXPECT_EQ(calls[3].a0, dideve::sign_extend(main_segment::chooser_label_text));
    EXPECT_EQ(calls[4].name, "model");
    // Side 1, team 12, then 0, with the lock at 1 during the call. The lock has to be 0 again
    // after the frame, as checked below.
    EXPECT_EQ((std::vector<uint64_t>{calls[4].a0, calls[4].a1, calls[4].a2, calls[4].redraw}),
              (std::vector<uint64_t>{1, 12, 0, 1}));
    // The arguments come in another order here: the team is first and the side second.
    EXPECT_EQ(calls[5].name, "row");
    EXPECT_EQ((std::vector<uint64_t>{calls[5].a0, calls[5].a1, calls[5].a2}), (std::vector<uint64_t>{12, 1, 1}));
    EXPECT_EQ(ram.read_word(figure_draw_lock), 0u);
    EXPECT_EQ((std::vector<uint64_t>{ctx.r4, ctx.r5, ctx.r6}), (std::vector<uint64_t>{0x44, 0x45, 0x46}))
        << "a0-a2 as the picker had them";

    // The human's controller drives the list; the CPU side's join panels
    // leave their ports alone.
    ctx.r4 = 3;
    // The picker arrives with port 3 in r4 and leaves with port 0, the human's own controller.
    quarn_opp_input(&ctx);
    EXPECT_EQ(ctx.r4, 0u);
    EXPECT_EQ((std::vector<int>{quarn_opp_panel_off(0), quarn_opp_panel_off(1), quarn_opp_panel_off(2),
                                quarn_opp_panel_off(3)}),
              (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(quarn_opp_hold(ram.rdram()), 1) << "until the CPU's team is confirmed";
    // Deliberately not the suggested 12, so the 14 that comes back at the end can only be the
    // confirmed team.
    ram.write_word(team_id + 4, 14);
    EXPECT_EQ(quarn_opp_hold(ram.rdram()), 0);
    calls.clear();
    quarn_opp_label_off(ram.rdram(), &ctx);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "delete");
    // The same number the owner call received when the label was made, so the removal hits that
    // label.
    EXPECT_EQ(calls[0].a0, 0x666u);

    // The game makes its own pick; the chosen team goes over it.
    ram.write_word(team_id + 4, 3);
    quarn_opp_restore(ram.rdram());
    EXPECT_EQ(ram.read_word(team_id + 4), 14u);
    EXPECT_EQ(quarn_opp_choosing_side(), -1) << "closed again";
}

// Walks down the sources of a suggestion. Wins and groups written in one step stay in RAM for the
// next, so each step shows that its source takes over from what was there before.
TEST_F(OpponentChoice, SuggestionFollowsTheCheckpointTheRecordsAndTheGamesGroups) {
    // Side 0's player signed in, having beaten teams 1-5 (row 0) and 6.
    ram.write_byte(ovl_b::right_side_records[0], 1);
    // Bit n stands for team n, so bits 1 to 6 mark teams 1 to 6 as beaten. The word lies 20 bytes
    // into the record, whose first byte says that the player is signed in.
    ram.write_word(ovl_b::right_side_records[0] + 20, 0b1111110);
    const uint32_t row0[] = {1, 2, 3, 4, 5};
    const uint32_t row1[] = {6, 9, 0xFFFFFFFF};
    ram.write_words(team_groups, row0);
    // A group is five words, so the second one starts 20 bytes on. Team 6 is beaten and the third
    // entry is empty, which leaves 9 as the only possible answer.
    ram.write_words(team_groups + 20, row1);
    ASSERT_EQ(pick_own_team(), 1);
    EXPECT_EQ(open_list(), 9) << "the first group with a team not beaten";

    // Every group beaten: one of the game's last four.
    ram.write_byte(ovl_b::right_side_records[1], 1);
    // The second player has beaten only team 9. Together with the first player's wins that
    // finishes both groups, so the wins of the signed-in players count as one set.
    ram.write_word(ovl_b::right_side_records[1] + 20, 1u << 9);
    const uint32_t last[] = {21, 22, 23, 24};
    ram.write_words(fallback_teams, last);
    ASSERT_EQ(pick_own_team(), 1);
    // Any of the four may come up, so the check accepts the range 21 to 24.
    const int32_t from_last = open_list();
    EXPECT_TRUE(from_last >= 21 && from_last <= 24) << from_last;

    // A kept checkpoint of this game mode whose side 0 is the humans' team.
    dideveui::config::get_general_config().update_option_value("experimental_resume", true);
    // A second console RAM, so that saving a match with teams 7 and 17 leaves the team select
    // state alone. The 7 matches the pick made by pick_own_team, and 17 is in neither the groups
    // nor the last four.
    velmor_test::ConsoleRam match;
    match.write_word(game_phase, 2);
    match.write_word(game_mode, 0);
    match.write_word(team_id, 7);
    match.write_word(team_id + 4, 17);
    quarn_checkpoint_save(match.rdram());
    const fs::path file = settings_test::folder() / "checkpoint.bin";
    {
        // Opened for both reading and writing, since writing alone would empty the file. Only byte
        // 28 changes, and the inner scope closes the file before the chooser looks at it.
        std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekp(28);
        bytes.put(1);
    }
    ASSERT_EQ(pick_own_team(), 1);
    EXPECT_EQ(open_list(), 17);
    // Both the file and the checkpoint in memory have to go, or the suggestions below would still
    // come from it.
    fs::remove(file);
    quarn_checkpoint_clear();
    dideveui::config::get_general_config().update_option_value("experimental_resume", false);

    // QUARN_OPP_START names a team only when it is one.
    for (const char* text : {"40", "-1", "9x"}) {
        ::setenv("QUARN_OPP_START", text, 1);
        // With both players signed out, their wins no longer steer the suggestion, so any team
        // from 0 to 31 except the humans' 7 is accepted.
        ram.write_byte(ovl_b::right_side_records[0], 0);
        ram.write_byte(ovl_b::right_side_records[1], 0);
        ASSERT_EQ(pick_own_team(), 1);
        const int32_t suggested = open_list();
        EXPECT_TRUE(suggested >= 0 && suggested < 32 && suggested != 7) << text << ": " << suggested;
    }
}

// Uses 31, the last team, to test the edge of the range. If 31 could be drawn like any other of 32
// teams, 200 rounds would miss it only about twice in a thousand runs.
TEST_F(OpponentChoice, RandomSuggestionIsNeverTheHumansTeam) {
    std::set<int32_t> seen;
    for (int round = 0; round < 200; ++round) {
        quarn_opp_reset(ram.rdram());
        ram.write_word(team_id, 31);
        ASSERT_EQ(quarn_opp_wake(ram.rdram(), 1), 1);
        uint64_t port = 0;
        uint64_t team = 0;
        quarn_opp_setup(ram.rdram(), 1, &port, &team);
        // The preview is known right after setup, so no frames have to run.
        seen.insert(quarn_opp_preview(ram.rdram()));
    }
    EXPECT_FALSE(seen.contains(31));
    // Guards against a suggestion that avoids 31 merely by being the same few teams every time.
    EXPECT_GT(seen.size(), 10u);
}

// The list already starts on team 0, so there is nothing to move and no redraw call is due. With
// the label off as well, the whole opening makes no game call.
TEST_F(OpponentChoice, SuggestedTeamZeroLeavesTheListAndTheLabelCanBeLeftOut) {
    ::setenv("QUARN_OPP_START", "0", 1);
    ::setenv("QUARN_OPP_NO_LABEL", "1", 1);
    ASSERT_EQ(pick_own_team(), 1);
    EXPECT_EQ(open_list(), 0);
    EXPECT_TRUE(calls.empty()) << "no label and no redraw of the list";
    ::unsetenv("QUARN_OPP_NO_LABEL");
}

// The setting is off throughout, so this replacement works without the chooser. The cases cover a
// bad left team, a missing right team and two bad ones; the results must be in range and differ
// from each other.
TEST_F(OpponentChoice, TeamsOutsideTheGamesAreReplaced) {
    struct Case {
        uint32_t left;
        uint32_t right;
    };
    for (const Case& c : {Case{35, 4}, Case{4, 0xFFFFFFFF}, Case{33, 40}}) {
        set_choice(false);
        quarn_opp_reset(ram.rdram());
        ram.write_word(team_id, c.left);
        ram.write_word(team_id + 4, c.right);
        quarn_opp_restore(ram.rdram());
        const uint32_t left = ram.read_word(team_id);
        const uint32_t right = ram.read_word(team_id + 4);
        EXPECT_LT(left, 32u);
        EXPECT_LT(right, 32u);
        EXPECT_NE(left, right);
        if (c.left < 32) {
            EXPECT_EQ(left, c.left);
        }
    }
}

TEST_F(OpponentChoice, ChooserRecordTravelsInASaveStateFile) {
    ::setenv("QUARN_OPP_START", "12", 1);
    ASSERT_EQ(pick_own_team(), 1);
    open_list();
    // Only what the file needs: the valid mark, zeroed RAM of the full size, the registers and the
    // module blocks.
    quarn::Snapshot snapshot;
    snapshot.valid = true;
    snapshot.ram.assign(quarn::snapshot_ram_size, 0);
    // The dispatcher's registers as a parked thread has them.
    dideve::set_fr_clear_position(snapshot.self.ctx);
    // Points into this very object, so the snapshot has to stay in place until it is written.
    snapshot.self.ctx_addr = reinterpret_cast<uint64_t>(&snapshot.self.ctx);
    // Taken while the chooser is open on side 1, since that is the state the file has to bring
    // back.
    snapshot.modules = quarn::save_module_blocks();
    const fs::path path = settings_test::folder() / "opponent.state";
    ASSERT_TRUE(quarn::write_file_to(snapshot, path));

    // Wipes the live record, so the side and port read below can only come from the file.
    quarn_opp_reset(ram.rdram());
    ASSERT_EQ(quarn_opp_choosing_side(), -1);
    const quarn::StateFileRead read = quarn::read_state_file(path);
    ASSERT_EQ(read.error, quarn::StateFileError::none);
    quarn::load_module_blocks(read.snapshot.modules);
    EXPECT_EQ(quarn_opp_choosing_side(), 1);
    EXPECT_EQ(quarn_opp_choosing_port(), 0);
    // The reset cleared both team words and loading the module blocks isn't given this RAM, so the
    // test writes the teams itself.
    ram.write_word(team_id, 7);
    ram.write_word(team_id + 4, 12);
    EXPECT_EQ(quarn_opp_hold(ram.rdram()), 0);
    ram.write_word(team_id + 4, 3);
    quarn_opp_restore(ram.rdram());
    EXPECT_EQ(ram.read_word(team_id + 4), 12u);
    fs::remove(path);
}

} // namespace
