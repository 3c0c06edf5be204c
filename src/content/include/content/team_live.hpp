// Single fields of the teams read and changed directly in console RAM, in
// the layout in force, and of the match's copies of the two playing teams
// (side k = 0 or 1). Every art id goes in as the game's art word; every text
// read stops at its first zero byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarn::teamdata::live {

uint16_t uniform_part(uint8_t* rdram, int slot, int part, int side);
void set_uniform_part(uint8_t* rdram, int slot, int part, int side, uint16_t id);
// Kind 1 is the team record's logo; kind 0 the small logo and any other kind
// the win image, which only the moved layout keeps per slot (elsewhere they
// read 0 and are not written).
uint16_t art(uint8_t* rdram, int slot, int kind);
void set_art(uint8_t* rdram, int slot, int kind, uint16_t id);
std::string list_name(uint8_t* rdram, int slot);
void set_list_name(uint8_t* rdram, int slot, std::string_view text);
std::string city(uint8_t* rdram, int slot);
std::string abbr(uint8_t* rdram, int slot);
void set_abbr(uint8_t* rdram, int slot, std::string_view text);
uint32_t cpu_skill(uint8_t* rdram, int slot);
uint32_t skin(uint8_t* rdram, int slot, int player);
void set_skin(uint8_t* rdram, int slot, int player, uint32_t value);

// Whether match copy k points at a player table in console RAM.
bool has_copy(uint8_t* rdram, int k);
// The uniform of the slot that side k shows; a slot outside the layout
// reads 0 and is not written.
uint16_t copy_uniform_part(uint8_t* rdram, int k, int part, int side);
void set_copy_uniform_part(uint8_t* rdram, int k, int part, int side, uint16_t id);
void set_copy_abbr(uint8_t* rdram, int k, std::string_view text);
// The same text as the copy's nickname and city.
void set_copy_names(uint8_t* rdram, int k, std::string_view text);
void set_copy_art(uint8_t* rdram, int k, int kind, uint16_t id);
// Players of a copy whose player table fails `has_copy` read empty and are
// not written.
std::string copy_last(uint8_t* rdram, int k, int player);
void set_copy_last(uint8_t* rdram, int k, int player, std::string_view text);
void clear_copy_call(uint8_t* rdram, int k, int player);
void set_copy_number(uint8_t* rdram, int k, int player, int number);
void set_copy_heavy(uint8_t* rdram, int k, int player, int heavy);
void set_copy_skin(uint8_t* rdram, int k, int player, int skin);

} // namespace quarn::teamdata::live
