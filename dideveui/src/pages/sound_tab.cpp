/*
 * Registers the sound tab with its main volume option and reads that value back. A flag raised by
 * create_sound_tab guards get_sound_config.
 */
#include <dideveui/config_modal.hpp>
#include <dideveui/sound_tab.hpp>

#include <atomic>
#include <stdexcept>

namespace dideveui::config {

namespace {

std::atomic<bool> sound_created{false};

} // namespace

dideve::config::Config& create_sound_tab(const std::string& tab_name) {
    sound_created = true;
    dideve::config::Config& config = create_config_tab(tab_name, sound::id, false);
    config.add_percent_number_option(sound::options::main_volume, "Main Volume",
                                     "Controls the main volume of the game.", 100);
    return config;
}

dideve::config::Config& get_sound_config() {
    // Reading the config before create_sound_tab has run is a caller's mistake, so it throws here
    // instead of looking up the id.
    if (!sound_created)
        throw std::runtime_error("sound config has not been created yet. Call create_sound_tab() first.");
    return get_config(sound::id);
}

double sound::get_main_volume() { return get_sound_config_number_value<double>(options::main_volume); }

} // namespace dideveui::config
