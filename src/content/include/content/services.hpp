// What the season pack and roster code uses of the program around it: the
// notice and the status line that the shell shows, and the "season" settings
// group. They live in higher layers, so the program hands them in as a table
// at start-up; until then, and for any entry left null, nothing is shown and
// no settings group exists.
#pragma once

#include <string>

namespace dideve::config {
class Config;
}

namespace quarn {

struct ContentServices {
    void (*post_notice)(const std::string& text) = nullptr;
    void (*post_status)(const std::string& text) = nullptr;
    // The settings group "season", or null while there is none.
    dideve::config::Config* (*season_config)() = nullptr;
};

// Any thread may call these; the table is copied in and out under a lock.
void set_content_services(const ContentServices& services);
ContentServices content_services();

} // namespace quarn
