#include <quarn/press_keeper.hpp>

#include <main_segment/names.hpp>

#include <divederirid/context.hpp>

#include <algorithm>

namespace {

// A, B, Z, START, L, R and the C buttons; the D-pad and the two bits the
// console's controller never sets pass as they are.
constexpr uint16_t kept_buttons = 0xF03F;
constexpr int32_t poll_spacing = 2;
// A closure is a press only after two polls found the switch open.
constexpr int32_t open_gap = 3 * poll_spacing;
// Retraces beyond which the clock is taken to have jumped (a state load).
constexpr int32_t longest_step = 600;
constexpr uint32_t most_pending = 3;
// Logic frames a press may wait for before it is given up: a game whose
// frames never take it shows no flood of presses.
constexpr uint32_t frames_before_giving_up = 30;
// Shows that missed after which a press is shown at the first poll it may
// be, whatever the frames' pace foretells.
constexpr uint32_t misses_before_any_poll = 3;
constexpr int32_t longest_interval = 60;

// How far a retrace number lies after another, counted round the wrap.
int32_t after(uint32_t later, uint32_t earlier) { return static_cast<int32_t>(later - earlier); }

} // namespace

quarn::SwitchClock quarn::switch_clock(uint8_t* rdram) {
    using namespace dideve::memory;
    return {word(rdram, main_segment::retrace_count), word(rdram, main_segment::retraces_pending),
            word(rdram, main_segment::retrace_toggle) != 0};
}

// Retrace numbers name the polls (the retrace whose hook polled) and the
// logic frames (the last retrace whose hook ran before the frame began): a
// logic frame reads the edges of the last poll at or before its number.
uint16_t quarn::PressKeeper::keep(uint16_t buttons, const SwitchClock& clock) {
    const uint32_t retraces = clock.retraces;
    const uint32_t poll = clock.last_poll();
    const uint32_t logic = retraces - clock.retraces_since_logic;
    const int32_t advanced = after(retraces, retraces_);
    if (!synced_ || advanced < 0 || advanced > longest_step) {
        resync(buttons, poll);
        retraces_ = retraces;
        logic_ = logic;
        return buttons;
    }
    const uint32_t last_poll = poll_;
    see_polls(poll);
    poll_ = poll;
    see_logic(logic, last_poll);
    retraces_ = retraces;

    const uint32_t next_poll = poll + poll_spacing;
    uint16_t shown = buttons & static_cast<uint16_t>(~kept_buttons);
    for (uint32_t bit = 0; bit < buttons_.size(); ++bit) {
        const auto mask = static_cast<uint16_t>(1u << bit);
        if ((kept_buttons & mask) == 0)
            continue;
        Button& button = buttons_[bit];
        const bool held = (buttons & mask) != 0;
        if (held && !button.held)
            button.pending = std::min(button.pending + 1, most_pending);
        button.held = held;
        // While it is not known whether a logic frame read the press shown,
        // the button is shown open: shown closed again it could only be a
        // hold the game never saw begin. A press taken goes on as the hold
        // it is only where that makes no new press: after two open polls
        // the button stays open until it is let go.
        if (button.edge)
            button.shown = false;
        else if (button.pending > 0)
            button.shown = show_due(button, next_poll);
        else
            button.shown = held && button.last_closed && after(next_poll, *button.last_closed) < open_gap;
        if (button.shown)
            shown |= mask;
    }
    return shown;
}

void quarn::PressKeeper::resync(uint16_t buttons, uint32_t poll) {
    for (uint32_t bit = 0; bit < buttons_.size(); ++bit) {
        const bool held = (buttons & (1u << bit)) != 0;
        buttons_[bit] = Button{};
        buttons_[bit].held = held;
        buttons_[bit].shown = held;
        if (held)
            buttons_[bit].last_closed = poll;
    }
    synced_ = true;
    poll_ = poll;
    interval_ = 0;
    last_poll_read_ = false;
    next_poll_read_ = false;
}

// The polls since the last read found each button as that read showed it.
void quarn::PressKeeper::see_polls(uint32_t poll) {
    if (after(poll, poll_) <= 0)
        return;
    const uint32_t first = poll_ + poll_spacing;
    for (Button& button : buttons_) {
        if (!button.shown)
            continue;
        if (button.pending > 0 && !button.edge &&
            (!button.last_closed || after(first, *button.last_closed) >= open_gap))
            button.edge = first;
        button.last_closed = poll;
    }
}

// Whether a logic frame took a press shown at a poll is known from the
// frames themselves: each one tells which poll it reads as it begins. A
// poll's edge is gone once the next poll has overwritten it.
void quarn::PressKeeper::see_logic(uint32_t logic, uint32_t last_poll) {
    const bool new_frame = logic != logic_;
    if (new_frame && after(logic, logic_) > 0)
        interval_ = static_cast<uint32_t>(std::min(after(logic, logic_), longest_interval));
    for (Button& button : buttons_) {
        if (button.edge) {
            const uint32_t edge = *button.edge;
            const bool read =
                (edge == last_poll && last_poll_read_) || (edge == last_poll + poll_spacing && next_poll_read_);
            const bool gone = !read && after(poll_, edge) >= poll_spacing;
            if (read) {
                button.pending = button.pending > 0 ? button.pending - 1 : 0;
                button.frames_missed = 0;
                button.shows_missed = 0;
            }
            if (gone)
                button.shows_missed += 1;
            if (read || gone)
                button.edge.reset();
        }
        if (new_frame && button.pending > 0 && ++button.frames_missed > frames_before_giving_up) {
            button.pending = 0;
            button.frames_missed = 0;
            button.shows_missed = 0;
        }
    }
    logic_ = logic;
    last_poll_read_ = false;
    next_poll_read_ = false;
}

void quarn::PressKeeper::logic_frame_reads(uint32_t poll) {
    if (poll == poll_)
        last_poll_read_ = true;
    else if (poll == poll_ + poll_spacing)
        next_poll_read_ = true;
}

// A press is shown at the next poll when the two before it found the button
// open and the next logic frame, as the frames' pace foretells it, reads
// that poll. A frame due by now that has not begun begins about now, too
// soon for the next poll. After a few shows that missed the press is shown
// at the first poll it may be, every other time a poll later, so that no
// pace of frames keeps missing it.
bool quarn::PressKeeper::show_due(const Button& button, uint32_t next_poll) const {
    const bool any_poll = button.shows_missed >= misses_before_any_poll;
    const int32_t gap = open_gap + (any_poll && button.shows_missed % 2 == 1 ? poll_spacing : 0);
    if (button.last_closed && after(next_poll, *button.last_closed) < gap)
        return false;
    if (interval_ == 0 || any_poll)
        return true;
    uint32_t frame = (after(logic_ + interval_, retraces_) > 0 ? logic_ : retraces_) + interval_;
    while (after(frame, next_poll) < 0)
        frame += interval_;
    return after(frame, next_poll) < poll_spacing;
}
