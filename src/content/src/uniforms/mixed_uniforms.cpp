// Mixed uniforms at kickoff and while the players are drawn. Only the
// player buffers and lists in expansion RAM and the game's display list are
// written, and a player record or roster index the game does not hold picks
// the side's own lists at most.
#include <content/mixed_uniforms.hpp>
#include <content/overlay_hooks.hpp>
#include <content/team_live.hpp>
#include <content/team_store.hpp>
#include <content/uniform_sets.hpp>

#include <dideve/overlays.hpp>
#include <saves/state_modules.hpp>

#include <boot/names.hpp>
#include <main_segment/names.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace quarn {

namespace {

using dideve::memory::word;

// Also the stride of the per-player numbering used throughout: player j of side s is 15 * s + j,
// which gives 0 to 14 for side 0 and 15 to 29 for side 1.
constexpr int roster_size = 15;
using main_segment::team_areas;
constexpr uint32_t texture_block_size = 0x60E0;
using main_segment::player_uniform_buffers;
// Slightly more than texture_block_size, so neighbouring buffers stay 0x20 bytes apart.
constexpr uint32_t player_buffer_step = 0x6100;
using main_segment::player_uniform_lists;
using main_segment::side_uniform_lists;
constexpr uint32_t list_step = 0x400;
// The helmet list shares a 0x400 step with the body list. The body's 74 words take 0x128 bytes and
// so end before 0x200, and the helmet's 28 words end at 0x270; a longer list must still fit these
// bounds.
constexpr uint32_t helmet_list = 0x200;
using main_segment::draw_records;
using main_segment::team_id;
constexpr uint32_t record_size = 68;
// Offset of the last of 14 records, seven for each side.
constexpr uint32_t last_record = 13 * record_size;
constexpr uint32_t record_roster = 0x38;
using boot::scene_list_head;
using main_segment::team_uniform_routine;
constexpr uint32_t segment_placeholder = 0; // the words where U goes

// The body list: segment 12 at the buffer, then the palette and the four
// body textures loaded into tiles 1 to 4.
constexpr std::array<uint32_t, 74> body_list{
    0xDB060030, segment_placeholder, 0xE3001001, 0x00008000, 0xFD100000, 0x0C004C00, 0xE8000000, 0x00000000, 0xF5000100,
    0x07000000, 0xE6000000,          0x00000000, 0xF0000000, 0x073FC000, 0xE7000000, 0x00000000, 0xFD500000, 0x0C003C00,
    0xF5500000, 0x07014050,          0xE6000000, 0x00000000, 0xF3000000, 0x070FF400, 0xE7000000, 0x00000000, 0xF5400400,
    0x01114050, 0xF2000000,          0x0107C07C, 0xFD500000, 0x0C004000, 0xF5500040, 0x07090250, 0xE6000000, 0x00000000,
    0xF3000000, 0x0707F400,          0xE7000000, 0x00000000, 0xF5400440, 0x02290250, 0xF2000000, 0x0207C03C, 0xFD500000,
    0x0C004400, 0xF5500060,          0x07084230, 0xE6000000, 0x00000000, 0xF3000000, 0x07003800, 0xE7000000, 0x00000000,
    0xF5400260, 0x03384230,          0xF2000000, 0x0301C004, 0xFD500000, 0x0C004800, 0xF5500062, 0x07084230, 0xE6000000,
    0x00000000, 0xF3000000,          0x07003800, 0xE7000000, 0x00000000, 0xF5400262, 0x04484230, 0xF2000000, 0x0401C004,
    0xDF000000, 0x00000000};
// The helmet list: the helmet's texture into tiles 0 to 2.
constexpr std::array<uint32_t, 28> helmet_list_words{
    0xDB060030, segment_placeholder, 0xE3001001, 0x00000000, 0xFD100000, 0x0C0054E0, 0xF5100000,
    0x07000000, 0xE6000000,          0x00000000, 0xF3000000, 0x077FF100, 0xE7000000, 0x00000000,
    0xF5101000, 0x00014050,          0xF2000000, 0x0007C07C, 0xF5101100, 0x0104C050, 0xF2000000,
    0x0107C01C, 0xF5101140,          0x0204C050, 0xF2000000, 0x0207C01C, 0xDF000000, 0x00000000};

// What one player is to wear. The team is an index into team_ids, and a negative one means that
// the player has no plan and uses the side's lists.
struct Plan {
    int team = -1;
    int choice = 0;
};

// Filled by mixed_plan before kickoff and emptied by the kickoff that uses it.
Plan plan[2][roster_size];
std::vector<std::array<uint16_t, 20>> team_ids;
// 15 players of each side, then a flag per side: the side has players in
// their own uniforms this match.
uint8_t live[32] = {};

// Registers the flags with the save states at start-up. The plans are not registered: after
// kickoff only the flags decide which lists are drawn.
[[maybe_unused]] const bool registered = savestate_register_pod("mixed_uniforms", &live);

template <std::size_t N>
void write_list(uint8_t* rdram, uint32_t at, const std::array<uint32_t, N>& words, uint32_t segment) {
    // Word 1 is the placeholder in both lists and is replaced by the address of the textures; the
    // others are copied unchanged.
    for (std::size_t i = 0; i < N; ++i)
        word(rdram, at + 4 * static_cast<uint32_t>(i)) = i == 1 ? segment : words[i];
}

void write_lists(uint8_t* rdram, uint32_t lists, uint32_t segment) {
    write_list(rdram, lists, body_list, segment);
    write_list(rdram, lists + helmet_list, helmet_list_words, segment);
}

bool test_pattern() {
    // The variable is read once, on the first call, so a later change to the environment has no
    // effect.
    static const bool on = [] {
        const char* value = std::getenv("QUARN_MIXED_UNIFORMS");
        return value != nullptr && value[0] == '1';
    }();
    return on;
}

bool any_planned() {
    for (const auto& side : plan) {
        for (const Plan& entry : side) {
            if (entry.team >= 0)
                return true;
        }
    }
    return false;
}

// Borrows the game's own uniform routine to build a texture block per planned player. For each one
// it puts that player's parts into the side's uniform rows, runs the routine and copies the
// finished block away; at the end the rows get their former ids back. Returns the number of
// players dressed.
int dress_side(uint8_t* rdram, dideve_context* ctx, int s, int slot, const dideve_context& kept) {
    if (!teamdata::live::has_copy(rdram, s))
        return 0;
    // Home and second ids alternate: part 3 is kept at 6 and 7. They must be saved before the
    // loop, which overwrites the same rows.
    uint16_t own[20];
    for (int p = 0; p < 10; ++p) {
        own[2 * p] = teamdata::live::copy_uniform_part(rdram, s, p, 0);
        own[2 * p + 1] = teamdata::live::copy_uniform_part(rdram, s, p, 1);
    }
    const int teams = static_cast<int>(team_ids.size());
    int count = 0;
    for (int j = 0; j < roster_size; ++j) {
        const Plan& entry = plan[s][j];
        // mixed_plan does not check the team, so an index that is negative or beyond the known
        // teams is skipped here.
        if (entry.team < 0 || entry.team >= teams)
            continue;
        uint16_t parts[10];
        uniform_set_parts(rdram, entry.team, entry.choice, team_ids[static_cast<std::size_t>(entry.team)].data(),
                          parts);
        for (int p = 0; p < 10; ++p) {
            // Both rows get the same part, so the result does not depend on whether the routine
            // picks the home or the second uniform.
            teamdata::live::set_copy_uniform_part(rdram, s, p, 0, parts[p]);
            teamdata::live::set_copy_uniform_part(rdram, s, p, 1, parts[p]);
        }
        // The routine takes its arguments in registers: side, slot and zero. It may change the
        // others, so the context is put back right after the call, before the next player.
        ctx->r4 = static_cast<uint64_t>(s);
        ctx->r5 = dideve::sign_extend(static_cast<uint32_t>(slot));
        ctx->r6 = 0;
        get_function(static_cast<int32_t>(team_uniform_routine))(rdram, ctx);
        *ctx = kept;
        // For side 1, player 4 this is 19, so the buffer starts 19 * 0x6100 = 0x73300 bytes into
        // the player buffers.
        const uint32_t n = static_cast<uint32_t>(roster_size * s + j);
        const uint32_t buffer = player_uniform_buffers + n * player_buffer_step;
        const uint32_t block = team_areas + static_cast<uint32_t>(s) * texture_block_size;
        // The block has to be copied at once, because the routine's next run for this side uses
        // the same area again.
        for (uint32_t at = 0; at < texture_block_size; at += 4)
            word(rdram, buffer + at) = word(rdram, block + at);
        // The mask strips the segment bits from a console address: 0x80400000 becomes 0x00400000,
        // the physical form the display list needs.
        write_lists(rdram, player_uniform_lists + n * list_step, buffer & 0x1FFFFFFF);
        live[n] = 1;
        ++count;
    }
    for (int p = 0; p < 10; ++p) {
        teamdata::live::set_copy_uniform_part(rdram, s, p, 0, own[2 * p]);
        teamdata::live::set_copy_uniform_part(rdram, s, p, 1, own[2 * p + 1]);
    }
    // The side's flag and lists are set only if somebody was dressed. Without the flag call_list
    // adds nothing for the side, and the game draws it as usual.
    if (count > 0) {
        live[30 + s] = 1;
        write_lists(rdram, side_uniform_lists + static_cast<uint32_t>(s) * list_step,
                    (team_areas + static_cast<uint32_t>(s) * texture_block_size) & 0x1FFFFFFF);
    }
    return count;
}

// Adds a call to the right texture list to the game's display list. The helmet argument is the
// offset within the list pair, 0 for the body.
void call_list(uint8_t* rdram, uint32_t record, uint32_t helmet) {
    if (record < draw_records)
        return;
    const uint32_t d = record - draw_records;
    // Accepts only the exact start of one of the 14 records. The test above has already ruled out
    // addresses below the table, so the unsigned difference cannot wrap.
    if (d % record_size != 0 || d > last_record)
        return;
    // Records 0 to 6 are side 0: offset 408 is the last of them, and 476 is the first of side 1.
    const int side = d > 6 * record_size ? 1 : 0;
    if (live[30 + side] != 1)
        return;
    const uint32_t roster = word(rdram, record + record_roster);
    const uint32_t n = static_cast<uint32_t>(roster_size * side) + roster;
    // The roster is tested first, which keeps live[n] in range whatever the record holds. A player
    // without a plan falls back to the side's lists, since his team-mates' calls may have left
    // other textures loaded.
    const uint32_t target = roster < roster_size && live[n] != 0
                                ? player_uniform_lists + n * list_step
                                : side_uniform_lists + static_cast<uint32_t>(side) * list_step;
    const uint32_t at = word(rdram, scene_list_head);
    word(rdram, at) = 0xDE000000;
    word(rdram, at + 4) = (target + helmet) & 0x1FFFFFFF;
    // The head moves past the two words just written, so the next command follows them instead of
    // overwriting them.
    word(rdram, scene_list_head) = at + 8;
}

} // namespace

