/*
 * Gathers tabs and configurations before the settings modal exists, then builds the modal from
 * them and passes later calls on to it. The order is fixed: register the tabs, call finalize() to
 * load the saved values, then init_modal(). The config_modal pointer separates the two phases.
 * While it is null, set_tab_visible() works on the waiting tabs, whereas the functions that go
 * through modal() throw. Configurations that need no confirmation are saved when their tab closes;
 * the others go through a prompt if they have unapplied changes.
 */
#include "scoped_context.hpp"
#include "settings_save.hpp"

#include <dideveui/config_modal.hpp>
#include <dideveui/config_page_options.hpp>
#include <dideveui/ui_container.hpp>
#include <dideveui/ui_icon_button.hpp>
#include <dideveui/ui_prompt.hpp>

#include <dideve/config_path.hpp>
#include <dideve/current_game.hpp>
#include <dideveinput/profiles.hpp>
#include <divederirid/game_status.hpp>

#include <deque>
#include <stdexcept>
#include <utility>
#include <vector>

namespace dideveui::config {

namespace {

TabbedModal* config_modal = nullptr;
std::function<void()> restart_callback;

// A tab as registered, kept until init_modal() hands it to the modal. The hidden flag records a
// set_tab_visible() call made before then.
struct PendingTab {
    std::string name;
    std::string id;
    std::function<void(ContextId, Element*)> render;
    std::function<bool(TabCloseContext)> can_close;
    std::function<void(TabCloseContext)> on_close;
    bool hidden = false;
};

std::vector<PendingTab> pending_tabs;
// A deque, so that a registered configuration never moves.
std::deque<std::pair<std::string, dideve::config::Config>> configs;
bool loaded_configs = false;

const char* const not_initialized = "Config modal has not been initialized.";

std::runtime_error no_tab(const std::string& id) {
    return std::runtime_error("No tab with ID '" + id + "' has been added to the config modal.");
}

TabbedModal& modal() {
    if (config_modal == nullptr)
        throw std::runtime_error(not_initialized);
    return *config_modal;
}

// Runs after a tab has refused to close. If the whole modal was closing, either choice settles the
// values and then closes the modal again; for any other context, the choice just applies or
// discards them.
void ask_about_unapplied_changes(const std::string& name, const std::string& id, TabCloseContext context) {
    bool closing = context == TabCloseContext::ModalClose;
    auto then_close = [closing] {
        if (closing)
            modal().close();
    };
    open_choice_prompt(
        name + " options have unapplied changes.", "Would you like to apply or discard the changes?", "Apply",
        "Discard",
        [id, then_close] {
            // The configuration is looked up by its copied id when the button is pressed, so the
            // prompt holds no reference to the caller's arguments.
            get_config(id).save_config();
            then_close();
        },
        [id, then_close] {
            get_config(id).revert_temp_config();
            then_close();
        },
        ButtonStyle::Success, ButtonStyle::Danger, true);
}

void restart_action() {
    // Checked at the press, because the button is there whether or not a game is running.
    if (!divederirid::is_game_started()) {
        open_info_prompt(
            "Nothing to restart", "The game isn't running yet.", "OK", [] {}, ButtonStyle::Secondary);
        return;
    }
    open_choice_prompt(
        "Restart the game?",
        "The game starts over from the beginning. Anything not saved to the Controller Pak is lost.", "Restart",
        "Cancel",
        [] {
            if (restart_callback)
                restart_callback();
        },
        [] {}, ButtonStyle::Warning, ButtonStyle::Ghost, true);
}

void quit_action() {
    // The prompt is for a running game; without one the program quits at once.
    if (divederirid::is_game_started())
        open_quit_game_prompt();
    else
        divederirid::quit();
}

struct HeaderButton {
    const char* icon;
    const char* title;
    const char* description;
    // A plain function pointer, so a lambda given here can't capture anything.
    void (*pressed)();
};

void add_header_button(TabbedModal& settings, const HeaderButton& spec) {
    Container* right = settings.get_header()->get_right();
    auto* button = settings.get_context().create_element<IconButton>(right, spec.icon, ButtonStyle::Ghost);
    button->set_kit_framed(60, 30);
    // Taken before the push, so it is the button's own index. With a restart callback, Restart is
    // 0, Quit 1 and Close 2; without one, Quit is 0 and Close 1.
    int position = static_cast<int>(settings.header_buttons.size());
    settings.header_buttons.push_back(button);
    std::string title = spec.title;
    std::string description = spec.description;
    // Holds its own copies of the texts but refers to settings, which therefore has to outlive the
    // button. The description changes when a button gains the focus, not when it loses it.
    button->focus_callback = [&settings, position, title, description](bool focused) {
        settings.header_stop_focus(position, focused);
        if (focused)
            describe_header_button(title, description);
    };
    button->add_pressed_callback(spec.pressed);
}

} // namespace

// Set this before init_modal(), which adds the restart button only if a callback is present.
void set_restart_callback(std::function<void()> callback) { restart_callback = std::move(callback); }

// Returns the first match, so with a duplicate id the later configuration is never found. Null
// means no match; get_config() throws instead.
dideve::config::Config* find_config(const std::string& id) {
    for (auto& [config_id, config] : configs) {
        if (config_id == id)
            return &config;
    }
    return nullptr;
}

dideve::config::Config& get_config(const std::string& id) {
    if (dideve::config::Config* config = find_config(id))
        return *config;
    throw std::runtime_error("Could not find config with ID '" + id + "'.");
}

void create_tab(const std::string& name, const std::string& id, std::function<void(ContextId, Element*)> render,
                std::function<bool(TabCloseContext)> can_close, std::function<void(TabCloseContext)> on_close) {
    pending_tabs.push_back({name, id, std::move(render), std::move(can_close), std::move(on_close), false});
}

// Registers a configuration together with the tab that shows it. The tab's functions capture the
// id and look the configuration up when they run. The returned reference stays valid while more
// tabs are added.
dideve::config::Config& create_config_tab(const std::string& name, const std::string& id, bool needs_apply) {
    // The piecewise form builds the Config in place from name, id and needs_apply, without copying
    // or moving one.
    dideve::config::Config& created = configs
                                          .emplace_back(std::piecewise_construct, std::forward_as_tuple(id),
                                                        std::forward_as_tuple(name, id, needs_apply))
                                          .second;
    create_tab(
        name, id,
        [id](ContextId context, Element* parent) {
            dideve::config::Config* config = find_config(id);
            if (config == nullptr)
                throw std::runtime_error("No config with ID '" + id + "' has been added to the config modal.");
            context.create_element<ConfigPageOptionsMenu>(parent, config, true);
            // The page saves on Apply (the F key, or the controller's
            // button for it); the hint bar names it while such a tab shows.
            if (config->requires_confirmation)
                modal().set_menu_action_callback(MenuAction::Apply, {}, "Apply");
        },
        [name, id](TabCloseContext context) {
            dideve::config::Config& config = get_config(id);
            // The tab may close at once if it needs no confirmation or has nothing unapplied.
            // Otherwise the prompt opens and false holds the tab until the user has chosen.
            if (!config.requires_confirmation || !config.is_dirty())
                return true;
            ask_about_unapplied_changes(name, id, context);
            return false;
        },
        [id](TabCloseContext) {
            dideve::config::Config& config = get_config(id);
            // Configurations that need confirmation are left alone here, since the prompt or Apply
            // has already dealt with them.
            if (!config.requires_confirmation)
                save_settings(config);
        });
    return created;
}

// Loads what has been registered so far, so it belongs after the create_config_tab() calls. A
// second call throws.
void finalize() {
    if (loaded_configs)
        throw std::runtime_error("Configurations have already been loaded.");
    for (auto& [id, config] : configs)
        config.load_config();
    dideveinput::profiles::load_controls_config((dideve::get_config_path() / "controls.json").string());
    // Set last, so an exception during loading leaves init_modal() still refusing to run.
    loaded_configs = true;
}

void set_tab_visible(const std::string& id, bool visible) {
    // Once the modal exists it keeps the visibility itself, and the waiting tabs are no longer
    // changed.
    if (config_modal != nullptr) {
        config_modal->set_tab_visible(id, visible);
        return;
    }
    for (PendingTab& tab : pending_tabs) {
        if (tab.id == id) {
            tab.hidden = !visible;
            return;
        }
    }
    throw no_tab(id);
}

void init_modal() {
    if (!loaded_configs)
        throw std::runtime_error("Configurations have not been loaded. Call dideveui::config::finalize() first.");
    if (config_modal != nullptr)
        throw std::runtime_error("Config modal has already been initialized.");
    TabbedModal* settings = TabbedModal::create_modal(ModalType::Fullscreen);
    // Stored before any tab is rendered, because a render function may call modal(), as those of
    // create_config_tab() do to name the Apply action.
    config_modal = settings;
    ScopedContext in_context(settings->get_context());
    for (const PendingTab& tab : pending_tabs) {
        auto render = [settings, render = tab.render](ContextId context, Element* parent) {
            // Removes the Apply action of the tab shown before. A tab that needs it adds it again
            // in its own render function, so the hint doesn't linger on other tabs.
            settings->remove_menu_action_callback(MenuAction::Apply);
            render(context, parent);
        };
        settings->add_tab(tab.name, tab.id, render, tab.can_close, tab.on_close);
        if (tab.hidden)
            settings->set_tab_visible(tab.id, false);
    }
    // Selected after all tabs have been added and the hidden ones marked.
    settings->set_selected_tab(0);
    settings->get_header()->get_right()->set_gap(9);
    if (restart_callback) {
        add_header_button(*settings, {"icons/Reset.svg", "RESTART GAME",
                                      "Back to the title screen. A game you haven't saved is lost.", restart_action});
    }
    add_header_button(*settings, {"icons/Quit.svg", "QUIT QUARN", "Close the app.", quit_action});
    add_header_button(*settings, {"icons/X.svg", "CLOSE SETTINGS", "Back to the game.", [] { modal().close(); }});
}

void leave_shown_tab() {
    if (config_modal != nullptr)
        config_modal->leave_shown_tab();
}

// Drops the pointer without destroying the modal. The tabs and loaded configurations are kept, so
// init_modal() can build a new one from them.
void forget_modal() { config_modal = nullptr; }

ContextId get_config_context_id() { return modal().get_context(); }

void set_tab(const std::string& id) {
    // Without a modal this reports the tab as unknown, rather than throwing the error modal()
    // would.
    if (config_modal == nullptr)
        throw no_tab(id);
    config_modal->set_selected_tab(id);
}

std::string shown_tab() { return config_modal != nullptr ? config_modal->get_selected_tab_id() : std::string(); }

void open() { modal().open(); }

void reopen() { modal().reopen(); }

// Passes on the modal's own answer, as a tab with unapplied changes can refuse to close.
bool close() { return modal().close(); }

TabbedModal* get_config_modal() { return &modal(); }

} // namespace dideveui::config
