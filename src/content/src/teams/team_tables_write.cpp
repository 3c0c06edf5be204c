// Writing the store's teams into the game's tables in console RAM.
#include "console_bytes.hpp"
#include "team_addresses.hpp"

#include <algorithm>
#include <bit>

namespace quarn::teamdata::original {

namespace {

using namespace tables;
using dideve::memory::half;
using dideve::memory::word;

// Writes the fields that read_team takes from the main segment. Ids pass through art_word on the
// way, since the tables hold a whole word where the store holds 16 bits.
void write_main(uint8_t* rdram, uint32_t s, const Team& team) {
    for (uint32_t part = 0; part < uniform_parts; ++part) {
        word(rdram, at(rom_home_uniforms) + uniform_bytes * s + 4 * part) =
            art_word(team.uniform_part(static_cast<int>(part), 0));
        word(rdram, at(rom_second_uniforms) + uniform_bytes * s + 4 * part) =
            art_word(team.uniform_part(static_cast<int>(part), 1));
    }
    word(rdram, at(main_segment::rom_team_logos) + 4 * s) = art_word(team.art[art_vs_left]);
    // The float is stored by its bits, mirroring the read.
    word(rdram, at(rom_team_call_lengths) + 4 * s) = std::bit_cast<uint32_t>(team.vs_pause);
}

void write_match(uint8_t* rdram, uint32_t s, const Team& team) {
    word(rdram, at(rom_team_pictures) + 8 * s) = art_word(team.art[art_win]);
    // The second word of the pair is not kept in the store, so it is written as zero and nothing
    // of the slot's former team stays behind.
    word(rdram, at(rom_team_pictures) + 8 * s + 4) = 0;
    word(rdram, at(rom_team_board_table_a) + 4 * s) = art_word(team.art[art_end_zone_1]);
    word(rdram, at(rom_team_board_table_b) + 4 * s) = art_word(team.art[art_end_zone_2]);
    word(rdram, at(rom_team_board_table_c) + 4 * s) = art_word(team.art[art_end_zone_3]);
    word(rdram, at(ovl_a::pre_play::rom_team_logos) + 4 * s) = art_word(team.art[art_small_logo]);
    word(rdram, at(rom_team_return_choice) + 4 * s) = team.selector;
    console::put_bytes(rdram, at(rom_offense_lists) + cpu_off_bytes * s, team.cpu_off);
    console::put_bytes(rdram, at(rom_defense_lists) + cpu_def_bytes * s, team.cpu_def);
}

// Fills a whole player record from the store. The fields kept as bytes widen to full words here,
// so the upper bytes of the old words are cleared too.
void write_player(uint8_t* rdram, uint32_t record, const Player& player) {
    word(rdram, record + player_scale) = std::bit_cast<uint32_t>(player.scale);
    word(rdram, record + player_heavy) = player.heavy;
    word(rdram, record + player_skin) = player.skin;
    word(rdram, record + player_number) = player.number;
    word(rdram, record + player_misc) = player.misc;
    // This word has no counterpart in Player and is set to zero on each write.
    word(rdram, record + player_zero) = 0;
    word(rdram, record + player_call) = player.call;
    console::put_bytes(rdram, record + player_last, player.last);
    console::put_bytes(rdram, record + player_name2, player.name2);
}

void write_front_end(uint8_t* rdram, int slot, const Team& team) {
    const auto s = static_cast<uint32_t>(slot);
    const uint32_t record = at(tables::rom_team_records) + record_bytes * s;
    const uint32_t player_table = players_of(slot);
    const uint32_t pair = art_pair_of(slot);
    for (uint32_t r = 0; r < team.ratings.size(); ++r)
        half(rdram, record + record_ratings + 2 * r) = team.ratings[r];
    half(rdram, record + record_zero) = 0;
    word(rdram, record + record_cpu_skill) = team.cpu_skill;
    console::put_bytes(rdram, record + record_nickname, team.nickname);
    console::put_bytes(rdram, record + record_city, team.city);
    console::put_bytes(rdram, record + record_abbr, team.abbr);
    console::put_bytes(rdram, record + record_tail4, team.tail4);
    // The record is linked to the slot's own player table and art pair. These pointers are worked
    // out from the slot, not taken from the store, because the same team may be written to several
    // slots.
    word(rdram, record + record_players) = player_table;
    word(rdram, record + record_logo) = art_word(team.art[art_logo]);
    word(rdram, record + record_art_pair) = pair;
    for (uint32_t p = 0; p < team.players.size(); ++p)
        write_player(rdram, player_table + player_bytes * p, team.players[p]);
    console::put_bytes(rdram, at(rom_team_list_names) + select_bytes * s, team.select);
    // City title first, nickname title four bytes later, the order in which read_team takes them.
    word(rdram, pair) = art_word(team.art[art_title_city]);
    word(rdram, pair + 4) = art_word(team.art[art_title_nick]);
}

} // namespace

void write_team(uint8_t* rdram, Segment segment, int slot, const Team& team) {
    // A slot outside the layout is dropped silently, before any table address is formed from it.
    if (slot < 0 || slot >= slot_count())
        return;
    switch (segment) {
    case Segment::main:
        write_main(rdram, static_cast<uint32_t>(slot), team);
        break;
    case Segment::match:
        write_match(rdram, static_cast<uint32_t>(slot), team);
        break;
    case Segment::front_end:
        write_front_end(rdram, slot, team);
        break;
    }
}

// Rebuilds the whole right-side helmet list as pairs of slot and art. With helmets on slots 0 and
// 2 only, entry 0 holds slot 2, entry 1 holds slot 0 and the others are filler.
void write_right_helmets(uint8_t* rdram, const std::vector<const Team*>& teams) {
    // The two layouts have room for different numbers of entries; going past the capacity would
    // overwrite whatever follows the lists.
    const uint32_t capacity = layout_in_force() == Layout::game ? game_helmets : moved_helmets;
    const int looked_at = std::min(static_cast<int>(teams.size()), slot_count());
    uint32_t entry = 0;
    // Runs from the highest slot down and stops when the list is full, so the lowest slots lose
    // their entry if there are too many helmets. Teams whose helmet id is 0 take up no entry.
    for (int slot = looked_at - 1; slot >= 0 && entry < capacity; --slot) {
        if (teams[static_cast<std::size_t>(slot)]->vs_helmet_right == 0)
            continue;
        half(rdram, at(rom_right_logo_teams) + 2 * entry) = static_cast<uint16_t>(slot);
        word(rdram, at(rom_right_logos) + 4 * entry) = art_word(teams[static_cast<std::size_t>(slot)]->vs_helmet_right);
        ++entry;
    }
    for (; entry < capacity; ++entry) {
        // Unused entries get 0x7FFF, which matches no slot, and no art. Without this, entries from
        // an earlier and longer list would remain in force.
        half(rdram, at(rom_right_logo_teams) + 2 * entry) = 0x7FFF;
        word(rdram, at(rom_right_logos) + 4 * entry) = 0;
    }
}

void write(uint8_t* rdram, Segment segment, const Store& store) {
    // Teams beyond the layout's slots are left out, and slots beyond the store's teams keep what
    // they had. A caller that wants all slots filled must pass a store that is long enough.
    const int n = std::min(static_cast<int>(store.teams.size()), slot_count());
    for (int slot = 0; slot < n; ++slot)
        write_team(rdram, segment, slot, store.teams[static_cast<std::size_t>(slot)]);
    if (segment == Segment::main) {
        // Pointers into the store, not copies; they are used up within this block while the store
        // is const.
        std::vector<const Team*> teams;
        for (int slot = 0; slot < n; ++slot)
            teams.push_back(&store.teams[static_cast<std::size_t>(slot)]);
        write_right_helmets(rdram, teams);
    }
    if (segment != Segment::front_end || layout_in_force() != Layout::game)
        return;
    // The clash bytes exist only in the game layout; the rows go in as
    // stored, without mirroring.
    for (int r = 0; r < game_teams; ++r) {
        for (int c = 0; c < game_teams; ++c) {
            // The sizes are tested before the bit is read, so a missing row or a short one counts
            // as no clash and the byte is cleared.
            const bool set = static_cast<std::size_t>(r) < store.clash.size() &&
                             static_cast<std::size_t>(c) < store.clash[static_cast<std::size_t>(r)].size() &&
                             store.clash[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            dideve::memory::byte(rdram, uniform_clash_table + static_cast<uint32_t>(game_teams * r + c)) = set ? 1 : 0;
        }
    }
}

} // namespace quarn::teamdata::original
