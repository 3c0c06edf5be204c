// The painted routes' place in the game's frame: at the frame's second
// camera load, while a human offense waits at the line holding Turbo, the
// routes of the called play are appended to the game's display list, fading
// in over six frames. Every decision is logged once while it lasts.
#include "play_records.hpp"

#include <presentation/play_art.hpp>

#include <dideve/config/config.hpp>
#include <dideveui/config_modal.hpp>
#include <boot/names.hpp>
#include <divederirid/context.hpp>
#include <main_segment/flow_names.hpp>
#include <input/controllers.hpp>
#include <input/receiver_targets.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <sstream>

extern "C" bool quarn_play_select_on_screen();

namespace {

using dideve::memory::single;
using dideve::memory::word;

// The first player record's index word, which holds the record's own index
// in every record of a match.
constexpr uint32_t record_index = playart::player_records + main_segment::player::index;
constexpr int player_count = 14;
// The game's camera routine word holds the match's camera routine while a
// match is on screen.
using boot::camera_function;
using main_segment::match_clip;
using main_segment::play_state;
constexpr int32_t at_the_line = 1;
using boot::port_players;
using main_segment::offense_team;
// The controlling port of the side's fourth player.
constexpr uint32_t offense_steering = playart::player_record(0, 3) + playart::controlling_port;
// Bytes from side 0's controlling-port word to side 1's.
constexpr uint32_t steering_per_side = 0x5128;

constexpr int fade_frames = 6;
constexpr float camera_still = 0.3f;
constexpr int still_frames_needed = 8;
constexpr int most_still_frames = 999;
constexpr int most_camera_lines = 20;
// Room a route list may take: its own size, and how far into the frame's
// buffer it may end, so that the game's own commands after it still fit.
constexpr uint32_t largest_list = 0xC00;
// Measured from the start of the frame's list: a route list starting at 0x1800 may take 0x800
// bytes.
constexpr uint32_t furthest_end = 0x2000;

constexpr uint32_t left_xbox = 0xFFD23AFF;
constexpr uint32_t left_other = 0x3FE6A0FF;
constexpr uint32_t middle = 0x6EC1FFFF;
constexpr uint32_t right = 0xFF5A66FF;

// Live values: the live command arrives on another thread.
std::atomic<int32_t> live_mode{-1};
// Each value is atomic on its own, so a frame drawn during a command may mix old and new settings.
std::atomic<bool> turbo_gate{true};
std::atomic<float> half_width{3.5f};
std::atomic<float> lift{0.8f};
std::atomic<int32_t> alpha{208};
std::atomic<int32_t> ztest{1};
std::atomic<int32_t> h2h{0};
std::atomic<bool> relog{false};

// Game thread only.
struct Frames {
    // The last text log_once() printed; an equal one stays silent.
    std::string last_log;
    uint32_t camera_now = 0;
    std::array<float, 6> last_cam{};
    // Frames in a row without camera movement. It goes back to zero on any move above
    // camera_still.
    int still_frames = 0;
    // Camera moves reported so far. It is never reset, so the limit of twenty lines holds for the
    // whole run.
    int said = 0;
    // Frames in the present showing; zero means the routes are hidden and the next showing starts
    // the fade.
    int frames_shown = 0;
};

Frames& frames() {
    static Frames f;
    return f;
}

void log_once(const std::string& text) {
    Frames& f = frames();
    // The request stays pending until something is logged, then clears the memory so that even an
    // unchanged decision is printed again.
    if (relog.exchange(false))
        f.last_log.clear();
    if (text == f.last_log)
        return;
    f.last_log = text;
    std::fprintf(stderr, "[playart] %s\n", text.c_str());
}

// The routes went away for a reason the player can see: the next showing
// fades in again.
void gone(const std::string& text) {
    // Logged only if routes were showing, so waiting at the line without Turbo doesn't fill the
    // log.
    if (frames().frames_shown >= 1)
        log_once(text);
    frames().frames_shown = 0;
}

// The option's number serves directly as the mode. Without the option, routes are drawn to the
// first break.
int32_t setting_mode() {
    const dideve::config::Config* rules = dideveui::config::find_config("rules");
    if (rules == nullptr || !rules->has_option("play_art"))
        return playart::cut_first_break;
    return static_cast<int32_t>(std::get<uint32_t>(rules->get_option_value("play_art")));
}

// Both tests must hold. Zeroed memory passes for record 0 but fails at record 1, which has to hold
// 1.
bool in_a_match(uint8_t* rdram) {
    for (uint32_t k = 0; k < player_count; ++k) {
        if (word(rdram, record_index + playart::player_record_size * k) != k)
            return false;
    }
    return word(rdram, camera_function) == match_clip;
}

// The camera has to rest for a few frames first: routes painted during a
// camera move would swim over the field.
bool camera_settled(uint8_t* rdram) {
    Frames& f = frames();
    // Without a camera address there is nothing to measure, and the routes needn't wait.
    if (f.camera_now == 0)
        return true;
    float squares = 0;
    for (uint32_t i = 0; i < 6; ++i) {
        const float value = single(rdram, f.camera_now + 4 * i);
        const float d = value - f.last_cam[i];
        squares += d * d;
        f.last_cam[i] = value;
    }
    const float moved = std::sqrt(squares);
    // The counter still holds the previous frame's value here, so a move is reported once, on its
    // first frame, and not on each frame it lasts.
    if (moved > camera_still && f.still_frames >= 1) {
        if (f.said++ < most_camera_lines)
            std::fprintf(stderr, "[playart] camera moving %.2f a frame: routes wait\n", static_cast<double>(moved));
    }
    // Counts up to 1000 and stays there. A move on one frame means eight still frames before the
    // routes return, the eighth being the first to draw.
    f.still_frames = moved > camera_still ? 0 : std::min(f.still_frames, most_still_frames) + 1;
    if (f.still_frames < still_frames_needed) {
        gone("waiting: the camera's moving");
        return false;
    }
    return true;
}

// Finds which of the four controller ports steers the offense by matching the side's
// controlling-port word against the port table. Negative entries are skipped, and port 0 is the
// answer when none matches.
int offense_port(uint8_t* rdram, int side) {
    const uint32_t steering = word(rdram, offense_steering + steering_per_side * static_cast<uint32_t>(side));
    for (uint32_t k = 0; k < 4; ++k) {
        const uint32_t entry = word(rdram, port_players + 4 * k);
        if (static_cast<int32_t>(entry) >= 0 && entry == steering)
            return static_cast<int>(k);
    }
    return 0;
}

const char* mode_word(int32_t mode) {
    if (mode == playart::cut_first_break)
        return "first";
    return mode == playart::cut_full ? "full" : "off";
}

playart::Reader console_reader(uint8_t* rdram) {
    return [rdram](uint32_t address, int32_t& value) {
        // One mask checks two things: the top nine bits must be those of console RAM's base, which
        // leaves an 8 MB window, and the low two bits must be zero for a word read. A refused
        // address leaves the value untouched.
        if ((address & 0xFF800003u) != dideve::memory::console_base)
            return false;
        value = static_cast<int32_t>(word(rdram, address));
        return true;
    };
}

// Goes from the cheap refusals to the expensive work: who plays, Turbo, colours, geometry, then
// the list. Console memory is written only after the finished list has passed the room check, so
// an early return leaves the game's list as it was.
void draw_routes(uint8_t* rdram, uint32_t list_variable, int32_t mode) {
    Frames& f = frames();
    const int side = static_cast<int>(word(rdram, offense_team) & 1);
    if (!playart::human_side(rdram, side)) {
        log_once("none: the CPU's offense");
        return;
    }
    // With two humans the routes would show the defense the play on a shared screen, so h2h has to
    // allow it.
    if (playart::human_side(rdram, 1 - side) && h2h.load() == 0) {
        log_once("none: a human on defense too (PLAYART h2h 1 to show it)");
        return;
    }
    const int port = offense_port(rdram, side);
    // With the gate off, the routes show without Turbo.
    if (turbo_gate.load() && !quarn::turbo_held(port)) {
        gone("hidden: Turbo let go");
        return;
    }
    uint32_t colours[3] = {quarn::port_glyph_family(port) == quarn::glyphs_xbox ? left_xbox : left_other, middle,
                           right};
    ++f.frames_shown;
    // With alpha at 208 the first frame is drawn at 35, the third at 104 and the sixth at the full
    // 208.
    const float fade = std::min(static_cast<float>(f.frames_shown) / fade_frames, 1.0f);
    const auto shown_alpha =
        static_cast<uint32_t>(std::clamp(std::round(fade * static_cast<float>(alpha.load())), 0.0f, 255.0f));
    // The low byte of each colour is its alpha; the fade replaces it and keeps the red, green and
    // blue above it.
    for (uint32_t& colour : colours)
        colour = (colour & 0xFFFFFF00u) | shown_alpha;

    const playart::Style style{half_width.load(), 9.0f, 5.5f, lift.load()};
    const auto cut = mode == playart::cut_full ? playart::cut_full : playart::cut_first_break;
    std::vector<playart::Prim> prims;
    const playart::ArtResult art = playart::build_art(console_reader(rdram), side, cut, style, colours, prims);
    if (art.reason != nullptr) {
        log_once(std::string("none: ") + art.reason + " (play " + playart::play_name(rdram, art.play) + ")");
        return;
    }
    const uint32_t at = word(rdram, list_variable);
    const uint32_t base = playart::list_of(at);
    playart::ListOptions options;
    options.ztest = ztest.load() != 0;
    const std::vector<uint32_t> words = playart::build_list(at, prims, options);
    const auto bytes = static_cast<uint32_t>(4 * words.size());
    const std::string summary = "play " + playart::play_name(rdram, art.play) + " side " + std::to_string(side) + " " +
                                mode_word(mode) + ": routes " + std::to_string(art.legs[0]) + "/" +
                                std::to_string(art.legs[1]) + "/" + std::to_string(art.legs[2]) + " legs, " +
                                std::to_string(prims.size()) + " prims, " + std::to_string(bytes) + " bytes";
    if (words.empty()) {
        log_once(summary + " (nothing to draw)");
        return;
    }
    // The missing base is tested first, since the distance from it would mean nothing. The list is
    // refused whole rather than cut short.
    if (base == 0 || bytes > largest_list || (at - base) + bytes > furthest_end) {
        log_once(summary + ": no room in the frame's list (at +" + std::to_string(base == 0 ? 0 : at - base) + ")");
        return;
    }
    for (std::size_t i = 0; i < words.size(); ++i)
        word(rdram, at + 4 * static_cast<uint32_t>(i)) = words[i];
    // Moves the game's write position past the routes. Without this the game's next commands would
    // overwrite them.
    word(rdram, list_variable) = at + bytes;
    // Held back until the fade is complete, so a brief tap of Turbo doesn't log a drawing.
    if (f.frames_shown > fade_frames - 1)
        log_once(summary + ", list at +" + std::to_string(at - base));
}

// The live values end up in display-list colours and sizes: each has a
// range that still draws a route.
struct LiveRange {
    const char* name;
    float lowest;
    float highest;
};
// The switches take any number up to a billion either way, which still fits the int32_t casts in
// apply_live().
constexpr LiveRange live_ranges[] = {{"turbo", -1e9f, 1e9f},  {"width", 0.1f, 64.0f}, {"lift", -16.0f, 64.0f},
                                     {"alpha", 0.0f, 255.0f}, {"ztest", -1e9f, 1e9f}, {"h2h", -1e9f, 1e9f}};

bool apply_live(const std::string& name, std::istringstream& rest) {
    if (name == "off" || name == "first" || name == "full" || name == "auto") {
        // Zero to two override the setting; -1 hands the choice back to it.
        live_mode = name == "off" ? 0 : name == "first" ? 1 : name == "full" ? 2 : -1;
        return true;
    }
    const LiveRange* range = std::find_if(std::begin(live_ranges), std::end(live_ranges),
                                          [&](const LiveRange& r) { return name == r.name; });
    float number = 0;
    // The unknown name is tested first, so the range is never read through the end pointer. A
    // missing, non-finite or out-of-range number changes nothing.
    if (range == std::end(live_ranges) || !(rest >> number) || !std::isfinite(number) || number < range->lowest ||
        number > range->highest)
        return false;
    // Turbo compares with zero while ztest and h2h are truncated: 0.5 turns the gate on but leaves
    // the other two at 0.
    if (name == "turbo")
        turbo_gate = number != 0;
    else if (name == "width")
        half_width = number;
    else if (name == "lift")
        lift = number;
    else if (name == "alpha")
        alpha = static_cast<int32_t>(number);
    else if (name == "ztest")
        ztest = static_cast<int32_t>(number);
    else
        h2h = static_cast<int32_t>(number);
    return true;
}

} // namespace

