/*
 * Builds a mod's context from an ELF fixture, lets a test add the records that go with its code,
 * and writes the result as a symbol file. The fixture's calls to imports and events are linked
 * into two address ranges of their own, and the constructor turns relocations into those ranges
 * into symbol indexes. The methods that take a function look it up by its current name and throw
 * if there is none.
 */
#include <velmor_test/mod_code_fixture.hpp>

#include <D64Edorid/mod_symbols.hpp>

#include <stdexcept>

namespace velmor_test {

namespace {

// At 4 bytes for each symbol, a range has room for 64 imports or events.
constexpr uint32_t call_range_size = 0x100;

// The two call ranges join the game sections as sections of their own; their
// relocations become import and event references, and the sections go.
std::vector<GameSection> with_call_ranges(std::span<const GameSection> game_sections) {
    std::vector<GameSection> sections(game_sections.begin(), game_sections.end());
    sections.push_back({0xFFFFF000, import_call_base, call_range_size});
    sections.push_back({0xFFFFF100, event_call_base, call_range_size});
    return sections;
}

} // namespace

ModCodeFixture::ModCodeFixture(const MipsElf& elf, std::span<const GameSection> game_sections)
    : context_(context_from_elf(elf, with_call_ranges(game_sections))) {
    // These indexes rest on the order in which with_call_ranges appends the ranges: after three
    // game sections, imports are 3 and events 4.
    const uint16_t imports = static_cast<uint16_t>(game_sections.size());
    const uint16_t events = static_cast<uint16_t>(imports + 1);
    for (D64Edorid::Section& section : context_.sections) {
        for (D64Edorid::Reloc& reloc : section.relocs) {
            if (!reloc.reference_symbol || (reloc.target_section != imports && reloc.target_section != events)) {
                continue;
            }
            // The place in the range is the symbol's number: a call to 8 bytes past the base means
            // symbol 2.
            reloc.symbol_index = reloc.target_section_offset / 4;
            reloc.target_section = reloc.target_section == imports ? D64Edorid::SectionImport : D64Edorid::SectionEvent;
            reloc.target_section_offset = 0;
        }
    }
    // No relocation refers to the two appended ranges any more, so they can go. They were last, so
    // the game sections keep their indexes.
    context_.reference_sections.resize(game_sections.size());
}

std::size_t ModCodeFixture::dependency(const std::string& name) {
    context_.add_dependency(name);
    return context_.dependencies_by_name.at(name);
}

uint32_t ModCodeFixture::function_index(const std::string& name) const {
    return static_cast<uint32_t>(function_named(context_, name));
}

void ModCodeFixture::add_import(const std::string& dependency_name, const std::string& name) {
    context_.add_import_symbol(name, dependency(dependency_name));
}

void ModCodeFixture::add_event(const std::string& name) { context_.add_event_symbol(name); }

void ModCodeFixture::add_callback(const std::string& dependency_name, const std::string& event,
                                  const std::string& function) {
    // Filled in by add_dependency_event, and needed by add_callback after it.
    std::size_t event_index = 0;
    context_.add_dependency_event(event, dependency(dependency_name), event_index);
    context_.add_callback(event_index, function_index(function));
}

// The function itself is renamed, so later calls on this fixture must use export_name to find it.
void ModCodeFixture::export_function(const std::string& function, const std::string& export_name) {
    const uint32_t index = function_index(function);
    context_.functions[index].name = export_name;
    context_.exported_funcs.push_back(index);
}

void ModCodeFixture::add_hook(const std::string& function, uint32_t section_rom, uint32_t vram, bool at_return) {
    context_.hooks.push_back({function_index(function), section_rom, vram, at_return ? 1u : 0u});
}

void ModCodeFixture::add_replacement(const std::string& function, uint32_t section_rom, uint32_t vram, bool force) {
    context_.replacements.push_back({function_index(function), section_rom, vram, force ? 1u : 0u});
}

std::vector<uint8_t> ModCodeFixture::symbol_file() const {
    std::vector<uint8_t> file = D64Edorid::symbols_to_bin_v1(context_);
    // An empty result counts as failure, so a test never goes on with an empty file.
    if (file.empty()) {
        throw std::runtime_error("the fixture's symbol file could not be written");
    }
    return file;
}

} // namespace velmor_test
