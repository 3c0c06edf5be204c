/*
 * Works out what a port's player is doing and which button captions fit that. moment_for lets the
 * play mode decide first and asks for the port's side only in mode 2. moment_text and
 * moment_text_js read the same table, so the native captions and the JavaScript ones agree.
 */
#include <input/game_moment.hpp>
#include <input/services.hpp>

namespace {

// moment_text indexes the rows by the value of GameMoment, so their order must match that enum.
constexpr quarn::MomentText table[] = {
    {"menu", "Menus", {"OK", ""}, {"BACK", ""}, {"Z", ""}},
    {"select", "Play select", {"PICK", "play"}, {"FLIP", "play"}, {"PAGE", "next"}},
    {"play", "", {"PASS", "or switch"}, {"JUMP", "or tackle"}, {"TURBO", ""}},
    {"offense", "Offense", {"PASS", ""}, {"JUMP", "spin w/ turbo"}, {"TURBO", ""}},
    {"defense", "Defense", {"SWITCH", "player"}, {"TACKLE", "dive"}, {"TURBO", ""}},
};

// Escapes quotes and backslashes only, so the table's texts must hold no line breaks.
std::string quoted(const char* text) {
    std::string out = "\"";
    for (const char* c = text; *c != '\0'; c++) {
        if (*c == '"' || *c == '\\')
            out += '\\';
        out += *c;
    }
    return out + "\"";
}

std::string pair(const quarn::ButtonText& text) { return "[" + quoted(text.label) + ", " + quoted(text.small) + "]"; }

} // namespace

quarn::GameMoment quarn::moment_for(int port) {
    const InputServices& services = input_services();
    const int32_t mode = services.play_mode();
    if (mode == 1)
        return GameMoment::select;
    if (mode != 2)
        return GameMoment::menu;
    // A port outside 0 to 3 counts as having no side and gets the neutral play captions.
    const int32_t side = port >= 0 && port <= 3 ? services.port_side(port) : -1;
    if (side < 0)
        return GameMoment::play;
    return side == services.offense_side() ? GameMoment::offense : GameMoment::defense;
}

const quarn::MomentText& quarn::moment_text(GameMoment moment) { return table[static_cast<int>(moment)]; }

std::string quarn::moment_text_js() {
    std::string js = "{\n";
    for (const MomentText& row : table) {
        js += "  " + std::string(row.key) + ": { mode: " + quoted(row.title) + ", pass: " + pair(row.pass) +
              ", jump: " + pair(row.jump) + ", turbo: " + pair(row.turbo) + " },\n";
    }
    return js + "}";
}
