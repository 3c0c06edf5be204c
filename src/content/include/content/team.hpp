// One of the game's teams as a single value record. It mirrors the game's
// own data field for field (numbers as the game stores them, texts as
// zero-padded byte arrays that are not terminated when full), so that a team
// read from the game's tables and written back is unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quarn::teamdata {

using Text16 = std::array<uint8_t, 16>;
using Text32 = std::array<uint8_t, 32>;

struct Player {
    float scale = 0;    // body size
    uint8_t heavy = 0;  // 0 or 1
    uint8_t skin = 0;   // shade 0-5
    uint8_t number = 0; // two binary-coded decimal digits
    uint8_t call = 0;   // the announcer's call of the name; 0 for none
    Text16 last{};
    Text16 name2{};   // carried unchanged
    uint8_t misc = 0; // carried unchanged

    bool operator==(const Player&) const = default;
};

inline constexpr int player_slots = 16;
inline constexpr int uniform_parts = 10;

// Art entries, named as the 32nd team's file names them.
enum ArtEntry : int {
    art_small_logo = 0,
    art_logo = 1,
    art_title_city = 2,
    art_title_nick = 3,
    art_end_zone_1 = 4,
    art_end_zone_2 = 5,
    art_end_zone_3 = 6,
    art_win = 7,
    art_vs_left = 8,
};

// Nothing is range-checked: slots are 0-15, parts 0-9, sides 0 (home) and 1.
struct Team {
    std::string franchise; // the team's key; the game never sees it
    std::array<Player, player_slots> players{};
    std::array<uint16_t, 2 * uniform_parts> uniform{}; // part p of side s at p * 2 + s
    std::array<uint8_t, 27> cpu_off{};
    std::array<uint8_t, 9> cpu_def{};
    std::array<uint8_t, 5> ratings{}; // passing, rushing, linemen, defense, special teams
    uint8_t cpu_skill = 0;
    uint8_t selector = 0;
    float vs_pause = 0;
    std::array<uint16_t, 9> art{}; // by ArtEntry
    uint16_t vs_helmet_right = 0;
    Text32 nickname{};
    Text32 city{};
    Text16 select{};
    std::array<uint8_t, 4> abbr{};
    std::array<uint8_t, 4> tail4{}; // carried unchanged

    bool operator==(const Team&) const = default;

    std::string nickname_text() const;
    void set_nickname(std::string_view text);
    void set_city(std::string_view text);
    // Upper case, as the team-select list shows it.
    void set_select(std::string_view text);
    void set_abbr(std::string_view text);
    void set_rating(int index, int value) { ratings[index] = static_cast<uint8_t>(value); }
    void set_vs_pause(int pause) { vs_pause = static_cast<float>(pause); }
    // 30 big-endian values: the 20 uniform entries, art 0-8 and the right
    // VS helmet. Fewer than 60 bytes change nothing.
    void set_art(std::span<const uint8_t> bytes);
    uint16_t uniform_part(int part, int side) const { return uniform[part * 2 + side]; }
    void set_uniform_part(int part, int side, uint16_t id) { uniform[part * 2 + side] = id; }
    void set_cpu_skill(int skill) { cpu_skill = static_cast<uint8_t>(skill); }
    void set_vs_helmet_right(uint16_t id) { vs_helmet_right = id; }

    std::string last(int slot) const;
    void set_last(int slot, std::string_view text);
    // Kept as two decimal digits; hundreds are dropped.
    void set_number(int slot, int number);
    void set_scale(int slot, float scale) { players[slot].scale = scale; }
    void set_skin(int slot, int skin) { players[slot].skin = static_cast<uint8_t>(skin); }
    void set_heavy(int slot, int heavy) { players[slot].heavy = static_cast<uint8_t>(heavy); }
    // The announcer no longer calls the old name.
    void clear_call(int slot) { players[slot].call = 0; }
};

// Two decimal digits of a jersey number as the game stores them.
uint8_t number_digits(int number);

} // namespace quarn::teamdata
