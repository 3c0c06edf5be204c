// The change handlers of the General tab's options: action buttons that act
// once per press, and handlers that keep other state equal to an option.
#pragma once

#include <dideve/config/config.hpp>

namespace quarn::setting_handlers {

// Gives every option of the General tab its one change handler: the kept
// value for readers on other threads, then the option's own action.
void attach_all(dideve::config::Config& general);

// The About button's count: every seventh press toggles the development
// view. Nothing on the General tab is an About button yet.
void about_pressed();

} // namespace quarn::setting_handlers
