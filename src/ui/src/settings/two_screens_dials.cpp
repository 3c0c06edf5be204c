/*
 * Holds the table of layout dials and turns either the presets or the user's own dial values into
 * the name and number pairs the game's tuning takes. The table drives everything: the settings tab
 * builds its options from it, and resolve and seed_from_presets walk it, so a new row reaches all
 * of them. Values stay in the dial's own units until to_tall converts them as the last step.
 */
#include <ui/settings_tabs.hpp>

#include <algorithm>
#include <array>

namespace quarn::two_screens {

// A choice is stored as its position in this list, so reordering the names would change the
// meaning of saved settings. The list is static because the dial table keeps a pointer to it.
const std::vector<const char*>& screen_choices() {
    static const std::vector<const char*> names{"Upper Screen", "Lower Screen"};
    return names;
}

const std::vector<const char*>& meter_choices() {
    static const std::vector<const char*> names{"Upper Corner", "With the Rest", "Lower Corner"};
    return names;
}

const std::vector<Dial>& dials() {
    // Each row gives the option key, the tuning name, the label and description, then minimum,
    // maximum, step, precision, default and the list of choices. Key and tuning name differ only
    // for zoom_out, which is tuned as zoom. A row with choices leaves its range at zero, and its
    // default is a position in the list. The table must live as long as the program, since the
    // option callbacks hold references to its rows.
    static const std::vector<Dial> table{
        {"tilt", "tilt", "Field Ahead",
         "How far the camera looks up the field. Higher keeps the play low on the lower screen and shows more of "
         "what's ahead on the upper one. The Field Ahead choices are 0.40 to 0.65.",
         0.2, 0.95, 0.01, 2, 0.5, nullptr},
        {"zoom_out", "zoom", "Camera Zoom Out",
         "How much further back than the game's own camera, in percent, to keep the receivers on the ends in view.", 0,
         60, 0.5, 1, 12.5, nullptr},
        {"sky", "sky", "Sky Limit",
         "How far above level the top of the picture may look, in degrees. A low camera (a kickoff's) tilted "
         "further would look past the sky's art.",
         10, 45, 1, 0, 28, nullptr},
        {"mark", "mark", "Marker Height", "How high over the players' heads their markers float.", 0, 40, 1, 0, 18,
         nullptr},
        {"wide_out", "wide_out", "Wide View on Throws",
         "0 keeps the game's own camera. Above 0, the camera opens over both screens while the quarterback reads "
         "and the ball's in the air, this quickly.",
         0, 0.2, 0.005, 3, 0, nullptr},
        {"wide_in", "wide_in", "Wide View Ease Back",
         "How quickly the wide view goes back to the game's camera after "
         "a catch.",
         0.005, 0.2, 0.005, 3, 0.025, nullptr},
        {"pread", "pread", "Wide View Angle",
         "The wide view's tilt down from level while the quarterback reads, in degrees.", 20, 70, 1, 0, 45, nullptr},
        {"wide", "wide", "Wide View Farthest", "How far back the wide view may go to keep every receiver in.", 200, 500,
         5, 0, 320, nullptr},
        {"score", "score", "Scoreboard Screen", "Which screen the scoreboard is on.", 0, 0, 0, 0, 0, &screen_choices()},
        {"board", "board", "Scoreboard Size", "The scoreboard's size against the rest of the text and panels.", 0.8, 2,
         0.05, 2, 1.35, nullptr},
        {"banner", "banner", "Banners Lower",
         "How far down its screen the upper screen's banners and panels move, as a share of the screen.", 0, 0.4, 0.01,
         2, 0.12, nullptr},
        {"panel_low", "panel_low", "Down & Distance Screen", "Which screen 1ST AND 10 goes on between plays.", 0, 0, 0,
         0, 0, &screen_choices()},
        {"panel", "panel", "Down & Distance Height",
         "1ST AND 10's height at the bottom of the upper screen. Higher is up.", -80, 40, 1, 0, -29, nullptr},
        {"panel_low_y", "panel_low_y", "Down & Distance Height (Lower)",
         "1ST AND 10's height when it's on the lower screen. Higher is up.", -80, 40, 1, 0, -28, nullptr},
        {"panel_words", "panel_words", "Down & Distance Words",
         "Moves 1ST AND 10's words up or down against their plate.", -20, 20, 1, 0, 0, nullptr},
        {"score_lift", "score_lift", "Score Panel Height",
         "The score panel after a score, at the bottom of the upper screen. Higher is up, clear of the hinge.", -40, 60,
         1, 0, 8, nullptr},
        {"msg_up", "msg_up", "Big Message Height", "TOUCHDOWN!, 1ST DOWN and the other big words. Higher is up.", -60,
         60, 1, 0, 10, nullptr},
        {"card", "card", "Rules Card Height",
         "The rules and tip cards in the middle of the upper screen. Higher is up.", -80, 80, 1, 0, 0, nullptr},
        {"result_dx", "result_dx", "Play Result Sideways",
         "A play's result (16 YARD PASS) at the top of the upper screen: right is positive.", -200, 200, 2, 0, 0,
         nullptr},
        {"pause_up", "pause_up", "Pause Menu Height", "The pause menu. Higher is up.", -60, 60, 1, 0, -3, nullptr},
        {"meter", "meter", "Kick Meter",
         "Where the kick and punt meters go: the upper screen's lower left corner, with the rest of the text, or "
         "the lower screen's lower left corner.",
         0, 0, 0, 0, 0, &meter_choices()},
    };
    return table;
}

// Choices 0 to 5 give 0.40 to 0.65 in steps of 0.05, so choice 2 gives 0.50. A larger number
// counts as 5, which keeps the result inside the tilt dial's range.
double preset_field_ahead(uint32_t tilt_choice) { return 0.40 + 0.05 * std::min<uint32_t>(tilt_choice, 5); }

double preset_zoom_percent(uint32_t zoom_choice) {
    static constexpr std::array<double, 8> percents{0, 5, 10, 12.5, 15, 20, 25, 30};
    // Choice 3 gives 12.5 percent; anything above 7 is read as 7 and gives 30, so a bad saved
    // number can't index past the array.
    return percents[std::min<uint32_t>(zoom_choice, 7)];
}

float to_tall(const Dial& dial, double value) {
    // The zoom dial is a percentage but the tuning takes a factor: 12.5 becomes 1.125, and 0
    // becomes 1. The key is made a std::string so that the text is compared and not the pointers.
    if (std::string(dial.key) == "zoom_out")
        return static_cast<float>(value / 100 + 1);
    return static_cast<float>(value);
}

// Returns one pair for each dial, in table order. With custom off the given values are ignored:
// tilt and zoom follow the presets and the rest take their defaults. With custom on the presets
// are ignored, and a dial missing from the map falls back to its default.
std::vector<std::pair<std::string, float>> resolve(bool custom, uint32_t tilt_choice, uint32_t zoom_choice,
                                                   const std::map<std::string, double>& values) {
    std::vector<std::pair<std::string, float>> pairs;
    for (const Dial& dial : dials()) {
        const std::string key = dial.key;
        double value = dial.default_value;
        if (custom) {
            const auto found = values.find(key);
            // Numbers are clamped to the dial's range, so a saved tilt of 2 becomes 0.95. Choices
            // skip the clamp because their range is 0 to 0, which would turn every choice into the
            // first one.
            if (found != values.end())
                value = dial.choices != nullptr ? found->second : std::clamp(found->second, dial.min, dial.max);
        } else if (key == "tilt") {
            value = preset_field_ahead(tilt_choice);
        } else if (key == "zoom_out") {
            value = preset_zoom_percent(zoom_choice);
        }
        pairs.emplace_back(dial.tune_key, to_tall(dial, value));
    }
    return pairs;
}

// Gives the starting values of a custom layout, so that switching it on leaves the picture as it
// was. They are in dial units and keyed by option key: zoom choice 3 is stored as 12.5 under
// zoom_out, not as 1.125 under zoom.
std::map<std::string, double> seed_from_presets(uint32_t tilt_choice, uint32_t zoom_choice) {
    std::map<std::string, double> values;
    for (const Dial& dial : dials())
        values[dial.key] = dial.default_value;
    // These replace the table defaults written by the loop, so they must come after it.
    values["tilt"] = preset_field_ahead(tilt_choice);
    values["zoom_out"] = preset_zoom_percent(zoom_choice);
    return values;
}

} // namespace quarn::two_screens
