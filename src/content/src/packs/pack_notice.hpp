// The one notice a pack that cannot be used gets.
#pragma once

#include <string>

namespace quarn {

// "Content pack "{name}" wasn't loaded: {reason}. Playing without it."
void post_pack_notice(const std::string& name, const std::string& reason);

} // namespace quarn
