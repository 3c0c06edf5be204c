// Stands in for the presentation's count of UI changes until the
// second-screen presentation is built; it counts, and nothing reads it yet.
#include <dideveui/ds_ui_wake.hpp>

std::atomic<uint32_t> quarn_ds_ui_wakes{0};

extern "C" void quarn_ds_ui_wake() { quarn_ds_ui_wakes.fetch_add(1, std::memory_order_relaxed); }
