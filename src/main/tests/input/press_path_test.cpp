// The press path between a player's button and a console that polls its
// switches on every second retrace and runs its logic frames when it can,
// through the hooks the game calls: every press is taken by exactly one
// logic frame, the first to begin after the poll that could first show it,
// and a held button reads held from the frame that took it until it is let
// go, at every pace of frames, at both phases of frames against polls, with
// reads left out, frames that last many polls, and stalls.
// The console here follows the game's rules as they stand: a poll takes the
// buttons of the last read, and its press edge is a switch closed now and
// open in the two polls before, its release edge a switch open now and
// closed in the two before; a logic frame reads the edge words and the
// held word while it runs, from its first process to its last.
#include <quarn/press_keeper.hpp>
#include <quarn/press_path.hpp>

#include <main_segment/names.hpp>
#include <main_segment/runtime_calls.hpp>
#include <saves/state_modules.hpp>

#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr uint16_t pad_b = 0x4000;
constexpr uint16_t pad_down = 0x0400;
// The bit B of port 1 has in the switch words, as this console maps it.
constexpr uint32_t switch_b = 0x20;

// When something happens in a retrace: before the controllers' read (as
// the retrace's own pass starts a frame) or after it (as a finished
// picture's message does). Slot 2r is before the read of retrace r, 2r + 1
// after it; the retrace's hook, which polls, comes before both.
enum class Begins { before_read, after_read };
using Slot = uint32_t;
Slot slot(uint32_t retrace, Begins phase) { return 2 * retrace + (phase == Begins::after_read ? 1 : 0); }

struct Frame {
    Slot begin;
    Slot end; // from begin to the next frame's begin
};

// What the logic frames saw: whether they took B's press and read B held
// as they began, and whether they read a direction down at any time.
struct FrameSeen {
    Slot began;
    bool took = false;
    bool held = false;
    bool down = false;
};

struct Console {
    velmor_test::ConsoleRam ram;
    quarn::PadInput pad;
    bool now = false, previous = false, before = false;
    bool down = false; // the direction the last poll found
    bool in_frame = false;
    std::vector<FrameSeen> frames;
    std::vector<uint32_t> polls; // the retraces that polled
    std::vector<bool> polls_down;
    std::vector<Slot> reads;

    // The switches open before the first poll, as the game's start leaves
    // them; the path starts afresh, as after a state load.
    Console() {
        ram.write_word(main_segment::player_current, ~0u);
        quarn::load_module_blocks({{"press_path", {}}});
    }

    uint32_t word(uint32_t address) const { return ram.read_word(address); }
    bool held_word_shows_b() const { return (~word(main_segment::player_current) & switch_b) != 0; }

    void poll(uint32_t retrace) {
        before = previous;
        previous = now;
        now = (pad.buttons & pad_b) != 0;
        down = (pad.buttons & pad_down) != 0 || pad.y < -0.5f;
        ram.write_word(main_segment::player_current, now ? ~switch_b : ~0u);
        ram.write_word(main_segment::player_presses, now && !previous && !before ? switch_b : 0);
        ram.write_word(main_segment::player_releases, !now && previous && before ? switch_b : 0);
        ram.write_word(main_segment::system_presses, 0);
        ram.write_word(main_segment::system_releases, 0);
        quarn_switch_polled(ram.rdram());
        polls.push_back(retrace);
        polls_down.push_back(down);
        if (in_frame)
            frames.back().down = frames.back().down || down;
    }
    void begin_frame(Slot at) {
        quarn_logic_frame_begins(ram.rdram());
        frames.push_back({at, (word(main_segment::player_presses) & switch_b) != 0, held_word_shows_b(), down});
        in_frame = true;
    }
    // The frame's last process reads the edges too: a frame takes a press
    // it sees at any time it runs.
    void end_frame() {
        frames.back().took = frames.back().took || (word(main_segment::player_presses) & switch_b) != 0;
        quarn_logic_frame_ends(ram.rdram());
        in_frame = false;
    }
    void read(Slot at, const quarn::PadInput& given) {
        pad = given;
        quarn::keep_presses(0, &pad.buttons, &pad.x, &pad.y);
        reads.push_back(at);
    }
    int presses_taken() const {
        return static_cast<int>(std::count_if(frames.begin(), frames.end(), [](const FrameSeen& f) { return f.took; }));
    }
};

