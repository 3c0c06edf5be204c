// Taking and putting back a full 8 MiB state, against a plain copy of
// console RAM. The state is a game in play: 32 processes parked a few calls
// deep, four other threads waiting in their receives and the registered
// state modules. The restore destroys and re-creates every process thread
// on the runtime, as loading a state does; beside its time it reports the
// CPU time of the whole process and the host threads it created.
#include <saves/snapshot.hpp>
#include <velmor_test/console_ram.hpp>

#include <divederirid/exit_flag.hpp>
#include <divederirid/threads.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <ctime>
#include <mutex>
#include <random>
#include <vector>

namespace {

using dideve::memory::word;

constexpr uint32_t process_list_head = 0x802A9B80;
constexpr uint32_t first_process = 0x80200000;
constexpr uint32_t process_size = 0x80;
constexpr size_t process_count = 32;
constexpr int32_t first_other_thread = static_cast<int32_t>(0x80210000);
constexpr size_t other_thread_count = 4;

// A game in play, registered with the save states as a running game is.
struct GameInPlay {
    velmor_test::ConsoleRam ram;
    std::array<dideve_context, process_count> process_contexts{};
    std::array<dideve_context, other_thread_count> thread_contexts{};
    std::array<SiteStack, other_thread_count> thread_stacks{};
    dideve_context dispatcher{};

    GameInPlay() {
        std::mt19937 random(8);
        for (uint32_t offset = 0; offset < ram.size(); offset += 4)
            std::memcpy(ram.rdram() + offset, &offset, 4);
        uint8_t* rdram = ram.rdram();
        std::lock_guard lock(resumable::threads_mutex());
        resumable::ThreadBook& book = resumable::thread_book();
        uint32_t* link = &word(rdram, process_list_head);
        for (size_t i = 0; i < process_count; ++i) {
            const uint32_t process = first_process + static_cast<uint32_t>(i) * process_size;
            *link = process;
            link = &word(rdram, process);
            *link = 0;
            OSThread_t* record = divederirid::thread_record(rdram, static_cast<int32_t>(process + 0x30));
            std::memset(record, 0, sizeof(OSThread_t));
            record->priority = 20;
            record->sp = 0x80100000 + static_cast<int32_t>(i) * 0x1000;
            dideve::set_fr_clear_position(process_contexts[i]);
            resumable::Sleeper& sleeper = book.sleepers[static_cast<int32_t>(process + 0x30)];
            sleeper.stopped = 1;
            sleeper.depth = 3 + static_cast<uint32_t>(random() % 8);
            sleeper.ctx = &process_contexts[i];
        }
        for (size_t i = 0; i < other_thread_count; ++i) {
            const int32_t thread = first_other_thread + static_cast<int32_t>(i) * 0x100;
            const uint64_t host = 0x7F0000000000 + i;
            resumable::set_thread_host_context(rdram, thread, host);
            dideve::set_fr_clear_position(thread_contexts[i]);
            thread_stacks[i].depth = 1;
            book.live[thread] = {&thread_contexts[i], &thread_stacks[i], host, i + 1};
        }
        dideve::set_fr_clear_position(dispatcher);
    }
};

GameInPlay& game() {
    static GameInPlay* playing = new GameInPlay;
    return *playing;
}

double process_cpu_seconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The reference, measured in the same run: console RAM copied into a
// buffer that is already in use.
double seconds_per_plain_copy() {
    constexpr int copies = 64;
    std::vector<uint8_t> copy(quarn::snapshot_ram_size);
    std::memcpy(copy.data(), game().ram.rdram(), quarn::snapshot_ram_size);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < copies; ++i) {
        std::memcpy(copy.data(), game().ram.rdram(), quarn::snapshot_ram_size);
        benchmark::DoNotOptimize(copy.data());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / copies;
}

void PlainCopy(benchmark::State& state) {
    std::vector<uint8_t> copy(quarn::snapshot_ram_size);
    for (auto _ : state) {
        std::memcpy(copy.data(), game().ram.rdram(), quarn::snapshot_ram_size);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * quarn::snapshot_ram_size);
}

void TakeSnapshot(benchmark::State& state) {
    GameInPlay& playing = game();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            std::lock_guard lock(resumable::threads_mutex());
            quarn::Snapshot snapshot = quarn::make_snapshot(playing.ram.rdram(), &playing.dispatcher, 0);
            benchmark::DoNotOptimize(snapshot.ram.data());
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double per_snapshot = seconds / static_cast<double>(state.iterations());
    state.counters["times_plain_copy"] = per_snapshot / seconds_per_plain_copy();
}

void RestoreSnapshot(benchmark::State& state) {
    GameInPlay& playing = game();
    quarn::Snapshot snapshot;
    {
        std::lock_guard lock(resumable::threads_mutex());
        snapshot = quarn::make_snapshot(playing.ram.rdram(), &playing.dispatcher, 0);
    }
    double slowest = 0;
    double process_cpu = 0;
    const uint64_t created_before = divederirid::host_threads_created();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpu_start = process_cpu_seconds();
        {
            std::lock_guard lock(resumable::threads_mutex());
            quarn::restore_snapshot(playing.ram.rdram(), &playing.dispatcher, 0, snapshot);
        }
        process_cpu += process_cpu_seconds() - cpu_start;
        slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const auto restores = static_cast<double>(state.iterations());
    state.counters["slowest_ms"] = slowest * 1000.0;
    // CPU time of every thread of the process, the new host threads' start
    // included, against the benchmark's own CPU column of this thread alone.
    state.counters["process_cpu_ms"] = process_cpu * 1000.0 / restores;
    state.counters["threads_created"] =
        static_cast<double>(divederirid::host_threads_created() - created_before) / restores;
}

BENCHMARK(PlainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(TakeSnapshot)->Unit(benchmark::kMillisecond);
BENCHMARK(RestoreSnapshot)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    divederirid::init_thread_cleanup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The last restore's process threads wait to be started; they end with
    // the runtime's exit.
    for (uint32_t process = word(game().ram.rdram(), process_list_head); process != 0;
         process = word(game().ram.rdram(), process))
        osDestroyThread(game().ram.rdram(), static_cast<int32_t>(process + 0x30));
    divederirid::set_exited();
    divederirid::join_thread_cleaner_thread();
    return 0;
}
