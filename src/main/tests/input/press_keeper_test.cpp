// The press keeper between a player's button and a console that polls its
// switches on every second retrace and runs its logic frames when it can:
// every press is taken by exactly one logic frame, however many polls fall
// in a frame, and a held button reads as held from the frame that took it.
// The console here follows the game's rules as they stand: a poll's press
// edge is a switch closed now and open in the two polls before, its release
// edge a switch open now and closed in the two before, and a logic frame
// reads the edges of the last poll before it began.
#include <quarn/press_keeper.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr uint16_t button_b = 0x4000;

// When a logic frame begins in a retrace: right after its hook, before the
// controllers are read (as the retrace's own pass starts it), or after the
// read (as a finished picture's message starts it).
enum class Begins { before_read, after_read };

struct Console {
    quarn::PressKeeper keeper;
    uint32_t retraces = 0;
    uint32_t since_logic = 0;
    bool toggle = true;
    uint16_t pad = 0;
    // The last three polls, the newest first.
    bool now = false, previous = false, before = false;
    bool press_edge = false, release_edge = false;
    // What the logic frames saw.
    int presses_taken = 0;
    int releases_taken = 0;
    std::vector<bool> held_in_frames;

    void poll() {
        before = previous;
        previous = now;
        now = (pad & button_b) != 0;
        press_edge = now && !previous && !before;
        release_edge = !now && previous && before;
    }
    void logic_frame() {
        keeper.logic_frame_reads(quarn::SwitchClock{retraces, since_logic, toggle}.last_poll());
        since_logic = 0;
        presses_taken += press_edge ? 1 : 0;
        releases_taken += release_edge ? 1 : 0;
        held_in_frames.push_back(now);
    }
    // One retrace: the hook (a poll on every second one), a logic frame
    // where one begins, and the controllers' read, which a busy machine may
    // leave out (the polls then take the last read's buttons again).
    void retrace(bool held, std::optional<Begins> frame, bool read = true) {
        ++retraces;
        ++since_logic;
        if (toggle)
            poll();
        toggle = !toggle;
        if (frame == Begins::before_read)
            logic_frame();
        if (read)
            pad = keeper.keep(held ? button_b : 0, {retraces, since_logic, toggle});
        if (frame == Begins::after_read)
            logic_frame();
    }
};

// Logic frames from a first retrace on, `intervals` retraces apart in turn.
struct Schedule {
    std::string name;
    std::vector<uint32_t> intervals;
    Begins begins;
    uint32_t first;
    // Retraces whose controller read is left out: those whose number has
    // this remainder by 5 or by 7 (none when zero).
    uint32_t reads_missed = 0;
};

struct Frames {
    const Schedule& schedule;
    uint32_t next = schedule.first;
    size_t turn = 0;

    std::optional<Begins> in(uint32_t retrace) {
        if (retrace != next)
            return std::nullopt;
        next += schedule.intervals[turn++ % schedule.intervals.size()];
        return schedule.begins;
    }
};

// Each pace of frames beginning on a polling retrace and on one between.
std::vector<Schedule> every_schedule() {
    const std::vector<Schedule> paces = {
        {"at full speed", {2}, Begins::before_read, 0},
        {"at half speed", {4}, Begins::before_read, 0},
        {"at a third of its speed", {3}, Begins::before_read, 0},
        {"waiting on its pictures at ten frames a second", {6}, Begins::after_read, 0},
        {"waiting on its pictures at eight frames a second", {7, 8}, Begins::after_read, 0},
        {"at five frames a second", {12}, Begins::before_read, 0},
        {"irregularly", {2, 5, 3, 9, 4, 7, 2, 6}, Begins::after_read, 0},
    };
    std::vector<Schedule> all;
    for (const Schedule& pace : paces)
        for (uint32_t first : {1u, 2u})
            for (uint32_t missed : {0u, 3u})
                all.push_back({pace.name + (first == 1 ? ", on polls" : ", between polls") +
                                   (missed != 0 ? ", some reads left out" : ""),
                               pace.intervals, pace.begins, first, missed});
    return all;
}

