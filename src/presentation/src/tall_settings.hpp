// The tall view's settings: named floats that the development command file,
// a settings file named by QUARN_TALL and the two-screen dials change while
// the game runs.
#pragma once

#include <atomic>
#include <string>

namespace quarn::tall {

struct Settings {
    std::atomic<float> k{2.0f};
    std::atomic<float> shift{0.4f};
    std::atomic<float> eye_lift{0};
    std::atomic<float> back{0};
    std::atomic<float> look{0};
    std::atomic<float> far_plane{6000};
    std::atomic<float> score_bottom{0};
    std::atomic<float> auto_on{1};
    std::atomic<float> pitch_line{35};
    std::atomic<float> pitch_read{45};
    std::atomic<float> pitch_carry{35};
    std::atomic<float> dist_near{165};
    std::atomic<float> dist_wide{320};
    std::atomic<float> dist_hold{170};
    std::atomic<float> mark_height{18};
    std::atomic<float> tilt{0.65f};
    std::atomic<float> banner_drop{0.12f};
    std::atomic<float> zoom{1.15f};
    std::atomic<float> sky_limit{28};
    std::atomic<float> log_sprites{0};
    std::atomic<float> wide_out{0};
    std::atomic<float> wide_in{0.025f};
    std::atomic<float> result_dx{0};
    std::atomic<float> result_line{280};
    std::atomic<float> panel_lift{-29};
    std::atomic<float> msg_up{10};
    std::atomic<float> pause_up{-3};
    std::atomic<float> panel_low{0};
    std::atomic<float> panel_low_y{-28};
    std::atomic<float> meter_mode{0};
    std::atomic<float> score_lift{8};
    std::atomic<float> panel_words{0};
    std::atomic<float> card{0};
    std::atomic<float> across{1.0f};
    std::atomic<float> sky_fit{0};
};

Settings& settings();
// Sets the named setting; false for a name the view does not know.
bool set_named(const std::string& name, float value);
// Applies "name value" lines of a settings file until one does not read.
void read_settings_file(const std::string& path);

} // namespace quarn::tall
