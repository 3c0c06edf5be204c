// What the season pack, roster and crew code uses of the program around it:
// the notice and the status line that the shell shows, the "season" settings
// group, pressing buttons for the game and the Season's schedule function. They live in higher layers, so the program hands them in as a table
// at start-up; until then, and for any entry left null, nothing is shown and
// no settings group exists.
#pragma once

#include <cstdint>
#include <string>

struct dideve_context;

namespace dideve::config {
class Config;
}

namespace quarn {

struct ContentServices {
    void (*post_notice)(const std::string& text) = nullptr;
    void (*post_status)(const std::string& text) = nullptr;
    // The settings group "season", or null while there is none.
    dideve::config::Config* (*season_config)() = nullptr;
    // Presses console buttons on a port for every read of the next
    // milliseconds; null presses nothing.
    void (*inject_press)(int port, uint16_t mask, uint32_t duration_ms) = nullptr;
    // Runs the game's schedule function of the Season front end with the
    // given registers (a0 the week, a1 where the games go); null leaves
    // console RAM as it is.
    void (*week_schedule)(uint8_t* rdram, dideve_context* ctx) = nullptr;
};

// Any thread may call these; the table is copied in and out under a lock.
void set_content_services(const ContentServices& services);
ContentServices content_services();

} // namespace quarn
