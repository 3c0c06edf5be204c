// A section table made up for a test: named sections at ROM and console
// addresses of the test's choosing, each listing native functions at offsets,
// registered with the runtime as the generated tables would be.
#pragma once

#include <dideve/overlays.hpp>

#include <cstdint>
#include <limits>
#include <deque>
#include <string>
#include <vector>

namespace velmor_test {

struct SyntheticFunction {
    uint32_t offset;
    dideve_func_t* func;
    uint32_t rom_size = 4;
};

class SyntheticSections {
public:
    SyntheticSections() = default;
    // Forgets every section this table loaded and, once installed, the table
    // itself, so that the next test starts from nothing loaded.
    ~SyntheticSections();
    SyntheticSections(const SyntheticSections&) = delete;
    SyntheticSections& operator=(const SyntheticSections&) = delete;

    // Returns the section's number. Sections must be added in ROM order.
    size_t add_section(uint32_t rom_addr, uint32_t ram_addr, uint32_t size, std::vector<SyntheticFunction> functions);

    // Hands the table to the runtime and rebuilds its lookup (no section
    // counts as loaded until a copy registers it).
    void install();

    // A code copy from ROM, as the game's overlay loads report it.
    void load(uint32_t rom, uint32_t ram, uint32_t size);

    const SectionTableEntry& section(size_t index) const { return table_[index]; }

private:
    uint64_t loaded_start_ = std::numeric_limits<uint64_t>::max();
    uint64_t loaded_end_ = 0;
    std::deque<std::vector<FuncEntry>> functions_;
    std::vector<SectionTableEntry> table_;
    std::vector<int> no_overlay_ids_{-1};
    bool installed_ = false;
};

} // namespace velmor_test
