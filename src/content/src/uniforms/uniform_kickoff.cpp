// The uniforms at kickoff: a side's pick at team select or on the Season
// pre-game screen wins; a side nobody picked for wears what "Unpicked
// Uniforms" gives it. A set goes on by writing its parts into the away
// uniform of the side's team, which the game then loads as the away
// uniform.
#include "picker_neighbours.hpp"
#include "picker_state.hpp"

#include <content/file_table.hpp>
#include <content/game_files.hpp>
#include <content/mixed_uniforms.hpp>
#include <content/team_live.hpp>
#include <content/uniform_picker.hpp>
#include <content/uniform_sets.hpp>

#include <main_segment/names.hpp>

#include <cstdio>
#include <random>

namespace quarn {

namespace {

using dideve::memory::word;

using main_segment::game_phase;
constexpr uint32_t no_uniform_match = 7;

struct Side {
    int slot = -1;
    int pick = -1; // -1 when the side did not pick
    int choice = 0;
    const std::vector<ExtraSet>* sets = nullptr;
    const ExtraSet* named = nullptr; // the set the side wears, for the log
    const ExtraSet* write = nullptr; // a set still to be written

    bool picked() const { return pick >= 0; }
    const ExtraSet* set(int index) const {
        return sets != nullptr && index >= 0 && static_cast<std::size_t>(index) < sets->size()
                   ? &(*sets)[static_cast<std::size_t>(index)]
                   : nullptr;
    }
    int set_count() const { return sets == nullptr ? 0 : static_cast<int>(sets->size()); }
};

std::mt19937& rng() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

int draw(int highest) { return std::uniform_int_distribution<int>(0, highest)(rng()); }

// What the other side wears when only one side picked.
int facing(int pick, int picker_dark, bool clash) {
    if (pick >= 2)
        return picker_dark;
    return pick == 0 && clash ? 1 : 0;
}

void current_sets(Side& side) {
    const char* id = side.choice == 0 ? "home_2026" : "away_2026";
    for (int i = 0; i < side.set_count(); ++i) {
        if (side.set(i)->id == id)
            side.write = side.named = side.set(i);
    }
}

bool wears_colour(const Side& side, int value) {
    return value == 0 || (value >= 2 && side.set(value - 2) && side.set(value - 2)->dark);
}

void random_sets(Side& left, Side& right) {
    PickerState& g = picker_state();
    const int key = right.slot + 64 * left.slot;
    if (key != g.random_key) {
        g.random_key = key;
        g.random_left = draw(1 + left.set_count());
        g.random_right = draw(1 + right.set_count());
    }
    int values[2] = {left.picked() ? left.choice : g.random_left, right.picked() ? right.choice : g.random_right};
    if (wears_colour(left, values[0]) && wears_colour(right, values[1])) {
        if (!right.picked())
            values[1] = 1;
        else if (!left.picked())
            values[0] = 1;
    }
    Side* sides[2] = {&left, &right};
    for (int k = 0; k < 2; ++k) {
        Side& side = *sides[k];
        if (side.picked())
            continue;
        if (const ExtraSet* set = values[k] >= 2 ? side.set(values[k] - 2) : nullptr)
            side.write = side.named = set;
        side.choice = values[k] > 0 ? 1 : 0;
    }
}

// Writes the side's set into the away uniform of its team in the match;
// the side then wears away.
void write_set(uint8_t* rdram, int k, Side& side) {
    if (side.write == nullptr || !teamdata::live::has_copy(rdram, k))
        return;
    const uint32_t in_ram = fs_ram_count(rdram);
    bool written = false;
    for (int p = 0; p < 10; ++p) {
        const std::string& name = side.write->parts[static_cast<std::size_t>(p)];
        const int index = name.empty() ? -1 : fs_file_index(name);
        if (index < 0 || static_cast<uint32_t>(index) >= in_ram)
            continue;
        teamdata::live::set_copy_uniform_part(rdram, k, p, 1, static_cast<uint16_t>(index + 1));
        written = true;
    }
    if (written)
        side.choice = 1;
}

std::string worn(const Side& side) {
    if (side.named != nullptr)
        return side.named->label;
    return side.choice == 0 ? "home" : "away";
}

} // namespace

} // namespace quarn

extern "C" void quarn_uniform_kickoff(dideve_context* ctx) {
    using namespace quarn;
    uint8_t* rdram = monitor_rdram();
    if (rdram == nullptr || word(rdram, game_phase) == no_uniform_match)
        return;
    const auto as_int = [](uint64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); };
    const int a1 = as_int(ctx->r5);
    const int a3 = as_int(ctx->r7);
    Side left{as_int(ctx->r4)};
    Side right{as_int(ctx->r6)};
    quarn_crew_kickoff(rdram, left.slot, right.slot, a1, a3);

    const PickerState& g = picker_state();
    if (uniform_picker_on()) {
        left.pick = g.team[0] == left.slot ? g.pick[0] : -1;
        right.pick = g.team[1] == right.slot ? g.pick[1] : -1;
    }
    left.sets = sets_of(left.slot);
    right.sets = sets_of(right.slot);
    const bool clash = a1 != 0 || a3 != 0;
    if (right.picked() && !left.picked()) {
        right.choice = right.pick;
        left.choice = facing(right.pick, g.dark[1], clash);
    } else if (left.picked() && !right.picked()) {
        left.choice = left.pick;
        right.choice = facing(left.pick, g.dark[0], clash);
    } else {
        left.choice = left.picked() ? left.pick : a1;
        right.choice = right.picked() ? right.pick : a3;
    }

    const int mode = unpicked_mode();
    if (mode == unpicked_2026) {
        for (Side* side : {&left, &right}) {
            if (!side->picked())
                current_sets(*side);
        }
    } else if (mode == unpicked_random) {
        random_sets(left, right);
    }

    Side* sides[2] = {&left, &right};
    for (int k = 0; k < 2; ++k) {
        Side& side = *sides[k];
        if (!side.picked() || side.pick < 2)
            continue;
        side.named = side.set(side.pick - 2);
        // A set lent at team select is in the away uniform already.
        if (g.lent[k] != side.slot)
            side.write = side.named;
    }
    for (int k = 0; k < 2; ++k)
        write_set(rdram, k, *sides[k]);

    ctx->r5 = left.choice > 0 ? 1 : 0;
    ctx->r7 = right.choice > 0 ? 1 : 0;
    quarn_mixed_kickoff(rdram, ctx, left.slot, right.slot);
    if (left.picked() || right.picked() || left.named != nullptr || right.named != nullptr)
        std::fprintf(stderr, "[uniform] kickoff: left %s, right %s\n", worn(left).c_str(), worn(right).c_str());
}
