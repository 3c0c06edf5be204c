// Save states of screens run by the real dispatcher: a scenario's
// processes run twice, once through and once put back from a snapshot taken
// passes earlier; from the restore on every pass must see the console RAM
// of the run that was never interrupted.
#pragma once

#include "main_console.hpp"
#include "process_snapshot.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace main_test {

struct Scenario {
    std::function<void(MainConsole&)> setup;
    // The processes: entry (0 for the routine caller), argument block.
    std::vector<std::pair<uint32_t, uint32_t>> processes;
    // The port words at a pass: held (with directions) and pressed.
    std::function<std::pair<uint32_t, uint32_t>(uint32_t pass)> input;
    // The raw buttons of the ports at a pass, where a screen reads them.
    std::function<void(uint8_t* rdram, uint32_t pass)> raw_buttons;
    // What the screens have done by the last pass: a word and its value.
    std::pair<uint32_t, uint32_t> outcome;
    // A Controller Pak in port 0 (pak_test::prepare; the setup puts in its
    // contents) and the controllers' thread, started before the processes
    // and ended after the last pass, serving their pak requests. The port
    // words above stay the only controller input: no pad read is asked of
    // the thread, so it reads none.
    bool controllers = false;
};

// Runs the scenario's processes for `passes` passes, snapshotting and
// restoring at the passes given; `overlays` are loaded beside the front
// end's for the processes that live in them.
GameRun play(const Scenario& scenario, std::optional<uint32_t> snapshot_at, std::optional<uint32_t> restore_at,
             uint32_t passes, const std::vector<game_code::Section>& overlays = {});

// The reference run and one put back at `restore_at` from `snapshot_at`
// must see the same RAM at every pass.
void expect_resumed_run(const Scenario& scenario, uint32_t snapshot_at, uint32_t restore_at, uint32_t passes,
                        const std::vector<game_code::Section>& overlays = {});

// The same with the product's own save state: the readiness test must let
// the snapshot be taken, and the run put back by the product's restore must
// see the reference run's RAM at every pass.
void expect_product_state_run(const Scenario& scenario, uint32_t snapshot_at, uint32_t restore_at, uint32_t passes);

} // namespace main_test
