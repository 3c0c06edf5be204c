// The game's front end over the store's 32 teams, on crafted console RAM:
// the team-select cursor steps through the teams from A to Z, the team list
// gives its rows in that order, the clash test asks the store, and the
// credits page shows once, also after a state saved on it is resumed.
#include "game_start.hpp"

#include <content/game_files.hpp>
#include <content/overlay_hooks.hpp>
#include <content/team_select_hooks.hpp>
#include <content/team_store.hpp>

#include <resumable/site_stack.hpp>
#include <velmor_test/console_ram.hpp>
#include <velmor_test/synthetic_sections.hpp>

#include <divederirid/context.hpp>

#include <main_segment/names.hpp>
#include <ovl_b/attract_names.hpp>
#include <ovl_b/selection_names.hpp>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace quarn::teamdata;

using main_segment::team_id;

class TeamSelect : public testing::Test {
protected:
    void SetUp() override {
        content_test::build_store();
        quarn_e32_on_ovl_b(ram.rdram());
    }

    std::string city_of(int team) const {
        const Team& record = store()->teams.at(static_cast<std::size_t>(team));
        return std::string(reinterpret_cast<const char*>(record.city.data()));
    }

    velmor_test::ConsoleRam ram;
};

// The game proposes one slot on over its 31 (wrapping at 30); each such step
// moves to the next team in the grid, sorted by city without regard to case,
// New York's two by their select names.
TEST_F(TeamSelect, TheCursorStepsThroughTheTeamsFromAToZ) {
    const std::vector<std::string> grid = {
        "Arizona",      "Atlanta",     "Baltimore",    "Buffalo",    "Carolina",    "Chicago",       "Cincinnati",
        "Cleveland",    "Dallas",      "Denver",       "Detroit",    "Green Bay",   "Houston",       "Indianapolis",
        "Jacksonville", "Kansas City", "Miami",        "Minnesota",  "New England", "New Orleans",   "New York",
        "New York",     "Oakland",     "Philadelphia", "Pittsburgh", "San Diego",   "San Francisco", "Seattle",
        "St. Louis",    "Tampa Bay",   "Tennessee",    "Washington"};
    int slot = quarn_v32_moved(ram.rdram(), 0, 0);
    std::vector<std::string> walked;
    for (int step = 0; step < 33; ++step) {
        walked.push_back(city_of(slot));
        slot = quarn_v32_moved(ram.rdram(), 0, slot < 30 ? slot + 1 : 0);
    }
    std::vector<std::string> expected = grid;
    expected.push_back("Arizona");
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(store()->teams[22].nickname_text(), "Giants");
    EXPECT_EQ(quarn_v32_moved(ram.rdram(), 1, 0), 0);
    EXPECT_EQ(quarn_v32_moved(ram.rdram(), 1, 30), 30) << "back from Arizona: Washington";
    EXPECT_EQ(quarn_v32_row(ram.rdram(), 22, 1), 23) << "the Giants' row, then the Jets'";
}

TEST_F(TeamSelect, StepsJumpsAndTheThirtySecond) {
    // Team 5 is Chicago: Carolina before it, Cincinnati after it.
    quarn_v32_moved(ram.rdram(), 0, 5);
    EXPECT_EQ(quarn_v32_moved(ram.rdram(), 0, 6), 6);
    EXPECT_EQ(quarn_v32_moved(ram.rdram(), 0, 5), 5);
    EXPECT_EQ(quarn_v32_moved(ram.rdram(), 0, 4), 4);
    EXPECT_EQ(quarn_v32_moved(ram.rdram(), 0, 9), 9) << "a jump";
    // From the 32nd (Houston, between Green Bay and Indianapolis) the game's
    // forward step is 0 and its backward step 30.
    EXPECT_EQ(quarn_v32_moved(ram.rdram(), 1, 31), 31);
    EXPECT_EQ(quarn_v32_moved(ram.rdram(), 1, 0), 12);
    quarn_v32_moved(ram.rdram(), 1, 31);
    EXPECT_EQ(quarn_v32_moved(ram.rdram(), 1, 30), 11);
    EXPECT_EQ(quarn_v32_row(ram.rdram(), 31, -1), 11);
    EXPECT_EQ(quarn_v32_row(ram.rdram(), 31, 1), 12);
    EXPECT_EQ(quarn_v32_moved(ram.rdram(), 2, 7), 7) << "no such side";
}

