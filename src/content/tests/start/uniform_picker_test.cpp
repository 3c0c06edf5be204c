// The uniform picker on crafted console RAM, called as each side's
// team-select loop calls it: C-left presses step the team under the cursor
// through its choices and redress its model through the game's own drawing
// calls, a set is lent to the team's away uniform and given back, R puts
// the Pro Bowl crew on a side, and the picks travel in a save-state file.
#include "../overlay/neighbours.hpp"
#include "game_start.hpp"
#include "uniform_fixture.hpp"

#include <content/game_files.hpp>
#include <content/overlay_hooks.hpp>
#include <content/team_live.hpp>
#include <content/uniform_picker.hpp>
#include <content/uniform_sets.hpp>

#include <saves/state_file.hpp>
#include <saves/state_modules.hpp>
#include <velmor_test/console_ram.hpp>
#include <velmor_test/synthetic_sections.hpp>

#include <boot/names.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/selection_names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using content_test::art_of;
using content_test::picker_answers;
using quarn::teamdata::live::uniform_part;

using boot::port_players;
using main_segment::human_slots;
using main_segment::team_id;
using ovl_b::figure_draw_lock;
constexpr uint16_t c_left = 0x0002;
constexpr uint16_t button_r = 0x0010;

// One call the hook made into a stubbed game routine: which stub ran, its three argument
// registers, and the figure draw lock as it stood at that moment. The defaulted comparison lets a
// test match a whole vector of calls, order included.
struct Call {
    std::string name;
    uint64_t a0, a1, a2;
    uint32_t flag;
    bool operator==(const Call&) const = default;
};
// Kept outside the fixture because the stubs are plain functions that can't reach a test object.
// Both stubs append here, so the vector also shows which routine ran first. SetUp empties it, and
// a test clears it again before the step it measures.
std::vector<Call> calls;

// Name is a template parameter so that each routine gets its own function with the plain signature
// the section table takes, while sharing one body.
template <const char* Name>
void game_call(uint8_t* rdram, dideve_context* ctx) {
    // Everything is recorded before the registers are overwritten below. The lock has to be read
    // during the call, since the hook has released it again by the time it returns.
    calls.push_back({Name, ctx->r4, ctx->r5, ctx->r6, dideve::memory::word(rdram, figure_draw_lock)});
    // The game's functions leave the argument registers as they please.
    ctx->r4 = ctx->r5 = ctx->r6 = ctx->r7 = ctx->r2 = 0xBAD;
}
// Named arrays, because a string literal can't be a template argument.
constexpr char model[] = "model", row[] = "row";

class Picker : public content_test::UniformRam {
protected:
    // The base fixture goes first, as the lines after it write into its RAM. The stubs sit at the
    // real addresses of the two routines, and the sections are installed before they are loaded.
    void SetUp() override {
        UniformRam::SetUp();
        calls.clear();
        // Stand-in pages of the main segment and the front-end overlay
        // around the two routines.
        constexpr uint32_t main = main_segment::team_uniform_routine - 0x580;
        constexpr uint32_t front_end = ovl_b::picker_panel_routine - 0x80;
        sections.add_section(0x100000, main, 0x1000, {{main_segment::team_uniform_routine - main, game_call<model>}});
        sections.add_section(0x200000, front_end, 0x1000, {{ovl_b::picker_panel_routine - front_end, game_call<row>}});
        sections.install();
        sections.load(0x100000, main, 0x1000);
        sections.load(0x200000, front_end, 0x1000);
        // All ones means that a side has not chosen its team yet, the state in which it listens to
        // C-left. A test that needs a side to be done writes a team here.
        ram.write_word(team_id, 0xFFFFFFFF);
        ram.write_word(team_id + 4, 0xFFFFFFFF);
        ram.write_word(human_slots, 0b0101);
        // Each port maps to the player of the same number.
        for (uint32_t k = 0; k < 4; ++k)
            ram.write_word(port_players + 4 * k, k);
    }

