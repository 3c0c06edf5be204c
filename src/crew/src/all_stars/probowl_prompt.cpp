/*
 * Carries a request for a code from the asking thread to the keyboard and the answer back, through
 * two atomics. The request is taken by the next UI step, and the result is then read by polling
 * the state.
 */
#include "probowl_prompt.hpp"

#include "probowl_meta.hpp"

#include <crew/probowl.hpp>

#include <dideveui/prompt_services.hpp>

#include <atomic>

namespace quarn::crew {

namespace {

// Holds one waiting side, or -1; the step takes it with an exchange, so a request opens the
// keyboard once.
std::atomic<int> ask_side{-1};
// The side whose keyboard is up, -1 for none; UI thread only.
int asking = -1;
std::atomic<int> ask_state[2] = {0, 0};

bool is_side(int side) { return side == 0 || side == 1; }

} // namespace

void probowl_prompt_step() {
    const int side = ask_side.exchange(-1);
    if (side >= 0) {
        asking = side;
        dideveui::open_keyboard("Pro Bowl · your team code, on the scoreboard", "", 3, true,
                                [side](const std::string& text) {
                                    if (text.empty()) {
                                        ask_state[side] = 3;
                                        return;
                                    }
                                    ProMeta meta = load_meta(human_key(side));
                                    meta.name = pro_abbr(text);
                                    save_meta(human_key(side), meta);
                                    ask_state[side] = 2;
                                });
        return;
    }
    if (asking < 0 || dideveui::is_keyboard_open())
        return;
    // Closed without the callback: no code.
    int waiting = 1;
    // Only a state still at 1 becomes 3; a 2 or 3 that the callback has set stays.
    ask_state[asking].compare_exchange_strong(waiting, 3);
    asking = -1;
}

} // namespace quarn::crew

namespace quarn {

void probowl_ask_code(int side) {
    if (!crew::is_side(side))
        return;
    // The state is set before the request is published. In the other order a quick answer could be
    // overwritten with 1, and the asker would go on waiting.
    crew::ask_state[side] = 1;
    crew::ask_side = side;
}

int probowl_ask_state(int side) { return crew::is_side(side) ? crew::ask_state[side].load() : 0; }

} // namespace quarn
