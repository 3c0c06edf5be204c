// Console RAM of a running program, as its development tools dump it on
// request: a "DUMP" line in its live command file writes the RAM to a file
// of its app folder and names the file in the program's output.
#pragma once

#include "../match/console_view.hpp"

#include <velmor_test/waits.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quarn_test {

class ConsoleDumps {
public:
    ConsoleDumps(std::filesystem::path live, std::filesystem::path terminal)
        : live_(std::move(live)), terminal_(std::move(terminal)) {}

    // The RAM as it lies in console memory (host-order words), or nothing
    // when the program did not write it within the patient bound. The
    // program writes a dump while its game runs on: one whose process list
    // the game was changing meanwhile would show processes gone that still
    // run, so it is asked for again, a few times at most (a list that never
    // reads whole is the game's own fault, for the caller to see).
    std::optional<std::vector<uint8_t>> take() {
        std::optional<std::vector<uint8_t>> ram = take_one();
        for (int again = 0; again < torn_retakes && ram && ram->size() >= dideve::memory::console_memory_size &&
                            !match_test::process_list_whole(ram->data());
             ++again)
            ram = take_one();
        return ram;
    }

private:
    static constexpr int torn_retakes = 10;

    std::optional<std::vector<uint8_t>> take_one() {
        // The game's state moves on once a frame (a thirtieth of a second):
        // dumps asked for faster than that only load the machine the game
        // runs on.
        std::this_thread::sleep_until(last_asked_ + std::chrono::milliseconds(33));
        last_asked_ = std::chrono::steady_clock::now();
        std::ofstream(live_, std::ios::app) << "DUMP\n";
        const std::string marker = "[mon] dumped RDRAM to ";
        std::string path;
        const bool written = velmor_test::wait_until([&] {
            const std::string unread = read_from(terminal_, seen_);
            const size_t at = unread.find(marker);
            const size_t end = at == std::string::npos ? at : unread.find(" (dlist", at);
            if (end == std::string::npos)
                return false;
            path = unread.substr(at + marker.size(), end - at - marker.size());
            seen_ += end;
            return true;
        });
        if (!written)
            return std::nullopt;
        const std::string bytes = read_from(path, 0);
        std::vector<uint8_t> ram(bytes.begin(), bytes.end());
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        std::filesystem::remove(std::filesystem::path(path).replace_extension(".txt"), ignored);
        return ram;
    }

    // A file's bytes from `offset` on, read in one piece: a test reads an
    // 8 MB dump many times a second, and byte by byte that alone kept a
    // core busy beside the program it watches.
    static std::string read_from(const std::filesystem::path& path, size_t offset) {
        std::ifstream file(path, std::ios::binary | std::ios::ate);
        const std::streamoff end = file ? static_cast<std::streamoff>(file.tellg()) : 0;
        if (end <= static_cast<std::streamoff>(offset))
            return {};
        std::string bytes(static_cast<size_t>(end) - offset, '\0');
        file.seekg(static_cast<std::streamoff>(offset));
        file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<size_t>(file.gcount()));
        return bytes;
    }

    std::filesystem::path live_;
    std::filesystem::path terminal_;
    size_t seen_ = 0;
    std::chrono::steady_clock::time_point last_asked_;
};

} // namespace quarn_test
