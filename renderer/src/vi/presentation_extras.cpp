/*
 * Defines the shared presentation settings as atomics, so one thread can change them while another
 * draws. VIRenderer::render loads the edge trim and tall aspect values once a call; zero turns
 * either off.
 */
#include "lantern/vi/lantern_presentation_extras.hpp"

std::atomic<int32_t> quarn_edge_trim_px{0};
std::atomic<float> quarn_tall_aspect_on{0.0f};

std::atomic<int32_t> quarn_replay_enabled{0};
std::atomic<int32_t> quarn_replay_capture_on{0};
std::atomic<int32_t> quarn_replay_hold{0};
std::atomic<int32_t> quarn_replay_show{0};
std::atomic<int32_t> quarn_replay_frame{0};
std::atomic<int32_t> quarn_replay_mark_next{0};
std::atomic<int32_t> quarn_replay_width{480};
std::atomic<int32_t> quarn_replay_height{270};
std::atomic<int32_t> quarn_replay_length{160};
std::atomic<int32_t> quarn_replay_interval_ms{50};
std::atomic<int32_t> quarn_replay_keep_presenting_on{0};