    // One pass of the side's team-select loop, with the side's pad holding
    // `buttons`; the registers must come back as they went in.
    void pass(int side, int slot, uint16_t buttons = 0) {
        // The buttons stay set for this side until its next pass. Another port's buttons are
        // untouched, so a test that listens to a different port must set those itself.
        picker_answers().buttons[side] = buttons;
        dideve_context ctx{};
        ctx.r21 = static_cast<uint64_t>(side);
        // A 32-bit value sits sign-extended in a 64-bit register, so the slot is stored the way
        // the game's loop would hold it.
        ctx.r22 = dideve::sign_extend(static_cast<uint32_t>(slot));
        ctx.r23 = static_cast<uint64_t>(side);
        // A value that is neither zero nor the stubs' 0xBAD. As the stubs spoil r2 and r4 to r7,
        // the comparison below passes only if the hook puts the registers back after its drawing
        // calls.
        ctx.r4 = 0x44;
        dideve_context before = ctx;
        quarn_uniform_picker(ram.rdram(), &ctx);
        EXPECT_EQ(std::memcmp(&ctx, &before, sizeof ctx), 0) << "the hook changes no register";
    }

    // A new press of C-left: released first, then pressed.
    void press(int side, int slot) {
        // The released pass is needed because a button that stays down counts once. It is a full
        // pass of the hook too, so anything drawn in it also lands in the recorded calls.
        pass(side, slot, 0);
        pass(side, slot, c_left);
    }

    velmor_test::SyntheticSections sections;
};

// Choices are -1 for the game default, 0 for home, 1 for away and set index + 2 for a set.
// Throwback is set 1 and so choice 3. Choice 2 would be the current home set, which this mode
// already shows as home, so the cycle goes from 1 to 3.
TEST_F(Picker, PressesStepThroughGameHomeAwayAndTheSetsAndRoundAgain) {
    // In the 2026 mode the current home set is the home entry, not a set.
    const std::vector<std::pair<int, std::string>> cycle = {
        {0, "Cardinal Red"}, {1, "away uniform"}, {3, "Throwback"},     {4, "Classic"},
        {5, "05_pipe"},      {6, "06_list"},      {-1, "game default"}, {0, "Cardinal Red"},
    };
    for (const auto& [choice, label] : cycle) {
        calls.clear();
        press(0, ari);
        EXPECT_EQ(quarn::uniform_current(0, ari), choice) << label;
        // A set is worn through the away uniform, so the model is drawn as away for choice 1 and
        // for each set, and as home for 0 and -1.
        const uint64_t away = choice > 0 ? 1 : 0;
        // The order matters: the model is drawn first with the lock held at 1, then the row with
        // the lock back at 0.
        EXPECT_EQ(calls, (std::vector<Call>{{"model", 0, static_cast<uint64_t>(ari), away, 1},
                                            {"row", static_cast<uint64_t>(ari), 0, 1, 0}}))
            << label;
        EXPECT_EQ(ram.read_word(figure_draw_lock), 0u);
    }
    EXPECT_EQ(quarn::uniform_current(1, ari), -1) << "the other side picked nothing";
    EXPECT_EQ(quarn::uniform_current(0, dal), -1) << "a pick belongs to its team";
}

// The first press lands on home, choice 0. If a held button stepped again, the five further passes
// would move on to 1 and beyond.
TEST_F(Picker, HoldingCLeftStepsOnce) {
    press(0, ari);
    for (int i = 0; i < 5; ++i)
        pass(0, ari, c_left);
    EXPECT_EQ(quarn::uniform_current(0, ari), 0);
}

TEST_F(Picker, ASetIsLentToTheAwayUniformAndGivenBack) {
    // The away column of the team's ten parts as it was before any pick, the state that must come
    // back in the end.
    std::array<uint16_t, 10> own{};
    for (int p = 0; p < 10; ++p)
        own[static_cast<std::size_t>(p)] = uniform_part(ram.rdram(), ari, p, 1);
    for (int i = 0; i < 3; ++i)
        press(0, ari); // home, away, Throwback
    ASSERT_EQ(quarn::uniform_current(0, ari), 3);
    for (int p = 0; p < 10; ++p) {
        // Throwback has files for parts 0 and 8 only, so the other eight must still show the
        // team's own away art.
        const uint16_t expected = p == 0   ? art_of("uari10.wms")
                                  : p == 8 ? art_of("uari18.wms")
                                           : own[static_cast<std::size_t>(p)];
        EXPECT_EQ(uniform_part(ram.rdram(), ari, p, 1), expected) << p;
    }
    press(0, ari); // Classic: only its jersey, the throwback's parts back
    for (int p = 0; p < 10; ++p) {
        const uint16_t expected = p == 5 ? art_of("uari25.wms") : own[static_cast<std::size_t>(p)];
        EXPECT_EQ(uniform_part(ram.rdram(), ari, p, 1), expected) << p;
    }
    // The cursor leaves the team: the set is dropped and given back.
    pass(0, dal);
    EXPECT_EQ(quarn::uniform_current(0, dal), -1);
    for (int p = 0; p < 10; ++p)
        EXPECT_EQ(uniform_part(ram.rdram(), ari, p, 1), own[static_cast<std::size_t>(p)]) << p;
}

