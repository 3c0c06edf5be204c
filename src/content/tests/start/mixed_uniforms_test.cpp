// Mixed uniforms on crafted console RAM: planned players get a texture
// buffer and two display lists each at kickoff, loaded by the game's own
// uniform loader, and the drawing hooks call the right list for each
// player record, never writing outside the areas they own.
#include "../captured_log.hpp"
#include "uniform_fixture.hpp"

#include <content/mixed_uniforms.hpp>
#include <content/team_live.hpp>
#include <content/team_store.hpp>

#include <saves/state_modules.hpp>
#include <velmor_test/synthetic_sections.hpp>

#include <divederirid/context.hpp>

#include <boot/names.hpp>
#include <main_segment/flow_names.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

namespace {

using content_test::art_of;
using content_test::logged;
using dideve::memory::word;

using boot::scene_list_head;
using main_segment::draw_records;
using main_segment::player_uniform_buffers;
using main_segment::player_uniform_lists;
using main_segment::side_uniform_lists;
using main_segment::team_areas;
using main_segment::team_id;
// The word at 0x58 of each side's team copy points to its player table; the two copies lie 100
// bytes apart.
constexpr uint32_t copy_players[2] = {main_segment::match_team_copies + 0x58,
                                      main_segment::match_team_copies + 100 + 0x58};
// Bytes in one side's texture block. The players' buffers lie 0x6100 apart, which leaves 0x20
// bytes between one block and the next.
constexpr uint32_t block_size = 0x60E0;
// Free places of RAM for the copies' player tables and the game's display
// list.
constexpr uint32_t player_tables[2] = {dideve::memory::console_base + 0x100000,
                                       dideve::memory::console_base + 0x110000};
constexpr uint32_t game_list = dideve::memory::console_base + 0x480000;

struct Load {
    uint64_t a0, a1, a2;
};
// The loader's arguments, one entry for each call, in call order.
std::vector<Load> loads;

// The game's uniform loader: marks the side's texture block with the side
// team's home and away jersey as they stand when it runs.
void load_uniform(uint8_t* rdram, dideve_context* ctx) {
    const int side = static_cast<int>(ctx->r4);
    loads.push_back({ctx->r4, ctx->r5, ctx->r6});
    // The first and the last word of the block are marked, so a copy that stops short of the full
    // block size shows up in the second mark. Part 5 is the jersey; the last argument picks home
    // (0) or away (1).
    word(rdram, team_areas + static_cast<uint32_t>(side) * block_size) =
        quarn::teamdata::live::copy_uniform_part(rdram, side, 5, 0);
    word(rdram, team_areas + static_cast<uint32_t>(side) * block_size + block_size - 4) =
        quarn::teamdata::live::copy_uniform_part(rdram, side, 5, 1);
    // Ruins the registers the loader was given, so that a hook which doesn't put them back is
    // noticed.
    ctx->r4 = ctx->r5 = ctx->r6 = ctx->r2 = 0xBAD;
}

class MixedUniforms : public content_test::UniformRam {
protected:
    // The base fixture comes first, as the writes below use its RAM and team ids. The kickoff
    // takes the game's ids, ari and dal, while the plan takes indexes into the team store,
    // ari_team and dal_team; the two must not be mixed up. The overlay call clears the plan and
    // flags, which live outside the console RAM and would otherwise carry over from one test to
    // the next.
    void SetUp() override {
        UniformRam::SetUp();
        loads.clear();
        // A stand-in page of the main segment around the routine.
        constexpr uint32_t main = main_segment::team_uniform_routine - 0x580;
        sections.add_section(0x100000, main, 0x1000, {{main_segment::team_uniform_routine - main, load_uniform}});
        sections.install();
        sections.load(0x100000, main, 0x1000);
        ram.write_word(team_id, static_cast<uint32_t>(ari));
        ram.write_word(team_id + 4, static_cast<uint32_t>(dal));
        ram.write_word(copy_players[0], player_tables[0]);
        ram.write_word(copy_players[1], player_tables[1]);
        ram.write_word(scene_list_head, game_list);
        quarn::mixed_on_ovl_b(ram.rdram());
        ari_team = content_test::team_index("ARI");
        dal_team = content_test::team_index("DAL");
    }

    void TearDown() override {
        quarn::mixed_on_ovl_b(ram.rdram());
        UniformRam::TearDown();
    }

    // A record on the field: k 0-6 left, 7-13 right.
    uint32_t record(int k, uint32_t roster) {
        const uint32_t address = draw_records + 68 * static_cast<uint32_t>(k);
        ram.write_word(address + 0x38, roster);
        return address;
    }

