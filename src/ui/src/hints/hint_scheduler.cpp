/*
 * Decides which tip shows, when, and how it goes away. Each hints_update works out the current
 * moment as a number, counts it, and then either looks for a due tip or moves the one on screen
 * through fade-in, rest and fade-out. Taps, touches and preview requests are only noted by the
 * other entry points and take effect at the next update. Tips already seen are kept as a
 * comma-separated list in the general config.
 */
#include "hint_parts.hpp"
#include "hint_state.hpp"

#include <ui/hints.hpp>
#include <ui/services.hpp>

#include <dideve/rom.hpp>
#include <dideveinput/profiles.hpp>
#include <dideveui/config_modal.hpp>
#include <dideveui/general_tab.hpp>
#include <dideveui/prompt_services.hpp>
#include <dideveui/ui_state.hpp>
#include <divederirid/context.hpp>
#include <divederirid/game_status.hpp>
#include <input/game_moment.hpp>
#include <main_segment/names.hpp>

#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>
#include <utility>
#include <variant>

namespace quarn::hints {

// moment_now reports moment 5 for 400 ms after this time, so the mark has to be renewed for as
// long as that moment lasts.
std::atomic<int64_t> team_select_at{0};
std::atomic<bool> tap_pending{false};
std::atomic<bool> touch_pending{false};
std::mutex preview_mutex;
// A single slot: a second request before the next update replaces the first.
std::string preview_request;
std::mutex ds_hint_mutex;
std::string ds_hint_title;
std::string ds_hint_body;
std::atomic<bool> ds_hint_shown{false};

State& state() {
    static State s;
    return s;
}

namespace {

using namespace std::chrono_literals;

constexpr const char* game_id = "quarn2000.n64.us.1.1";
// The game's phase word: 0 the title and front menus, 1 controller select,
// 7 nothing a tip belongs to.
using main_segment::game_phase;

int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

bool hints_on() { return std::get<bool>(dideveui::config::get_general_config().get_option_value("hints")); }

std::set<std::string> seen_ids() {
    const std::string list =
        std::get<std::string>(dideveui::config::get_general_config().get_option_value("hints_seen"));
    std::set<std::string> ids;
    std::istringstream parts(list);
    for (std::string id; std::getline(parts, id, ',');) {
        if (!id.empty())
            ids.insert(id);
    }
    return ids;
}

void mark_seen(const std::string& id) {
    std::set<std::string> ids = seen_ids();
    // An id already listed ends here without a config save. keep_card relies on this, as it calls
    // on every update once a tip has been up for 2.5 seconds.
    if (!ids.insert(id).second)
        return;
    std::string joined;
    for (const std::string& each : ids)
        joined += (joined.empty() ? "" : ",") + each;
    dideve::config::Config& general = dideveui::config::get_general_config();
    general.update_option_value("hints_seen", joined);
    general.save_config();
}

bool settings_open() {
    try {
        const dideveui::TabbedModal* modal = dideveui::config::get_config_modal();
        return modal != nullptr && modal->is_open();
    } catch (const std::runtime_error&) {
        return false;
    }
}

// The result is matched against a hint's moment and also_moment, and 0 means no tip belongs here.
// The order of the tests is the priority: console memory is read only once the game has started.
// count_moment uses the number as an index into occurrences, so a new moment needs room there.
int moment_now() {
    if (!divederirid::is_game_started())
        return dideve::is_rom_valid(game_id) ? 2 : 1;
    if (settings_open())
        return 9;
    const uint8_t* rdram = product_ui_services().monitor_rdram();
    if (rdram == nullptr)
        return 0;
    uint32_t phase = 0;
    // The game's address minus the console base is the offset into the host's copy of memory.
    std::memcpy(&phase, rdram + (game_phase - dideve::memory::console_base), sizeof(phase));
    if (phase == 7)
        return 0;
    if (now_ms() - team_select_at.load() < 400)
        return 5;
    switch (moment_for(0)) {
    case GameMoment::select:
        return 6;
    case GameMoment::play:
        return 0;
    case GameMoment::offense:
        return 7;
    case GameMoment::defense:
        return 8;
    default:
        break;
    }
    // The phase decides only when moment_for names none of the moments above.
    return phase == 0 ? 3 : phase == 1 ? 4 : 0;
}

void count_moment(State& s, int m, Clock::time_point now) {
    if (m == s.last_moment)
        return;
    // Moments 7 and 8 count as scrimmage only when reached from 6, directly or through 0. The
    // sequence 6, 0, 7 keeps the flag, while going from 7 straight to 8 clears it. last_moment
    // must therefore be updated after this test.
    const bool play_moment = m == 7 || m == 8;
    if (m == 6) {
        s.scrimmage = true;
    } else if (m == 4 || m == 5 || (play_moment && s.last_moment != 6 && s.last_moment != 0)) {
        s.scrimmage = false;
    }
    s.last_moment = m;
    s.moment_since = now;
    if (m != 0)
        s.occurrences[static_cast<size_t>(m)]++;
}

void start_leave(State& s) {
    // Callers repeat the request on each update; without this guard leave_at would restart and the
    // fade would not finish.
    if (!s.up || s.leaving)
        return;
    s.leaving = true;
    s.leave_at = Clock::now();
}

// A real tip that is dismissed counts as seen at once, however short its time on screen; a preview
// leaves no record.
void dismiss(State& s) {
    if (!s.preview)
        mark_seen(s.showing->id);
    start_leave(s);
}

// A preview asked for by the development thread, shown whatever the moment.
void show_preview() {
    std::string id;
    {
        std::lock_guard lock(preview_mutex);
        // Taking the request empties the slot, so it is shown once, and the lock is released
        // before the card is built.
        id = std::exchange(preview_request, {});
    }
    if (id.empty())
        return;
    for (const Hint& hint : table()) {
        if (id == hint.id) {
            show_card(hint, true);
            return;
        }
    }
    std::fprintf(stderr, "[hints] no hint '%s'\n", id.c_str());
}

void take_taps(State& s, Clock::time_point now) {
    // Both flags are cleared even with no tip up, so an old tap cannot dismiss the next tip. A
    // touch anywhere needs 700 ms of showing first, which spares the tip from a touch made as it
    // appeared; a tap on the card does not.
    const bool tapped = tap_pending.exchange(false);
    const bool touched = touch_pending.exchange(false);
    if (!s.up || s.leaving)
        return;
    if (tapped || (touched && now - s.shown_at > 700ms))
        dismiss(s);
}

void show_due(State& s, int i, Clock::time_point now) {
    // The moment must have lasted 1.2 seconds, so tips do not flash up while screens change.
    if (i == 0 || now - s.moment_since < 1200ms || !hints_on())
        return;
    const std::set<std::string> seen = seen_ids();
    for (const Hint& hint : table()) {
        // With after at 2, the first occurrence is skipped and the tip can show from the second.
        if ((hint.moment != i && hint.also_moment != i) || seen.contains(hint.id) ||
            hint.after > s.occurrences[static_cast<size_t>(i)])
            continue;
        show_card(hint, false);
        std::fprintf(stderr, "[hints] %s\n", hint.id);
        return;
    }
}

// Needs a tip on the card, since showing is dereferenced at once; hints_update calls it only while
// up is set.
void keep_card(State& s, int i, bool interrupted, Clock::time_point now) {
    const Hint& hint = *s.showing;
    const auto shown_for = now - s.shown_at;
    if (!s.leaving && shown_for > 700ms) {
        uint16_t buttons = 0;
        float x = 0, y = 0;
        dideveinput::profiles::get_n64_input(0, &buttons, &x, &y);
        if (buttons != 0)
            dismiss(s);
    }
    // A preview ignores the moment, prompts and the Settings; it leaves by time, 12 seconds if the
    // tip sets none, or when dismissed.
    if (s.preview) {
        const int seconds = hint.seconds > 0 ? hint.seconds : 12;
        if (shown_for > std::chrono::seconds(seconds))
            start_leave(s);
    } else {
        const bool moment_over = hint.moment != i && hint.also_moment != i;
        const bool timed_out = hint.seconds > 0 && shown_for > std::chrono::seconds(hint.seconds);
        if (moment_over || timed_out || interrupted || !hints_on())
            start_leave(s);
        // A tip that leaves sooner without being dismissed is not recorded and can come back.
        if (shown_for > 2500ms)
            mark_seen(hint.id);
    }
    if (!s.leaving) {
        // Halfway, at 125 ms, e is 0.5: opacity 0.5 and, for a tip at the left, an offset of -6.
        // From 250 ms on it rests at 1 and 0.
        const float e = std::min(static_cast<float>(std::chrono::duration<double>(shown_for) / 250ms), 1.0f);
        set_look(e, 12 * slide_sign(hint) * (1 - e));
        return;
    }
    // The fade-out runs from full opacity without a slide: 100 ms in, e is 0.4 and the opacity
    // 0.6.
    const float e = static_cast<float>(std::chrono::duration<double>(now - s.leave_at) / 250ms);
    if (e < 1) {
        set_look(1 - e, 0);
        return;
    }
    std::fprintf(stderr, "[hints] %s put away\n", hint.id);
    hide_card();
}

} // namespace
} // namespace quarn::hints

