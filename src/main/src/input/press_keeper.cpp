#include <quarn/press_keeper.hpp>

#include <algorithm>
#include <cmath>

namespace {

// A, B, Z, START, L, R and the C buttons; the D-pad gives directions, and
// the two bits the console's controller never sets pass as they are.
constexpr uint16_t kept_buttons = 0xF03F;
constexpr uint16_t dpad_buttons = 0x0F00;
// A closure is a press only after two polls found the switch open.
constexpr uint32_t open_polls_before_a_press = 2;
// The game asks for a read on every retrace, keeps one request waiting at
// the most, and polls on every second retrace: while it polls, no more than
// three reads come between two polls.
constexpr uint32_t reads_between_polls_at_most = 3;
// How far the stick leaves its middle to give a direction, as far as a
// button's axis must go to read as pressed.
constexpr float stick_given = 0.5f;

bool gives_a_direction(const quarn::PadInput& input) {
    return (input.buttons & dpad_buttons) != 0 || std::fabs(input.x) > stick_given || std::fabs(input.y) > stick_given;
}

} // namespace

quarn::PadInput quarn::PressKeeper::keep(const PadInput& input, const SwitchTally& tally) {
    if (tally.polls != polls_) {
        polling_ = true;
        reads_since_a_poll_ = 0;
    } else if (++reads_since_a_poll_ > reads_between_polls_at_most) {
        polling_ = false;
    }
    // Before the game polls, and once it has stopped, its reads take the
    // input as it is.
    if (!synced_ || !polling_) {
        resync(input, tally);
        return input;
    }
    // Every poll since the last read took what that read showed.
    const uint64_t first_poll = polls_ + 1;
    const uint64_t polls = tally.polls - polls_;
    polls_ = tally.polls;
    PadInput shown = keep_direction(input, first_poll, polls, tally);
    shown.buttons =
        static_cast<uint16_t>((shown.buttons & ~kept_buttons) | keep_buttons(input.buttons, first_poll, polls, tally));
    return shown;
}

uint16_t quarn::PressKeeper::keep_buttons(uint16_t buttons, uint64_t first_poll, uint64_t polls,
                                          const SwitchTally& tally) {
    uint16_t shown = 0;
    for (uint32_t bit = 0; bit < buttons_.size(); ++bit) {
        const auto mask = static_cast<uint16_t>(1u << bit);
        if ((kept_buttons & mask) == 0)
            continue;
        Button& button = buttons_[bit];
        if (polls > 0)
            see_polls(button, first_poll, polls);
        if (button.edge_poll && tally.polls_read_by_a_finished_frame >= *button.edge_poll)
            button.edge_poll.reset();
        const bool held = (buttons & mask) != 0;
        if (held && !button.held)
            button.waiting += 1;
        button.held = held;
        if (button.edge_poll)
            button.shown = true;
        else if (button.waiting > 0)
            button.shown = button.open_polls >= open_polls_before_a_press;
        else
            button.shown = held;
        if (button.shown)
            shown |= mask;
    }
    return shown;
}

// A direction given goes to the game as it is; one let go stands until a
// logic frame that began after it was first polled has finished.
quarn::PadInput quarn::PressKeeper::keep_direction(const PadInput& input, uint64_t first_poll, uint64_t polls,
                                                   const SwitchTally& tally) {
    Direction& direction = direction_;
    if (direction.given && polls > 0 && !direction.first_poll)
        direction.first_poll = first_poll;
    if (gives_a_direction(input)) {
        if (!direction.given)
            direction.first_poll.reset();
        direction = {true, static_cast<uint16_t>(input.buttons & dpad_buttons), input.x, input.y, direction.first_poll};
        return input;
    }
    const bool seen = direction.first_poll && tally.polls_read_by_a_finished_frame >= *direction.first_poll;
    if (!direction.given || seen) {
        direction.given = false;
        return input;
    }
    return {static_cast<uint16_t>((input.buttons & ~dpad_buttons) | direction.dpad), direction.x, direction.y};
}

void quarn::PressKeeper::resync(const PadInput& input, const SwitchTally& tally) {
    for (uint32_t bit = 0; bit < buttons_.size(); ++bit) {
        const bool held = (input.buttons & (1u << bit)) != 0;
        buttons_[bit] = Button{};
        buttons_[bit].held = held;
        buttons_[bit].shown = held;
    }
    direction_ = {gives_a_direction(input), static_cast<uint16_t>(input.buttons & dpad_buttons), input.x, input.y,
                  std::nullopt};
    polls_ = tally.polls;
    synced_ = true;
}

// The first of the polls that found a waiting press closed after two open
// ones made its edge.
void quarn::PressKeeper::see_polls(Button& button, uint64_t first_poll, uint64_t polls) {
    if (!button.shown) {
        button.open_polls =
            static_cast<uint32_t>(std::min<uint64_t>(button.open_polls + polls, open_polls_before_a_press));
        return;
    }
    if (button.waiting > 0 && !button.edge_poll && button.open_polls >= open_polls_before_a_press) {
        button.waiting -= 1;
        button.edge_poll = first_poll;
    }
    button.open_polls = 0;
}
