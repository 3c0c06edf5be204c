#include <quarn/game_services.hpp>

#include <boot/functions.hpp>
#include <main_segment/functions.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_b/functions.hpp>
#include <ovl_c/functions.hpp>
#include <stadiums/functions.hpp>

#include <array>
#include <span>
#include <vector>

namespace {

// The ten code sections in ROM order, numbered by their place here: boot,
// main, the three overlays that share one address, then the five stadiums.
std::vector<game_code::Section> section_sources() {
    std::vector<game_code::Section> sources = {
        boot::section(), main_segment::section(), ovl_a::section(), ovl_b::section(), ovl_c::section(),
    };
    for (const game_code::Section& stadium : stadiums::sections())
        sources.push_back(stadium);
    return sources;
}

// Each function spans the bytes up to the next one, the last up to the
// section's end.
std::vector<FuncEntry> function_entries(const game_code::Section& section) {
    std::vector<FuncEntry> entries;
    for (size_t i = 0; i < section.functions.size(); ++i) {
        const uint32_t vram = section.functions[i].vram;
        const uint32_t end =
            i + 1 < section.functions.size() ? section.functions[i + 1].vram : section.ram + section.size;
        entries.push_back({section.functions[i].func, vram - section.ram, end - vram});
    }
    return entries;
}

struct GameSections {
    std::vector<std::vector<FuncEntry>> functions;
    std::vector<SectionTableEntry> table;
    // No overlay is loaded by id in this game.
    std::array<int, 1> overlays_by_index{-1};

    GameSections() {
        const std::vector<game_code::Section> sources = section_sources();
        functions.reserve(sources.size());
        for (size_t i = 0; i < sources.size(); ++i) {
            std::vector<FuncEntry>& entries = functions.emplace_back(function_entries(sources[i]));
            table.push_back(
                {sources[i].rom, sources[i].ram, sources[i].size, entries.data(), entries.size(), nullptr, 0, i});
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
