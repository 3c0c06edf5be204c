// Decoding a 1 MiB code section, the first step of translating a mod's
// code: every word becomes an identity with its fields, and branches and
// jumps get their targets. Reports instructions per second.
#include <r4300_decoder/instruction.hpp>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// A section shaped like compiled game code: mostly immediates, loads and
// stores, register arithmetic, then branches, calls and some float work.
std::vector<uint8_t> code_section(std::size_t bytes) {
    struct Shape {
        uint32_t bits;
        uint32_t random_mask;
        int weight;
    };
    const Shape shapes[] = {
        {0x24000000, 0x03FFFFFF, 14}, // addiu
        {0x8C000000, 0x03FFFFFF, 14}, // lw
        {0xAC000000, 0x03FFFFFF, 10}, // sw
        {0x3C000000, 0x001FFFFF, 6},  // lui
        {0x00000021, 0x03FFF800, 8},  // addu
        {0x00000025, 0x03FFF800, 5},  // or
        {0x00000000, 0x001FFFC0, 6},  // sll (and nop)
        {0x10000000, 0x03FFFFFF, 5},  // beq
        {0x14000000, 0x03FFFFFF, 5},  // bne
        {0x0C000000, 0x03FFFFFF, 5},  // jal
        {0x03E00008, 0x00000000, 3},  // jr ra
        {0x90000000, 0x03FFFFFF, 4},  // lbu
        {0xA0000000, 0x03FFFFFF, 3},  // sb
        {0xC4000000, 0x03FFFFFF, 3},  // lwc1
        {0x46000000, 0x001FFFC0, 2},  // add.s
        {0x46000002, 0x001FFFC0, 2},  // mul.s
        {0x2C000000, 0x03FFFFFF, 2},  // sltiu
        {0x00000018, 0x03FF0000, 1},  // mult
        {0x00000012, 0x0000F800, 1},  // mflo
    };
    std::vector<int> weights;
    for (const Shape& shape : shapes) {
        weights.push_back(shape.weight);
    }
    std::mt19937 random(64);
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    std::vector<uint8_t> section;
    section.reserve(bytes);
    while (section.size() < bytes) {
        const Shape& shape = shapes[pick(random)];
        const uint32_t word = shape.bits | (static_cast<uint32_t>(random()) & shape.random_mask);
        for (int shift = 24; shift >= 0; shift -= 8) {
            section.push_back(static_cast<uint8_t>(word >> shift));
        }
    }
    return section;
}

void BM_DecodeCodeSection(benchmark::State& state) {
    const std::vector<uint8_t> section = code_section(1 << 20);
    const std::size_t words = section.size() / 4;
    constexpr uint32_t vram = 0x80400000;
    for (auto _ : state) {
        uint64_t summary = 0;
        for (std::size_t i = 0; i < words; i++) {
            const uint8_t* at = section.data() + 4 * i;
            const uint32_t word = static_cast<uint32_t>(at[0]) << 24 | static_cast<uint32_t>(at[1]) << 16 |
                                  static_cast<uint32_t>(at[2]) << 8 | at[3];
            const r4300::Instruction instruction(word, vram + static_cast<uint32_t>(4 * i));
            summary += static_cast<uint64_t>(instruction.id()) + instruction.branch_target();
        }
        benchmark::DoNotOptimize(summary);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(words));
    state.SetLabel("items: instructions");
}
BENCHMARK(BM_DecodeCodeSection)->Unit(benchmark::kMillisecond);

} // namespace
