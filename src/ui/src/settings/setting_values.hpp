// The values of the General tab's bool and choice options and of its
// Rumble Strength, kept where any thread may read them.
#pragma once

#include <dideve/config/config_value.hpp>

#include <string>

namespace quarn::setting_values {

// Stores an option's new value when it is one of the kept ones.
void keep(const std::string& key, const dideve::config::ConfigValueVariant& value);
// The toolkit's Rumble Strength, a percentage.
void keep_rumble_strength(const dideve::config::ConfigValueVariant& value);

} // namespace quarn::setting_values