// A set replaces the team's one away uniform, which both sides would share. While the left side
// wears Throwback, the right side's cycle is cut to home, away and game default, and its fourth
// press is back at home.
TEST_F(Picker, TwoSidesOnOneTeamCannotBothWearSets) {
    for (int i = 0; i < 3; ++i)
        press(0, ari);
    ASSERT_EQ(quarn::uniform_current(0, ari), 3);
    std::vector<int> right;
    for (int i = 0; i < 4; ++i) {
        press(1, ari);
        right.push_back(quarn::uniform_current(1, ari));
    }
    EXPECT_EQ(right, (std::vector<int>{0, 1, -1, 0}));
}

// Dallas has a single set, at choice 2, so the fourth press returns to the game default.
TEST_F(Picker, ATeamWithOneSetCyclesThroughIt) {
    content_test::set_unpicked(quarn::unpicked_1999);
    std::vector<int> dallas;
    for (int i = 0; i < 4; ++i) {
        press(0, dal);
        dallas.push_back(quarn::uniform_current(0, dal));
    }
    EXPECT_EQ(dallas, (std::vector<int>{0, 1, 2, -1}));
}

// Home and away exist for every team, so an away pick moves along with the cursor, whereas a set
// is dropped when the cursor leaves its team.
TEST_F(Picker, AnAwayPickFollowsTheCursorAndRedressesTheNextTeam) {
    press(0, ari);
    press(0, ari);
    ASSERT_EQ(quarn::uniform_current(0, ari), 1);
    calls.clear();
    pass(0, dal);
    // The pass that notices the new team draws nothing. The model and the row follow on the next
    // pass.
    EXPECT_TRUE(calls.empty());
    pass(0, dal);
    EXPECT_EQ(calls, (std::vector<Call>{{"model", 0, static_cast<uint64_t>(dal), 1, 1},
                                        {"row", static_cast<uint64_t>(dal), 0, 1, 0}}));
    EXPECT_EQ(quarn::uniform_current(0, dal), 1);
}

TEST_F(Picker, ASideThatChoseItsTeamNoLongerListens) {
    ram.write_word(team_id, static_cast<uint32_t>(ari));
    press(0, ari);
    EXPECT_EQ(quarn::uniform_current(0, ari), -1);
    // Unless it chooses the CPU opponent, on the chooser's port.
    picker_answers().choosing_side = 0;
    picker_answers().choosing_port = 2;
    // Port 2 needs its own released pass before the press, just as press() does for a side. The
    // side's own pad stays at 0 in both passes, so the step can only come from port 2.
    picker_answers().buttons[2] = 0;
    pass(0, ari);
    picker_answers().buttons[2] = c_left;
    pass(0, ari, 0);
    EXPECT_EQ(quarn::uniform_current(0, ari), 0);
}

TEST_F(Picker, WithThePickerOffNothingListensOrChanges) {
    content_test::set_uniform_picker(false);
    press(0, ari);
    EXPECT_EQ(quarn::uniform_current(0, ari), -1);
    EXPECT_TRUE(calls.empty());
    content_test::set_uniform_picker(true);
    // One pass with the option back on is enough for the picker to listen again.
    pass(0, ari);
    EXPECT_TRUE(quarn::uniform_picker_listening());
}

