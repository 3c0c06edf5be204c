// The live commands that have a file of their own.
#pragma once

#include <quarn/dev_neighbours.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace quarn {

// "PEEK address [count]" and "POKE8/16/32 address value", as words of the
// line; nothing happens while console RAM is unknown.
void peek_console_ram(uint8_t* rdram, const std::vector<std::string>& words, size_t number);
void poke_console_ram(uint8_t* rdram, const std::vector<std::string>& words, size_t number);

// Applies one "key=value" graphics option of the "GFX" command.
void set_graphics_option(const DevNeighbours& neighbours, const std::string& key, const std::string& value);

// Pushes a press and release of a named key into SDL's event queue.
void push_key(const std::string& name);

} // namespace quarn
