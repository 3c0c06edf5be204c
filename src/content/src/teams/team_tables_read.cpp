// Reading the game's 31 teams from the ROM image.
#include "team_addresses.hpp"

#include <bit>

namespace quarn::teamdata::original {

namespace {

using namespace tables;

// Big-endian reads of the ROM image by console address of a segment, where
// every byte beyond the image reads as zero: a short image gives zeroed
// fields, not a failure.
class RomView {
public:
    explicit RomView(std::span<const uint8_t> rom) : rom_(rom) {}

    uint8_t byte(uint32_t delta, uint32_t address) const {
        // The subtraction is done in 32 bits, so an address below delta wraps to a very large
        // offset. For any image smaller than that offset it fails the size test and reads as zero,
        // like one past the end.
        const uint64_t offset = static_cast<uint64_t>(address - delta);
        return offset < rom_.size() ? rom_[offset] : 0;
    }
    // Each byte is checked on its own, so a value that straddles the end of the image keeps its
    // leading bytes and gets zeros for the rest.
    uint16_t half(uint32_t delta, uint32_t address) const {
        return static_cast<uint16_t>(byte(delta, address) << 8 | byte(delta, address + 1));
    }
    uint32_t word(uint32_t delta, uint32_t address) const {
        return static_cast<uint32_t>(half(delta, address)) << 16 | half(delta, address + 2);
    }
    // The low 16 bits of a word: an art id.
    uint16_t art(uint32_t delta, uint32_t address) const { return half(delta, address + 2); }
    // The low byte of a word.
    uint8_t low(uint32_t delta, uint32_t address) const { return byte(delta, address + 3); }
    // The length comes from the field's own type, so the sizes of the Team and Player arrays
    // decide how many bytes are taken. Text is copied raw, padding included.
    template <std::size_t N>
    void copy(uint32_t delta, uint32_t address, std::array<uint8_t, N>& field) const {
        for (std::size_t i = 0; i < N; ++i)
            field[i] = byte(delta, address + static_cast<uint32_t>(i));
    }

private:
    std::span<const uint8_t> rom_;
};

Player read_player(const RomView& rom, uint32_t record) {
    Player player;
    // The word is the bit pattern of a float; a numeric conversion would give a wrong scale.
    player.scale = std::bit_cast<float>(rom.word(front_end_delta, record + player_scale));
    player.heavy = rom.low(front_end_delta, record + player_heavy);
    player.skin = rom.low(front_end_delta, record + player_skin);
    player.number = rom.low(front_end_delta, record + player_number);
    player.misc = rom.low(front_end_delta, record + player_misc);
    player.call = rom.low(front_end_delta, record + player_call);
    rom.copy(front_end_delta, record + player_last, player.last);
    rom.copy(front_end_delta, record + player_name2, player.name2);
    return player;
}

// Gathers one team from tables in three segments. The delta must match the segment of the address,
// because the same console address stands for different ROM offsets under different deltas.
Team read_team(const RomView& rom, uint32_t i) {
    Team read;
    const uint32_t record = tables::rom_team_records + record_bytes * i;
    // Ratings are halfwords in the record and only the low byte is kept: rating 3 is read from
    // offset 7 of the ratings.
    for (uint32_t r = 0; r < read.ratings.size(); ++r)
        read.ratings[r] = rom.byte(front_end_delta, record + record_ratings + 2 * r + 1);
    read.cpu_skill = rom.low(front_end_delta, record + record_cpu_skill);
    rom.copy(front_end_delta, record + record_nickname, read.nickname);
    rom.copy(front_end_delta, record + record_city, read.city);
    rom.copy(front_end_delta, record + record_abbr, read.abbr);
    rom.copy(front_end_delta, record + record_tail4, read.tail4);
    read.art[art_logo] = rom.art(front_end_delta, record + record_logo);
    rom.copy(front_end_delta, rom_team_list_names + select_bytes * i, read.select);
    // Players are found by team and player index, so the record's own pointer to them is not
    // needed.
    for (uint32_t p = 0; p < read.players.size(); ++p)
        read.players[p] = read_player(rom, rom_team_rosters + players_bytes * i + player_bytes * p);
    read.art[art_title_city] = rom.art(front_end_delta, rom_team_title_pictures + art_pair_bytes * i);
    read.art[art_title_nick] = rom.art(front_end_delta, rom_team_title_pictures + art_pair_bytes * i + 4);
    for (uint32_t part = 0; part < uniform_parts; ++part) {
        // The part index is shared by both tables; the second argument tells the team which side's
        // set the id belongs to, 0 for home and 1 for second.
        read.set_uniform_part(static_cast<int>(part), 0,
                              rom.art(main_delta, rom_home_uniforms + uniform_bytes * i + 4 * part));
        read.set_uniform_part(static_cast<int>(part), 1,
                              rom.art(main_delta, rom_second_uniforms + uniform_bytes * i + 4 * part));
    }
    // Two segments have a table called rom_team_logos, so the names are qualified: this one fills
    // art_vs_left, the one in ovl_a::pre_play fills art_small_logo.
    read.art[art_vs_left] = rom.art(main_delta, main_segment::rom_team_logos + 4 * i);
    read.art[art_end_zone_1] = rom.art(match_delta, rom_team_board_table_a + 4 * i);
    read.art[art_end_zone_2] = rom.art(match_delta, rom_team_board_table_b + 4 * i);
    read.art[art_end_zone_3] = rom.art(match_delta, rom_team_board_table_c + 4 * i);
    read.art[art_small_logo] = rom.art(match_delta, ovl_a::pre_play::rom_team_logos + 4 * i);
    // The win images are eight bytes apart and only the first word of the pair is read.
    read.art[art_win] = rom.art(match_delta, rom_team_pictures + 8 * i);
    read.vs_pause = std::bit_cast<float>(rom.word(main_delta, rom_team_call_lengths + 4 * i));
    read.selector = rom.low(match_delta, rom_team_return_choice + 4 * i);
    rom.copy(match_delta, rom_offense_lists + cpu_off_bytes * i, read.cpu_off);
    rom.copy(match_delta, rom_defense_lists + cpu_def_bytes * i, read.cpu_def);
    // The right-side helmet list: a later entry for the team wins.
    for (uint32_t k = 0; k < game_helmets; ++k) {
        // The list maps entries to teams, not teams to entries, so it is searched in full for each
        // team. A team that is not listed keeps the value a new Team starts with.
        if (rom.half(main_delta, rom_right_logo_teams + 2 * k) == i)
            read.vs_helmet_right = rom.art(main_delta, rom_right_logos + 4 * k);
    }
    return read;
}

} // namespace

// Everything is read into local values first and handed over in one call at the end, so the store
// never holds new teams beside an old clash matrix.
void load(Store& store, std::span<const uint8_t> rom, const std::vector<std::string>& franchise_ids) {
    const RomView view(rom);
    std::vector<Team> teams;
    for (uint32_t i = 0; i < game_teams; ++i) {
        teams.push_back(read_team(view, i));
        // Ids are matched by position. When the list is shorter than the game's teams, the
        // remaining ones keep the franchise a new Team starts with.
        if (i < franchise_ids.size())
            teams.back().franchise = franchise_ids[i];
    }
    ClashMatrix matrix(game_teams, std::vector<bool>(game_teams));
    for (uint32_t r = 0; r < game_teams; ++r) {
        for (uint32_t c = 0; c < game_teams; ++c)
            matrix[r][c] = view.byte(front_end_delta, uniform_clash_table + game_teams * r + c) != 0;
    }
    store.set_all(std::move(teams), std::move(matrix));
}

} // namespace quarn::teamdata::original
