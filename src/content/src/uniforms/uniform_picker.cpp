// Picking a uniform at team select: each new C-left press on a side steps
// the team under its cursor to the next choice and redresses its model at
// once. A set is worn by lending its parts to the team's away uniform in
// console RAM, and the team's own parts go back when the pick moves on.
#include "picker_game.hpp"
#include "picker_neighbours.hpp"
#include "picker_state.hpp"

#include <content/active_pack.hpp>
#include <content/file_table.hpp>
#include <content/game_files.hpp>
#include <content/neighbours.hpp>
#include <content/overlay_hooks.hpp>
#include <content/services.hpp>
#include <content/team_live.hpp>
#include <content/uniform_picker.hpp>
#include <content/uniform_sets.hpp>

#include <saves/state_modules.hpp>

#include <dideveui/config_modal.hpp>

#include <main_segment/names.hpp>

#include <chrono>
#include <cstdio>

namespace quarn {

namespace {

using dideve::memory::word;

constexpr uint16_t c_left = 0x0002;
using main_segment::game_mode;
constexpr uint32_t season_mode = 2;
constexpr int64_t listening_ms = 400;

// Starts one window before zero, so that with a clock reading of zero or more the difference is at
// least 400 and nothing counts as listening until the hook has run.
std::atomic<int64_t> picker_listening_ms{-listening_ms};

int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Runs during static initialisation. The record is a function-local static, so this call builds it
// if nothing has used it yet, and the registered address stays valid.
[[maybe_unused]] const bool registered = savestate_register_pod("uniform_picker", &picker_state());

// Here `k` is a position in the team's list of sets, the choice minus 2; a position outside the
// list changes nothing.
void lend_slots(uint8_t* rdram, int side, int slot, int k) {
    const std::vector<ExtraSet>* sets = sets_of(slot);
    if (sets == nullptr || k < 0 || static_cast<std::size_t>(k) >= sets->size())
        return;
    PickerState& g = picker_state();
    // The earlier loan must go back before the parts are saved below. Otherwise a second set on
    // the same team would save the first set's parts as the team's own.
    return_slots(rdram, side);
    g.lent[side] = slot;
    for (int p = 0; p < 10; ++p)
        g.saved_away[side][p] = teamdata::live::uniform_part(rdram, slot, p, 1);
    const ExtraSet& set = (*sets)[static_cast<std::size_t>(k)];
    const uint32_t in_ram = fs_ram_count(rdram);
    for (int p = 0; p < 10; ++p) {
        const int index =
            set.parts[static_cast<std::size_t>(p)].empty() ? -1 : fs_file_index(set.parts[static_cast<std::size_t>(p)]);
        // The table holds the file index plus one, so file 41 is written as 42. A part without a
        // file, or with one beyond the count in RAM, keeps the team's own away part.
        if (index >= 0 && static_cast<uint32_t>(index) < in_ram)
            teamdata::live::set_uniform_part(rdram, slot, p, 1, static_cast<uint16_t>(index + 1));
    }
    picker_state().dark[side] = set.dark ? 1 : 0;
}

// The choice after `i`; `limit` is the highest choice the side may take.
int next_choice(int i, int limit, const std::vector<ExtraSet>* sets) {
    // Choices run from -1 (game default) over 0 (home) and 1 (away) to the sets from 2 up, then
    // back to -1. With three sets the limit is 4, and a press on 4 gives -1.
    if (i < 1 || i >= limit)
        return i < limit ? i + 1 : -1;
    int next = i + 1;
    // In 2026 mode the current sets are the home and away entries already.
    while (unpicked_mode() == unpicked_2026 && next <= limit && sets != nullptr &&
           is_2026_set((*sets)[static_cast<std::size_t>(next - 2)]))
        ++next;
    // Skipping can run past the end: with two sets, both current ones, the limit is 3, and a press
    // on 1 moves `next` to 4 and so back to -1.
    return next > limit ? -1 : next;
}

void post_status(const std::string& text) {
    if (const auto post = content_services().post_status)
        post(text);
}

void pick_next(uint8_t* rdram, dideve_context* ctx, int side, int slot) {
    PickerState& g = picker_state();
    const std::vector<ExtraSet>* sets = sets_of(slot);
    // A team has one away uniform to lend. While the other side has a set in it, this side may
    // step only through default, home and away.
    const bool shared = g.lent[1 - side] == slot;
    const int limit = sets == nullptr || shared ? 1 : static_cast<int>(sets->size()) + 1;
    const int next = next_choice(g.pick[side], limit, sets);
    // Needed here for a next choice below 2, which lends nothing. When a set follows, the second
    // return inside lend_slots finds nothing lent and does nothing.
    return_slots(rdram, side);
    g.pick[side] = next;
    if (next >= 2)
        lend_slots(rdram, side, slot, next - 2);
    // Comes after the parts are in place, so that the model is drawn with them. Sets count as
    // away, since that is the uniform they are written to.
    dress(rdram, ctx, side, slot, next > 0 ? 1 : 0);
    const std::string label = set_name(slot, next);
    post_status(std::string(side == 0 ? "Left" : "Right") + " team: " + label);
    std::fprintf(stderr, "[uniform] side %d team %d: %s\n", side, slot, label.c_str());
}

void pick_uniform(uint8_t* rdram, dideve_context* ctx, int side, int slot) {
    PickerState& g = picker_state();
    if (g.team[side] != slot) {
        // A set's number means something only within its own team's list, so it is dropped when
        // the cursor moves. Home and away exist for every team and carry over.
        if (g.pick[side] >= 2) {
            return_slots(rdram, side);
            g.pick[side] = -1;
        }
        g.team[side] = slot;
        if (g.pick[side] == 1)
            g.redress[side] = 2;
    }
    if (g.redress[side] > 0 && --g.redress[side] == 0)
        dress(rdram, ctx, side, slot, 1);
    if (!side_listens(rdram, side))
        return;
    const std::optional<Pad> pad = side_pad(rdram, side, static_cast<uint32_t>(ctx->r23));
    if (!pad)
        return;
    const uint16_t before = g.held[side];
    // Stored on every read, pressed or not, so a held button steps once: the next read finds the
    // bit already in `before`, and only a release seen in between allows another step.
    g.held[side] = pad->buttons;
    if ((pad->buttons & c_left) != 0 && (before & c_left) == 0)
        pick_next(rdram, ctx, side, slot);
}

} // namespace

PickerState& picker_state() {
    static PickerState g;
    return g;
}

std::atomic<bool> picker_season{false};

void return_slots(uint8_t* rdram, int side) {
    PickerState& g = picker_state();
    // A negative slot means nothing is lent, which makes repeated calls harmless. The parts go to
    // the slot that lent them, which may no longer be the one under the cursor.
    if (g.lent[side] < 0)
        return;
    for (int p = 0; p < 10; ++p)
        teamdata::live::set_uniform_part(rdram, g.lent[side], p, 1, g.saved_away[side][p]);
    g.lent[side] = -1;
}

bool uniform_picker_on() {
    const dideve::config::Config* rules = dideveui::config::find_config("rules");
    // The picker counts as on when the config or its option is absent. The option must hold a
    // bool, or std::get throws.
    if (rules == nullptr || !rules->has_option("uniform_picker"))
        return true;
    return std::get<bool>(rules->get_option_value("uniform_picker"));
}

bool uniform_picker_season() { return picker_season.load(); }

bool uniform_picker_listening() { return now_ms() - picker_listening_ms.load() < listening_ms; }

int uniform_current(int side, int slot) {
    const PickerState& g = picker_state();
    // A pick counts only for the team it was made on; another slot or an invalid side gets -1.
    return side >= 0 && side <= 1 && g.team[side] == slot ? g.pick[side] : -1;
}

void uniform_season_pick(uint8_t* rdram, int side, int slot, int choice) {
    if (side < 0 || side > 1)
        return;
    PickerState& g = picker_state();
    // Clears the loan as well, so the kickoff sees no set in the away uniform and writes the
    // chosen one itself. Nothing is lent or redrawn here.
    return_slots(rdram, side);
    g.team[side] = slot;
    g.redress[side] = 0;
    g.pick[side] = choice;
    if (choice >= 2) {
        const std::vector<ExtraSet>* sets = sets_of(slot);
        // Darkness is recorded here because lend_slots, which does it at team select, is not
        // called. With three sets, choices 2 to 4 pass and 5 falls back to -1.
        if (sets != nullptr && static_cast<std::size_t>(choice - 2) < sets->size())
            g.dark[side] = (*sets)[static_cast<std::size_t>(choice - 2)].dark ? 1 : 0;
        else
            g.pick[side] = -1;
    }
    std::fprintf(stderr, "[uniform] season pick: side %d team %d: %s\n", side, slot,
                 set_name(slot, g.pick[side]).c_str());
}

} // namespace quarn

