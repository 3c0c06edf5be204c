/*
 * Gathers what the diagnostics report and starts the threads that print it. The first set_rdram
 * with monitoring on starts the status loop and, if dump times were given, a thread that dumps RAM
 * at those times. Calls from the game's side fill the shared state: counters, thread addresses
 * under a mutex, and figures of the last graphics task.
 */
#include <quarn/dev_monitor.hpp>

#include "console_words.hpp"

#include <algorithm>

namespace {

// Tasks whose display list the renderer draws.
constexpr uint32_t graphics_task_type = 1;
// The display-list buffer the game gives each frame.
constexpr double display_list_capacity = 24000;

namespace task {
constexpr uint32_t type = 0x00;
constexpr uint32_t ucode = 0x10;
constexpr uint32_t data_ptr = 0x30;
constexpr uint32_t data_size = 0x34;
} // namespace task

std::chrono::nanoseconds seconds_span(double seconds) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds));
}

} // namespace

quarn::Monitor::Monitor(MonitorSettings settings, DevClock& clock, StartThread start_thread, std::FILE* out)
    : settings_(std::move(settings)), clock_(clock), start_thread_(std::move(start_thread)), out_(out),
      process_start_(clock.now()) {}

// A launcher that starts the game again after a failed start hands console
// RAM over again; the threads still start only once.
void quarn::Monitor::set_rdram(uint8_t* rdram) {
    // Stored before the threads start, and with monitoring off too, since the pointer can also be
    // asked for without them.
    rdram_ = rdram;
    if (!settings_.monitoring) {
        return;
    }
    std::call_once(started_, [this] {
        // Set before either thread starts, because dump times and the seconds in the status block
        // are both measured from it.
        monitor_start_ = clock_.now();
        if (!settings_.dump_times.empty()) {
            start_thread_([this] { run_dumps(); });
        }
        start_thread_([this] { run_status(); });
    });
}

void quarn::Monitor::take_rdram_if_unknown(uint8_t* rdram) {
    uint8_t* unknown = nullptr;
    // Fills the pointer in only while it is still null; a value from set_rdram is never replaced
    // here. On failure the exchange just overwrites the local variable.
    rdram_.compare_exchange_strong(unknown, rdram);
}

void quarn::Monitor::register_thread(const OSThread_t* thread) {
    uint8_t* const rdram = rdram_;
    if (!settings_.describe_threads || rdram == nullptr) {
        return;
    }
    // Turns the host pointer into the console address that the status code reads by: a record
    // 0x1000 bytes into RAM becomes the console base with 0x1000 set. The pointer must lie within
    // rdram.
    const auto offset = static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(thread) - rdram);
    const uint32_t address = offset | dideve::memory::console_base;
    std::lock_guard lock(threads_mutex_);
    // A thread registered twice is kept once, so it gets a single line in the status.
    if (std::find(threads_.begin(), threads_.end(), address) == threads_.end()) {
        threads_.push_back(address);
    }
}

void quarn::Monitor::count(int32_t counter) {
    if (counter < 0 || counter >= counter_count) {
        return;
    }
    counters_[counter]++;
}

void quarn::Monitor::on_sp_task(uint8_t* rdram, uint32_t task) {
    take_rdram_if_unknown(rdram);
    const ConsoleWords ram(rdram);
    if (ram.word(task + task::type) != graphics_task_type) {
        return;
    }
    const uint32_t size = ram.word(task + task::data_size);
    last_gfx_ucode_ = ram.word(task + task::ucode);
    last_gfx_dlist_ = ram.word(task + task::data_ptr);
    last_gfx_size_ = size;
    const uint32_t high_water = high_water_;
    // Logs only when the peak enters a new KiB, which keeps slow growth from flooding the log:
    // from 2047 to 2048 bytes prints, from 2048 to 3000 does not. The percentage is of 24000
    // bytes, so 12000 prints as 50%.
    if (size / 1024 > high_water / 1024) {
        std::fprintf(out_, "[gfx] display list high-water %u bytes (%.0f%% of 0x5DC0)\n", size,
                     size * 100.0 / display_list_capacity);
        std::fflush(out_);
    }
    high_water_ = std::max(size, high_water);
}

void quarn::Monitor::log_add_player(uint8_t* rdram, uint32_t player) {
    take_rdram_if_unknown(rdram);
    const ConsoleWords ram(rdram);
    const uint32_t synthesizer = ram.word(synth_driver_word);
    // The head is read through the pointer only if that is valid; otherwise 0 is printed.
    const uint32_t head = ConsoleWords::valid_pointer(synthesizer) ? ram.word(synthesizer) : 0;
    std::fprintf(out_, "[audio] n_alSynAddPlayer(player %08X) n_syn=%08X head=%08X\n", player, synthesizer, head);
    std::fflush(out_);
}

void quarn::Monitor::run_status() {
    for (;;) {
        // Sleeping first puts the first block one interval after the start.
        clock_.sleep_for(seconds_span(settings_.interval_seconds));
        print_status();
    }
}

void quarn::Monitor::run_dumps() {
    for (const double seconds : settings_.dump_times) {
        // Each time is absolute from monitor_start_, so the length of one dump does not push back
        // the next, and a time already past dumps at once. The clamp keeps the conversion in
        // range: 1e9 seconds are 1e18 nanoseconds, which fit in 64 bits.
        clock_.sleep_until(monitor_start_ + seconds_span(std::clamp(seconds, 0.0, 1e9)));
        dump(seconds);
    }
}