// The frames of a schedule, one after the other.
struct FrameQueue {
    explicit FrameQueue(const std::vector<Frame>& frames) : frames(frames) {}

    const std::vector<Frame>& frames;
    size_t next = 0;
    std::optional<Frame> running;

    // Ends and begins what falls in the slot.
    void at(Console& console, Slot s) {
        if (running && running->end == s) {
            console.end_frame();
            running.reset();
        }
        if (next < frames.size() && frames[next].begin == s) {
            running = frames[next++];
            console.begin_frame(s);
            if (running->end == s) {
                console.end_frame();
                running.reset();
            }
        }
    }
};

// One press as the player makes it: down for `retraces` (a press of 0 is
// down and up again between two reads, which the keyboard's latch shows to
// the next read alone).
struct Press {
    uint32_t at, retraces;
};

// The first poll after the first read at or after `retrace`.
std::optional<size_t> first_poll_after_read(const Console& console, uint32_t retrace) {
    const auto read = std::find_if(console.reads.begin(), console.reads.end(),
                                   [&](Slot s) { return s >= slot(retrace, Begins::before_read); });
    if (read == console.reads.end())
        return std::nullopt;
    const auto poll = std::find_if(console.polls.begin(), console.polls.end(),
                                   [&](uint32_t r) { return slot(r, Begins::before_read) > *read; });
    if (poll == console.polls.end())
        return std::nullopt;
    return static_cast<size_t>(poll - console.polls.begin());
}

// The logic frame that must take a press the player made after the game
// had answered the last one: the first to begin after the first poll that
// came after the first read at or after the press.
std::optional<size_t> first_frame_to_take(const Console& console, uint32_t pressed_at) {
    const std::optional<size_t> poll = first_poll_after_read(console, pressed_at);
    if (!poll)
        return std::nullopt;
    const Slot polled = slot(console.polls[*poll], Begins::before_read);
    const auto frame = std::find_if(console.frames.begin(), console.frames.end(),
                                    [&](const FrameSeen& f) { return f.began >= polled; });
    if (frame == console.frames.end())
        return std::nullopt;
    return static_cast<size_t>(frame - console.frames.begin());
}

// A pace of logic frames, `intervals` retraces apart in turn from `first`,
// each lasting `span` of its interval (0: it ends as it begins, 1: it lasts
// until the next begins, across the polls between).
struct Pace {
    std::string name;
    std::vector<uint32_t> intervals;
    Begins begins;
};

std::vector<Frame> paced_frames(const Pace& pace, uint32_t first, bool spanning, uint32_t length) {
    std::vector<Frame> frames;
    uint32_t retrace = first;
    for (size_t turn = 0; retrace < length; ++turn) {
        const uint32_t interval = pace.intervals[turn % pace.intervals.size()];
        const Slot begin = slot(retrace, pace.begins);
        frames.push_back({begin, spanning ? slot(retrace + interval, pace.begins) : begin});
        retrace += interval;
    }
    return frames;
}

struct Schedule {
    std::string name;
    std::vector<Frame> frames;
    std::vector<bool> reads; // by retrace; a busy machine leaves some out
};

