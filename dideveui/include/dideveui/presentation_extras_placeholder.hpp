// Stands in for the switch the two-screen view sets until that view lands:
// the panel stays on the second screen. It is written by the view and read
// on the present thread, hence an atomic.
#pragma once

#include <atomic>
#include <cstdint>

// Non-zero while the two-screen panel is drawn on the main screen and the
// second screen shows the icon layer.
extern std::atomic<int32_t> quarn_ds_panel_first;
