// Translator contexts built from linked MIPS fixtures, as the mod toolchain
// would describe them: one section per allocated ELF section, the functions
// of its symbol table, the relocations `ld -q` kept, and the code image.
#pragma once

#include <D64Edorid/context.hpp>

#include <r4300_decoder/instruction.hpp>

#include <velmor_test/mips_elf.hpp>

#include <span>
#include <string>
#include <vector>

namespace velmor_test {

// A section of the game that fixture code refers to by absolute address.
struct GameSection {
    uint32_t vrom;
    uint32_t vram;
    uint32_t size;
};

// Sections and functions in address order; `section_functions` lists each
// section's functions. Relocation targets inside the fixture become local
// targets, targets inside a game section reference targets (the game
// sections become the reference sections, in the order given).
D64Edorid::Context context_from_elf(const velmor_test::MipsElf& elf, std::span<const GameSection> game_sections = {});

std::size_t function_named(const D64Edorid::Context& context, const std::string& name);

// The function's words decoded at their addresses.
std::vector<r4300::Instruction> decode_function(const D64Edorid::Function& function);

} // namespace velmor_test
