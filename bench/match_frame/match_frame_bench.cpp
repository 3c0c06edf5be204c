// Time per frame of the test cartridge's exhibition match as a player meets
// it: the game's code running on the runtime, the program's renderer
// interpreting each frame's display lists and rendering and presenting the
// frame on the CPU Vulkan driver. The way to the match (power-on, the
// start-up pages, the menus) is played headless once in the set-up through
// the whole-game runs' scripts, with nothing drawn; drawing starts at the
// match overlay, and after a warm-up the frames of the opening kickoff are
// timed, from one display list the renderer takes to the next. Besides
// the time per frame, the counters give each part's CPU time per frame:
// the game's console threads, the graphics thread that interprets the
// display lists, the renderer's threads that record and upload the
// frame's work, and the Vulkan driver's that rasterise and present it.
#include "match_game.hpp"
#include "thread_times.hpp"

#include "match/exhibition.hpp"
#include "match/flow.hpp"
#include "program/test_microcode.hpp"
#include "test_rom.hpp"

#include <velmor_test/waits.hpp>

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// Frames drawn before any is timed: the renderer's pipelines and the
// match's textures come in over the first ones.
constexpr long warm_up_frames = 120;

// What the game tells the benchmark: the frames drawn so far, whether the
// game still runs and why it stopped; and what the benchmark tells it:
// that it is done.
std::mutex mutex;
std::condition_variable changed;
long frames = 0;
bool game_over = false;
bool timing_done = false;
std::string failure;

void frame_drawn() {
    std::lock_guard lock(mutex);
    ++frames;
    changed.notify_all();
}

class MatchFrames : public match_test::Script {
public:
    bool step(uint8_t* rdram, match_test::Pads& pads) override {
        if (!in_match_) {
            if (way_.step(rdram, pads))
                return true;
            if (!way_.completed())
                return fail("the way to the match: " + way_.failure());
            in_match_ = true;
            bench::start_drawing(frame_drawn);
        }
        // The kickoff is played while the frames are timed; past its end
        // the controllers are let go and the match goes on by itself.
        if (!played_ && !play_.step(rdram, pads)) {
            played_ = true;
            pads = {};
        }
        std::lock_guard lock(mutex);
        return !timing_done;
    }

private:
    bool fail(const std::string& what) {
        std::lock_guard lock(mutex);
        failure = what;
        return false;
    }

    match_test::Scenario way_{match_test::start_up() + match_test::front_end()};
    match_test::Scenario play_{match_test::kickoff()};
    bool in_match_ = false;
    bool played_ = false;
};

// Waits until the game has drawn frame `frame`; false when it stopped
// first, or stood still (no frame drawn, no console thread handed on) for
// the stall limit.
bool wait_for_frame(long frame) {
    std::unique_lock lock(mutex);
    // Read with the lock held, as the wait holds it whenever it looks.
    velmor_test::Watchdog watchdog(
        {{"frames drawn", [] { return static_cast<uint64_t>(frames); }}, velmor_test::console_hand_overs()});
    return velmor_test::wait_watched(
               changed, lock, [&] { return frames >= frame || game_over; }, watchdog) &&
           frames >= frame;
}

long frames_now() {
    std::lock_guard lock(mutex);
    return frames;
}

double per_frame_ms(uint64_t before_ns, uint64_t after_ns, double frames_timed) {
    return frames_timed > 0 ? double(after_ns - before_ns) * 1e-6 / frames_timed : 0.0;
}

void BM_MatchFrame(benchmark::State& state) {
    long frame = frames_now();
    const bench::PartTimes before = bench::part_times(bench::graphics_thread());
    for (auto _ : state) {
        if (!wait_for_frame(++frame)) {
            state.SkipWithError("the game stopped drawing during the timed frames");
            return;
        }
    }
    const bench::PartTimes after = bench::part_times(bench::graphics_thread());
    const double timed = double(state.iterations());
    state.counters["game_ms"] = per_frame_ms(before.game_ns, after.game_ns, timed);
    state.counters["interpretation_ms"] = per_frame_ms(before.interpretation_ns, after.interpretation_ns, timed);
    state.counters["render_ms"] = per_frame_ms(before.render_ns, after.render_ns, timed);
    state.counters["driver_ms"] = per_frame_ms(before.driver_ns, after.driver_ns, timed);
    state.counters["other_ms"] = per_frame_ms(before.other_ns, after.other_ns, timed);
    state.counters["resolution_scale"] = bench::resolution_scale();
}

BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    quarn_test::teach_test_microcodes();
    MatchFrames script;
    bool timed = false;
    std::thread timing([&] {
        timed = wait_for_frame(warm_up_frames);
        if (timed)
            benchmark::RunSpecifiedBenchmarks();
        std::lock_guard lock(mutex);
        timing_done = true;
    });
    const auto folder =
        std::filesystem::temp_directory_path() / ("velmor-bench-match-frame-" + std::to_string(::getpid()));
    bench::run_drawn_game(script, folder, quarn_test::make_test_rom());
    {
        std::lock_guard lock(mutex);
        game_over = true;
        changed.notify_all();
    }
    timing.join();
    std::error_code left;
    std::filesystem::remove_all(folder, left);
    if (!failure.empty())
        std::fprintf(stderr, "[bench] %s", failure.c_str());
    else if (!timed)
        std::fprintf(stderr, "[bench] the match drew fewer than %ld frames\n", warm_up_frames);
    std::fflush(stdout);
    std::fflush(stderr);
    // The game's threads still run: the process ends without unwinding them.
    std::_Exit(timed ? 0 : 1);
}
