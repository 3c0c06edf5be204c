#include <quarn/game_services.hpp>

#include <boot/functions.hpp>
#include <boot/names.hpp>
#include <boot/neighbours.hpp>
#include <main_segment/functions.hpp>

#include <array>
#include <span>
#include <vector>

namespace {

struct SectionSource {
    uint32_t rom;
    uint32_t ram;
    uint32_t size;
    std::span<const boot::BootFunction> functions;
};

// Each function spans the bytes up to the next one, the last up to the
// section's end.
std::vector<FuncEntry> function_entries(const SectionSource& section) {
    std::vector<FuncEntry> entries;
    for (size_t i = 0; i < section.functions.size(); ++i) {
        const uint32_t vram = section.functions[i].vram;
        const uint32_t end = i + 1 < section.functions.size() ? section.functions[i + 1].vram : section.ram + section.size;
        entries.push_back({section.functions[i].func, vram - section.ram, end - vram});
    }
    return entries;
}

struct GameSections {
    std::array<std::vector<FuncEntry>, 2> functions;
    std::array<SectionTableEntry, 2> table{};
    // No overlay is loaded by id in this game.
    std::array<int, 1> overlays_by_index{-1};

    GameSections() {
        const SectionSource sources[] = {
            {boot::section_rom, boot::section_ram, boot::section_size, boot::section_functions()},
            {main_segment::section_rom, main_segment::section_ram, main_segment::section_size,
             main_segment::section_functions()},
        };
        for (size_t i = 0; i < table.size(); ++i) {
            functions[i] = function_entries(sources[i]);
            table[i] = {sources[i].rom, sources[i].ram, sources[i].size, functions[i].data(), functions[i].size(),
                        nullptr, 0, i};
        }
    }
};

// Built on first use; the runtime keeps pointers into it for the whole run.
GameSections& game_sections() {
    static GameSections sections;
    return sections;
}

} // namespace

SectionTableEntry* quarn::game_section_table() { return game_sections().table.data(); }
size_t quarn::game_section_count() { return game_sections().table.size(); }
int* quarn::game_overlays_by_index() { return game_sections().overlays_by_index.data(); }
size_t quarn::game_overlay_count() { return game_sections().overlays_by_index.size(); }
