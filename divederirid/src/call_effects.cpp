#include <divederirid/threads.hpp>

#include <atomic>

namespace {

// Set once the save states are in use; read on the game threads.
constinit std::atomic<divederirid::call_effect_hook_t> call_effect_hook{nullptr};

} // namespace

void divederirid::set_call_effect_hook(call_effect_hook_t hook) {
    call_effect_hook.store(hook, std::memory_order_relaxed);
}

void divederirid::note_call_took_effect() {
    if (const call_effect_hook_t hook = call_effect_hook.load(std::memory_order_relaxed))
        hook();
}
