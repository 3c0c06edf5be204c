// A renderer state over some console memory with the records it writes
// into (the workload and present queues, the configurations, the
// interpreter) and no GPU, so no texture cache: what the tests and the fuzz
// target drive. No thread consumes the queues, so they are stopped: a full
// ring is passed over instead of waited for.
#pragma once

#include <lantern/config/lantern_configuration.hpp>
#include <lantern/frames/lantern_present_queue.hpp>
#include <lantern/frames/lantern_workload_queue.hpp>
#include <lantern/interpreter/lantern_interpreter.hpp>
#include <lantern/rdp/lantern_rdp.hpp>
#include <lantern/rsp/lantern_rsp.hpp>
#include <lantern/state/lantern_state.hpp>

#include <cstdint>

namespace lantern_test {

inline void noInterrupts() {}

struct OfflineRenderer {
    uint32_t miInterrupts = 0;
    Lantern::WorkloadQueue workloadQueue;
    Lantern::PresentQueue presentQueue;
    Lantern::UserConfiguration userConfig;
    Lantern::EmulatorConfiguration emulatorConfig;
    Lantern::EnhancementConfiguration enhancementConfig;
    Lantern::Interpreter interpreter;
    Lantern::State state;

    OfflineRenderer(uint8_t* rdram, uint64_t rdramSize) : state(rdram, rdramSize, &miInterrupts, &noInterrupts) {
        Lantern::State::External& ext = state.ext;
        ext.interpreter = &interpreter;
        ext.workloadQueue = &workloadQueue;
        ext.presentQueue = &presentQueue;
        workloadQueue.stop();
        ext.userConfig = &userConfig;
        ext.emulatorConfig = &emulatorConfig;
        ext.enhancementConfig = &enhancementConfig;
        interpreter.setup(&state);
        state.rdp->setGBI();
    }

    Lantern::RSP& rsp() { return *state.rsp; }
    Lantern::RDP& rdp() { return *state.rdp; }
    Lantern::Workload& workload() { return state.currentWorkload(); }
    Lantern::DrawData& drawData() { return workload().drawData; }
};

} // namespace lantern_test