bool reads(const Schedule& schedule, uint32_t retrace) {
    return schedule.reads_missed == 0 || (retrace % 5 != schedule.reads_missed && retrace % 7 != schedule.reads_missed);
}

struct Press {
    uint32_t at, retraces_held;
};

// Plays the presses (each held for its retraces, a hold of 0 seen by one
// read alone) against the schedule.
Console play(const Schedule& schedule, const std::vector<Press>& presses, uint32_t length) {
    Console console;
    Frames frames{schedule};
    // A press no read saw yet is held over to the next read, as the
    // keyboard's latch keeps it.
    bool latched = false;
    for (uint32_t r = 1; r <= length; ++r) {
        bool held = false;
        for (const Press& press : presses)
            held = held || (r >= press.at && r < press.at + std::max(press.retraces_held, 1u));
        latched = latched || held;
        const bool read = reads(schedule, r);
        console.retrace(held || latched, frames.in(r), read);
        if (read)
            latched = false;
    }
    return console;
}

TEST(PressKeeper, EveryPressIsTakenOnceAtEverySpeed) {
    // Presses of 0 (a tap one read saw), 3, 9 and 18 retraces (50, 150
    // and 300 ms), each at every phase against the polls and the frames.
    for (const Schedule& schedule : every_schedule())
        for (uint32_t held : {0u, 3u, 9u, 18u})
            for (uint32_t phase = 0; phase < 12; ++phase) {
                std::vector<Press> presses;
                for (uint32_t k = 0; k < 5; ++k)
                    presses.push_back({40 + phase + 90 * k, held});
                EXPECT_EQ(play(schedule, presses, 40 + 90 * 5 + 200).presses_taken, 5)
                    << schedule.name << ", presses held " << held << " retraces, phase " << phase;
            }
}

TEST(PressKeeper, PressesInQuickSuccessionAreEachTaken) {
    // Three presses 12 retraces apart, a fifth of a second: none merges
    // with another.
    for (const Schedule& schedule : every_schedule())
        EXPECT_EQ(play(schedule, {{40, 3}, {52, 3}, {64, 3}}, 400).presses_taken, 3) << schedule.name;
}

TEST(PressKeeper, AHeldButtonReadsHeldFromTheFrameThatTookItUntilItIsLetGo) {
    // Held for a second and a half: one press; no frame before the one
    // that took it sees the button held, every frame from it until the
    // player lets go does, and none after. A release edge is no press kept
    // for the game: the game gets at most the one.
    for (const Schedule& schedule : every_schedule()) {
        Console console;
        Frames frames{schedule};
        std::optional<size_t> took, let_go;
        for (uint32_t r = 1; r <= 300; ++r) {
            const std::optional<Begins> frame = frames.in(r);
            const int presses_before = console.presses_taken;
            console.retrace(r >= 40 && r < 130, frame, reads(schedule, r));
            if (console.presses_taken > presses_before)
                took = console.held_in_frames.size() - 1;
            if (r >= 130 && frame && !let_go)
                let_go = console.held_in_frames.size() - 1;
        }
        EXPECT_EQ(console.presses_taken, 1) << schedule.name;
        EXPECT_LE(console.releases_taken, 1) << schedule.name;
        ASSERT_TRUE(took && let_go) << schedule.name;
        for (size_t f = 0; f < console.held_in_frames.size(); ++f) {
            // The frames of the retraces in which the player let go may
            // still read the last poll before it.
            if (f < *took || f > *let_go + 2) {
                EXPECT_FALSE(console.held_in_frames[f]) << schedule.name << ", frame " << f;
            } else if (f < *let_go) {
                EXPECT_TRUE(console.held_in_frames[f]) << schedule.name << ", frame " << f;
            }
        }
    }
}

} // namespace
