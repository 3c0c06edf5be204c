// Reader for the big-endian 32-bit MIPS ELF files that the test build links
// from assembled and compiled fixtures: sections with their bytes, symbols
// and the relocations that `ld -q` keeps.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmor_test {

struct ElfRelocation {
    uint32_t offset = 0; // address of the relocated word in a linked file
    uint8_t type = 0;    // MIPS relocation type (2 = 32, 4 = 26, 5 = HI16, 6 = LO16)
    uint32_t symbol = 0; // index into the symbol table
};

struct ElfSection {
    std::string name;
    uint32_t type = 0;
    uint32_t flags = 0;
    uint32_t address = 0;
    uint32_t size = 0;
    std::vector<uint8_t> bytes; // empty for sections without file contents (.bss)
    std::vector<ElfRelocation> relocations;

    bool is_allocated() const { return (flags & 2) != 0; }
    bool has_bits() const { return type != 8; }
};

struct ElfSymbol {
    std::string name;
    uint32_t value = 0;
    uint32_t size = 0;
    uint8_t type = 0;     // 0 none, 1 object, 2 function, 3 section
    uint16_t section = 0; // section index, or a special index (0xFFF1 absolute)

    bool is_function() const { return type == 2; }
};

class MipsElf {
public:
    // Throws std::runtime_error when the file is not a big-endian MIPS ELF.
    explicit MipsElf(const std::filesystem::path& path);

    const std::vector<ElfSection>& sections() const { return sections_; }
    const std::vector<ElfSymbol>& symbols() const { return symbols_; }
    const ElfSection* section(std::string_view name) const;
    std::optional<ElfSymbol> symbol(std::string_view name) const;
    // The functions of a section by ascending address.
    std::vector<ElfSymbol> functions_in(std::size_t section_index) const;

private:
    std::vector<ElfSection> sections_;
    std::vector<ElfSymbol> symbols_;
};

} // namespace velmor_test
