/*
 * Turns a linked MIPS ELF into the context that the translator works on. A first pass lays the
 * allocated sections out as one image, in address order, and records their functions; a second
 * pass turns each relocation into a section and an offset. Targets are read back from the
 * relocated bytes, and those in the game's sections become references by their index in
 * game_sections. The two helpers at the end find a function in the result and decode its words.
 */
#include <velmor_test/elf_context.hpp>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace velmor_test {

namespace {

// ELF's reserved section index for symbols whose value belongs to no section.
constexpr uint16_t absolute_section = 0xFFF1;

// The checked access throws when the word does not lie wholly within the bytes. That also catches
// a relocation below its section's start, because the unsigned subtraction in word_at then wraps
// to a huge offset.
uint32_t big_endian_word(const std::vector<uint8_t>& bytes, std::size_t offset) {
    return static_cast<uint32_t>(bytes.at(offset)) << 24 | static_cast<uint32_t>(bytes.at(offset + 1)) << 16 |
           static_cast<uint32_t>(bytes.at(offset + 2)) << 8 | bytes.at(offset + 3);
}

// The linked address a relocation refers to, read back from the relocated
// code or data. A high half pairs with the next low half of the same symbol,
// a low half with the last high half before it.
uint32_t relocated_target(const velmor_test::ElfSection& section, std::size_t index) {
    const auto& relocations = section.relocations;
    const velmor_test::ElfRelocation& relocation = relocations[index];
    const auto word_at = [&](uint32_t address) { return big_endian_word(section.bytes, address - section.address); };
    const uint32_t word = word_at(relocation.offset);
    // The low half is signed, so the high half is one more whenever the low half's top bit is set.
    // The address 0x80018000 is held as 0x8002 and 0x8000: 0x80020000 plus 0xFFFF8000 wraps to
    // 0x80018000.
    const auto low_half = [&](uint32_t w) { return static_cast<uint32_t>(static_cast<int16_t>(w & 0xFFFF)); };
    // The ELF numbers of R_MIPS_32, R_MIPS_26, R_MIPS_HI16 and R_MIPS_LO16, in that order.
    switch (relocation.type) {
    case 2:
        return word;
    case 4:
        // A jump holds 26 bits of word address and takes the top four bits from its delay slot's
        // address. At 0x80001000 the word 0x0C000480 gives 0x80000000 | 0x1200, which is
        // 0x80001200.
        return ((relocation.offset + 4) & 0xF0000000) | ((word & 0x03FFFFFF) << 2);
    case 5:
        for (std::size_t j = index + 1; j < relocations.size(); j++) {
            if (relocations[j].type == 6 && relocations[j].symbol == relocation.symbol) {
                return (word << 16) + low_half(word_at(relocations[j].offset));
            }
        }
        throw std::runtime_error("high half without a low half");
    case 6:
        for (std::size_t j = index; j-- > 0;) {
            if (relocations[j].type == 5 && relocations[j].symbol == relocation.symbol) {
                return (word_at(relocations[j].offset) << 16) + low_half(word);
            }
        }
        throw std::runtime_error("low half without a high half");
    default:
        throw std::runtime_error("unsupported relocation type " + std::to_string(relocation.type));
    }
}

} // namespace