const std::vector<Pace>& every_pace() {
    static const std::vector<Pace> paces = {
        {"at full speed", {2}, Begins::before_read},
        {"at full speed, after the read", {2}, Begins::after_read},
        {"at half speed", {4}, Begins::before_read},
        {"at a third of its speed", {3}, Begins::before_read},
        {"waiting on its pictures at ten frames a second", {6}, Begins::after_read},
        {"waiting on its pictures at eight frames a second", {7, 8}, Begins::after_read},
        {"at five frames a second", {12}, Begins::before_read},
        {"irregularly", {2, 5, 3, 9, 4, 7, 2, 6}, Begins::after_read},
    };
    return paces;
}

// Each pace beginning on a polling retrace and on one between, its frames
// short and spanning the polls between them, with every read and with some
// left out.
std::vector<Schedule> paced_schedules(uint32_t length) {
    std::vector<Schedule> all;
    for (const Pace& pace : every_pace()) {
        for (uint32_t first : {1u, 2u}) {
            for (bool spanning : {false, true}) {
                for (bool reads_missed : {false, true}) {
                    Schedule schedule{pace.name + (first == 1 ? ", on polls" : ", between polls") +
                                          (spanning ? ", frames spanning polls" : "") +
                                          (reads_missed ? ", some reads left out" : ""),
                                      paced_frames(pace, first, spanning, length), std::vector<bool>(length + 1, true)};
                    for (uint32_t r = 0; reads_missed && r <= length; ++r)
                        schedule.reads[r] = r % 5 != 3 && r % 7 != 3;
                    all.push_back(std::move(schedule));
                }
            }
        }
    }
    return all;
}

bool nothing(const quarn::PadInput& input) { return input.buttons == 0 && input.x == 0 && input.y == 0; }

// What the player gives at a read: what they give now, or, when they gave
// something since the last read and let go before it, what they last gave,
// as the keyboard's latch keeps a press.
struct Latch {
    std::optional<quarn::PadInput> since_read;

    quarn::PadInput at_read(const quarn::PadInput& now) {
        const quarn::PadInput shown = nothing(now) && since_read ? *since_read : now;
        since_read.reset();
        return shown;
    }
    void give(const quarn::PadInput& now) {
        if (!nothing(now))
            since_read = now;
    }
};

// Plays what `given` says the player gives in each retrace against a
// schedule.
template <typename Given>
Console play(const Schedule& schedule, uint32_t length, Given&& given) {
    Console console;
    FrameQueue queue{schedule.frames};
    Latch latch;
    for (uint32_t r = 1; r <= length; ++r) {
        if (r % 2 == 0)
            console.poll(r);
        const quarn::PadInput now = given(r);
        latch.give(now);
        queue.at(console, slot(r, Begins::before_read));
        if (schedule.reads[r])
            console.read(slot(r, Begins::before_read), latch.at_read(now));
        queue.at(console, slot(r, Begins::after_read));
    }
    return console;
}

bool within(uint32_t r, const Press& press) { return r >= press.at && r < press.at + std::max(press.retraces, 1u); }

Console play(const Schedule& schedule, const std::vector<Press>& presses, uint32_t length) {
    return play(schedule, length, [&](uint32_t r) {
        const bool held =
            std::any_of(presses.begin(), presses.end(), [&](const Press& press) { return within(r, press); });
        return quarn::PadInput{held ? pad_b : uint16_t{0}, 0, 0};
    });
}

TEST(PressPath, EveryPressIsTakenOnceByTheFirstFrameThatCanAtEveryPace) {
    // Presses of 0 (a tap one read saw), 3, 9 and 18 retraces (50, 150
    // and 300 ms), each at every phase against the polls and the frames,
    // each made long after the game took the last.
    constexpr uint32_t length = 40 + 90 * 5 + 200;
    for (const Schedule& schedule : paced_schedules(length))
        for (uint32_t held : {0u, 3u, 9u, 18u})
            for (uint32_t phase = 0; phase < 12; ++phase) {
                std::vector<Press> presses;
                for (uint32_t k = 0; k < 5; ++k)
                    presses.push_back({40 + phase + 90 * k, held});
                const Console console = play(schedule, presses, length);
                const std::string what = schedule.name + ", presses held " + std::to_string(held) +
                                         " retraces, phase " + std::to_string(phase);
                ASSERT_EQ(console.presses_taken(), 5) << what;
                for (const Press& press : presses) {
                    const std::optional<size_t> first = first_frame_to_take(console, press.at);
                    ASSERT_TRUE(first.has_value()) << what;
                    EXPECT_TRUE(console.frames[*first].took) << what << ", the press at " << press.at;
                }
            }
}