TEST_F(TeamSelect, TheClashTestAsksTheStore) {
    const auto sides = [&](int32_t left, int32_t right) {
        ram.write_word(team_id, static_cast<uint32_t>(left));
        ram.write_word(team_id + 4, static_cast<uint32_t>(right));
        return quarn_e32_clash(ram.rdram());
    };
    EXPECT_EQ(sides(-1, 31), 1u) << "a side still choosing is tested as slot 0";
    EXPECT_EQ(sides(31, 8), 0u) << "Houston's file spares Dallas";
    EXPECT_EQ(sides(5, 2), store()->clashes(2, 5) ? 1u : 0u);
    EXPECT_EQ(sides(33, 2), store()->clashes(1, 2) ? 1u : 0u) << "slots wrap";
    EXPECT_EQ(quarn_e32_list_name(-4), ovl_b::team_list_names);
    EXPECT_EQ(quarn_e32_list_name(40), ovl_b::team_list_names + 16 * 31);
}

TEST_F(TeamSelect, AStoreOfOneTeamLeavesTheGameItsOwnValues) {
    edit_store()->teams.resize(1);
    EXPECT_EQ(quarn_v32_moved(ram.rdram(), 0, 17), 17);
    EXPECT_EQ(quarn_v32_row(ram.rdram(), 17, 1), 17);
}

// The credits page is drawn by the front-end overlay's screen-image routine,
// here a stand-in that asks for its image and leaves registers changed.
struct ScreenRoutine {
    int calls = 0;
    uint32_t image = 0;
    uint64_t a0 = 0;
    uint64_t a1 = 0;
    SiteEntry recorded{};
    dideve_context inside{};
};

ScreenRoutine screen;

void screen_image_routine(uint8_t*, dideve_context* ctx) {
    ++screen.calls;
    SiteStack* stack = ss_current_stack();
    if (stack->resuming != 0) {
        // Resumed where it waited: the page shows on.
        stack->resuming = 0;
        return;
    }
    screen.image = quarn_e32_screen_image(0x0A000123);
    screen.a0 = ctx->r4;
    screen.a1 = ctx->r5;
    screen.recorded = stack->entries[stack->depth - 1];
    screen.inside = *ctx;
    ctx->r2 = 7;
    ctx->r8 = 0x1234;
    ctx->r4 = 0;
    ctx->f0.u64 = 99;
}

bool same_registers(const dideve_context& a, const dideve_context& b) {
    return std::memcmp(&a, &b, offsetof(dideve_context, f_odd)) == 0 && a.status_reg == b.status_reg;
}

TEST_F(TeamSelect, TheCreditsPageShowsOnceAndResumesWhereItWasSaved) {
    velmor_test::SyntheticSections sections;
    using main_segment::overlay_region;
    sections.add_section(0xDE350, overlay_region, 0x4B740,
                         {{ovl_b::picture_page_routine - overlay_region, screen_image_routine}});
    sections.install();
    sections.load(0xDE350, overlay_region, 0x4B740);

    dideve_context ctx{};
    ctx.r29 = dideve::sign_extend(dideve::memory::console_base + 0x200000);
    ctx.r4 = 5;
    ctx.r16 = 0x77;
    ctx.f2.u64 = 0x4000000000000000;
    ctx.hi = 3;
    const dideve_context before = ctx;
    EXPECT_EQ(quarn_e32_screen_image(0x0A000123), 0x0A000123u) << "the game's own image outside the page";
    quarn_e32_credits(ram.rdram(), &ctx);
    EXPECT_EQ(screen.calls, 1);
    EXPECT_EQ(screen.image, quarn::fs_asset_id(quarn::fs_file_index("credits.wms")));
    EXPECT_EQ(screen.a0, 30u);
    EXPECT_EQ(screen.a1, 240u);
    EXPECT_TRUE(same_registers(ctx, before)) << "every register as before";
    EXPECT_EQ(quarn_e32_screen_image(0x0A000123), 0x0A000123u);
    quarn_e32_credits(ram.rdram(), &ctx);
    EXPECT_EQ(screen.calls, 1) << "once a run";

    // A state saved while the page showed: the thread is resumed with the
    // registers it had inside the routine and its recorded call, and the
    // console RAM that holds the hook's frame.
    dideve_context resumed = screen.inside;
    SiteStack& stack = *ss_current_stack();
    stack = {.depth = 1, .cursor = 0, .resuming = 1, .overflow = 0, .entries = {screen.recorded}};
    quarn_e32_credits(ram.rdram(), &resumed);
    EXPECT_EQ(screen.calls, 2);
    EXPECT_EQ(stack.depth, 0u);
    EXPECT_EQ(stack.resuming, 0u);
    EXPECT_TRUE(same_registers(resumed, before)) << "the caller's registers from the frame";
    EXPECT_EQ(screen.recorded.target, ovl_b::picture_page_routine);
}

} // namespace