D64Edorid::Context context_from_elf(const velmor_test::MipsElf& elf, std::span<const GameSection> game_sections) {
    D64Edorid::Context context;
    // Kept in the order of game_sections, since the relocations below use an index into that span
    // as the index of a reference section.
    for (const GameSection& game : game_sections) {
        context.reference_sections.push_back({game.vrom, false});
    }

    // Allocated, non-empty sections in address order; the image starts at
    // the lowest one.
    std::vector<std::size_t> elf_sections;
    for (std::size_t i = 0; i < elf.sections().size(); i++) {
        if (elf.sections()[i].is_allocated() && elf.sections()[i].size != 0) {
            elf_sections.push_back(i);
        }
    }
    std::sort(elf_sections.begin(), elf_sections.end(),
              [&](std::size_t a, std::size_t b) { return elf.sections()[a].address < elf.sections()[b].address; });
    if (elf_sections.empty()) {
        throw std::runtime_error("the fixture has no sections");
    }
    const uint32_t base = elf.sections()[elf_sections.front()].address;

    for (const std::size_t elf_index : elf_sections) {
        const velmor_test::ElfSection& elf_section = elf.sections()[elf_index];
        D64Edorid::Section section;
        section.rom_addr = elf_section.address - base;
        section.ram_addr = elf_section.address;
        section.name = elf_section.name;
        section.relocatable = true;
        if (elf_section.has_bits()) {
            section.size = elf_section.size;
            // The image grows to the end of this section, and a gap before it is filled with
            // zeros. With a base of 0x80001000, a section at 0x80001040 starts at 0x40. Sections
            // without bits add nothing themselves.
            context.rom.resize(section.rom_addr + section.size);
            std::copy(elf_section.bytes.begin(), elf_section.bytes.end(), context.rom.begin() + section.rom_addr);
        } else {
            section.bss_size = elf_section.size;
        }
        // Pushed before its functions are read, because they take size() - 1 as their section
        // index and back() as their list.
        context.sections.push_back(std::move(section));
        context.section_functions.emplace_back();

        for (const velmor_test::ElfSymbol& symbol : elf.functions_in(elf_index)) {
            D64Edorid::Function function;
            function.vram = symbol.value;
            function.rom = symbol.value - base;
            function.name = symbol.name;
            function.section_index = static_cast<uint16_t>(context.sections.size() - 1);
            // The symbol's size is in bytes and must be a multiple of 4, as the copy below moves
            // all of it into size / 4 words.
            function.words.resize(symbol.size / 4);
            std::memcpy(function.words.data(), elf_section.bytes.data() + (symbol.value - elf_section.address),
                        symbol.size);
            const std::size_t index = context.functions.size();
            context.functions_by_vram[function.vram].push_back(index);
            context.section_functions.back().push_back(index);
            context.functions.push_back(std::move(function));
        }
    }

    // Relocations, now that every section has its index.
    for (std::size_t s = 0; s < elf_sections.size(); s++) {
        const velmor_test::ElfSection& elf_section = elf.sections()[elf_sections[s]];
        for (std::size_t r = 0; r < elf_section.relocations.size(); r++) {
            const velmor_test::ElfRelocation& relocation = elf_section.relocations[r];
            const uint32_t target = relocated_target(elf_section, r);
            D64Edorid::Reloc reloc;
            reloc.address = relocation.offset;
            reloc.type = relocation.type;
            bool placed = false;
            // A target inside a section belongs to it; one just past a
            // section's end (an end symbol) to that section, unless the next
            // section starts there.
            if (elf.symbols().at(relocation.symbol).section != absolute_section) {
                // The first pass leaves section ends out and the second lets them in. If one
                // section covers 0x80001000 to 0x80001100 and the next starts at 0x80001100, that
                // address goes to the next one at offset 0; with no next section it goes to the
                // first at offset 0x100.
                for (const bool end_included : {false, true}) {
                    for (std::size_t t = 0; t < context.sections.size() && !placed; t++) {
                        const D64Edorid::Section& section = context.sections[t];
                        const uint32_t end = section.ram_addr + section.size + section.bss_size;
                        if (target >= section.ram_addr && (target < end || (end_included && target == end))) {
                            reloc.target_section = static_cast<uint16_t>(t);
                            reloc.target_section_offset = target - section.ram_addr;
                            placed = true;
                        }
                    }
                }
            }
            for (std::size_t g = 0; g < game_sections.size() && !placed; g++) {
                if (target >= game_sections[g].vram && target < game_sections[g].vram + game_sections[g].size) {
                    reloc.target_section = static_cast<uint16_t>(g);
                    reloc.target_section_offset = target - game_sections[g].vram;
                    // Marks target_section as an index into reference_sections; without it the
                    // index is one into the context's own sections.
                    reloc.reference_symbol = true;
                    placed = true;
                }
            }
            if (!placed) {
                throw std::runtime_error("relocation target outside every section");
            }
            context.sections[s].relocs.push_back(reloc);
        }
    }
    return context;
}

// Gives the index of the first function with this name, and throws rather than return a value that
// callers would have to check.
std::size_t function_named(const D64Edorid::Context& context, const std::string& name) {
    for (std::size_t i = 0; i < context.functions.size(); i++) {
        if (context.functions[i].name == name) {
            return i;
        }
    }
    throw std::runtime_error("no function " + name);
}

std::vector<r4300::Instruction> decode_function(const D64Edorid::Function& function) {
    std::vector<r4300::Instruction> instructions;
    instructions.reserve(function.words.size());
    for (std::size_t i = 0; i < function.words.size(); i++) {
        // The stored words keep the image's big-endian byte order.
        uint8_t bytes[4];
        std::memcpy(bytes, &function.words[i], 4);
        const uint32_t word = static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
                              static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
        // Each instruction is given its own address, as branch and jump targets depend on it.
        instructions.emplace_back(word, function.vram + static_cast<uint32_t>(4 * i));
    }
    return instructions;
}

} // namespace velmor_test
