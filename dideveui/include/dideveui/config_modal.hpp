// The one settings modal: its tabs are registered at start-up, before the
// UI exists, with the configurations behind them; finalize loads every
// configuration and the controls once, and init_modal builds the modal
// when the UI creates its menus. Misuse of that order throws
// std::runtime_error.
#pragma once

#include <dideveui/ui_context.hpp>
#include <dideveui/ui_modal.hpp>

#include <dideve/config/config.hpp>

#include <functional>
#include <string>

namespace dideveui {

class Element;

namespace config {

void set_restart_callback(std::function<void()> callback);

// The first configuration registered under the id.
dideve::config::Config& get_config(const std::string& id);
// The same, or null when no configuration has the id.
dideve::config::Config* find_config(const std::string& id);

void create_tab(const std::string& name, const std::string& id, std::function<void(ContextId, Element*)> render,
                std::function<bool(TabCloseContext)> can_close, std::function<void(TabCloseContext)> on_close);

// The returned configuration keeps its address for the rest of the run.
// With needs_apply, edits wait for Apply; without, the file is written as
// each edit is made and whenever the tab is left.
dideve::config::Config& create_config_tab(const std::string& name, const std::string& id, bool needs_apply);

void finalize();
void set_tab_visible(const std::string& id, bool visible);
void init_modal();
// The UI ends with the program however it ends (its window closed, a quit,
// a termination signal): Settings still open leave their tab as a close
// does, so that what the tab keeps until it is left (key bindings, for
// one) is written.
void leave_shown_tab();
// The UI's end destroys the modal with every other context; the next UI
// start builds it again.
void forget_modal();

ContextId get_config_context_id();
void set_tab(const std::string& id);
// The id of the tab the Settings show, or showed when they were last open;
// empty before the modal exists.
std::string shown_tab();
void open();
// Opens again as the Settings were left: the focus back on the control of
// the page that had it (a row whose screen took their place).
void reopen();
bool close();
TabbedModal* get_config_modal();

} // namespace config

} // namespace dideveui
