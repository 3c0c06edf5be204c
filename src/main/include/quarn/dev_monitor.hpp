// The development monitor: where console RAM lives, event counts from hooks
// in the game, a periodic status block of the game's threads, heaps, audio
// synthesizer and processes, console-RAM dumps, and the largest display
// list seen. It only reads console RAM.
#pragma once

#include <quarn/dev_clock.hpp>

#include <divederirid/console_records.hpp>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <vector>

namespace quarn {

struct MonitorSettings {
    // QUARN_MONITOR or QUARN_DUMP_RDRAM_AT is set.
    bool monitoring = false;
    double interval_seconds = 2;
    // Seconds after the monitor's start at which dumps are written.
    std::vector<double> dump_times;
    // QUARN_MONITOR and QUARN_MONITOR_THREADS are both set.
    bool describe_threads = false;

    // From the three variables' values (null when unset).
    static MonitorSettings from_values(const char* monitor, const char* dump_at, const char* threads);
    static MonitorSettings from_environment();
};

class Monitor {
public:
    static constexpr int counter_count = 8;

    // `out` takes the status block and the monitor's log lines.
    Monitor(MonitorSettings settings, DevClock& clock, StartThread start_thread, std::FILE* out);

    // Records console RAM and, the first time, starts the status and dump
    // threads that the settings ask for.
    void set_rdram(uint8_t* rdram);
    uint8_t* rdram() const { return rdram_; }
    void register_thread(const OSThread_t* thread);
    // A dump named by the seconds since the program started.
    void dump_now();
    void count(int32_t counter);
    void on_sp_task(uint8_t* rdram, uint32_t task);
    void log_add_player(uint8_t* rdram, uint32_t player);

    void print_status();
    void dump(double seconds);

private:
    void take_rdram_if_unknown(uint8_t* rdram);
    [[noreturn]] void run_status();
    void run_dumps();
    void print_threads();
    void print_heap(const char* name, uint32_t pointer_address);
    void print_synthesizer();
    void print_processes();

    const MonitorSettings settings_;
    DevClock& clock_;
    const StartThread start_thread_;
    std::FILE* const out_;
    const DevClock::time_point process_start_;

    std::atomic<uint8_t*> rdram_{nullptr};
    std::once_flag started_;
    DevClock::time_point monitor_start_{};

    std::array<std::atomic<uint32_t>, counter_count> counters_{};
    std::atomic<uint32_t> last_gfx_ucode_{0};
    std::atomic<uint32_t> last_gfx_dlist_{0};
    std::atomic<uint32_t> last_gfx_size_{0};
    std::atomic<uint32_t> high_water_{0};

    std::mutex threads_mutex_;
    std::vector<uint32_t> threads_;
    // Only the status thread touches it.
    std::vector<uint32_t> dumped_heaps_;
};

// The program's monitor, set by its environment.
Monitor& monitor();

void monitor_set_rdram(uint8_t* rdram);
uint8_t* monitor_rdram();
void monitor_register_thread(const OSThread_t* thread);
void dev_dump_rdram();

} // namespace quarn

// Hooks in the game's scheduler and audio thread.
extern "C" {
void quarn_count(int32_t counter);
void quarn_on_sp_task(uint8_t* rdram, uint32_t task);
void quarn_log_add_player(uint8_t* rdram, uint32_t player);
}
