// A code mod made from a linked MIPS fixture, as the mod toolchain would
// make one: the symbol file ("mod_syms.bin") and the code image
// ("mod_binary.bin"). Calls into the game go to game sections; imports and
// events are calls to absolute addresses in two made-up ranges, one word
// per import or event in the order they are declared here.
#pragma once

#include <D64Edorid/context.hpp>

#include <velmor_test/elf_context.hpp>
#include <velmor_test/mips_elf.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velmor_test {

// Where a fixture's calls of imports and events point.
inline constexpr uint32_t import_call_base = 0x81F00000;
inline constexpr uint32_t event_call_base = 0x81F10000;

class ModCodeFixture {
public:
    ModCodeFixture(const MipsElf& elf, std::span<const GameSection> game_sections);

    // The mod's dependencies, "*" and "." included, in the order first named.
    void add_import(const std::string& dependency, const std::string& name);
    void add_event(const std::string& name);
    void add_callback(const std::string& dependency, const std::string& event, const std::string& function);
    // Exports the function under `export_name` (its name from then on).
    void export_function(const std::string& function, const std::string& export_name);
    void add_hook(const std::string& function, uint32_t section_rom, uint32_t vram, bool at_return);
    void add_replacement(const std::string& function, uint32_t section_rom, uint32_t vram, bool force = false);

    std::vector<uint8_t> symbol_file() const;
    const std::vector<uint8_t>& binary() const { return context_.rom; }
    const D64Edorid::Context& context() const { return context_; }
    // For tests that damage the file.
    D64Edorid::Context& context() { return context_; }

private:
    std::size_t dependency(const std::string& name);
    uint32_t function_index(const std::string& name) const;

    D64Edorid::Context context_;
};

} // namespace velmor_test
