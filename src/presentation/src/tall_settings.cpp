/*
 * Keeps one shared set of floats and changes them by text name, in bulk from a file or singly by
 * command. Both ways go through the same name lookup and then one atomic store, so a reader on
 * another thread gets a whole value, though not several changed together. A single command reports
 * its outcome on stderr, while an unknown name in a file is passed over in silence.
 */
#include "tall_settings.hpp"

#include <presentation/program_hooks.hpp>

#include <cstdio>
#include <fstream>
#include <utility>

namespace quarn::tall {

namespace {

std::atomic<float>* setting_named(const std::string& name) {
    Settings& s = settings();
    // A field of Settings can be set by name once it has a row here, and the key need not match
    // the field: "raise" sets eye_lift. The pointers lead into the one static object, so they stay
    // valid after the call.
    const std::pair<const char*, std::atomic<float>*> table[] = {
        {"k", &s.k},
        {"shift", &s.shift},
        {"raise", &s.eye_lift},
        {"back", &s.back},
        {"look", &s.look},
        {"far", &s.far_plane},
        {"score", &s.score_bottom},
        {"auto", &s.auto_on},
        {"pline", &s.pitch_line},
        {"pread", &s.pitch_read},
        {"pcarry", &s.pitch_carry},
        {"near", &s.dist_near},
        {"wide", &s.dist_wide},
        {"hold", &s.dist_hold},
        {"mark", &s.mark_height},
        {"tilt", &s.tilt},
        {"banner", &s.banner_drop},
        {"zoom", &s.zoom},
        {"sky", &s.sky_limit},
        {"log", &s.log_sprites},
        {"wide_out", &s.wide_out},
        {"wide_in", &s.wide_in},
        {"result_dx", &s.result_dx},
        {"result_line", &s.result_line},
        {"panel", &s.panel_lift},
        {"msg_up", &s.msg_up},
        {"pause_up", &s.pause_up},
        {"panel_low", &s.panel_low},
        {"panel_low_y", &s.panel_low_y},
        {"meter", &s.meter_mode},
        {"score_lift", &s.score_lift},
        {"panel_words", &s.panel_words},
        {"card", &s.card},
        {"across", &s.across},
        {"skyfit", &s.sky_fit},
    };
    // The match is exact, case included; "K" does not find "k".
    for (const auto& [key, variable] : table) {
        if (name == key)
            return variable;
    }
    return nullptr;
}

} // namespace

Settings& settings() {
    static Settings s;
    return s;
}

bool set_named(const std::string& name, float value) {
    std::atomic<float>* variable = setting_named(name);
    if (variable == nullptr)
        return false;
    *variable = value;
    return true;
}

void read_settings_file(const std::string& path) {
    std::ifstream file(path);
    std::string name;
    float value = 0;
    // Pairs are split at any white space, not by line. An unknown name does not end the loop, but
    // a value that is no number does: "k 2 shift x tilt 1" sets k and nothing after it. A file
    // that cannot be opened changes nothing.
    while (file >> name >> value)
        set_named(name, value);
}

} // namespace quarn::tall

// "board" is a name the settings' writers may send; the view has no such
// setting and takes it without a word.
void quarn::tall_set(const std::string& name, float value) {
    if (name == "board")
        return;
    if (!tall::set_named(name, value)) {
        std::fprintf(stderr, "[tall] no setting %s\n", name.c_str());
        return;
    }
    std::fprintf(stderr, "[tall] %s = %.3f\n", name.c_str(), static_cast<double>(value));
}