void quarn::hints_update() {
    using namespace hints;
    State& s = state();
    const Clock::time_point now = Clock::now();
    // The started flag makes this a single step per run: entering the game settles the launcher
    // tip.
    if (!s.started && divederirid::is_game_started()) {
        s.started = true;
        if (hints_on())
            mark_seen("launcher");
    }
    show_preview();
    take_taps(s, now);
    const int m = moment_now();
    count_moment(s, m, now);
    // Outside scrimmage 7 and 8 bring no tip, yet count_moment has already counted them under
    // their own number.
    const int i = (m == 7 || m == 8) && !s.scrimmage ? 0 : m;
    bool interrupted = false;
    if (dideveui::is_prompt_open()) {
        if (!s.up)
            return;
        interrupted = true;
    } else {
        // No tip shows over the Settings, and one that is up leaves as they
        // open: a card there would hide controls the player came to use.
        interrupted = settings_open();
        if (!s.up && interrupted)
            return;
    }
    if (!s.up) {
        show_due(s, i, now);
        return;
    }
    keep_card(s, i, interrupted, now);
}

// True means the tap belongs to the card. The card itself changes only at the next update, and one
// already leaving takes no more taps.
bool quarn::hints_tap(float x, float y) {
    hints::State& s = hints::state();
    if (!s.up || s.leaving || !hints::card_hit(x, y))
        return false;
    hints::tap_pending.store(true);
    return true;
}

void quarn::hints_touched() { hints::touch_pending.store(true); }

void quarn::hints_mark_team_select() { hints::team_select_at.store(hints::now_ms()); }

// The outputs stay untouched while no tip shows; otherwise both are copied under one lock.
bool quarn::hints_for_upper_screen(std::string& title, std::string& body) {
    if (!hints::ds_hint_shown.load())
        return false;
    std::lock_guard lock(hints::ds_hint_mutex);
    title = hints::ds_hint_title;
    body = hints::ds_hint_body;
    return !title.empty();
}

void quarn::hints_preview(const std::string& id) {
    std::lock_guard lock(hints::preview_mutex);
    hints::preview_request = id;
}

void quarn::hints_reset() {
    dideve::config::Config& general = dideveui::config::get_general_config();
    general.update_option_value("hints_seen", std::string());
    general.save_config();
    // Clearing the counts as well makes tips with an after value wait for their occurrences again.
    hints::state().occurrences.fill(0);
}
