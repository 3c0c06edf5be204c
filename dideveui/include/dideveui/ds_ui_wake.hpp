// Counts visible UI changes, so that the second screen knows to draw again.
#pragma once

#include <atomic>
#include <cstdint>

extern std::atomic<uint32_t> quarn_ds_ui_wakes;

extern "C" void quarn_ds_ui_wake();
