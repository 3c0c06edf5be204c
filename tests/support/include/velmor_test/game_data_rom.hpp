// The game's data in a synthetic cartridge image: the 31 teams' tables where
// the game keeps them in its main segment and its two front-end overlays,
// and the game's file system with its table of contents.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmor_test::game_data {

// Big-endian writes into an image that grows to hold them.
inline void put_bytes(std::vector<uint8_t>& rom, std::size_t offset, std::span<const uint8_t> bytes) {
    if (rom.size() < offset + bytes.size())
        rom.resize(offset + bytes.size(), 0);
    std::copy(bytes.begin(), bytes.end(), rom.begin() + static_cast<std::ptrdiff_t>(offset));
}

inline void put32(std::vector<uint8_t>& rom, std::size_t offset, uint32_t value) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                              static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    put_bytes(rom, offset, bytes);
}

inline void put16(std::vector<uint8_t>& rom, std::size_t offset, uint16_t value) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    put_bytes(rom, offset, bytes);
}

// ROM offsets of the team tables (slot 0) and their bytes per slot.
struct TeamTable {
    std::size_t rom;
    std::size_t slot_bytes;
};
inline constexpr TeamTable uni_home{0x717D0, 40}, uni_away{0x71CA8, 40}, vs_left{0x6A404, 4}, vs_pause{0x91CF8, 4},
    selector{0xD7D98, 4}, win{0xD865C, 8}, ez1{0xD9478, 4}, ez2{0xD94F4, 4}, ez3{0xD9570, 4}, cpu_off{0xDAE70, 27},
    cpu_def{0xDB1B8, 9}, logo30{0xDB2D0, 4}, art_pair{0x11BAC0, 8}, players{0x11F0AC, 960}, team{0x1264EC, 100},
    select{0x127348, 16};
inline constexpr std::size_t vsr_team = 0x6A3CC;
inline constexpr std::size_t vsr_id = 0x6A3E0;
inline constexpr std::size_t clash = 0x11BBB8;
inline constexpr int teams = 31;

// A byte of no meaning but its place.
inline uint8_t filler(std::size_t offset) { return static_cast<uint8_t>((offset * 151 + 89) ^ (offset >> 9)); }

// A player's size and a team's VS pause: ordinary numbers.
inline float player_scale(int team, int player) { return 0.75f + static_cast<float>(team * 16 + player) / 512; }
inline float team_vs_pause(int team) { return 40.0f + static_cast<float>(team); }
// Whether row r, column c of the clash matrix is set (not symmetric).
inline bool clash_set(int r, int c) { return (r * 5 + c * 3) % 4 == 0; }
// The right-side helmets: the teams of slots 3, 7 and 20.
inline constexpr int helmet_slots[] = {3, 7, 20};
inline uint16_t helmet_art(int slot) { return static_cast<uint16_t>(0x1100 + slot); }

// Fills every table, then gives the floats ordinary numbers, sets the clash
// matrix and lists three right-side helmets (the list's last entry is slot
// 0's left helmet word, which becomes 0).
inline void put_team_tables(std::vector<uint8_t>& rom) {
    for (const TeamTable& table : {uni_home, uni_away, vs_left, selector, win, ez1, ez2, ez3, cpu_off, cpu_def, logo30,
                                   art_pair, players, team, select}) {
        std::vector<uint8_t> bytes(table.slot_bytes * teams);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = filler(table.rom + i);
        put_bytes(rom, table.rom, bytes);
    }
    for (int i = 0; i < teams; ++i) {
        put32(rom, vs_pause.rom + 4 * static_cast<std::size_t>(i), std::bit_cast<uint32_t>(team_vs_pause(i)));
        for (int p = 0; p < 16; ++p)
            put32(rom,
                  players.rom + players.slot_bytes * static_cast<std::size_t>(i) + 60 * static_cast<std::size_t>(p),
                  std::bit_cast<uint32_t>(player_scale(i, p)));
        for (int c = 0; c < teams; ++c)
            put_bytes(rom, clash + static_cast<std::size_t>(teams * i + c),
                      std::vector<uint8_t>{static_cast<uint8_t>(clash_set(i, c) ? 1 : 0)});
    }
    for (std::size_t k = 0; k < 10; ++k) {
        const bool listed = k < std::size(helmet_slots);
        put16(rom, vsr_team + 2 * k, listed ? static_cast<uint16_t>(helmet_slots[k]) : 0x7FFF);
        put32(rom, vsr_id + 4 * k, listed ? 0x0A000000u | helmet_art(helmet_slots[k]) : 0);
    }
}

