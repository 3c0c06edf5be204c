// The Rules tab's choice of how much of each route the painted routes show.
#include <presentation/play_art.hpp>

#include <dideve/config/config.hpp>

// The key and the numbers are shared with the drawing code: setting_mode() looks up "play_art" and
// uses the chosen number as the mode, where 0 draws nothing. Renaming the key there or here alone
// would leave the routes at First Break whatever the player picks.
void quarn::add_play_art_option(dideve::config::Config& rules) {
    rules.add_enum_option(
        "play_art", "Play Art",
        "Hold <b>Turbo</b> at the line before the snap to see your receivers' routes painted on the field, in the "
        "colours of their Receiver Buttons, left to right: <b>\u25B3</b> green, <b>R1</b> blue and <b>\u25CB</b> red, "
        "with the button icons over the receivers' heads. The routes vanish at the snap. <b>Off</b> never shows "
        "them, <b>First Break</b> shows each route up to its first cut and <b>Full</b> the whole route. Routes "
        "appear only for your own plays, and not when a human also plays defense.",
        {{0, "off", "Off"}, {1, "first", "First Break"}, {2, "full", "Full"}}, 1);
}