TEST(PressPath, PressesInQuickSuccessionAreEachTaken) {
    // Three presses 12 retraces apart, a fifth of a second, and three taps
    // 4 apart: none merges with another, whatever the frames' pace.
    for (const Schedule& schedule : paced_schedules(400)) {
        EXPECT_EQ(play(schedule, {{40, 3}, {52, 3}, {64, 3}}, 400).presses_taken(), 3) << schedule.name;
        EXPECT_EQ(play(schedule, {{40, 0}, {44, 0}, {48, 0}}, 400).presses_taken(), 3) << schedule.name;
    }
}

TEST(PressPath, AGameThatDoesNotPollReadsThePadAsItIs) {
    // Before the game's switch poll runs, and once it has stopped: a read
    // with no poll since the ones before takes the buttons as they are.
    Console console;
    for (uint32_t r = 1; r <= 8; ++r) {
        console.read(slot(r, Begins::before_read), {r % 2 == 0 ? pad_b : uint16_t{0}, 0, 0});
        EXPECT_EQ(console.pad.buttons, r % 2 == 0 ? pad_b : 0) << "read " << r << ", before any poll";
    }
    for (uint32_t r = 10; r <= 40; r += 2) {
        console.poll(r);
        console.read(slot(r, Begins::before_read), {});
    }
    for (uint32_t r = 41; r <= 44; ++r)
        console.read(slot(r, Begins::before_read), {});
    console.read(slot(45, Begins::before_read), {pad_b, 0, 0});
    EXPECT_EQ(console.pad.buttons, pad_b) << "four reads after the last poll";
}

// No frame that began before the one that took the press reads the button
// held; every frame from it until the player lets go does.
void expect_held_from_the_taking_frame(const Console& console, const std::string& what, Slot let_go) {
    const auto took =
        std::find_if(console.frames.begin(), console.frames.end(), [](const FrameSeen& f) { return f.took; });
    ASSERT_NE(took, console.frames.end()) << what;
    for (auto f = console.frames.begin(); f != console.frames.end(); ++f) {
        if (f < took) {
            EXPECT_FALSE(f->held) << what << ", frame " << f - console.frames.begin() << " before the press";
        } else if (f->began < let_go) {
            EXPECT_TRUE(f->held) << what << ", frame " << f - console.frames.begin() << " while held";
        }
    }
}

TEST(PressPath, AHeldButtonReadsHeldFromTheFrameThatTookItUntilItIsLetGo) {
    // Held for a second and a half: one press.
    constexpr uint32_t length = 300;
    for (const Schedule& schedule : paced_schedules(length)) {
        const Console console = play(schedule, {{40, 90}}, length);
        EXPECT_EQ(console.presses_taken(), 1) << schedule.name;
        expect_held_from_the_taking_frame(console, schedule.name, slot(130, Begins::before_read));
    }
}

