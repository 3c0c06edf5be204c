// The mod symbol file ("mod_syms.bin"): the sections of a mod's code image
// ("mod_binary.bin"), the functions and relocations inside them, the mods it
// depends on, what it imports from them, the events it listens to and
// provides, the game functions it replaces or hooks and the functions it
// exports. Version 1, little-endian.
#pragma once

#include <D64Edorid/context.hpp>

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace D64Edorid {

enum class ModSymbolsError {
    Good = 0,
    NotASymbolFile = 1,      // fewer than 12 bytes, no data, or another magic
    UnsupportedVersion = 2,  // a version other than 1
    CorruptSymbolFile = 3,   // the body failed a check (a message was printed)
    FunctionOutOfBounds = 4, // a function reaches past the end of the code image
};

// Reads a symbol file and the code image it describes into `context`, which
// is replaced whatever the result; on any failure it is left empty.
// `reference_sections_by_vrom` maps the ROM address of each game section to
// its reference section index. Messages about a corrupt file go to standard
// output.
ModSymbolsError parse_mod_symbols(std::span<const uint8_t> symbol_data, std::span<const uint8_t> binary,
                                  const std::unordered_map<uint32_t, uint16_t>& reference_sections_by_vrom,
                                  Context& context);

// The version-1 symbol file of a context, whose functions are listed per
// section in `section_functions`; empty (after a message on standard output)
// when the context cannot be written.
std::vector<uint8_t> symbols_to_bin_v1(const Context& context);

} // namespace D64Edorid
