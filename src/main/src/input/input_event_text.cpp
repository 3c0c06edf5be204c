/*
 * Turns text into timed input events. A script is cut at ';' into parts, a part into a start time
 * and an event, and an event into a port, buttons or a stick position, and a duration. A failed
 * parse comes back as an empty optional, which parse_input_script reports before it goes on with
 * the next part. split_at returns views into the caller's text, which must outlive them, while
 * split_words returns copies.
 */
#include <quarn/input_event_text.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// Stands in when an event names no duration, in the same unit as its start.
constexpr double default_duration = 0.15;

constexpr std::array<std::pair<std::string_view, uint16_t>, 16> buttons{{
    {"A", 0x8000},
    {"B", 0x4000},
    {"Z", 0x2000},
    {"START", 0x1000},
    {"UP", 0x0800},
    {"DOWN", 0x0400},
    {"LEFT", 0x0200},
    {"RIGHT", 0x0100},
    {"R3", 0x0080},
    {"R1", 0x0040},
    {"L", 0x0020},
    {"R", 0x0010},
    {"CUP", 0x0008},
    {"CDOWN", 0x0004},
    {"CLEFT", 0x0002},
    {"CRIGHT", 0x0001},
}};

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// "P1:" to "P4:" in front of the word picks the port; port 1 otherwise.
int take_port_prefix(std::string_view& word) {
    // "P3:START" gives port index 2 and leaves "START"; "P5:A" keeps its prefix and then fails as
    // a button name.
    if (word.size() >= 3 && word[0] == 'P' && word[1] >= '1' && word[1] <= '4' && word[2] == ':') {
        const int port = word[1] - '1';
        word.remove_prefix(3);
        return port;
    }
    return 0;
}

// "A+START" gives 0x8000 | 0x1000 = 0x9000. An unknown name is reported and adds no bit, and the
// other names still count.
uint16_t parse_button_names(std::string_view names) {
    uint16_t bits = 0;
    for (const std::string_view name : quarn::split_at(names, '+')) {
        const uint16_t bit = quarn::button_bit(name);
        if (bit == 0) {
            std::fprintf(stderr, "[input] unknown button '%.*s'\n", static_cast<int>(name.size()), name.data());
        }
        bits |= bit;
    }
    return bits;
}

} // namespace

// The match is exact, case included; 0 means unknown, as no button has an empty mask.
uint16_t quarn::button_bit(std::string_view name) {
    for (const auto& [button, bit] : buttons) {
        if (button == name) {
            return bit;
        }
    }
    return 0;
}

// Keeps empty pieces: "A++B" gives "A", "" and "B", and an empty text gives one empty piece.
std::vector<std::string_view> quarn::split_at(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const size_t at = text.find(separator);
        pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return pieces;
        }
        text.remove_prefix(at + 1);
    }
}

std::vector<std::string> quarn::split_words(std::string_view line) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && is_blank(line[at])) {
            at++;
        }
        const size_t begin = at;
        while (at < line.size() && !is_blank(line[at])) {
            at++;
        }
        if (at > begin) {
            words.emplace_back(line.substr(begin, at - begin));
        }
    }
    return words;
}

std::optional<double> quarn::parse_decimal(std::string_view word) {
    // strtod needs a terminated string, which a view doesn't promise.
    const std::string text(word);
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole word must be a finite number, so "1.5s", "inf" and "nan" are refused.
    if (end != text.c_str() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// "P2:STICK 0.5,-1 0.3" with start 2 gives port index 1, the stick at 0.5 and -1, and end 2.3.
std::optional<quarn::InputEvent> quarn::parse_event_text(std::string_view text, double start) {
    const std::vector<std::string> words = split_words(text);
    if (words.empty()) {
        return std::nullopt;
    }
    InputEvent event;
    event.start = start;
    std::string_view word = words[0];
    event.port = take_port_prefix(word);
    size_t next = 1;
    if (word == "STICK") {
        // Both axes must stand in one word: a blank after the comma would split them and fail the
        // event.
        if (words.size() < 2 || std::sscanf(words[1].c_str(), "%f,%f", &event.stick_x, &event.stick_y) != 2) {
            return std::nullopt;
        }
        event.has_stick = true;
        next = 2;
    } else {
        event.buttons = parse_button_names(word);
    }
    // next is the place of the optional duration; a word beyond it refuses the event.
    if (words.size() > next + 1) {
        return std::nullopt;
    }
    double duration = default_duration;
    if (next < words.size()) {
        const std::optional<double> given = parse_decimal(words[next]);
        if (!given) {
            return std::nullopt;
        }
        duration = *given;
    }
    event.end = start + duration;
    return event;
}

std::vector<quarn::InputEvent> quarn::parse_input_script(std::string_view script) {
    std::vector<InputEvent> events;
    size_t number = 0;
    for (const std::string_view part : split_at(script, ';')) {
        // Empty parts count too, so a message gives the part's true place in the script.
        number++;
        const std::vector<std::string> words = split_words(part);
        if (words.empty()) {
            continue;
        }
        const std::optional<double> start = parse_decimal(words[0]);
        // Only blanks precede the first word, so find lands on it: in " 2.0 A" it is at 1, and the
        // event text begins at 4.
        const size_t rest = part.find(words[0]) + words[0].size();
        const std::optional<InputEvent> event = start ? parse_event_text(part.substr(rest), *start) : std::nullopt;
        if (!event) {
            std::fprintf(stderr, "[input] QUARN_INPUT part %zu skipped: '%.*s' is not a start time and an event\n",
                         number, static_cast<int>(part.size()), part.data());
            continue;
        }
        events.push_back(*event);
    }
    return events;
}