void mixed_plan(int side, int roster, int team, int choice) {
    if (side >= 0 && side <= 1 && roster >= 0 && roster < roster_size)
        plan[side][roster] = {team, choice};
}

void mixed_on_ovl_b(uint8_t*) {
    std::memset(live, 0, sizeof live);
    const std::vector<std::string> franchises = team_franchises();
    const teamdata::StoreView view = teamdata::store();
    // Entries follow the order of the franchise list, which is what the plan's team numbers refer
    // to. A franchise that the store does not hold keeps twenty zeros, so the indexes after it do
    // not shift.
    team_ids.assign(franchises.size(), {});
    for (std::size_t i = 0; i < franchises.size(); ++i) {
        const teamdata::Team* team = view->find(franchises[i]);
        if (team != nullptr)
            team_ids[i] = team->uniform;
    }
}

} // namespace quarn

// Turns the plans into textures and flags, one side after the other, then discards the plans so
// that they apply to a single match.
extern "C" void quarn_mixed_kickoff(uint8_t* rdram, dideve_context* ctx, int32_t left, int32_t right) {
    using namespace quarn;
    // Done before the early return below, so a match without plans does not inherit flags from the
    // one before.
    std::memset(live, 0, sizeof live);
    const int teams = static_cast<int>(team_ids.size());
    if (test_pattern() && teams >= 1) {
        for (int i = 0; i < roster_size; ++i) {
            // The test pattern replaces any plans with a run of teams. With 32 teams and left at
            // 30, players 0, 1 and 2 get teams 31, 0 and 1.
            plan[0][i] = {(left + 1 + i) % teams, 0};
            plan[1][i] = {(right + 8 + i) % teams, 0};
        }
    }
    if (!any_planned() || teams == 0)
        return;
    // The game goes on with these registers after the hook, so they must come back as they were.
    const dideve_context kept = *ctx;
    const int count = dress_side(rdram, ctx, 0, left, kept) + dress_side(rdram, ctx, 1, right, kept);
    *ctx = kept;
    for (auto& side : plan) {
        for (Plan& entry : side)
            entry = Plan{};
    }
    std::fprintf(stderr, "[mixed] kickoff: %d players in their own teams' uniforms\n", count);
}

extern "C" void quarn_mixed_body(uint8_t* rdram, uint32_t draw_record) { quarn::call_list(rdram, draw_record, 0); }

extern "C" void quarn_mixed_helmet(uint8_t* rdram, uint32_t draw_record) {
    quarn::call_list(rdram, draw_record, quarn::helmet_list);
}
