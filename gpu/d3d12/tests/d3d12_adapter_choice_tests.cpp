/*
 * Plays the part of an adapter enumeration: made-up candidates go one by one into a
 * D3D12AdapterChoice, and its verdicts decide what is recorded and when the loop ends. An exact
 * name match ends it at once, and until then the adapter with the most memory holds the choice. A
 * choice remembers what it was offered before, so each scenario starts with a new one.
 */
#include "gpu/d3d12/d3d12_adapter_choice.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gpu::D3D12AdapterCandidate;
using gpu::D3D12AdapterChoice;
using gpu::D3D12AdapterVerdict;

struct Scenario {
    const char* what;
    std::string preferred;
    std::vector<D3D12AdapterCandidate> adapters;
    // The adapter that ends chosen, and how many were offered before the
    // enumeration stopped.
    size_t chosen;
    size_t offered;
};

constexpr uint64_t MiB = 1024 * 1024;

TEST(D3D12AdapterChoice, PicksThePreferredAdapterOrTheOneWithMostMemory) {
    const Scenario scenarios[] = {
        {"no match: most memory wins", "Absent", {{"A", 256 * MiB}, {"B", 4096 * MiB}, {"C", 1024 * MiB}}, 1, 3},
        {"equal memory: the first stays", "", {{"A", 512 * MiB}, {"B", 512 * MiB}}, 0, 2},
        {"empty preferred name never matches a named adapter", "", {{"A", 1024 * MiB}, {"B", 64 * MiB}}, 0, 2},
        {"a match after a larger adapter wins and stops",
         "Small",
         {{"Big", 8192 * MiB}, {"Small", 128 * MiB}, {"Bigger", 16384 * MiB}},
         1,
         2},
        {"a match first stops at once", "A", {{"A", 1 * MiB}, {"B", 8192 * MiB}}, 0, 1},
        {"names match byte for byte only", "gpu", {{"GPU", 2048 * MiB}, {"gpu ", 4096 * MiB}}, 1, 2},
        {"two empty names match", "", {{"A", 2048 * MiB}, {"", 1 * MiB}, {"C", 4096 * MiB}}, 1, 2},
    };
    for (const Scenario& scenario : scenarios) {
        D3D12AdapterChoice choice(scenario.preferred);
        // SIZE_MAX is no index in these lists, so a run in which no adapter is accepted can't pass
        // for a choice of adapter 0.
        size_t chosen = SIZE_MAX;
        size_t offered = 0;
        for (size_t i = 0; i < scenario.adapters.size(); i++) {
            offered++;
            const D3D12AdapterVerdict verdict = choice.offer(scenario.adapters[i]);
            // A later acceptance replaces an earlier one. With 256, 4096 and 1024 MiB, A sets 0, B
            // sets 1 and C is rejected, which leaves 1.
            if (verdict != D3D12AdapterVerdict::REJECTED) {
                chosen = i;
            }
            // Tested after the index is recorded, since the candidate that ends the search is
            // itself the chosen one.
            if (verdict == D3D12AdapterVerdict::ACCEPTED_AND_DONE) {
                break;
            }
        }
        EXPECT_TRUE(choice.hasChoice()) << scenario.what;
        EXPECT_EQ(chosen, scenario.chosen) << scenario.what;
        EXPECT_EQ(offered, scenario.offered) << scenario.what;
    }
}

TEST(D3D12AdapterChoice, NoCandidateLeavesNoChoice) {
    D3D12AdapterChoice choice("Anything");
    EXPECT_FALSE(choice.hasChoice());
}

} // namespace
