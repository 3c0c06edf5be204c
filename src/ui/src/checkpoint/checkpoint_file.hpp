// checkpoint.bin: the state of a match in progress as the game's own words,
// written at the top of every play and read back when the same match is
// played again. Every access holds checkpoint_file_mutex().
#pragma once

#include <main_segment/names.hpp>
#include <ovl_a/names.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace quarn::checkpoint {

inline constexpr std::size_t header_size = 40;
inline constexpr std::size_t word_count = 98;
inline constexpr std::size_t file_size = header_size + 4 * word_count;
inline constexpr std::size_t kept_offset = 28;

// Console words a checkpoint names: the phase, the mode, the two sides'
// teams (team_id, then side B's), the clock, the period and the period
// scores.
using main_segment::game_phase;
inline constexpr uint32_t playing_phase = 2;
using main_segment::game_mode;
using main_segment::period_index;
using main_segment::period_points;
using main_segment::team_id;
using ovl_a::game_clock;

struct Checkpoint {
    uint32_t mode = 0;
    std::array<uint32_t, 2> teams{};
    uint32_t clock = 0;
    uint32_t kept = 0;
    std::array<std::string, 2> abbreviations;
    std::array<uint32_t, word_count> words{};

    uint32_t period() const { return words[0]; }
    // The sum of one side's seven period scores.
    int total(int side) const;
    // The same game mode and the same two teams as the match in console RAM.
    bool same_match(uint8_t* rdram) const;
};

std::mutex& file_mutex();
std::filesystem::path file_path();

// The file when it is whole and of this format, else nothing.
std::optional<Checkpoint> read_valid();
std::optional<Checkpoint> parse(const std::vector<uint8_t>& bytes);
// The running match as a file, not kept.
std::vector<uint8_t> build(uint8_t* rdram);
bool write(const std::vector<uint8_t>& bytes);
// Marks the file as kept by the user's choice.
void keep();
void discard();
// The checkpoint's words back at their console addresses.
void write_back(uint8_t* rdram, const Checkpoint& checkpoint);

// "SEA 14 - 7 DEN, 2nd quarter, 3:05 left"
std::string describe(const Checkpoint& checkpoint);
// The period word as the game names it, and its short form; a period
// outside the game's seven counts as the first.
std::string period_name(uint32_t period);
std::string short_period_name(uint32_t period);

} // namespace quarn::checkpoint
