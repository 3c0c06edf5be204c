/*
 * Asks one config to save itself and, when that fails, shows a message naming the config and its
 * file before returning false.
 */
#include "settings_save.hpp"

#include <dideveui/ui_prompt.hpp>

namespace dideveui {

bool save_settings(dideve::config::Config& config) {
    if (config.save_config())
        return true;
    show_message("Couldn't save the " + config.name + " settings to " + config.file_name +
                 ": the change holds only until the app closes. Check that the disk has room, then change it "
                 "again.");
    return false;
}

} // namespace dideveui