// The game's 31 teams by city and nickname, one for each franchise but the
// 32nd; the product knows a team's franchise by its nickname.
inline constexpr std::pair<const char*, const char*> team_names[teams] = {
    {"Arizona", "Cardinals"},    {"Atlanta", "Falcons"},      {"Baltimore", "Ravens"},    {"Buffalo", "Bills"},
    {"Carolina", "Panthers"},    {"Chicago", "Bears"},        {"Cincinnati", "Bengals"},  {"Cleveland", "Browns"},
    {"Dallas", "Cowboys"},       {"Denver", "Broncos"},       {"Detroit", "Lions"},       {"Green Bay", "Packers"},
    {"Indianapolis", "Colts"},   {"Jacksonville", "Jaguars"}, {"Kansas City", "Chiefs"},  {"Oakland", "Raiders"},
    {"San Diego", "Chargers"},   {"St. Louis", "Rams"},       {"Miami", "Dolphins"},      {"Minnesota", "Vikings"},
    {"New England", "Patriots"}, {"New Orleans", "Saints"},   {"New York", "Giants"},     {"New York", "Jets"},
    {"Philadelphia", "Eagles"},  {"Pittsburgh", "Steelers"},  {"San Francisco", "49ers"}, {"Seattle", "Seahawks"},
    {"Tampa Bay", "Buccaneers"}, {"Tennessee", "Titans"},     {"Washington", "Redskins"},
};

// Each team's abbreviation, in the order above: the id of its franchise
// (the one its nickname names), as the product's rules know the team; the
// Raiders, the Chargers and the Rams go by the ids of their cities of now.
inline constexpr const char* team_abbreviations[teams] = {
    "ARI", "ATL", "BAL", "BUF", "CAR", "CHI", "CIN", "CLE", "DAL", "DEN", "DET", "GB",  "IND", "JAX", "KC",  "LV",
    "LAC", "LAR", "MIA", "MIN", "NE",  "NO",  "NYG", "NYJ", "PHI", "PIT", "SF",  "SEA", "TB",  "TEN", "WAS",
};

inline void put_text(std::vector<uint8_t>& rom, std::size_t offset, std::size_t size, std::string_view text) {
    std::vector<uint8_t> field(size, 0);
    std::copy_n(text.begin(), std::min(size, text.size()), field.begin());
    put_bytes(rom, offset, field);
}

// Each team's city and nickname in its record, and its nickname in capitals
// as its name in the team-select list.
inline void put_team_names(std::vector<uint8_t>& rom) {
    for (int i = 0; i < teams; ++i) {
        const auto& [city, nickname] = team_names[i];
        const std::size_t record = team.rom + team.slot_bytes * static_cast<std::size_t>(i);
        put_text(rom, record + 0x10, 32, nickname);
        put_text(rom, record + 0x30, 32, city);
        std::string upper(nickname);
        for (char& c : upper)
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        put_text(rom, select.rom + select.slot_bytes * static_cast<std::size_t>(i), 16, upper);
    }
}

// The file system's header and the table that names its files.
inline constexpr std::size_t file_system = 0x150C40;

struct File {
    std::string name;
    std::vector<uint8_t> bytes; // as stored: packed with LZO1X when `unpacked` is not 0
    uint32_t unpacked = 0;
};

// A file system of 40-byte entries (or 32-byte ones): the header, the files'
// bytes from 16-byte boundaries, then the table, sorted by name as the
// game's binary search needs it. Returns each file's offset from the header,
// in the order given.
inline std::vector<uint32_t> put_file_system(std::vector<uint8_t>& rom, std::vector<File> files,
                                             bool entries32 = false) {
    const std::size_t entry_size = entries32 ? 32 : 40;
    const std::size_t name_size = entries32 ? 20 : 24;
    std::vector<uint32_t> offsets;
    std::size_t at = file_system + 16;
    for (const File& file : files) {
        put_bytes(rom, at, file.bytes);
        offsets.push_back(static_cast<uint32_t>(at - file_system));
        at = (at + file.bytes.size() + 15) / 16 * 16;
    }
    std::vector<std::size_t> order(files.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return files[a].name < files[b].name; });
    const std::size_t table = at;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const File& file = files[order[k]];
        const std::size_t entry = table + entry_size * k;
        std::vector<uint8_t> name(name_size, 0);
        std::copy_n(file.name.begin(), std::min(name_size, file.name.size()), name.begin());
        put_bytes(rom, entry, name);
        const auto stored = static_cast<uint32_t>(file.bytes.size());
        const uint32_t size = file.unpacked != 0 ? file.unpacked : stored;
        put32(rom, entry + name_size, size);
        put32(rom, entry + name_size + 4, offsets[order[k]]);
        if (entries32) {
            put32(rom, entry + 28, file.unpacked != 0 ? stored : 0);
        } else {
            put32(rom, entry + 32, file.unpacked != 0 ? 4 : 5);
            put32(rom, entry + 36, stored);
        }
    }
    const uint8_t header[8] = {static_cast<uint8_t>(entries32 ? 'z' : 'f'), 's', 0x02, 0x05, 0, 0, 0, 0};
    put_bytes(rom, file_system, header);
    put32(rom, file_system + 8, static_cast<uint32_t>(table - file_system));
    put32(rom, file_system + 12, static_cast<uint32_t>(files.size()));
    if (rom.size() < table + entry_size * files.size())
        rom.resize(table + entry_size * files.size(), 0);
    return offsets;
}

} // namespace velmor_test::game_data
