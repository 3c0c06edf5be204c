// get_function sits on the path of every indirect call of the game: one hash
// lookup by console address, here over a boot-segment-sized section.
#include <velmor_test/synthetic_sections.hpp>

#include <dideve/overlays.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Gives every entry a valid target; the benchmark looks it up but does not call it.
void game_function(uint8_t*, dideve_context*) {}

void BM_GetFunction(benchmark::State& state) {
    constexpr uint32_t functions = 665;
    constexpr uint32_t spacing = 0x40;
    std::vector<velmor_test::SyntheticFunction> entries;
    for (uint32_t i = 0; i < functions; ++i) {
        entries.push_back({i * spacing, game_function});
    }
    velmor_test::SyntheticSections sections;
    // 665 functions 0x40 bytes apart fill 0xA620 bytes, so the last starts at 0x8000AA00.
    sections.add_section(0x1000, 0x80000400, functions * spacing, std::move(entries));
    sections.install();
    sections.load(0x1000, 0x80000400, functions * spacing);

    std::vector<int32_t> addresses;
    for (uint32_t i = 0; i < functions; ++i) {
        // The same addresses as registered above, so each lookup finds a function.
        addresses.push_back(static_cast<int32_t>(0x80000400 + i * spacing));
    }
    // Shuffled so that lookups do not walk the section in order; the fixed seed repeats the order
    // in every run.
    std::shuffle(addresses.begin(), addresses.end(), std::mt19937(2000));

    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(get_function(addresses[next]));
        // Wraps by comparison, which keeps a division out of the timed loop.
        next = next + 1 == addresses.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetFunction);

} // namespace