TEST(PressPath, ADirectionGivenForAMomentReachesALogicFrame) {
    // The stick pushed down, or the D-pad's down pressed, for 0 (a tap one
    // read saw), 1 and 3 retraces, at every phase: the poll after the read
    // that saw it shows it, and a logic frame reads it.
    constexpr uint32_t length = 300;
    const quarn::PadInput stick{0, 0, -1};
    const quarn::PadInput dpad{pad_down, 0, 0};
    for (const Schedule& schedule : paced_schedules(length))
        for (const quarn::PadInput& direction : {stick, dpad})
            for (uint32_t held : {0u, 1u, 3u})
                for (uint32_t phase = 0; phase < 12; ++phase) {
                    const Press press{40 + phase, held};
                    const Console console = play(
                        schedule, length, [&](uint32_t r) { return within(r, press) ? direction : quarn::PadInput{}; });
                    const std::string what = schedule.name + (direction.buttons ? ", the D-pad" : ", the stick") +
                                             " held " + std::to_string(held) + ", phase " + std::to_string(phase);
                    const std::optional<size_t> poll = first_poll_after_read(console, press.at);
                    ASSERT_TRUE(poll.has_value()) << what;
                    EXPECT_TRUE(console.polls_down[*poll]) << what;
                    EXPECT_TRUE(std::any_of(console.frames.begin(), console.frames.end(), [](const FrameSeen& f) {
                        return f.down;
                    })) << what;
                }
}

TEST(PressPath, ADirectionHeldPassesAsItIs) {
    // Down for 40 retraces, then straight up for 40, then let go: each
    // shows from the poll after the first read of it, and down shows no
    // more once up has.
    constexpr uint32_t length = 300;
    for (const Schedule& schedule : paced_schedules(length)) {
        const Console console = play(schedule, length, [](uint32_t r) {
            return quarn::PadInput{0, 0, r >= 40 && r < 80 ? -1.0f : r >= 80 && r < 120 ? 1.0f : 0.0f};
        });
        const std::optional<size_t> down = first_poll_after_read(console, 40);
        const std::optional<size_t> up = first_poll_after_read(console, 80);
        ASSERT_TRUE(down && up) << schedule.name;
        for (size_t p = *down; p < console.polls.size(); ++p)
            EXPECT_EQ(console.polls_down[p], p < *up) << schedule.name << ", the poll at " << console.polls[p];
    }
}

// A machine as busy as it gets: logic frames 2 to 60 retraces apart, some
// lasting until the next, reads left out at random and in runs, stalls of
// seconds with no frame or no read; the player taps for 0 to 20 retraces or
// holds for seconds, sometimes as soon as the game could tell two presses
// apart, sometimes only once the game has answered the last.
struct RandomRun {
    std::mt19937 random;
    uint32_t length = 6000;

    uint32_t between(uint32_t low, uint32_t high) { return std::uniform_int_distribution<uint32_t>(low, high)(random); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random); }

    Schedule schedule() {
        Schedule schedule{"", {}, std::vector<bool>(length + 1, true)};
        const double missed = between(0, 6) / 10.0;
        for (uint32_t r = 0; r <= length; ++r)
            schedule.reads[r] = !chance(missed);
        for (uint32_t r = between(1, 3); r < length;) {
            const bool stall = chance(0.03);
            const uint32_t interval = stall ? between(120, 300) : between(2, 60);
            const Slot begin = slot(r, chance(0.5) ? Begins::after_read : Begins::before_read);
            const Slot next = slot(r + interval, Begins::before_read);
            Slot end = begin;
            if (stall && chance(0.5)) {
                end = next; // a logic frame that lasts seconds
            } else {
                if (stall) // a machine that leaves every read out for seconds
                    std::fill(schedule.reads.begin() + r, schedule.reads.begin() + std::min(r + interval, length),
                              false);
                end = std::min<Slot>(begin + between(0, 2 * interval), next);
            }
            schedule.frames.push_back({begin, end});
            r += interval;
        }
        return schedule;
    }
};

// The player of a random run: each press waits for a read that saw the key
// up after the last; an answered one also for the game to have answered
// the last press (its frame ended, and two polls found the key up after
// the next read), as a player waits for the screen to move.
struct Player {
    struct Made {
        uint32_t at, until;
        bool answered;
    };
    explicit Player(RandomRun& run) : run(run) {}

    // Presses made faster than the frames come are taken one a frame: the
    // run goes on until the last has been.
    static constexpr uint32_t last_presses_before_the_end = 2000;

