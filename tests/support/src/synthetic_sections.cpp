#include <velmor_test/synthetic_sections.hpp>

size_t velmor_test::SyntheticSections::add_section(uint32_t rom_addr, uint32_t ram_addr, uint32_t size,
                                                   std::vector<SyntheticFunction> functions) {
    std::vector<FuncEntry>& entries = functions_.emplace_back();
    for (const SyntheticFunction& function : functions) {
        entries.push_back(FuncEntry{function.func, function.offset, function.rom_size});
    }
    const size_t index = table_.size();
    table_.push_back(SectionTableEntry{rom_addr, ram_addr, size, entries.data(), entries.size(), nullptr, 0, index});
    return index;
}

void velmor_test::SyntheticSections::install() {
    dideve::overlays::register_overlays({table_.data(), table_.size(), table_.size()},
                                        {no_overlay_ids_.data(), no_overlay_ids_.size()});
    dideve::overlays::init_overlays();
}
