#include <velmor_test/synthetic_sections.hpp>

#include <algorithm>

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
    installed_ = true;
}

void velmor_test::SyntheticSections::load(uint32_t rom, uint32_t ram, uint32_t size) {
    load_overlays(rom, static_cast<int32_t>(ram), size);
    loaded_start_ = std::min<uint64_t>(loaded_start_, ram);
    loaded_end_ = std::max<uint64_t>(loaded_end_, uint64_t{ram} + size);
}

// One range over every copy covers each loaded section whole. The runtime
// then holds an empty table, never this one's records once they are freed: a
// later code load would look its sections up in them.
velmor_test::SyntheticSections::~SyntheticSections() {
    if (loaded_end_ > loaded_start_) {
        unload_overlays(static_cast<int32_t>(loaded_start_), static_cast<uint32_t>(loaded_end_ - loaded_start_));
    }
    if (installed_) {
        dideve::overlays::register_overlays({nullptr, 0, 0}, {nullptr, 0});
        dideve::overlays::init_overlays();
    }
}