    // The list calls the game's display list got since the last look.
    std::vector<uint32_t> called() {
        // Walks the eight-byte commands from the list's start up to the head. Each must be a call,
        // with its target in the second word. The head is then set back, so the next look sees
        // just the calls made after this one.
        std::vector<uint32_t> targets;
        for (uint32_t at = game_list; at < ram.read_word(scene_list_head); at += 8) {
            EXPECT_EQ(ram.read_word(at), 0xDE000000u);
            targets.push_back(ram.read_word(at + 4));
        }
        ram.write_word(scene_list_head, game_list);
        return targets;
    }

    // Runs the hook with a known context and returns its log. The loader ruins r2 and r4 to r6
    // each time it runs, so the comparison holds only if the hook saves the registers around its
    // calls.
    std::string kickoff() {
        dideve_context ctx{};
        ctx.r4 = 0x44;
        const dideve_context before = ctx;
        const std::string log = logged([&] { quarn_mixed_kickoff(ram.rdram(), &ctx, ari, dal); });
        EXPECT_EQ(std::memcmp(&ctx, &before, sizeof ctx), 0) << "the registers come back";
        return log;
    }

    velmor_test::SyntheticSections sections;
    int ari_team = -1;
    int dal_team = -1;
};

// With nobody planned, the loader isn't run and the drawing hooks add no call, which leaves the
// game's own drawing as it was.
TEST_F(MixedUniforms, AnEmptyPlanChangesNothing) {
    EXPECT_EQ(kickoff(), "");
    EXPECT_TRUE(loads.empty());
    quarn_mixed_body(ram.rdram(), record(0, 0));
    quarn_mixed_helmet(ram.rdram(), record(0, 0));
    EXPECT_TRUE(called().empty());
    EXPECT_EQ(ram.read_word(player_uniform_lists), 0u);
}

TEST_F(MixedUniforms, PlannedPlayersGetBuffersAndListsAndTheTeamKeepsItsParts) {
    // The ten parts of the left side's copy, home at 2p and away at 2p + 1. The loader reads its
    // jersey from this copy, so the kickoff has to dress the copy for each planned player and put
    // the team's own parts back afterwards.
    std::array<uint16_t, 20> before{};
    for (int p = 0; p < 10; ++p) {
        before[static_cast<std::size_t>(2 * p)] = quarn::teamdata::live::copy_uniform_part(ram.rdram(), 0, p, 0);
        before[static_cast<std::size_t>(2 * p + 1)] = quarn::teamdata::live::copy_uniform_part(ram.rdram(), 0, p, 1);
    }
    const quarn::teamdata::Team dallas = *quarn::teamdata::store()->find("DAL");
    const quarn::teamdata::Team arizona = *quarn::teamdata::store()->find("ARI");
    // The arguments are side, player, store index and uniform set. The last two plans are out of
    // range and must be dropped without upsetting the three good ones.
    quarn::mixed_plan(0, 0, ari_team, 4);  // Classic: its jersey
    quarn::mixed_plan(0, 2, dal_team, 0);  // Dallas at home
    quarn::mixed_plan(0, 4, ari_team, 1);  // Arizona's own away
    quarn::mixed_plan(0, 15, dal_team, 0); // no such player
    quarn::mixed_plan(2, 0, dal_team, 0);  // no such side
    EXPECT_EQ(kickoff(), "[mixed] kickoff: 3 players in their own teams' uniforms\n");
    ASSERT_EQ(loads.size(), 3u);
    // Side 0 and home 0 add nothing to the sum, so the team's id is all that remains.
    for (const Load& load : loads)
        EXPECT_EQ(load.a0 + load.a1 + load.a2, static_cast<uint64_t>(ari)) << "side 0, its slot, home";
    const std::pair<uint32_t, uint16_t> buffers[] = {
        {0, art_of("uari25.wms")}, {2, dallas.uniform_part(5, 0)}, {4, arizona.uniform_part(5, 1)}};
    for (const auto& [n, jersey] : buffers) {
        // Buffers are numbered by player, 15 to a side, so player 2 on the left has buffer 2 at
        // offset 0xC200, whether or not player 1 has a plan.
        const uint32_t buffer = player_uniform_buffers + n * 0x6100;
        EXPECT_EQ(ram.read_word(buffer), jersey) << n;
        EXPECT_EQ(ram.read_word(buffer + block_size - 4), jersey) << "home and away alike, " << n;
        // Each player owns 0x400 bytes of list space, the body list at its start and the helmet
        // list at 0x200.
        const uint32_t body = player_uniform_lists + n * 0x400;
        EXPECT_EQ(ram.read_word(body), 0xDB060030u);
        // This address is what sets one player's list apart from another's: buffer 2 gives
        // 0x00600000 + 0xC200 = 0x0060C200. The texture words further on are the same for each of
        // them, with offsets that stay inside the block.
        EXPECT_EQ(ram.read_word(body + 4), 0x00600000 + n * 0x6100);
        EXPECT_EQ(ram.read_word(body + 0x10), 0xFD100000u);
        EXPECT_EQ(ram.read_word(body + 0x14), 0x0C004C00u);
        // Each list needs its end command, which returns to the game's list; without it the
        // console would run on into whatever bytes follow.
        EXPECT_EQ(ram.read_word(body + 0x120), 0xDF000000u);
        EXPECT_EQ(ram.read_word(body + 0x200 + 4), 0x00600000 + n * 0x6100);
        EXPECT_EQ(ram.read_word(body + 0x200 + 0x14), 0x0C0054E0u);
        EXPECT_EQ(ram.read_word(body + 0x200 + 0x68), 0xDF000000u);
    }
    EXPECT_EQ(ram.read_word(player_uniform_lists + 0x400 + 4), 0u) << "an unplanned player has no list";
    // A side with planned players also gets a body and a helmet list of its own, so that a
    // teammate drawn after a planned player goes back to the team's textures.
    EXPECT_EQ(ram.read_word(side_uniform_lists), 0xDB060030u);
    EXPECT_EQ(ram.read_word(side_uniform_lists + 4), 0x002BE4B0u);
    EXPECT_EQ(ram.read_word(side_uniform_lists + 0x200 + 4), 0x002BE4B0u);
    EXPECT_EQ(ram.read_word(side_uniform_lists + 0x400), 0u) << "the right side is untouched";
    for (int p = 0; p < 10; ++p) {
        EXPECT_EQ(quarn::teamdata::live::copy_uniform_part(ram.rdram(), 0, p, 0),
                  before[static_cast<std::size_t>(2 * p)]);
        EXPECT_EQ(quarn::teamdata::live::copy_uniform_part(ram.rdram(), 0, p, 1),
                  before[static_cast<std::size_t>(2 * p + 1)]);
    }

    // Drawing: each record's list, the side's own for the others.
    struct Draw {
        uint32_t record;
        bool helmet;
        std::vector<uint32_t> targets;
    };
    // The roster number in the record picks the list, not the record's place. Player 2's body is
    // 0x006C0000 + 2 * 0x400 = 0x006C0800 and his helmet lies 0x200 further. Player 1 has no plan,
    // and 15 and 0xFFFFFFFF are no players, so they get the side's lists. An address inside a
    // record, past the fourteenth or before the first adds no call.
    const Draw draws[] = {
        {record(0, 2), false, {0x006C0800}},
        {record(1, 2), true, {0x006C0A00}},
        {record(2, 1), false, {0x006D0000}},
        {record(3, 15), false, {0x006D0000}},
        {record(4, 0xFFFFFFFF), true, {0x006D0200}},
        {record(7, 0), false, {}}, // the right side draws as the game does
        {draw_records + 1, false, {}},
        {draw_records + 14 * 68, false, {}},
        {draw_records - 68, false, {}},
    };
    for (const Draw& draw : draws) {
        (draw.helmet ? quarn_mixed_helmet : quarn_mixed_body)(ram.rdram(), draw.record);
        EXPECT_EQ(called(), draw.targets) << std::hex << draw.record;
    }

    // A save state brings the flags back with the RAM that holds the lists.
    const std::vector<quarn::ModuleBlock> saved = quarn::save_module_blocks();
    // Clears the flags but leaves the lists in RAM: the hooks go by the flags, so they add no call
    // until the saved block is loaded.
    quarn::mixed_on_ovl_b(ram.rdram());
    quarn_mixed_body(ram.rdram(), record(0, 2));
    EXPECT_TRUE(called().empty());
    quarn::load_module_blocks(saved);
    quarn_mixed_body(ram.rdram(), record(0, 2));
    EXPECT_EQ(called(), std::vector<uint32_t>{0x006C0800});
    // The next kickoff starts again from an empty plan.
    EXPECT_EQ(kickoff(), "");
    quarn_mixed_body(ram.rdram(), record(0, 2));
    EXPECT_TRUE(called().empty());
}

TEST_F(MixedUniforms, TheKickoffPlansThroughTheCrewAndDressesAfterTheDecision) {
    // The plan is made from inside the crew's kickoff call, so this passes only if the uniform
    // kickoff calls the crew before it dresses the players.
    content_test::picker_answers().crew_kickoff = [this] { quarn::mixed_plan(1, 3, ari_team, 0); };
    dideve_context ctx{};
    ctx.r4 = static_cast<uint64_t>(ari);
    ctx.r6 = static_cast<uint64_t>(dal);
    const std::string log = logged([&] { quarn_uniform_kickoff(&ctx); });
    EXPECT_NE(log.find("[mixed] kickoff: 1 players in their own teams' uniforms\n"), std::string::npos) << log;
    quarn_mixed_body(ram.rdram(), record(7, 3));
    // The right side's players follow the left side's fifteen: player 3 is number 15 + 3 = 18, and
    // his body list is at 0x006C4800.
    EXPECT_EQ(called(), std::vector<uint32_t>{0x006C0000 + 18 * 0x400});
}

} // namespace
