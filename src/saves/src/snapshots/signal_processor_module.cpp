#include <saves/state_modules.hpp>

#include <dideve/rsp.hpp>

namespace quarn {

// The signal processor's data memory outlives its tasks, as the console's
// does: a task reads what the last one left there. A state carries it, so
// the first task after a load starts from what the saved run's task saw.
struct SignalProcessorModule {
    SignalProcessorModule() { savestate_register_pod("rsp_data_memory", &dideve::rsp::dmem); }
};

} // namespace quarn

extern "C" {
quarn::SignalProcessorModule quarn_signal_processor_module;
}
