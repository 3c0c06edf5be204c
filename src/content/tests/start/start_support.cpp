#include "start_support.hpp"

#include <dideveui/config_modal.hpp>

namespace content_test {

namespace {

dideve::config::Config& rules() {
    if (dideve::config::Config* found = dideveui::config::find_config("rules"))
        return *found;
    dideve::config::Config& config = dideveui::config::create_config_tab("Rules", "rules", false);
    config.add_bool_option("uniform_picker", "Uniform Picker", "", true);
    config.add_enum_option("cpu_uniforms", "Unpicked Uniforms", "",
                           {{1, "current", "2026"}, {0, "default", "1999"}, {2, "surprise", "Random"}}, 1);
    return config;
}

} // namespace

void set_unpicked(int mode) { rules().update_option_value("cpu_uniforms", static_cast<uint32_t>(mode)); }

void set_uniform_picker(bool on) { rules().update_option_value("uniform_picker", on); }

void put_ram_file_count(velmor_test::ConsoleRam& ram, uint32_t count) {
    constexpr uint32_t header = 0x80100000;
    ram.write_word(0x8005BD88, header);
    ram.write_word(header + 12, count);
}

} // namespace content_test
