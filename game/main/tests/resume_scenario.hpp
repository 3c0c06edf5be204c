// Save states taken while screens wait, checked against a run that was
// never interrupted: a scenario's processes run on the real dispatcher with
// scripted port words, a snapshot is taken at one pass and put back passes
// later, and from there on every pass must see the same console RAM.
#pragma once

#include "main_console.hpp"
#include "process_snapshot.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace screen_test {

struct Scenario {
    std::function<void(main_test::MainConsole&)> setup;
    // The processes: entry (0 for the routine caller), argument block.
    std::vector<std::pair<uint32_t, uint32_t>> processes;
    // The port words at a pass: held (with directions) and pressed.
    std::function<std::pair<uint32_t, uint32_t>(uint32_t pass)> input;
    // The raw buttons of the ports at a pass, where a screen reads them.
    std::function<void(uint8_t* rdram, uint32_t pass)> raw_buttons;
    // What the screens have done by the last pass: a word and its value.
    std::pair<uint32_t, uint32_t> outcome;
};

// The run of a scenario for `passes` passes, with a snapshot taken and put
// back at the passes given.
main_test::GameRun play(const Scenario& scenario, std::optional<uint32_t> snapshot_at,
                        std::optional<uint32_t> restore_at, uint32_t passes);

// The reference run and one put back at `restore_at` from `snapshot_at`
// must see the same RAM at every pass.
void expect_resumed_run(const Scenario& scenario, uint32_t snapshot_at, uint32_t restore_at, uint32_t passes);

} // namespace screen_test
