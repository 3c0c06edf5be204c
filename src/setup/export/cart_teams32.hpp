// A cartridge with the 32nd team: the game's sixteen team tables move to a
// block that the boot loader copies into RAM freed from the game's heap,
// every instruction that reaches them is repointed, and the places that
// count to 31 count to 32. Team select steps through the teams A-Z, on 32-
// and 31-team cartridges alike.
#pragma once

#include "address_sites.hpp"

#include <content/engine32_tables.hpp>
#include <content/team_store.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quarn::cart {

// The block takes the top of the game's main heap, which shrinks by its size;
// the team tables lie packed at its start.
inline constexpr std::size_t table_block_size = engine32::cart::block_size;
inline constexpr uint32_t table_block_address = engine32::cart::block;
// The season engine's load block, filled when one goes in.
inline constexpr std::size_t season_load_block = 0x25B78;

// The address sites when the image's code is the code the 32-team changes
// were made for; nothing otherwise.
std::optional<std::vector<AddressSite>> teams32_check(std::span<const uint8_t> image);

// With the main segment in the scratch RAM: team 31 joins the game's list
// of teams, which ends with -1.
void join_team_list(uint8_t* scratch);
// With all three segments written in the cartridge layout: the block, with
// the clash matrix beside the tables.
std::vector<uint8_t> table_block(uint8_t* scratch, const teamdata::ClashMatrix& clash);

// Repoints the sites, shrinks the heap (further for the lean season
// engine), installs the boot loader and appends the block. Returns where
// the block starts in the image.
std::size_t move_team_tables(std::vector<uint8_t>& image, const std::vector<AddressSite>& sites, bool lean,
                             std::span<const uint8_t> block);

// `order` lists the team indices A-Z. The 32-team code goes into the block
// at `block_offset`; the 31-team code only where the game's own code is
// found, and it tells whether it went in.
void install_team_order_32(std::vector<uint8_t>& image, std::size_t block_offset, const std::vector<uint8_t>& order);
bool install_team_order_31(std::vector<uint8_t>& image, const std::vector<uint8_t>& order);

} // namespace quarn::cart
