// Stands in for the second screen's layout settings until the second screen
// lands: one screen, nothing split. Read on the present thread while other
// threads may write them, hence atomics.
#pragma once

#include <atomic>
#include <cstdint>

// 1 while both screens are drawn into one tall picture.
extern std::atomic<int32_t> quarn_ds_mode;
// Where the tall picture is split, as a fraction of its height.
extern std::atomic<float> quarn_ds_split;
extern std::atomic<int32_t> quarn_ds_second_on_top;
// The first screen's width as a fraction of the tall picture's.
extern std::atomic<float> quarn_ds_first_width;