    RandomRun& run;
    std::vector<Made> made;
    bool down = false;
    bool latched = false;
    bool seen_up = true;
    bool next_answered = true;
    uint32_t wait = 0;
    std::optional<uint32_t> polls_since_answer;

    bool last_answered(const Console& console) const {
        if (console.presses_taken() != static_cast<int>(made.size()))
            return false;
        const auto taking =
            std::find_if(console.frames.rbegin(), console.frames.rend(), [](const FrameSeen& f) { return f.took; });
        return made.empty() || taking != console.frames.rbegin() || !console.in_frame;
    }
    void polled() {
        if (polls_since_answer)
            *polls_since_answer += 1;
    }
    void at(uint32_t r) {
        if (down && r >= made.back().until)
            down = false;
        const bool ready = !next_answered || (polls_since_answer && *polls_since_answer >= 2);
        if (down || !seen_up || !ready || r + last_presses_before_the_end > run.length)
            return;
        if (wait > 0) {
            --wait;
            return;
        }
        const uint32_t held = run.chance(0.15) ? run.between(60, 200) : run.between(0, 20);
        made.push_back({r, r + std::max(held, 1u), next_answered});
        down = true;
        seen_up = false;
        polls_since_answer.reset();
        next_answered = run.chance(0.6);
        wait = run.between(0, next_answered ? 40 : 6);
    }
    bool shows() {
        latched = latched || down;
        return down || latched;
    }
    void read(const Console& console) {
        seen_up = seen_up || !latched;
        latched = false;
        if (seen_up && !polls_since_answer && last_answered(console))
            polls_since_answer = 0;
    }
};

TEST(PressPath, EveryPressIsTakenOnceOnAMachineOfAnyPace) {
    for (uint32_t seed = 1; seed <= 150; ++seed) {
        RandomRun run{std::mt19937(seed), 6000};
        const Schedule schedule = run.schedule();
        const std::string what = "seed " + std::to_string(seed);
        Console console;
        FrameQueue queue{schedule.frames};
        Player player{run};
        for (uint32_t r = 1; r <= run.length; ++r) {
            if (r % 2 == 0) {
                console.poll(r);
                player.polled();
                const bool taken = console.presses_taken() == static_cast<int>(player.made.size());
                if (console.in_frame && player.down && taken) {
                    EXPECT_TRUE(console.held_word_shows_b()) << what << ", the poll at " << r << " while held";
                }
            }
            player.at(r);
            const bool shown = player.shows();
            queue.at(console, slot(r, Begins::before_read));
            if (schedule.reads[r]) {
                console.read(slot(r, Begins::before_read), {shown ? pad_b : uint16_t{0}, 0, 0});
                player.read(console);
            }
            queue.at(console, slot(r, Begins::after_read));
        }

        const std::vector<Player::Made>& made = player.made;
        ASSERT_GT(made.size(), 10u) << what;
        ASSERT_EQ(console.presses_taken(), static_cast<int>(made.size())) << what;
        std::vector<size_t> taking;
        for (size_t f = 0; f < console.frames.size(); ++f) {
            if (console.frames[f].took)
                taking.push_back(f);
        }
        for (size_t k = 0; k < made.size(); ++k) {
            const std::string press = what + ", the press at " + std::to_string(made[k].at) + " held " +
                                      std::to_string(made[k].until - made[k].at);
            // Every frame from the one that took it until the key came up
            // reads the key held.
            for (size_t f = taking[k];
                 f < console.frames.size() && console.frames[f].began < slot(made[k].until, Begins::before_read); ++f)
                EXPECT_TRUE(console.frames[f].held) << press << ", frame " << f;
            if (!made[k].answered)
                continue;
            const std::optional<size_t> first = first_frame_to_take(console, made[k].at);
            ASSERT_TRUE(first.has_value()) << press;
            EXPECT_EQ(taking[k], *first) << press;
        }
    }
}

} // namespace
