#include "frame_trace.hpp"

#include "console_view.hpp"

#include <boot/names.hpp>
#include <divederirid/events.hpp>
#include <main_segment/names.hpp>
#include <resumable/threads.hpp>

#include <velmor_test/waits.hpp>

#include <xxhash.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>

namespace match_test {
namespace {

// The 4 KB page that holds the match record (its first word the game-phase
// word), the play records before it and the words after it.
constexpr uint32_t match_words = main_segment::game_phase & ~0xFFFu;
constexpr uint32_t match_words_size = 0x1000;
constexpr long whole_every = 64;
constexpr int32_t phase_live = 2;

// The scheduler's task records keep host clock readings, when a task was
// handed on and how long the RSP worked on it, which differ from run to run
// however the game goes. Every task record the scheduler has been handed
// stays named in its command queue's message slots.
constexpr uint32_t scheduler_command_messages = boot::scheduler + 0xB0;
constexpr uint32_t scheduler_command_slots = 16;
constexpr uint32_t task_times = 0x58;
constexpr uint32_t task_time_words = 4;

bool in_console_ram(uint32_t address, uint32_t size) {
    return address >= dideve::memory::console_base && (address & 3) == 0 &&
           address - dideve::memory::console_base <= dideve::memory::console_memory_size - size;
}

void clear_word(std::vector<uint8_t>& copy, uint32_t address) {
    if (in_console_ram(address, 4))
        std::memset(copy.data() + dideve::memory::host_offset(address), 0, 4);
}

// The thread records the runtime has put a host pointer in: those of the
// threads that ran, and of every process's thread.
std::vector<uint32_t> thread_records(uint8_t* rdram) {
    std::vector<uint32_t> records;
    {
        std::lock_guard lock(resumable::threads_mutex());
        for (const auto& [thread, live] : resumable::thread_book().live)
            records.push_back(static_cast<uint32_t>(thread));
    }
    for (const Process& process : processes(rdram))
        records.push_back(process.record + resumable::process_thread_offset);
    return records;
}

// The signal processor runs its tasks beside the console's threads; an
// audio task started before this read may still be writing its samples and
// its voices' states. The game reads them only once the task has ended,
// so the digest waits for that too.
void wait_for_tasks() {
    if (!velmor_test::wait_until([] { return divederirid::rsp_tasks_in_flight_count() == 0; }))
        std::fprintf(stderr, "[headless] an RSP task did not end before a frame's digest\n");
}

uint64_t whole_ram_digest(uint8_t* rdram) {
    static std::vector<uint8_t> copy(dideve::memory::console_memory_size);
    wait_for_tasks();
    std::memcpy(copy.data(), rdram, copy.size());
    for (const uint32_t record : thread_records(rdram)) {
        const uint32_t address = record + resumable::thread_record::host_context;
        if (in_console_ram(address, sizeof(uint64_t)))
            std::memset(copy.data() + dideve::memory::host_offset(address), 0, sizeof(uint64_t));
    }
    for (uint32_t slot = 0; slot < scheduler_command_slots; ++slot) {
        const uint32_t task = word_at(rdram, scheduler_command_messages + 4 * slot);
        for (uint32_t time_word = 0; task != 0 && time_word < task_time_words; ++time_word)
            clear_word(copy, task + task_times + 4 * time_word);
    }
    return XXH3_64bits(copy.data(), copy.size());
}

} // namespace

Frame frame_at(uint8_t* rdram, long read, int32_t play) {
    const uint8_t* words = rdram + dideve::memory::host_offset(match_words);
    Frame frame{XXH3_64bits(words, match_words_size), play, 0};
    if (read % whole_every == 0) {
        frame.digest ^= whole_ram_digest(rdram);
        frame.whole = 1;
    }
    return frame;
}

bool write_frames(const std::filesystem::path& file, const std::vector<Frame>& frames) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(frames.data()),
              static_cast<std::streamsize>(frames.size() * sizeof(Frame)));
    return static_cast<bool>(out.flush());
}

std::vector<Frame> read_frames(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<Frame> frames;
    Frame frame{};
    while (in.read(reinterpret_cast<char*>(&frame), sizeof frame))
        frames.push_back(frame);
    return frames;
}

Frame FrameRecorder::take(uint8_t* rdram) {
    const bool live = signed_at(rdram, main_segment::play_state) == phase_live;
    if (live && !live_)
        ++play_;
    live_ = live;
    return frame_at(rdram, static_cast<long>(frames_.size()) + 1, play_);
}

bool FrameRecorder::step(uint8_t* rdram, Pads& pads) {
    frames_.push_back(take(rdram));
    return steps_->step(rdram, pads);
}

bool FrameRecorder::finish() { return write_frames(file_, frames_); }

} // namespace match_test
