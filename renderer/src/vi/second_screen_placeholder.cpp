/*
 * Defines the second-screen settings as atomics, with their starting values.
 */
#include "lantern/vi/lantern_second_screen_placeholder.hpp"

std::atomic<int32_t> quarn_ds_mode{0};
std::atomic<float> quarn_ds_split{0.5f};
std::atomic<int32_t> quarn_ds_second_on_top{0};
std::atomic<float> quarn_ds_first_width{1.0f};
