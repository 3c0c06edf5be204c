// A human passer's receiver: a held pass button forces one; otherwise the
// stick picks among the eligible receivers, ahead of or behind the passer,
// the one on the left, in the middle or on the right of that group.
#include "control_rules.hpp"

#include <ovl_a/control_names.hpp>

using namespace ovl_a;

namespace {

// The frame: the three sorted lists, all candidates, those ahead and those
// behind, each with room for a fourth entry.
constexpr uint32_t list_room = 4;
constexpr uint32_t list_size = 4 * list_room;
constexpr uint32_t frame_all = outgoing_area;
constexpr uint32_t frame_ahead = frame_all + list_size;
constexpr uint32_t frame_behind = frame_ahead + list_size;
constexpr uint32_t frame_size = frame_behind + list_size;

constexpr uint32_t first_receiver_slot = 3;
constexpr uint32_t receiver_mode = 7;
constexpr uint32_t unmanned_role = 3;
constexpr uint32_t zones_per_row = 7;
constexpr uint32_t stick_rows = 7;
constexpr uint32_t no_choice = 0xFFFFFFFF;
constexpr float key_scale = 10.0f;

// A list of player indices in the frame.
struct List {
    uint32_t address;
    uint32_t count = 0;

    uint32_t at(uint8_t* rdram, uint32_t k) const { return word(rdram, address + 4 * k); }
    void add(uint8_t* rdram, uint32_t index) { word(rdram, address + 4 * count++) = index; }
};

struct Candidates {
    List all;
    List ahead;
    List behind;
    // Ahead and on the passer's left or right, behind and on his left or
    // right: only whether each is empty matters.
    uint32_t ahead_left = 0;
    uint32_t ahead_right = 0;
    uint32_t behind_left = 0;
    uint32_t behind_right = 0;
};

bool eligible(uint8_t* rdram, uint32_t passer, uint32_t index) {
    const uint32_t record = player_at(index);
    return field(rdram, record, player::mode) == receiver_mode &&
           !(field(rdram, record, player::role) == unmanned_role && !human_controlled(rdram, record)) &&
           record != passer;
}

Candidates gather(uint8_t* rdram, dideve_context* ctx, uint32_t passer, float dir) {
    Candidates found{{(low(ctx->r29) + frame_all)}, {(low(ctx->r29) + frame_ahead)}, {(low(ctx->r29) + frame_behind)}};
    const float passer_x = real(rdram, passer, player::pos_x) * dir;
    const float passer_z = real(rdram, passer, player::pos_z) * dir;
    const uint32_t first = first_of_team(team_of(rdram, passer)) + first_receiver_slot;
    for (uint32_t index = first; index < first_of_team(team_of(rdram, passer)) + players_per_team; ++index) {
        if (!eligible(rdram, passer, index))
            continue;
        const uint32_t record = player_at(index);
        const float x = real(rdram, record, player::pos_x) * dir;
        const float z = real(rdram, record, player::pos_z) * dir;
        found.all.add(rdram, index);
        if (passer_x <= x) {
            found.ahead.add(rdram, index);
            (z <= passer_z ? found.ahead_left : found.ahead_right) += 1;
        } else {
            found.behind.add(rdram, index);
            (passer_z < z ? found.behind_right : found.behind_left) += 1;
        }
    }
    return found;
}

uint32_t band(uint32_t line) { return line < 2 ? 0 : (line < 5 ? 1 : 2); }

// The choice code: 0-2 a receiver ahead, 3-5 behind, 6-8 of all; left,
// middle, right. A group the stick points at that is empty falls back to
// the same side of all receivers.
uint32_t choice(const Candidates& found, uint32_t zone) {
    const uint32_t row = zone / zones_per_row;
    if (row >= stick_rows)
        return no_choice;
    const uint32_t side = band(zone % zones_per_row);
    switch (band(row)) {
    case 0: {
        const uint32_t group[] = {found.ahead_left, found.ahead.count, found.ahead_right};
        return group[side] != 0 ? side : 6 + side;
    }
    case 2: {
        const uint32_t group[] = {found.behind_left, found.behind.count, found.behind_right};
        return group[side] != 0 ? 3 + side : 6 + side;
    }
    default:
        return 6 + side;
    }
}

// A group of two gets a third entry, the one of them nearer the passer
// across the field (the second on a tie), so that after the sort the middle
// entry is the nearer one.
void add_nearer(uint8_t* rdram, List& list, uint32_t passer) {
    if (list.count != 2)
        return;
    const float passer_z = real(rdram, passer, player::pos_z);
    const float first = std::fabs(real(rdram, player_at(list.at(rdram, 0)), player::pos_z) - passer_z);
    const float second = std::fabs(real(rdram, player_at(list.at(rdram, 1)), player::pos_z) - passer_z);
    list.add(rdram, list.at(rdram, first < second ? 0 : 1));
}

void sort(uint8_t* rdram, dideve_context* ctx, const List& list) {
    call_with(rdram, ctx, func_800269B0, list.address, list.count, 4, lateral_key);
}

uint32_t pick(uint8_t* rdram, const List& list, uint32_t code) {
    switch (code % 3) {
    case 0:
        return list.at(rdram, 0);
    case 1:
        return list.at(rdram, list.count >= 2 ? 1 : 0);
    default:
        return list.at(rdram, list.count - 1);
    }
}

uint32_t choose(uint8_t* rdram, dideve_context* ctx, uint32_t passer) {
    const float dir = word(rdram, offense_team) == 0 ? 1.0f : -1.0f;
    if (word(rdram, forced_pass_on) != 0 && word(rdram, forced_pass) != no_player)
        return word(rdram, forced_pass);
    const uint32_t controller = field(rdram, passer, player::controller) & 3;
    const uint32_t zone = (call_with(rdram, ctx, func_80276ECC) >> (8 * controller)) & 0xFF;
    Candidates found = gather(rdram, ctx, passer, dir);
    if (found.all.count == 0)
        return no_player;
    if (found.all.count == 1)
        return found.all.at(rdram, 0);
    const uint32_t code = choice(found, zone);
    for (List* list : {&found.all, &found.ahead, &found.behind})
        add_nearer(rdram, *list, passer);
    write_float(rdram, sort_dir, dir);
    for (const List* list : {&found.all, &found.ahead, &found.behind})
        sort(rdram, ctx, *list);
    if (code == no_choice)
        return found.all.at(rdram, 1);
    const List& list = code < 3 ? found.ahead : (code < 6 ? found.behind : found.all);
    return pick(rdram, list, code);
}

// A player index's lateral place for the sort, in tenths of a unit toward
// the attack's left.
int32_t lateral_place(uint8_t* rdram, uint32_t index_address) {
    const float z = real(rdram, player_at(word(rdram, index_address)), player::pos_z);
    return truncate_to_word(z * read_float(rdram, sort_dir) * key_scale);
}

} // namespace

extern "C" {

// a0 = the passer's record; v0 the receiver's index or -1.
void ovl_a_func_802FBED0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t passer = low(ctx->r4);
    open_frame(ctx, frame_size);
    const uint32_t receiver = choose(rdram, ctx, passer);
    close_frame(ctx, frame_size);
    set_result(ctx, receiver);
}

// a0, a1 = addresses of two player indices.
void ovl_a_func_802FC5E4(uint8_t* rdram, dideve_context* ctx) {
    const int32_t first = lateral_place(rdram, low(ctx->r4));
    const int32_t second = lateral_place(rdram, low(ctx->r5));
    set_result(ctx, static_cast<uint32_t>(first) - static_cast<uint32_t>(second));
}
}