// Runs off the game thread, so it touches only the atomics and asks for a fresh log line through
// relog instead of clearing the text in Frames itself.
void quarn::play_art_live(const std::string& text) {
    std::istringstream rest(text);
    std::string name;
    rest >> name;
    if (!apply_live(name, rest)) {
        std::fprintf(stderr, "[playart] PLAYART off|first|full|auto, or width|lift|alpha|ztest|h2h <n>\n");
        return;
    }
    relog = true;
    std::fprintf(stderr,
                 "[playart] live: mode %d (-1 the setting), half width %.2f, lift %.2f, alpha %d, ztest %d, h2h %d\n",
                 live_mode.load(), static_cast<double>(half_width.load()), static_cast<double>(lift.load()),
                 alpha.load(), ztest.load(), h2h.load());
}

// Decides once a frame whether routes may be drawn. The tests run from mode to match, phase, play
// selection and camera, and each later one relies on those before it: the camera is sampled only
// at the line in a match.
extern "C" void quarn_play_art_camera(uint8_t* rdram, uint32_t list_variable, uint32_t camera, uint32_t earlier_loads) {
    // The count starts at zero, so 1 is the second load. Acting on every load would advance the
    // fade and the still-frame count more than once a frame.
    if (earlier_loads != 1)
        return;
    Frames& f = frames();
    f.camera_now = camera;
    const int32_t mode = live_mode.load() >= 0 ? live_mode.load() : setting_mode();
    if (mode < 1) {
        f.frames_shown = 0;
        log_once("off");
        return;
    }
    if (!in_a_match(rdram)) {
        // Resets in silence, so nothing is logged outside a match, but the next showing still
        // fades in.
        f.frames_shown = 0;
        return;
    }
    if (const int32_t phase = static_cast<int32_t>(word(rdram, play_state)); phase != at_the_line) {
        gone("gone (phase " + std::to_string(phase) + ")");
        return;
    }
    // Leaves the fade and the camera samples alone: a showing interrupted by play selection goes
    // on from where it was.
    if (quarn_play_select_on_screen())
        return;
    if (!camera_settled(rdram))
        return;
    draw_routes(rdram, list_variable, mode);
}
