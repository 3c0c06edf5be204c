// Timed changes of a console port's input, as the development tools write
// them: "[P2:]A+B [seconds]" or "[P2:]STICK x,y [seconds]".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

// The two console bits no console controller uses: the development virtual
// pads' right-stick click and right shoulder. They never reach the game's
// own input of port 1.
inline constexpr uint16_t button_r3 = 0x0080;
inline constexpr uint16_t button_r1 = 0x0040;

struct InputEvent {
    double start = 0; // seconds after the input clock's zero
    double end = 0;   // exclusive
    int port = 0;     // 0 to 3
    uint16_t buttons = 0;
    float stick_x = 0; // -1 to 1
    float stick_y = 0;
    bool has_stick = false;

    bool active_at(double seconds) const { return start <= seconds && seconds < end; }
};

// The console bit of a button name, 0 for an unknown name.
uint16_t button_bit(std::string_view name);

// One event text starting at `start`; none when it holds no word, a stick
// without its position, a duration that is not a number, or more words. An unknown
// button name is logged and adds nothing; the event still counts.
std::optional<InputEvent> parse_event_text(std::string_view text, double start);

// A script of events, each part "start event-text", parts separated by ";".
// A part without a start time or a readable event is logged with its number
// and skipped; empty parts are passed over.
std::vector<InputEvent> parse_input_script(std::string_view script);

// The pieces of a text between separators, empty ones included.
std::vector<std::string_view> split_at(std::string_view text, char separator);
// Blank-separated words of a line.
std::vector<std::string> split_words(std::string_view line);
// A whole word as a finite decimal number.
std::optional<double> parse_decimal(std::string_view word);

} // namespace quarn
