/*
 * Saves the play under the playhead as an animated GIF on a detached worker thread.
 * start_export_when_asked takes the request, picks the range between two marks and starts
 * save_thread. That thread reads the frames back from the ring one by one, scales them, writes
 * them under a temporary name and renames the file when it is complete. The saving flag bars a
 * second export meanwhile, and quarn_replay_hold stays 1 until the worker has finished with the
 * ring. stop_export asks the worker to end and waits for it through worker_running and its
 * condition variable.
 */
#include "replay_ring.hpp"

#include <detached_thread/start_detached.hpp>
#include <dideve/files.hpp>
#include <dideve/host_io.hpp>
#include <presentation/gif_writer.hpp>
#include <presentation/replay_export.hpp>
#include <presentation/replay_screen_state.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <cstdio>
#include <ctime>
#include <thread>

namespace quarn::replay {
namespace {

constexpr int widest = 480;
constexpr int tallest = 270;
// The GIF holds at most one frame per this much replay time.
constexpr int32_t least_step_ms = 60;
constexpr int last_frame_ms = 66;
constexpr int longest_delay = 100; // hundredths of a second
constexpr auto read_wait = std::chrono::seconds(3);
constexpr auto read_poll = std::chrono::milliseconds(1);

std::atomic<bool> worker_running{false};
// The program quits: the worker stops at its next frame and leaves no file.
std::atomic<bool> stop_asked{false};
std::mutex worker_mutex;
std::condition_variable worker_ended;

// Clearing the lowest bit rounds down to an even number, so 201 becomes 200; anything below 2 is
// raised to 2 first.
int even_at_least_two(int value) { return std::max(value, 2) & ~1; }

std::string file_name() {
    const std::time_t now = std::time(nullptr);
    const std::tm local = dideve::host_io::local_time(now);
    char name[64];
    // Dots part the time because Windows refuses colons in file names.
    std::strftime(name, sizeof name, "Quarn Replay %Y-%m-%d at %H.%M.%S.gif", &local);
    return name;
}

// Waits for the ring to deliver frame `index` into `into`. A read that
// never comes back is withdrawn before the caller may free the buffer, so
// a late delivery cannot write into freed memory.
bool read_frame(int32_t index, std::vector<uint8_t>& into) {
    quarn_replay_read_start(index, into.data());
    // The steady clock keeps the wait at three seconds even if the system time is changed
    // meanwhile.
    const auto give_up = std::chrono::steady_clock::now() + read_wait;
    while (quarn_replay_read_done() == 0) {
        if (stop_asked) {
            quarn_replay_read_cancel();
            return false;
        }
        if (std::chrono::steady_clock::now() >= give_up) {
            quarn_replay_read_cancel();
            std::fprintf(stderr, "[replay] save: frame %d never came back\n", index);
            return false;
        }
        std::this_thread::sleep_for(read_poll);
    }
    return true;
}

// Copies the nearest pixel up or left without blending. From 540 rows to 270, row 100 reads row
// 200; as row and column stay below the target size, the rounded-down source index stays inside
// the ring picture. The output is in RGBA order, whichever order the ring uses.
void scale(const std::vector<uint8_t>& ring, int ring_width, int ring_height, bool bgra, std::vector<uint8_t>& out,
           int width, int height) {
    const size_t red = bgra ? 2 : 0;
    const size_t blue = bgra ? 0 : 2;
    for (int row = 0; row < height; ++row) {
        const int from_row = ring_height * row / height;
        for (int column = 0; column < width; ++column) {
            const int from_column = column * ring_width / width;
            const uint8_t* pixel = &ring[4 * (static_cast<size_t>(from_row) * static_cast<size_t>(ring_width) +
                                              static_cast<size_t>(from_column))];
            uint8_t* target =
                &out[4 * (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column))];
            target[0] = pixel[red];
            target[1] = pixel[1];
            target[2] = pixel[blue];
            target[3] = 255;
        }
    }
}

// The frames of [first, last] at least 60 ms apart, each with its delay.
bool write_frames(GifWriter& writer, int32_t first, int32_t last, const std::vector<FrameInfo>& frames,
                  const GifSize& size) {
    const int ring_width = quarn_replay_width;
    const int ring_height = quarn_replay_height;
    const bool bgra = neighbours().ring_is_bgra();
    std::vector<uint8_t> ring(static_cast<size_t>(ring_width) * static_cast<size_t>(ring_height) * 4, 0);
    std::vector<uint8_t> out(static_cast<size_t>(size.width) * static_cast<size_t>(size.height) * 4, 0);
    for (int32_t g = first; g <= last;) {
        const auto at = [&](int32_t index) { return frames[static_cast<size_t>(index)].ms; };
        int32_t next = g + 1;
        // Finds the next frame to write. With frames at 0, 33, 66 and 100 ms, frame 0 is followed
        // by the one at 66; the one at 100 is only 34 ms further, so the frame at 66 becomes the
        // last.
        while (next <= last && at(next) - at(g) < least_step_ms)
            ++next;
        const bool more = next <= last;
        if (!read_frame(g, ring))
            return false;
        scale(ring, ring_width, ring_height, bgra, out, size.width, size.height);
        // A frame is shown until the next written one, so skipped frames do not speed up the
        // replay. The last has no successor and takes a fixed time. The writer gets hundredths of
        // a second, rounded down: 66 ms become 6.
        const int delay_ms = more ? at(next) - at(g) : last_frame_ms;
        if (!writer.add_frame(out.data(), std::min(delay_ms / 10, longest_delay)))
            return false;
        // Progress follows the position in the range, not the number of frames written: the 50th
        // of 100 gives 50.
        save_percent = (g - first + 1) * 100 / (last - first + 1);
        if (!more)
            break;
        g = next;
    }
    return true;
}

// The file's bytes reach the disk before its name does.
bool make_durable(const std::filesystem::path& path) { return dideve::sync_file(path); }

} // namespace

