// The change handlers of the General tab's options: action buttons that act
// once per press, and handlers that keep other state equal to an option.
#pragma once

#include <dideve/config/config.hpp>

namespace quarn::setting_handlers {

// Gives every option of the General tab its one change handler: the kept
// value for readers on other threads, then the option's own action.
void attach_all(dideve::config::Config& general);

// An action option is a button: true when this change of the option is its
// press, which acts once; the option is put back at once.
bool take_press(dideve::config::Config& config, const std::string& key, const dideve::config::ConfigValueVariant& value,
                dideve::config::OptionChangeContext context);

} // namespace quarn::setting_handlers
