#include <quarn/settings_services.hpp>
#include <quarn/ui_services.hpp>

#include <dideveui/general_tab.hpp>

#include <variant>

// The shell's reads of the General settings: bools from the values that any
// thread may read, texts and changes through the settings themselves, on
// the thread that owns them.
bool dideveui::config::general_option_enabled(const std::string& option) { return quarn::general_setting_on(option); }

void dideveui::config::set_general_option(const std::string& option, bool value) {
    if (!general::is_created() || !get_general_config().has_option(option))
        return;
    get_general_config().update_option_value(option, value);
}

std::string dideveui::config::general_text_option(const std::string& option) {
    if (!general::is_created() || !get_general_config().has_option(option))
        return {};
    const dideve::config::ConfigValueVariant value = get_general_config().get_option_value(option);
    const std::string* text = std::get_if<std::string>(&value);
    return text != nullptr ? *text : std::string();
}

void dideveui::config::set_general_text_option(const std::string& option, const std::string& value) {
    if (!general::is_created() || !get_general_config().has_option(option))
        return;
    get_general_config().update_option_value(option, value);
}

void dideveui::config::save_general_config() {
    if (general::is_created())
        get_general_config().save_config();
}
