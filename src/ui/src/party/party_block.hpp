// The game's tournament block as a party makes it: the players' records and
// the bracket tree, the same 568 bytes in console RAM, in memory and in
// tournament.bin.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quarn::party {

using Block = std::vector<uint8_t>;

inline constexpr std::size_t block_size = 568;
inline constexpr std::size_t min_players = 2;
inline constexpr std::size_t max_players = 8;

// The typed names as the game can print them: split at commas, upper case,
// only characters its font draws, at most 9 each; empty parts dropped.
std::vector<std::string> parse_names(const std::string& typed);
// A bracket of the names, the players placed on its leaves in `order`.
Block build_image(const std::vector<std::string>& names, bool best_of_three, const std::vector<int>& order);
// Whether a block read from outside is one the game and the standings can
// use: its size, its count, its tree and zero-ended names.
bool valid_file_block(const Block& block);
std::string standings_text(const Block& block);

std::filesystem::path file_path();
// tournament.bin when it is a valid block, else empty.
Block read_file();
void save_image(const Block& block);

} // namespace quarn::party
