/*
 * Runs one line of live development text as a command or, failing that, as a controller event.
 * live_command splits the line into a LiveLine and looks its first word up in the commands table,
 * whose handlers read their arguments by position and act through the input, monitor and
 * neighbours of the LiveCommands they are given. Missing or malformed numbers fall back to
 * defaults chosen by each handler. The text views in a LiveLine borrow from the caller's line, so
 * a handler must copy what has to outlive the call.
 */
#include <quarn/live_commands.hpp>

#include "live_command_parts.hpp"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace {

// A whole word as a decimal integer.
std::optional<int> parse_integer(std::string_view text) {
    // from_chars takes no leading blank or plus sign and reports overflow as an error. The end
    // test refuses trailing text: "12" gives 12, while "12x" and "0x10" give nothing.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// One line: its words, the text after the command word, and its number.
struct LiveLine {
    std::vector<std::string> words;
    std::string_view rest;
    size_t number;

    // Index 0 is the command word, so arguments start at 1; an index past the end yields an empty
    // string, which lets handlers compare words without checking the count.
    std::string word(size_t index) const { return index < words.size() ? words[index] : std::string(); }
    // An argument that is missing or not a number keeps its default.
    int integer(size_t index, int fallback) const {
        return (index < words.size() ? parse_integer(words[index]) : std::nullopt).value_or(fallback);
    }
    double decimal(size_t index, double fallback) const {
        const std::optional<double> value = index < words.size() ? quarn::parse_decimal(words[index]) : std::nullopt;
        return value.value_or(fallback);
    }
};

using Handler = void (*)(quarn::LiveCommands& tools, const LiveLine& line);

// Handlers are plain function pointers, so a lambda in the table can't capture anything; all it
// needs must come from its two parameters.
struct Command {
    std::string_view word;
    Handler handler;
};

// "HOLD on 30" sets the length to 30 frames, marks the state and arms the hold; without a positive
// number the earlier length stays. "refresh" marks and arms again only while a hold is running,
// and "off" releases it and lifts the savestate quiet that "on" set.
void hold(quarn::LiveCommands& tools, const LiveLine& line) {
    const std::string word = line.word(1);
    const quarn::DevNeighbours& neighbours = tools.neighbours;
    if (word == "on") {
        if (const int frames = line.integer(2, 0); frames > 0) {
            tools.input.set_hold_frames(frames);
        }
        neighbours.release_status();
        // Quiet is switched on before the mark is requested, and stays on through every refresh
        // until "off".
        neighbours.savestate_quiet(true);
        neighbours.savestate_mark(1, "hold");
        tools.input.arm_hold();
    } else if (word == "refresh") {
        if (tools.input.holding()) {
            neighbours.savestate_mark(2, "hold");
            tools.input.arm_hold();
        }
    } else if (word == "off") {
        tools.input.release_hold();
        neighbours.savestate_quiet(false);
    }
    std::fprintf(stderr, "[dev] HOLD %s (%d frames)\n", word.c_str(), tools.input.hold_frames());
}

void lantern(quarn::LiveCommands& tools, const LiveLine& line) {
    const std::string word = line.word(1);
    // A missing number means 1, so "Lantern ram" acts like "Lantern ram 1"; turning something to 0
    // needs the 0 written out.
    const int value = line.integer(2, 1);
    const quarn::DevNeighbours& neighbours = tools.neighbours;
    if (word == "ram") {
        neighbours.lantern_render_to_ram(value);
    } else if (word == "filter") {
        neighbours.lantern_fast_filter(value);
    } else if (word == "skip") {
        neighbours.lantern_present_skip(value);
    } else if (word == "pfirst") {
        neighbours.lantern_picture_first(value);
    } else if (word == "uievery") {
        neighbours.lantern_ui_every(value);
    }
    std::fprintf(stderr, "[input] Lantern %s %d\n", word.c_str(), value);
}

void pad_layout(quarn::LiveCommands& tools, const LiveLine& line) {
    const int port = line.integer(1, 1);
    const int layout = line.integer(2, 0);
    // Ports are counted from 1 on the line and from 0 in the call: "PADLAYOUT 2 3" passes port 1
    // and layout 3.
    tools.neighbours.port_layout_set(port - 1, layout);
    std::fprintf(stderr, "[input] PADLAYOUT %d %d\n", port, layout);
}

void board(quarn::LiveCommands& tools, const LiveLine& line) {
    const int mode = line.integer(1, 1);
    tools.neighbours.board_flip(mode);
    std::fprintf(stderr, "[input] BOARD %d\n", mode);
}

// "title|text|confirm|cancel" after the blank that follows the word.
void prompt(quarn::LiveCommands& tools, const LiveLine& line) {
    // The text starts with the blank after the command word, which substr(1) drops; the empty test
    // keeps substr from throwing on a bare "PROMPT".
    std::vector<std::string_view> parts = quarn::split_at(line.rest.empty() ? line.rest : line.rest.substr(1), '|');
    // Exactly four parts are needed below: missing ones become empty and surplus ones are dropped,
    // so "PROMPT Leave?|Sure" opens with two empty button texts.
    parts.resize(4);
    tools.neighbours.open_choice_prompt(std::string(parts[0]), std::string(parts[1]), std::string(parts[2]),
                                        std::string(parts[3]));
}

void resize(quarn::LiveCommands& tools, const LiveLine& line) {
    const int width = line.integer(1, 0);
    const int height = line.integer(2, 0);
    // Both sizes must be given and positive: "RESIZE 1280" leaves the height at 0 and does
    // nothing.
    if (width > 0 && height > 0) {
        tools.neighbours.request_window_size(width, height, line.word(3) == "center");
    }
}

void replay(quarn::LiveCommands& tools, const LiveLine& line) {
    const std::string word = line.word(1);
    if (word == "save") {
        tools.neighbours.replay_save();
    } else if (word == "close") {
        tools.neighbours.replay_close();
    } else {
        // A bare "REPLAY" opens, and so does any word other than "save" or "close".
        tools.neighbours.replay_open();
    }
}

void send(quarn::LiveCommands& tools, const LiveLine& line) {
    const std::string target = line.word(1);
    const quarn::DevNeighbours& neighbours = tools.neighbours;
    if (target == "ps5" || target == "ps5-beta") {
        // The host word may be missing, in which case an empty string is passed on; the flag is
        // true only for "ps5-beta".
        neighbours.send_to_ps5(line.word(2), target == "ps5-beta");
    } else if (target == "iphone") {
        neighbours.send_to_iphone();
    } else if (target == "android") {
        neighbours.send_to_android();
    } else if (target == "ipa") {
        neighbours.save_iphone_ipa();
    }
}

void virtual_pad(quarn::LiveCommands& tools, const LiveLine& line) {
    const std::string word = line.word(1);
    // The length test comes first because it guards word[0] and leaves at least one character
    // after the sign. "PAD +2" passes true and 2, "PAD -2" passes false and 2.
    if (word.size() < 2 || (word[0] != '+' && word[0] != '-')) {
        return;
    }
    if (const std::optional<int> number = parse_integer(std::string_view(word).substr(1))) {
        tools.neighbours.dev_virtual_pad(word[0] == '+', *number);
    }
}

void poke(quarn::LiveCommands& tools, const LiveLine& line) {
    // The words go over whole, command word included, because poke_console_ram takes the write's
    // width from words[0].
    quarn::poke_console_ram(tools.monitor.rdram(), line.words, line.number);
}

// "HANG" for good, "HANG 2.5" for seconds, "HANG off" ends it.
void hang(quarn::LiveCommands& tools, const LiveLine& line) {
    // Tested before the number is read: "off" is no decimal and would fall back to 0, the same as
    // a bare "HANG".
    if (line.word(1) == "off")
        tools.input.end_hang();
    else
        tools.input.hang_for(line.decimal(1, 0));
}

void graphics(quarn::LiveCommands& tools, const LiveLine& line) {
    for (size_t i = 1; i < line.words.size(); i++) {
        const std::string& word = line.words[i];
        // Splits at the first equals sign, so a value may itself contain one. "GFX res=2x msaa=4"
        // applies two options in order; a word without the sign is skipped.
        const size_t equals = word.find('=');
        if (equals != std::string::npos) {
            quarn::set_graphics_option(tools.neighbours, word.substr(0, equals), word.substr(equals + 1));
        }
    }
}

// Searched from the top with exact, case-sensitive comparison, so a new command's word must differ
// from those already here and from the first word of an event line, which it would otherwise
// shadow.
constexpr Command commands[] = {
    {"KEY", [](quarn::LiveCommands&, const LiveLine& line) { quarn::push_key(line.word(1)); }},
    {"DUMP", [](quarn::LiveCommands& tools, const LiveLine&) { tools.monitor.dump_now(); }},
    {"HANG", hang},
    {"HOLD", hold},
    {"Lantern", lantern},
    {"TALL",
     [](quarn::LiveCommands& tools, const LiveLine& line) {
         tools.neighbours.tall_set(line.word(1), static_cast<float>(line.decimal(2, 0)));
     }},
    {"PADLAYOUT", pad_layout},
    {"DSSTACK",
     [](quarn::LiveCommands& tools, const LiveLine& line) { tools.neighbours.ds_stack_request(line.integer(1, 0)); }},
    {"BOARD", board},
    {"PLAYART",
     [](quarn::LiveCommands& tools, const LiveLine& line) { tools.neighbours.play_art_live(std::string(line.rest)); }},
    {"PEEK", [](quarn::LiveCommands& tools,
                const LiveLine& line) { quarn::peek_console_ram(tools.monitor.rdram(), line.words, line.number); }},
    {"POKE8", poke},
    {"POKE16", poke},
    {"POKE32", poke},
    {"ROSTERROOM", [](quarn::LiveCommands& tools, const LiveLine&) { tools.neighbours.roster_room_open(); }},
    {"CONFIG", [](quarn::LiveCommands& tools,
                  const LiveLine& line) { tools.neighbours.dev_set_option(line.word(1), line.word(2), line.word(3)); }},
    {"PROMPT", prompt},
    {"QUIT", [](quarn::LiveCommands& tools, const LiveLine&) { tools.neighbours.quit(); }},
    {"QUITPROMPT", [](quarn::LiveCommands& tools, const LiveLine&) { tools.neighbours.open_quit_game_prompt(); }},
    {"PARTY", [](quarn::LiveCommands& tools, const LiveLine&) { tools.neighbours.request_quarn_party(); }},
    {"MARK",
     [](quarn::LiveCommands& tools, const LiveLine& line) {
         // The kinds match the savestate requests below: 1 for a save, 2 for a load. Any word but
         // "load" marks a save.
         tools.neighbours.savestate_mark(line.word(1) == "load" ? 2 : 1, line.word(2));
     }},
    {"SAVESTATE", [](quarn::LiveCommands& tools, const LiveLine&) { tools.neighbours.savestate_request(1); }},
    {"LOADSTATE", [](quarn::LiveCommands& tools, const LiveLine&) { tools.neighbours.savestate_request(2); }},
    {"RESTART", [](quarn::LiveCommands& tools, const LiveLine&) { tools.neighbours.request_restart(); }},
    {"RESIZE", resize},
    {"REPLAY", replay},
    {"DSTAP",
     [](quarn::LiveCommands& tools, const LiveLine& line) {
         tools.neighbours.ds_tap(line.integer(1, 0), static_cast<float>(line.decimal(2, 0)),
                                 static_cast<float>(line.decimal(3, 0)));
     }},
    {"EXPORTROM", [](quarn::LiveCommands& tools, const LiveLine&) { tools.neighbours.export_rom_now(); }},
    {"EXPORTSCREEN", [](quarn::LiveCommands& tools, const LiveLine&) { tools.neighbours.export_screen(); }},
    {"HINT", [](quarn::LiveCommands& tools, const LiveLine& line) { tools.neighbours.hints_preview(line.word(1)); }},
    {"SEND", send},
    {"MENU", [](quarn::LiveCommands& tools, const LiveLine& line) { tools.neighbours.dev_open_menu(line.word(1)); }},
    {"PAD", virtual_pad},
    {"GFX", graphics},
};

} // namespace

// A line whose first word is no command is a controller event starting now.
void quarn::LiveCommands::live_command(std::string_view text, size_t number) {
    LiveLine line{split_words(text), {}, number};
    if (line.words.empty()) {
        return;
    }
    const std::string& word = line.words[0];
    // The first word is also the first text on the line, so find lands on the command itself. For
    // "RESIZE 1280 720" the rest is " 1280 720", leading blank included.
    line.rest = text.substr(text.find(word) + word.size());
    for (const Command& command : commands) {
        if (command.word == word) {
            command.handler(*this, line);
            return;
        }
    }
    // Reached only when no command matched; the current input time is passed along so that the
    // event is placed relative to now.
    const std::optional<InputEvent> event = parse_event_text(text, input.input_seconds());
    if (!event) {
        // The view isn't null-terminated, so its length is given to the format explicitly.
        std::fprintf(stderr, "[input] live line %zu skipped: '%.*s' is no command and no event\n", number,
                     static_cast<int>(text.size()), text.data());
        return;
    }
    input.add_event(*event);
}
