// A hang detector for a test's waits: a wait goes on for as long as
// something it watches keeps changing, and gives up only once nothing has
// moved for `stall_limit`. A slow or loaded machine moves slowly, but it
// moves; only a hang stands still for minutes, so the verdict never depends
// on how fast the machine is. Needs nothing but the standard library, so
// that the Windows test programs use it as well.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmor_test {

// How long nothing may move before a wait calls it a hang, under the
// sanitizers as everywhere: a stall is a stall.
inline constexpr std::chrono::minutes stall_limit{5};

// Something that changes while the awaited work moves on: a count of
// hand-overs done, the bytes a program wrote, a picture's digest.
struct Progress {
    std::string what;
    std::function<uint64_t()> read;
};

// The size of a file a program writes as it goes: its log, its output.
inline Progress file_growth(const std::filesystem::path& path) {
    return {"the size of " + path.filename().string(), [path] {
                std::error_code missing;
                const uintmax_t size = std::filesystem::file_size(path, missing);
                return missing ? uint64_t{0} : static_cast<uint64_t>(size);
            }};
}

// The lines a program's log or terminal gains, less its periodic frame-rate
// reports ("[fps] ..."): those go on every few seconds whatever the program
// is doing, so a program that only reports its frame rate has stalled.
inline Progress log_growth(const std::filesystem::path& path) {
    struct Read {
        uintmax_t offset = 0;
        uint64_t lines = 0;
    };
    auto read = std::make_shared<Read>();
    return {"the lines of " + path.filename().string(), [path, read] {
                std::error_code missing;
                const uintmax_t size = std::filesystem::file_size(path, missing);
                if (missing || size < read->offset)
                    *read = Read{};
                std::ifstream file(path, std::ios::binary);
                file.seekg(static_cast<std::streamoff>(read->offset));
                std::string line;
                while (std::getline(file, line) && !file.eof()) {
                    read->offset += line.size() + 1;
                    if (!line.starts_with("[fps] "))
                        ++read->lines;
                }
                return read->lines;
            }};
}

// A digest of bytes that change while the work moves on (console RAM, a
// window's picture), for a Progress that reads them.
inline uint64_t digest(const std::vector<uint8_t>& bytes) {
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

class Watchdog {
public:
    using Clock = std::chrono::steady_clock;

    // With no sources only the awaited event itself shows progress, and the
    // limit runs from now.
    explicit Watchdog(std::vector<Progress> sources = {}, Clock::duration limit = stall_limit)
        : limit_(limit), started_(Clock::now()) {
        for (Progress& source : sources) {
            const uint64_t value = source.read();
            watched_.push_back({std::move(source), value, started_, false});
        }
    }

    // Reads every source; false once none of them has changed for the limit.
    bool moving() {
        const Clock::time_point now = Clock::now();
        for (Watched& watched : watched_) {
            const uint64_t value = watched.source.read();
            if (value != watched.value) {
                watched.value = value;
                watched.moved = now;
                watched.ever_moved = true;
            }
        }
        return now - last_moved() < limit_;
    }

    // How long nothing has moved and what moved last, for the message of a
    // wait that gave up.
    std::string report() const {
        using std::chrono::duration_cast;
        using std::chrono::seconds;
        const auto ago = [](Clock::time_point when) {
            return std::to_string(duration_cast<seconds>(Clock::now() - when).count()) + " s";
        };
        std::string text = "nothing moved for " + ago(last_moved());
        for (const Watched& watched : watched_) {
            text += "; " + watched.source.what + " at " + std::to_string(watched.value) +
                    (watched.ever_moved ? ", last moved " + ago(watched.moved) + " ago" : ", never moved");
        }
        return text;
    }

private:
    struct Watched {
        Progress source;
        uint64_t value;
        Clock::time_point moved;
        bool ever_moved;
    };

    Clock::time_point last_moved() const {
        Clock::time_point last = started_;
        for (const Watched& watched : watched_) {
            last = std::max(last, watched.moved);
        }
        return last;
    }

    Clock::duration limit_;
    Clock::time_point started_;
    std::vector<Watched> watched_;
};

// Waits on a condition variable until `done` holds; false once the
// watchdog saw nothing move.
template <typename Lock, typename Done>
bool wait_watched(std::condition_variable& changed, Lock& lock, Done done, Watchdog& watchdog) {
    while (!changed.wait_for(lock, std::chrono::milliseconds(50), done)) {
        if (!watchdog.moving()) {
            return false;
        }
    }
    return true;
}

} // namespace velmor_test
