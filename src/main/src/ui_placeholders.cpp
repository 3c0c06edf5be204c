#include <quarn/product.hpp>
#include <quarn/ui_services.hpp>

#include <map>
#include <mutex>

// Until the settings pages keep them: the general bool options keep their
// values for this run only (all off at start, nothing saved), and the other
// settings keep nothing.
namespace {

std::mutex general_options_mutex;
std::map<std::string, bool> general_options;

} // namespace

void dideveui::register_ui_exports() {}

void dideveui::fps_badge_build() {}
void dideveui::fps_badge_set_text(const std::string&) {}
void dideveui::fps_badge_show() {}
void dideveui::fps_badge_hide() {}

bool dideveui::config::general_option_enabled(const std::string& option) {
    std::lock_guard lock(general_options_mutex);
    const auto found = general_options.find(option);
    return found != general_options.end() && found->second;
}
void dideveui::config::set_general_option(const std::string& option, bool value) {
    std::lock_guard lock(general_options_mutex);
    general_options[option] = value;
}
std::string dideveui::config::general_text_option(const std::string&) { return {}; }
void dideveui::config::set_general_text_option(const std::string&, const std::string&) {}
void dideveui::config::save_general_config() {}
void dideveui::config::set_rules_preset(uint32_t) {}
