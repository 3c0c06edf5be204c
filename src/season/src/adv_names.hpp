// The division and week names the patched season screens draw, in console
// RAM above the game's 4 MB.
#pragma once

#include <content/season_data.hpp>
#include <main_segment/names.hpp>

#include <cstdint>
#include <string>

namespace quarn::adv_names {

// The pointers to each division's and each week's name, and the strings.
using main_segment::season_division_names;
using main_segment::season_name_strings;
using main_segment::season_week_names;
inline constexpr uint32_t name_count = 8 + 22;
// Every name fits 31 bytes and its end, so the strings never pass this.
inline constexpr uint32_t longest_name = 31;
inline constexpr uint32_t strings_end = season_name_strings + name_count * (longest_name + 1);

// A division's shown name: after its first space, in capitals, printable
// characters only, at most 31 bytes cut between characters.
std::string division_name(const std::string& season_name);
void write(uint8_t* rdram, const SeasonData& season);

} // namespace quarn::adv_names