extern "C" void quarn_uniform_picker(uint8_t* rdram, dideve_context* ctx) {
    using namespace quarn;
    const uint32_t mode = word(rdram, game_mode);
    if (original_game())
        return;
    const int side = static_cast<int>(static_cast<uint32_t>(ctx->r21));
    // Narrowed to 32 bits and then read as signed, so a register full of ones becomes -1 and fails
    // the slot test at the end.
    const int slot = static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(ctx->r22)));
    crew_hover(side, slot);
    if (mode != season_mode)
        hints_mark_team_select();
    picker_season.store(mode == season_mode);
    const bool picker = uniform_picker_on();
    if (picker)
        picker_listening_ms.store(now_ms());
    // The exchange reads and clears the flag in one step, so a change flagged meanwhile is kept
    // for the next call.
    if (crews_changed.exchange(false))
        lineup_overlay_now(rdram);
    hide_probowl_models(rdram);
    if (side < 0 || side > 1)
        return;
    probowl_toggle(rdram, ctx, side, slot, mode);
    if (slot >= 0 && picker)
        pick_uniform(rdram, ctx, side, slot);
}

extern "C" void quarn_uniform_reset(uint32_t side) {
    using namespace quarn;
    if (side > 1)
        return;
    PickerState& g = picker_state();
    g.pick[side] = -1;
    g.team[side] = -1;
    // The loan is only forgotten: there is no RAM pointer here, so the saved parts are not written
    // back.
    g.lent[side] = -1;
    g.redress[side] = 0;
    g.held[side] = 0;
    // The kickoff's key is the right slot plus 64 times the left, never -1 for slots from 0 up, so
    // the next random kickoff draws anew.
    g.random_key = -1;
    probowl_reset(static_cast<int>(side));
}