TEST_F(Picker, TheProBowlCrewGoesOnWithTheLogoAndConfirmsTheTeam) {
    content_test::neighbours().use_pack("quarn2026");
    // With a code already saved, R puts the crew on at once and nobody is asked for one.
    picker_answers().code_saved[0] = true;
    const uint16_t own_logo = quarn::teamdata::live::art(ram.rdram(), ari, 1);
    const std::string own_name = quarn::teamdata::live::list_name(ram.rdram(), ari);
    pass(0, ari, 0);
    pass(0, ari, button_r);
    EXPECT_TRUE(quarn::probowl_on(0));
    EXPECT_FALSE(quarn::probowl_on(1));
    EXPECT_EQ(quarn::teamdata::live::art(ram.rdram(), ari, 1), art_of("pb_lg_l.wms"));
    EXPECT_EQ(quarn::teamdata::live::list_name(ram.rdram(), ari), own_name) << "the code shows only in the redraw";
    // One A press (0x8000) is injected for side 0, which confirms the team without the player
    // pressing A.
    EXPECT_EQ(picker_answers().injected, (std::vector<content_test::InjectedPress>{{0, 0x8000, 150}}));
    pass(0, ari, 0);
    pass(0, ari, button_r);
    EXPECT_EQ(picker_answers().injected.size(), 1u) << "a second press does nothing";
    // The reset must give the logo back as well as clear the flag, because the crew's logo was
    // written into the live team table.
    quarn_uniform_reset(0);
    EXPECT_FALSE(quarn::probowl_on(0));
    EXPECT_EQ(quarn::teamdata::live::art(ram.rdram(), ari, 1), own_logo);
    // After a match the front end comes back with no Pro Bowl side.
    pass(0, ari, 0);
    pass(0, ari, button_r);
    ASSERT_TRUE(quarn::probowl_on(0));
    quarn::probowl_game_over();
    EXPECT_FALSE(quarn::probowl_on(0));
}

TEST_F(Picker, AHumanWithoutACodeIsAskedFirst) {
    content_test::neighbours().use_pack("quarn2026");
    pass(0, ari, 0);
    pass(0, ari, button_r);
    EXPECT_EQ(picker_answers().asked, std::vector<int>{0});
    EXPECT_FALSE(quarn::probowl_on(0));
    // State 2 lets the crew go on, but only from the first pass with A up.
    picker_answers().ask_state[0] = 2;
    pass(0, ari, 0x8000);
    EXPECT_FALSE(quarn::probowl_on(0)) << "not while A is still down";
    pass(0, ari, 0);
    EXPECT_TRUE(quarn::probowl_on(0));
}

TEST_F(Picker, NoProBowlWithoutTheSeasonsRosterPack) {
    content_test::neighbours().use_pack("other");
    // The code is saved, so the roster pack is the only thing left that can refuse the crew.
    picker_answers().code_saved[0] = true;
    pass(0, ari, 0);
    pass(0, ari, button_r);
    EXPECT_FALSE(quarn::probowl_on(0));
}

TEST_F(Picker, PicksAndProBowlSidesTravelInASaveStateFile) {
    content_test::neighbours().use_pack("quarn2026");
    picker_answers().code_saved[1] = true;
    pass(1, dal, 0);
    pass(1, dal, button_r);
    for (int i = 0; i < 4; ++i)
        press(0, ari);
    ASSERT_EQ(quarn::uniform_current(0, ari), 4);
    quarn::Snapshot snapshot;
    snapshot.valid = true;
    // The RAM image is all zeros and is never loaded back below. The picks can therefore return
    // only through the module blocks.
    snapshot.ram.assign(quarn::snapshot_ram_size, 0);
    dideve::set_fr_clear_position(snapshot.self.ctx);
    // This is the address of the context inside this very object, so the snapshot must not be
    // moved or copied between here and the write.
    snapshot.self.ctx_addr = reinterpret_cast<uint64_t>(&snapshot.self.ctx);
    snapshot.modules = quarn::save_module_blocks();
    // The process id keeps test processes that run side by side from sharing a file.
    const fs::path path = fs::temp_directory_path() / ("velmor-picker-" + std::to_string(::getpid()) + ".state");
    ASSERT_TRUE(quarn::write_file_to(snapshot, path));

    // Both sides are cleared first, so what is found after loading must come from the file.
    quarn_uniform_reset(0);
    quarn_uniform_reset(1);
    const quarn::StateFileRead read = quarn::read_state_file(path);
    // Removed before the result is checked, so a failed read leaves no file behind.
    fs::remove(path);
    ASSERT_EQ(read.error, quarn::StateFileError::none);
    quarn::load_module_blocks(read.snapshot.modules);
    EXPECT_EQ(quarn::uniform_current(0, ari), 4);
    EXPECT_TRUE(quarn::probowl_on(1));
    // A block of another size is ignored.
    quarn_uniform_reset(0);
    // The side was just reset, so a pick of -1 afterwards shows that the 95-byte block was not
    // applied. Zero bytes taken as a pick could have read as home.
    quarn::load_module_blocks({{"uniform_picker", quarn::StateBytes(95, 0)}});
    EXPECT_EQ(quarn::uniform_current(0, ari), -1);
}

} // namespace
