/*
 * Builds two lists of setting rows, one of buttons that lead elsewhere and one of the product's
 * options, and hands them out as read-only spans. Small helpers (action, flag, text, choice) each
 * fill the same Row aggregate for one sort of option, which keeps the long lists readable. A list
 * is built on the first call of entry_rows or product_rows and kept for the rest of the run, so
 * whatever is read from the environment or the machine while building is settled then. Nothing
 * here reads or stores a player's setting: the rows carry keys, texts, defaults and ranges.
 */
#include "general_table.hpp"

#include <SDL.h>

#include <cstdlib>

namespace quarn::general_table {
namespace {

using Choices = std::vector<dideve::config::ConfigOptionEnumOption>;

// A button has no Kind of its own: it is a Bool whose `action` text is not empty, and that text is
// all that tells it from a flag that is off. A caller must therefore pass a button label.
Row action(const char* key, const char* label, const char* button, std::string description, Shown shown = Shown::Yes) {
    // Row is an aggregate, so the values are matched by position and must follow the order of its
    // fields. The range is left out and takes 0 and 0 from Row's own initialisers.
    return {key, Kind::Bool, label, std::move(description), 0, shown, button, {}};
}

// Defaults are doubles for every kind, so true becomes 1.0 and false 0.0. The empty braces leave
// `action` empty, which keeps the row a switch and not a button.
Row flag(const char* key, const char* label, bool on, std::string description, Shown shown = Shown::Yes) {
    return {key, Kind::Bool, label, std::move(description), on ? 1.0 : 0.0, shown, {}, {}};
}

// A text row is a Marker whatever the caller wants, as there is no Shown parameter: a string meant
// for the page would need one, or its Row written out. The 0 only fills default_value's place.
Row text(const char* key, const char* label, const char* description) {
    return {key, Kind::String, label, description, 0, Shown::Marker, {}, {}};
}

// `value` is the number at the front of an entry in `choices`, not its key, so it has to be one
// that the list holds. For ds_zoom, 3 picks the entry {3, "Z125", "12.5%"}.
Row choice(const char* key, const char* label, uint32_t value, Choices choices, std::string description,
           Shown shown = Shown::Yes) {
    // The cast has to be written out: inside braces C++ counts a uint32_t variable turning into a
    // double as narrowing and refuses it. No value is lost, since a double holds every 32-bit
    // integer exactly.
    return {key, Kind::Choice,      label, std::move(description), static_cast<double>(value), shown,
            {},  std::move(choices)};
}

// On a small device the freeze keeps a copy of the held moment, which only
// fits with memory to spare.
bool freeze_by_default() { return !lean() || SDL_GetSystemRAM() > 1499; }

// Makes the help text of the savestate_buttons row, with the shoulder buttons named to suit the
// device. Only the words are chosen here; which buttons work is not decided by this function.
std::string savestate_buttons_text() {
    // Only the variable's presence counts: set to 0 or to nothing, it still selects R2 and L2.
    // Both outcomes are string literals, so the pointer stays valid.
    const char* shoulders = std::getenv("QUARN_SHOULDERS_ARE_TRIGGERS") != nullptr
                                ? "<b>R2</b> to save, or <b>L2</b> to load"
                                : "<b>R1</b> to save, or <b>L1</b> to load";
    // The text starts as a std::string because two plain C strings can't be joined with +. From
    // there each + appends to the string made so far.
    return std::string("Save and load a state from any controller: hold <b>R3</b> (press the right stick in; L3 "
                       "too on a one-stick handheld), then press ") +
           shoulders +
           " (only a press after the stick is in counts, so holding turbo can't load a state by accident); "
           "<b>□ / ○</b> (or <b>D-pad left / right</b>) pick one of three slots, or Auto, which saves itself "
           "when the app goes to the background mid-game. On the keyboard, F5 saves, F7 loads and F6 picks "
           "the slot. (Experimental)";
}

// Called by entry_rows alone, which keeps the result. The span shows the rows in the order written
// here, so moving one moves it for everyone who reads the span.
std::vector<Row> make_entry_rows() {
    return {
        action("main_menu", "Main Menu", "Open",
               "The app's main menu: Play, Load ROM, Quarn Builder, Add-Ons and the rest. From a game it asks "
               "first: going there ends the game (Save and Leave keeps it, to pick up next time)."),
        action("quarn_builder", "Quarn Builder", "Open",
               "Setup again: where you play, the 2026 Season, the recommended rules or your own. Its first "
               "screen lists the places this install can send the game to."),
        action("change_rom", "Change ROM", "Change",
               "Pick another Ostrel Quarn 2000 ROM (.z64, .n64, .v64 or a .zip). Velmor keeps its own copy; a "
               "new one plays from the next start."),
        action("switch_engine", "Switch Game", "Switch", "Closes this game and opens the other one in this app."),
    };
}

// Two rows depend on the machine: settings_freeze takes its default from freeze_by_default, and
// savestate_buttons its text from the environment. Without QUARN_LEAN the freeze starts on,
// whatever the memory. With it, SDL_GetSystemRAM, which counts in megabytes, decides: 1499 gives
// off and 1500 gives on.
std::vector<Row> make_product_rows() {
    // Each entry is a number, a key and a label, and a row's default refers to the number:
    // button_icon_mode starts at 0, Each Player's. These lists are locals, and `choice` takes its
    // parameter by value, so every row owns a copy after they are gone.
    const Choices icons{{0, "Each", "Each Player's"},
                        {1, "PlayStation", "PS"},
                        {2, "Xbox", "Xbox"},
                        {3, "Switch", "Switch"},
                        {4, "N64", "N64"}};
    // fullscreen_button starts at 1, which is L3 + R3, and not at the first entry, Off.
    const Choices fullscreen{{0, "Off", "Off"}, {1, "L3R3", "L3 + R3"}, {2, "Home", "Home"}};
    // The keys leave out the decimal point, so T40 goes with 0.40. ds_tilt's default of 2 means
    // 0.50; adding a step before it and renumbering would quietly move the default to another
    // tilt.
    const Choices tilt{{0, "T40", "0.40"}, {1, "T45", "0.45"}, {2, "T50", "0.50"},
                       {3, "T55", "0.55"}, {4, "T60", "0.60"}, {5, "T65", "0.65"}};
    // The steps are not even, so the number can't be turned into a percentage by arithmetic.
    // ds_zoom starts at 3, which is 12.5%, where 3 times 5 would give 15%.
    const Choices zoom{{0, "Z0", "0%"},   {1, "Z5", "5%"},   {2, "Z10", "10%"}, {3, "Z125", "12.5%"},
                       {4, "Z15", "15%"}, {5, "Z20", "20%"}, {6, "Z25", "25%"}, {7, "Z30", "30%"}};
    // ds_screens starts at 0, Both. Like ds_tilt and ds_zoom its row is marked SecondScreen, yet
    // it has a default on a device with one screen too.
    const Choices screens{
        {0, "Both", "Both"}, {1, "Companion", "Companion"}, {2, "Stylus", "Stylus"}, {3, "Controller", "Controller"}};
    // Rows that fit no helper are written out in full. cloud_ask_count does so to give the last
    // two fields, a range of 0 to 3. volume is a Percent that starts at 100 and leaves the range
    // at 0 and 0, which only number options use. Markers such as `welcomed` stand among the
    // visible rows, so code that walks the list has to look at `shown` before it puts a row on the
    // page.
    return {
        flag("p1_rumble", "Player 1 Rumble", true,
             "Player 1's controller rumbles on hits, like players 2-4. Saving to the Controller Pak is unaffected."),
        flag("welcomed", "Welcomed", false, "The first-start welcome was shown.", Shown::Marker),
        flag("setup_season_asked", "Season Asked", false, "First run's 2026 question was answered.", Shown::Marker),
        flag("setup_updates_asked", "Updates Asked", false, "First run's updates and reports were answered.",
             Shown::Marker),
        flag("setup_ask_updates", "Ask Updates", false, "First run asks updates and reports only.", Shown::Marker),
        {"cloud_ask_count",
         Kind::Number,
         "Cloud Sync Asked",
         "Times the multiple-devices question was asked.",
         0,
         Shown::Marker,
         {},
         {},
         0,
         3},
        flag("cloud_ask_never", "Cloud Sync Never Ask", false, "Don't Ask Again on the multiple-devices question.",
             Shown::Marker),
        text("cloud_ask_version", "Cloud Sync Asked At", "The app version the question was last asked at."),
        text("setup_started", "Setup Started", "When first run began."),
        {"volume", Kind::Percent, "Volume", "The game's music, crowd and effects.", 100, Shown::Yes, {}, {}},
        flag("hints", "Hints", true,
             "A short tip the first time you meet each part of the game: the menus, team select, play select, "
             "offense and defense, do-overs. Each shows once, at the bottom left, and takes no button presses."),
        action("hints_reset", "Show Hints Again", "Show", "Brings back the hints you've already seen."),
        text("hints_seen", "Hints Seen", "The hints already shown."),
        flag("settings_freeze", "Freeze Game in Settings", freeze_by_default(),
             "Opening Settings during a game stops it where it is, so no play runs on and no clock runs down "
             "while you're here. A change to the picture or the two screens is drawn on that moment behind the "
             "menu. Closing Settings carries on from there."),
        text("install_notice_day", "Install Notice Day", "The last day the install expiry toast showed."),
        flag("fps_counter", "Frame Counter", false,
             "The game's frames per second and the longest gap between two frames in the last second, at the "
             "top right. A gap well over the usual one is a visible hitch.",
             Shown::Development),
        flag("phone_controllers", "Phone Controllers", false, "Settings → Players.", Shown::Marker),
        flag("tv_mode", "TV Mode", false,
             "For playing on a TV (HDMI, or AirPlay to an Apple TV): full screen, widescreen picture and the "
             "16:9 HUD at once. Off goes back to a window. Pair the controllers first (Players tab)."),
        choice("button_icon_mode", "Button Icons", 0, icons,
               "Which buttons the game's screens and these menus show. <b>Each Player's</b>: in the game, every "
               "player sees their own controller's buttons (PlayStation, Xbox or Switch; any other controller "
               "shows PlayStation), and these menus follow player 1. Or one style for everyone: <b>PS</b> "
               "(PlayStation), <b>Xbox</b>, <b>Switch</b> (by position: B passes, Y tackles) or <b>N64</b> (the "
               "game's own icons). These menus have no Switch or N64 style: they show Xbox letters for Switch "
               "and PlayStation for N64."),
        choice("fullscreen_button", "Fullscreen Button", 1, fullscreen,
               "Switch between window and full screen from the controller. <b>L3 + R3</b>: press both sticks in "
               "together. <b>Home</b>: the PS / Xbox / Home button (macOS may also open its game overlay on that "
               "button). On the keyboard, F11 or Alt+Return."),
        flag("savestate_buttons", "Save State Buttons", true, savestate_buttons_text()),
        flag("redo_play", "Redo Play", true,
             "Run the last play again: hold <b>R3</b> and press <b>△</b> (or <b>D-pad up</b>) (or <b>F8</b>). In "
             "the middle of a play, or while its result shows, it goes back to that play's play select; at play "
             "select it goes back one play more, and pressing again keeps going back (up to 8 plays; in Potato "
             "Mode the last one only)."),
        flag("instant_replay", "Instant Replay", true,
             "Keeps the last few seconds of play, to watch again from the pause menu's <b>REPLAY</b> (or "
             "<b>F9</b>): full screen, with the game stopped, a scrubber and <b>Save</b>. Takes some memory "
             "(under 100 MB on a small handheld, up to about 600 MB on a computer) and a little time each frame, "
             "and turns itself off if play can't hold its frame rate."),
        flag("launcher_at_start", "Launcher at Start", false, "Open on the launcher instead of starting the game.",
             Shown::Marker),
        flag("skip_intros", "Skip Intro Screens", false,
             "Cut the legal screen and the title short, so the game is ready for Start in a few seconds."),
        flag("skip_rumble_screen", "Skip Rumble Pak Screen", true,
             "Go straight from Controller Select to team select, without the \"please insert Rumble Paks\" "
             "screen. Rumble works the same either way."),
        flag("experimental_resume", "Resume Interrupted Games", false,
             "If the app closes in the middle of a game (a crash, or quitting), the next game between the same "
             "two teams picks up where it left off: score, quarter, clock, possession and field position. "
             "<b>Experimental:</b> the game's tutorial tips cover the first play back, and nothing says a game "
             "is being resumed until it starts.",
             Shown::Development),
        action("copy_debug_info", "Copy Debug Info", "Copy",
               "For a bug report: copies the app version, your device and its system, which ROM is loaded, your "
               "controllers and where the log file is. Paste it into the report and attach quarn.log from the "
               "app folder.",
               Shown::Development),
        flag("two_screens", "Two Screens", true,
             "On a device with two screens: the field across both, menus and play select on the lower one. "
             "Turning it off puts the game on one screen.",
             Shown::Development),
        flag("swap_screens", "Swap Screens", false,
             "Which screen is the lower one, where play select goes. If play select comes up on the top screen, "
             "turn this on and restart the app.",
             Shown::Development),
        choice("ds_tilt", "Field Ahead", 2, tilt,
               "How far the camera looks up the field across both screens. Higher keeps the play low on the "
               "bottom screen and shows more of what's ahead on the top one.",
               Shown::SecondScreen),
        choice("ds_zoom", "Camera Zoom Out", 3, zoom,
               "How much further back than the game's own camera, to keep the receivers on the ends in view.",
               Shown::SecondScreen),
        choice("ds_screens", "DS Screens", 0, screens,
               "<b>Both</b>: the field across the two. <b>Companion</b>: the game on one screen and the drive "
               "board on the other. <b>Stylus</b>: the game above and a wheel below, to throw to a receiver by "
               "touch, with receiver icons on. <b>Controller</b>: the game above and the lower screen a touch "
               "controller. L3 steps through them.",
               Shown::SecondScreen),
        action("save_logs", "Save Logs", "Save",
               "For a bug report: saves the app's logs, any crash reports, the debug info and your settings in "
               "one zip, in your Downloads folder. Send that file along with the report."),
        flag("crash_reports", "Send Crash Reports", false,
             "If the app crashes, a small report goes to the team the next time you open it, in the background: "
             "the app's version, your device's system, the crash and the log's last lines, with your folders' "
             "names taken out. No ROM, no saves, no name. <b>What Crash Reports Send</b> shows one."),
        action("crash_report_view", "What Crash Reports Send", "Show",
               "The last report sent from here, word for word, or what one would hold."),
        action("reset_data", "Reset Data", "Reset",
               "Clears Velmor's settings, saves and setup and starts over from the first run. It asks first, can "
               "keep your ROM, and can back everything up before it does: a zip in Documents → Velmor Backups."),
        action("restore_backup", "Restore a Backup", "Restore",
               "Puts back a backup Reset Data made: your settings, saves and setup as they were then. Your ROM "
               "stays."),
        action("pak_backups", "Backups", "Restore",
               "Your Controller Pak is copied each time it changes. Pick a copy to put your seasons and records "
               "back as they were then."),
        action("save_sync", "Saves", "Open",
               "Your Controller Pak saves and Advanced seasons on your other devices: Cloud Sync, Sync over "
               "Wi-Fi, or a save file you copy over. Save states stay on each device."),
        action("sync_now", "Sync Now", "Sync",
               "Cloud Sync right now: this device's newer saves go up, newer ones from your other devices come "
               "down (those wait for the next start if the game has its pak open). Off: Saves → Open turns it "
               "on."),
    };
}

} // namespace

// The vector is a function's static, so C++ builds it once, on the first call, and a second thread
// that arrives meanwhile waits for it. The span points into that vector: it costs no copy and
// stays valid until static objects are destroyed at exit.
std::span<const Row> entry_rows() {
    static const std::vector<Row> rows = make_entry_rows();
    return rows;
}

// Built once like entry_rows, but here the moment of the first call matters. QUARN_LEAN,
// QUARN_SHOULDERS_ARE_TRIGGERS and, on a lean device, the memory size are read then, so the
// environment has to be set up before anything asks for these rows. A later change alters neither
// the freeze default nor the save state text.
std::span<const Row> product_rows() {
    static const std::vector<Row> rows = make_product_rows();
    return rows;
}

// Only the variable's existence counts, so QUARN_LEAN=0 or an empty value still means lean. The
// environment is asked again on every call, whereas the rows keep the answer they were built with.
bool lean() { return std::getenv("QUARN_LEAN") != nullptr; }

} // namespace quarn::general_table
