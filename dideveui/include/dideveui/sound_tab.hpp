// The Sound settings tab: the main volume, which the audio output reads.
// The getters throw std::runtime_error until create_sound_tab has run.
#pragma once

#include <dideve/config/config.hpp>

#include <string>

namespace dideveui::config {

namespace sound {
inline const std::string id = "sound";
inline const std::string tab_name = "Sound";
namespace options {
inline const std::string main_volume = "main_volume";
} // namespace options

// 0 to 100.
double get_main_volume();
} // namespace sound

dideve::config::Config& create_sound_tab(const std::string& tab_name);
dideve::config::Config& get_sound_config();

template <typename T>
T get_sound_config_number_value(const std::string& option_id) {
    return static_cast<T>(std::get<double>(get_sound_config().get_option_value(option_id)));
}

} // namespace dideveui::config
