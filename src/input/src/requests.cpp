/*
 * Takes requests from any thread and has them carried out later by whoever takes the batch. The
 * posting functions at the end only record what is wanted under the mutex; take_requests moves the
 * whole batch out under the same lock, and carry_out works on it without the lock. Options queue
 * up in order, while a later menu or clipboard request replaces one not yet taken. An option or
 * tab that can't be applied is reported on stderr and dropped.
 */
#include "requests.hpp"

#include <input/controllers.hpp>
#include <input/port_input.hpp>
#include <input/services.hpp>

#include <dideve/config/config.hpp>
#include <dideveui/ui_state.hpp>
#include <divederirid/game_status.hpp>

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <type_traits>
#include <variant>

namespace quarn::ports {
namespace {

// The menu request that toggles the settings rather than naming a tab.
constexpr const char* toggle_marker = "\ttoggle";

std::mutex requests_mutex;
// Guarded by requests_mutex; every access below holds it.
Requests pending;

std::string value_text(const dideve::config::ConfigValueVariant& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            // Booleans are handled before the numbers, since to_string would print them as 1 and
            // 0.
            if constexpr (std::is_same_v<T, std::string>)
                return held;
            else if constexpr (std::is_same_v<T, bool>)
                return held ? "true" : "false";
            else if constexpr (std::is_same_v<T, std::monostate>)
                return "";
            else
                return std::to_string(held);
        },
        value);
}

void set_option(const OptionRequest& request) {
    const char* section = request.section.c_str();
    const char* key = request.key.c_str();
    // Not a real config section: key and value are ignored, and each request flips the state, even
    // one with the value "false".
    if (request.section == "fullscreen") {
        input_services().toggle_fullscreen();
        std::fprintf(stderr, "[dev] fullscreen toggled\n");
        return;
    }
    dideve::config::Config* config = nullptr;
    dideve::config::ConfigValueVariant current;
    // A missing section and an exception from reading the option end in the same log line, so a
    // mistyped name doesn't stop the UI thread.
    try {
        config = input_services().find_config(request.section);
        if (config == nullptr)
            throw std::runtime_error("Could not find config with ID '" + request.section + "'.");
        current = config->get_option_value(request.key);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "[dev] CONFIG %s %s: %s\n", section, key, error.what());
        return;
    }
    std::string error;
    const auto value = option_value_from_text(request.value, current, error);
    if (!value) {
        std::fprintf(stderr, "[dev] CONFIG %s %s: %s\n", section, key, error.c_str());
        return;
    }
    // The current value decides the kind. For a boolean option "5" parses as an unsigned number,
    // so it is refused here before the config is touched.
    if (value->index() != current.index()) {
        std::fprintf(stderr, "[dev] %s.%s: '%s' isn't that option's kind of value (an enum takes its number)\n",
                     section, key, request.value.c_str());
        return;
    }
    config->update_option_value(request.key, *value);
    config->save_config();
    std::fprintf(stderr, "[dev] %s.%s = %s\n", section, key, value_text(*value).c_str());
}

// Runs for every batch, so an empty name means that no menu was asked for. A toggle closes
// whatever captures input, and opens the settings only once a game has started.
void open_menu(const std::string& menu) {
    const InputServices& services = input_services();
    if (menu == toggle_marker) {
        if (dideveui::is_context_capturing_input())
            services.config_close();
        else if (divederirid::is_game_started())
            services.config_open();
        return;
    }
    if (menu.empty())
        return;
    // A request can come before the UI has built the settings (a live
    // command at start-up): it is told and dropped, never the program's end.
    try {
        services.config_set_tab(menu);
        services.config_open();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "[dev] MENU %s: %s\n", menu.c_str(), error.what());
    }
}

// False for empty text, which option_value_from_text therefore returns as text instead of passing
// it to stoul, which would throw.
bool only_of(const std::string& text, const char* characters) {
    return !text.empty() && text.find_first_not_of(characters) == std::string::npos;
}

} // namespace

Requests take_requests() {
    std::lock_guard lock(requests_mutex);
    // Leaves an empty batch, so requests posted while this one is carried out wait for the next
    // take.
    return std::exchange(pending, Requests{});
}

// No lock is held here, so a service called from it can post a new request without a deadlock. The
// virtual pads are not handled here.
void carry_out(const Requests& requests) {
    if (requests.clipboard)
        SDL_SetClipboardText(requests.clipboard->c_str());
    for (const OptionRequest& request : requests.options)
        set_option(request);
    open_menu(requests.menu);
}

std::optional<dideve::config::ConfigValueVariant>
option_value_from_text(const std::string& text, const dideve::config::ConfigValueVariant& current, std::string& error) {
    // Tested before the option's kind, so these two words become booleans whatever the option
    // holds.
    if (text == "true" || text == "false")
        return text == "true";
    try {
        size_t used = 0;
        // Only an option that holds a double takes a sign or a point. For an unsigned option "-5"
        // comes back as text and set_option refuses its kind.
        if (std::holds_alternative<double>(current) && only_of(text, "0123456789.-")) {
            const double number = std::stod(text, &used);
            // "1-2" passes the character test, but stod stops after the 1, so it falls through to
            // the error.
            if (used == text.size())
                return number;
        } else if (only_of(text, "0123456789")) {
            const unsigned long number = std::stoul(text, &used, 10);
            // 4294967295 still fits; 4294967296 ends in the error below.
            if (number <= UINT32_MAX)
                return static_cast<uint32_t>(number);
        } else {
            return text;
        }
    } catch (const std::exception&) {
        // A lone sign or point, or a number out of range: reported below.
    }
    error = "'" + text + "' isn't a number that fits";
    return std::nullopt;
}

} // namespace quarn::ports

using namespace quarn::ports;

void quarn::dev_set_option(const std::string& section, const std::string& key, const std::string& value) {
    std::lock_guard lock(requests_mutex);
    pending.options.push_back({section, key, value});
}

void quarn::dev_open_menu(const std::string& tab) {
    std::lock_guard lock(requests_mutex);
    // An empty name would read as no request, so it becomes a tab of its own.
    pending.menu = tab.empty() ? "general" : tab;
}

void quarn::toggle_menu() {
    std::lock_guard lock(requests_mutex);
    // Two toggles before the batch is taken count as one.
    pending.menu = toggle_marker;
}

void quarn::set_clipboard_later(const std::string& text) {
    std::lock_guard lock(requests_mutex);
    pending.clipboard = text;
}

void quarn::dev_virtual_pad(bool add, int number) {
    std::lock_guard lock(requests_mutex);
    pending.virtual_pads.emplace_back(add, number);
}
