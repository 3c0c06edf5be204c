// A fresh run of the pak code in its own config folder, with console RAM,
// recorded notices, a season mode and connected controllers the test sets,
// and a steady clock the test moves.
#pragma once

#include "pak_builder.hpp"

#include <divederirid/context.hpp>
#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace paks_test {

namespace fs = std::filesystem;

inline constexpr uint32_t buffer_address = dideve::memory::console_base + 0x100000;

class PakTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The program starts again: the paks are looked for anew.
    void new_run();
    fs::path config() const { return folder_ / "config"; }
    fs::path plain_folder() const { return config() / "saves" / "original"; }
    fs::path plain_pak() const { return plain_folder() / "quarn2000_pak1.mpk"; }
    std::vector<std::string> history(const fs::path& pak) const;

    uint32_t status(uint32_t channel);
    uint32_t read_block(uint32_t channel, uint32_t block, std::vector<uint8_t>& out);
    uint32_t write_block(uint32_t block, const std::vector<uint8_t>& bytes);
    // Moves the steady clock on.
    void wait(std::chrono::milliseconds gap);

    fs::path folder_;
    velmor_test::ConsoleRam ram_;
    static std::vector<std::string> notices;
    static bool advanced;
    static std::set<int> connected;
    static std::chrono::steady_clock::time_point clock;
};

// `rounds` times: a child process calls `write` with 0, 1, 2 ... (its log
// silenced) until it is killed at a random moment after its first write;
// then `check` looks at what the kill left, given the round.
void kill_while_writing(int rounds, unsigned seed, const std::function<bool(int)>& write,
                        const std::function<void(int)>& check);

Image read_file(const fs::path& path);
void write_file(const fs::path& path, const Image& bytes);

} // namespace paks_test
