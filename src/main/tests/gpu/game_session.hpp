// The real program started into the game with a ROM it stored, driven by
// live commands while the front end runs; its log is the event every step
// waits for.
#pragma once

#include "../rom_files.hpp"
#include "../test_rom.hpp"
#include "program_run.hpp"

#include <main_segment/names.hpp>
#include <velmor_test/event_log.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>

namespace quarn_test {

inline std::string hex_word(uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

// The live command that prints `words` words from a console address.
inline std::string peek(uint32_t address, int words = 1) {
    return "PEEK " + std::to_string(address) + " " + std::to_string(words);
}

inline std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class GameSession {
public:
    explicit GameSession(std::filesystem::path folder)
        : folder_(std::move(folder)), program_(VELMOR_TEST_PROGRAM, folder_) {}

    const Program& program() const { return program_; }
    std::filesystem::path app_folder() const { return program_.app_folder(); }

    // A fresh folder with the test ROM stored in its app folder.
    bool store_rom() const {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        write_bytes(folder_ / "game.z64", make_test_rom());
        return program_.run({"--import-rom", (folder_ / "game.z64").string(), "--exit-after-import"}, {})
            .exited_with(0);
    }

    std::string log() const { return read_text(program_.app_folder() / "quarn.log"); }
    bool log_has(const std::string& text) const { return log().find(text) != std::string::npos; }
    // The log's whole lines: the program may be writing the last one as the
    // log is read.
    std::string whole_lines() const {
        std::string text = log();
        const std::size_t end = text.rfind('\n');
        text.resize(end == std::string::npos ? 0 : end + 1);
        return text;
    }

    // Reads the log until the text comes, or until the program has written
    // nothing for the stall limit.
    bool wait_for(const std::function<bool()>& done) const {
        return velmor_test::wait_until(done, program_.progress());
    }

    // The Cowboys' nickname in the 32-team game's team table: the end of the
    // front end's transfer writes it, a moment after its load is logged.
    static constexpr uint32_t cowboys_nickname = main_segment::team_records + 100 * 8 + 0x10;

    // Sends one live command and waits for a text in the log's whole lines,
    // so that what follows the text on its line is there to read too.
    using Send = std::function<bool(const std::string& command, const std::string& awaited)>;

    // Starts the game and, once the front end runs, hands `steps` the
    // sender; then quits. The last run's log goes first, so that every wait
    // reads this run's.
    ProgramRun run_game(const std::function<void(const Send&)>& steps,
                        std::vector<std::pair<std::string, std::string>> env = {}) const {
        std::filesystem::remove(program_.app_folder() / "quarn.log");
        const std::filesystem::path live = folder_ / "live.txt";
        std::ofstream(live) << "";
        env.emplace_back("QUARN_INPUT_LIVE", live.string());
        return program_.run({"--game", "quarn2026"}, env, [&](pid_t child) {
            const Send send = [&](const std::string& command, const std::string& awaited) {
                std::ofstream(live, std::ios::app) << command << "\n";
                return wait_for([&] { return whole_lines().find(awaited) != std::string::npos; });
            };
            if (wait_for([&] { return log_has("[quarn] loaded ovl_b (ROM 0xDE350 -> 0x802EFE70)"); }))
                steps(send);
            if (!send("QUIT", "[quit] the process ends"))
                ::kill(child, SIGTERM);
        });
    }

    // The words a PEEK of `address` printed last.
    std::vector<uint32_t> peeked(uint32_t address, std::size_t words = 1) const {
        const std::string text = whole_lines();
        const std::string line = "[peek] " + hex_word(address) + ": ";
        const std::size_t at = text.rfind(line);
        std::vector<uint32_t> values;
        for (std::size_t i = 0; at != std::string::npos && i < words; ++i)
            values.push_back(static_cast<uint32_t>(std::stoul(text.substr(at + line.size() + 9 * i, 8), nullptr, 16)));
        return values;
    }

    // Sends a PEEK and waits for its answer.
    void peek_at(const Send& send, uint32_t address, int words = 1) const {
        send(peek(address, words), "[peek] " + hex_word(address));
    }

private:
    std::filesystem::path folder_;
    Program program_;
};

} // namespace quarn_test
