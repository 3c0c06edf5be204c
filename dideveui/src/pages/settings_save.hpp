// Saving one settings tab from its page.
#pragma once

#include <dideve/config/config.hpp>

namespace dideveui {

// Writes the tab's file; a save that fails (a full disk, a folder that
// cannot be written) is told on screen, since the page goes on showing the
// new value, which the next start would otherwise lose without a word.
bool save_settings(dideve::config::Config& config);

} // namespace dideveui
