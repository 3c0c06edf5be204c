#include <quarn/frame_stats.hpp>

#include <atomic>

namespace {

std::atomic<uint64_t> ui_ticks_total{0};
// Read for diagnostics from other threads (the crash report, the monitor);
// a torn read is impossible for a pointer, a stale one harmless.
std::atomic<const char*> ui_step_now{"start"};

} // namespace

void quarn::ui_tick() { ui_ticks_total++; }
uint64_t quarn::ui_ticks() { return ui_ticks_total; }

const char* quarn::ui_step(const char* name) {
    ui_step_now.store(name, std::memory_order_relaxed);
    return name;
}

const char* quarn::ui_step_name() { return ui_step_now.load(std::memory_order_relaxed); }