// Fits the picture into 480 by 270 and keeps its aspect. At height 270 an aspect of 2.4 would need
// a width of 648, so the width is set to 480 and the height becomes 200.
GifSize gif_size(int ring_height, float aspect) {
    GifSize size;
    size.height = std::min(ring_height, tallest);
    const auto width = static_cast<int>(std::lround(aspect * static_cast<float>(size.height)));
    if (width <= widest) {
        size.width = even_at_least_two(width);
    } else {
        size.width = widest;
        size.height = static_cast<int>(std::lround(static_cast<float>(widest) / aspect));
    }
    size.height = even_at_least_two(size.height);
    return size;
}

// The frame list is the worker's own copy, so it does not depend on the shown list while it runs.
void save_thread(int32_t first, int32_t last, std::vector<FrameInfo> frames) {
    const std::filesystem::path folder = neighbours().app_folder() / "replays";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const GifSize size = gif_size(quarn_replay_height, frames[static_cast<size_t>(first)].aspect);
    const std::filesystem::path target = folder / file_name();
    std::filesystem::path temporary = target;
    temporary += ".tmp";

    GifWriter writer;
    bool ok = writer.open(temporary, size.width, size.height) && last >= first &&
              write_frames(writer, first, last, frames, size);
    // close stands first so that it runs after a failure too; the other way round, a failed write
    // would leave the file open when it is removed below.
    ok = writer.close() && ok;
    if (ok && make_durable(temporary)) {
        std::error_code renamed;
        std::filesystem::rename(temporary, target, renamed);
        ok = !renamed;
    } else {
        ok = false;
    }
    if (!ok)
        std::filesystem::remove(temporary, ignored);
    quarn_replay_hold = 0;
    std::fprintf(stderr, "[replay] save: %s\n",
                 ok           ? target.string().c_str()
                 : stop_asked ? "stopped, the program quits"
                              : "failed");
    if (!stop_asked)
        neighbours().post_status(ok ? "Replay: saved to the replays folder" : "Replay: couldn't save it");
    saving = false;
    {
        // The flag changes under the mutex so that this cannot fall between stop_export's test and
        // its wait, where the notification would be lost.
        std::lock_guard lock(worker_mutex);
        worker_running = false;
    }
    worker_ended.notify_all();
}

void start_export_when_asked() {
    // The exchange uses up the request even if it is then refused, so one press never starts a
    // save later on.
    if (!want_save.exchange(false))
        return;
    Showing& shown = showing();
    if (saving) {
        neighbours().post_status("Replay: still saving the last one");
        return;
    }
    if (shown.list.frames.empty())
        return;
    const int32_t frame = frame_at(shown.list.frames, shown.playhead);
    saving = true;
    save_percent = 0;
    quarn_replay_hold = 1;
    const std::vector<int32_t>& marks = shown.list.marks;
    // Finds the first mark after the frame. With marks 100 and 250 in 400 frames, frame 120 saves
    // 100 to 249, frame 50 saves 0 to 99 and frame 300 saves 250 to 399.
    const auto after = std::upper_bound(marks.begin(), marks.end(), frame);
    const int32_t first = after == marks.begin() ? 0 : *(after - 1);
    const int32_t last = after == marks.end() ? static_cast<int32_t>(shown.list.frames.size()) - 1 : *after - 1;
    stop_asked = false;
    // Set before the thread starts, not inside it, so that a stop_export called right away does
    // not take the worker for ended.
    worker_running = true;
    detached_thread::start_detached(
        [first, last, frames = shown.list.frames]() mutable { save_thread(first, last, std::move(frames)); });
    playback().last_input = neighbours().steady_now();
}

bool export_running() { return worker_running; }

// Returns true at once when no worker runs, and false if it is still busy after the given time. A
// detached thread cannot be joined, so the condition variable takes the place of a join.
bool stop_export(std::chrono::milliseconds longest) {
    stop_asked = true;
    std::unique_lock lock(worker_mutex);
    return worker_ended.wait_for(lock, longest, [] { return !worker_running.load(); });
}

} // namespace quarn::replay
